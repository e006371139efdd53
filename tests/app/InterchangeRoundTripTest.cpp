// The interchange as a user works it in the program, under an English and a French locale: meters
// paired in the end-module window on a date before and a date after the 12th of a month, the
// network exported and imported again through the import and export window, and older files
// whose pairing dates are in either order.
#include "AppFixture.h"

#include "support/FakePromptService.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "dialogs/frmModuleFinal.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsXMLElement.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colXMLElements.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Odometer.h"
#include "platform/ui/TabStrip.h"
#include "views/uclRivlogui.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Works the running program through clicks and key strokes, then compares database rows, model
// values, labels and shown errors. The parameterised tests start the program on the demo field
// under each locale; pairing two meters at set clock times and exporting gives the file that is
// imported again, whole or edited. Snapshot is the measure throughout: equal snapshots mean a
// faithful round trip or a refused import that left the database alone. The last two tests start
// on the demo network instead and follow the device views across an import. A window has to be
// settled after its click before the next step looks at its outcome.
const QDateTime kEarly(QDate(2026, 12, 5), QTime(9, 10, 11));
// The two days differ in what a swapped order does: 12/5 can be 5 December or 12 May, both real
// dates, while 12/17 can be read one way only, there being no month 17.
const QDateTime kLate(QDate(2026, 12, 17), QTime(14, 51, 30));
// The stored form, the same under both locales. It is also searched for in the exported file's
// bytes, so the older-file test relies on the export writing the dates in this very form.
const QString kEarlyStored = QStringLiteral("2026-12-05 09:10:11");
const QString kLateStored = QStringLiteral("2026-12-17 14:51:30");
// Tabs are counted from 1 and chooseMode takes one off for Qt's tabRect; the panel number below is
// counted from 0.
constexpr int kNetworkTab = 1;
constexpr int kDataManagementTab = 4;
constexpr int kPulsePanel = 0;

struct Locale
{
    const char* name;
};

// Carries out deletions queued by deleteLater, which otherwise wait for control to return to an
// event loop; a test body never returns to one by itself.
void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An ASSERT that fails here leaves this helper only: the caller goes on, so its own later checks
// may fail as a consequence.
void Export(const QString& path)
{
    frmImportExportXML* window = apptest::openImportExport(2);
    ASSERT_NE(window, nullptr);
    window->txtExportPath->setText(path);
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(QFile::exists(path));
}
// Judges nothing about the outcome, since some callers expect a refusal; each caller checks the
// shown errors and the database itself.
void Import(const QString& path)
{
    frmImportExportXML* window = apptest::openImportExport(1);
    ASSERT_NE(window, nullptr);
    window->txtImportPath->setText(path);
    QTest::mouseClick(window->cmdImport, Qt::LeftButton);
    Settle();
}

// Starts the whole program anew for each test and locale, with message boxes answered OK unless a
// test queues another answer.
class InterchangeRoundTrip : public apptest::AppFixture, public ::testing::WithParamInterface<Locale>
{
protected:
    void SetUp() override
    {
        // Pinned before the base set-up and the start-up, so that dates formatted while the
        // program loads already follow the tested locale.
        platform::pinLocale(QLatin1String(GetParam().name));
        apptest::AppFixture::SetUp();
        // A failed ASSERT inside a called function returns from that function only, so set-up has
        // to look for it and stop by itself.
        if (HasFatalFailure()) return;
        writeDemoField();
        if (HasFatalFailure()) return;
        installSeams();
        mdlMain::Main();
        frm = mdlMain::MainWindow();
        ASSERT_NE(frm, nullptr) << "the start-up ended";
        // Lets the import's question pass in tests that are not about it; the one that wants
        // Cancel queues its answer first.
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        // Forgets what the start-up showed, because the tests take an empty display as proof that
        // an import went through.
        display->shown.clear();
    }
    void TearDown() override
    {
        // The prompt service is reached without the fixture, so a changed default would carry over
        // to tests that follow.
        testsupport::prompts().setDefaultMsgBoxAnswer(0);
        apptest::AppFixture::TearDown();
    }

    // Pairs the first meter row of the next end module without meters on the clock's date: the
    // reference typed, the prefilled pairing date left as the window shows it, then OK.
    void PairMeterOn(const QDateTime& when, const QString& reference)
    {
        // Set before the window opens, because the window fills in its pairing date from the
        // clock.
        testsupport::clock().setNow(when);
        const std::shared_ptr<clsModuleFinal> module = ListedModuleWithoutMeters();
        ASSERT_NE(module, nullptr) << "an end module without meters";
        // Noted at once, so the second pairing takes another module without depending on how the
        // list shows the first one's new meter.
        paired.append(module->lngEquipementId);
        bool opened = false;
        // Registered before the window is opened below, as the opening call runs the answer while
        // the window is up. It captures this function's locals by reference, which holds because
        // the opening happens before the function returns.
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            auto& form = static_cast<frmModuleFinal&>(*window);
            form.show();
            QApplication::processEvents();
            // The devices page.
            form.tabChoice->SetSelectedItem(4);
            QApplication::processEvents();
            // Checks the prefilled text in the locale's form; it is left untouched, so pressing OK
            // makes the program read back its own formatting.
            EXPECT_EQ(form.txtDateAppairage.at(0)->text(), vb::FormatGeneralDate(when));
            QTest::keyClicks(form.txtReference.at(0), reference);
            form.cbxAppaire.at(0)->setCurrentIndex(0);
            // The artifact's name carries the locale but not the meter, so one of the two pairings
            // is pictured.
            if (reference == QLatin1String("MTR-LATE"))
                testsupport::saveArtifact(&form,
                                          QStringLiteral("PairingDate") + QLatin1String(GetParam().name));
            QTest::mouseClick(form.cmdValid, Qt::LeftButton);
            // A form still visible after OK has refused its input. The check reports that, and the
            // next line closes the form so that it does not stay up into the following steps.
            EXPECT_FALSE(form.isVisible()) << "OK stored the module";
            if (form.isVisible()) form.close();
            return 0;
        });
        colErreurs errors;
        EXPECT_TRUE(DeviceWindowOperationsOf().ModuleFinalOpenWindow(frm, errors, module->ParentConcentrateur,
                                                                     module))
            << errors.GetString().toStdString();
        EXPECT_TRUE(opened);
    }

    // The end modules listed under each item of the list's filter in turn, until found says one
    // is the one sought.
    static std::shared_ptr<clsModuleFinal>
    ListedModule(const std::function<bool(const std::shared_ptr<clsModuleFinal>&)>& found)
    {
        frmParameters* frm = mdlMain::MainWindow();
        platform::ImageCombo* filter = frm->cmbFlowConcentrateursList;
        // Items are counted from 1. The list's handler is called explicitly after each selection
        // so that the module collection belongs to that item before it is walked. A module listed
        // under several items is offered to found several times, and a match leaves the filter
        // standing on its item.
        for (int item = 1; item <= filter->ItemCount(); ++item) {
            filter->SetSelectedItem(item);
            NetworkOperationsOf().cmbFlowConcentrateursList_Click(frm);
            QApplication::processEvents();
            for (const auto& candidate : mdlFunctions::ModulesFinaux()->NewEnum())
                if (found(candidate)) return candidate;
        }
        // Reached when nothing matched, and also by a caller whose found returns false throughout
        // because it wants to visit the whole list.
        return nullptr;
    }
    std::shared_ptr<clsModuleFinal> ListedModuleWithoutMeters()
    {
        // A module may have no meter collection or an empty one; both count as without meters.
        return ListedModule([this](const std::shared_ptr<clsModuleFinal>& module) {
            return !paired.contains(module->lngEquipementId) &&
                   (!module->Materiels || module->Materiels->Count() == 0);
        });
    }
    // The meters of the listed modules, each as its reference and its pairing date as the model holds it.
    static QStringList ListedMeters()
    {
        QStringList meters;
        // Uses the search as a plain walk: returning false keeps it going to the last item. The
        // contains check drops a meter met again under another filter item, and the sort below
        // makes the result independent of the list's order.
        ListedModule([&meters](const std::shared_ptr<clsModuleFinal>& module) {
            if (module->Materiels)
                for (const auto& meter : module->Materiels->NewEnum())
                    if (!meters.contains(meter->Reference + QLatin1Char('=') + meter->Date_Appairage))
                        meters.append(meter->Reference + QLatin1Char('=') + meter->Date_Appairage);
            return false;
        });
        meters.sort();
        return meters;
    }

    // Gives a value a text that keeps null, empty and type apart: a null is "<null>", an empty
    // string "QString:", an int 5 "int:5" and a string 5 "QString:5". A column that came back with
    // another type therefore shows as a difference.
    static QString Cell(const QVariant& value)
    {
        if (vb::IsNull(value)) return QStringLiteral("<null>");
        // Dates get one fixed form, so a snapshot reads the same under both locales.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + vb::CStr(value);
    }
    // Every row of every table the interchange carries, by the descriptors' own queries, each
    // table's rows in sorted order.
    static QStringList Snapshot()
    {
        colXMLElements elements;
        colErreurs errors;
        EXPECT_TRUE(mdlImportExportXML::InitXMLElements(elements, errors));
        QStringList all;
        // The tables come from the interchange's own descriptors, so the comparison covers what
        // these queries return and nothing beyond them.
        for (const auto& element : elements.NewEnum()) {
            Recordset rs;
            EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(element->strQueryString, errors, &rs))
                << errors.GetString().toStdString();
            QStringList rows;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    cells.append(rs.FieldName(i) + QLatin1Char('=') + Cell(rs.Fields(i)));
                rows.append(element->strTableElementName + QStringLiteral(": ") +
                            cells.join(QLatin1Char('|')));
            }
            // Sorted within the table while the tables keep the descriptors' order: rows inserted
            // in another order still compare equal, and two snapshots can be matched index by
            // index.
            rows.sort();
            all.append(rows);
        }
        return all;
    }
    // Reads the database and not the model. The reference goes into the SQL as it is, so it must
    // not hold an apostrophe.
    static QString PairingDate(const char* reference)
    {
        return apptest::scalar(QStringLiteral("SELECT MTS_DATE_APPAIRAGE FROM MATERIELS WHERE MTS_REF = '") +
                               QLatin1String(reference) + QLatin1Char('\''));
    }

    // The two meters paired, the network exported; the file's path.
    QString PairAndExport()
    {
        PairMeterOn(kEarly, QStringLiteral("MTR-EARLY"));
        PairMeterOn(kLate, QStringLiteral("MTR-LATE"));
        // Proves both locales stored the same text before anything is exported; a swapped day and
        // month would already fail here and not be blamed on the import.
        EXPECT_EQ(PairingDate("MTR-EARLY"), kEarlyStored);
        EXPECT_EQ(PairingDate("MTR-LATE"), kLateStored);
        const QString path = testsupport::tempDir() + QStringLiteral("/network.xml");
        Export(path);
        return path;
    }

    // Set once the start-up has ended; the refusal test compares it with the current main window
    // to show that the program was not restarted.
    frmParameters* frm = nullptr;
    QList<qint32> paired;
};

TEST_P(InterchangeRoundTrip, TheImportOfTheProgramsOwnExportGivesBackEveryRow)
{
    const QString path = PairAndExport();
    const QStringList exported = Snapshot();
    // Makes sure the snapshot holds the paired meters, as two empty snapshots would also be equal.
    ASSERT_FALSE(exported.filter(QStringLiteral("MTR-LATE")).isEmpty());
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();

    // From 14:51:30 to 15:51:30, so the label checked below has to carry the time of the import
    // and not that of the last pairing.
    testsupport::clock().advance(3600 * 1000);
    Import(path);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    const QStringList imported = Snapshot();
    EXPECT_EQ(imported.size(), exported.size());
    // Bounded by the shorter list because the size check above does not stop the test, and at()
    // must stay within both. The row by row comparison names the rows that differ.
    for (int i = 0; i < std::min(imported.size(), exported.size()); ++i)
        EXPECT_EQ(imported.at(i), exported.at(i));
    EXPECT_TRUE(mdlMain::MainWindow()->lblImportExportInfo->text().startsWith(
        QStringLiteral("Import: ") + mdlLanguageForms::DateText(testsupport::clock().Now())));

    // The reloaded model shows each pairing date as it was paired, in the locale's own form.
    EXPECT_EQ(ListedMeters(), QStringList({QStringLiteral("MTR-EARLY=") + vb::FormatGeneralDate(kEarly),
                                           QStringLiteral("MTR-LATE=") + vb::FormatGeneralDate(kLate)}));
}

// An older file holds the pairing date in the locale's form of its day: read in the one order
// that gives a date, or refused by name when both do and differ.
struct OlderDate
{
    const char* name;
    const char* early; // the text that stands for the early date in the file
    const char* late;
    const char* refused; // the text the refusal names; empty when the import succeeds
};

TEST_P(InterchangeRoundTrip, AnOlderFileKeepsTheMeaningOfItsDatesOrIsRefusedByNameNeverSwapped)
{
    // The early text decides the first two cases: 12/5 and 05/12 each give two different dates, so
    // the file is refused although its late date is clear. 17 can only be a day, so the late text
    // alone is accepted in either order. 12/12 gives one date both ways and passes; 31/31 gives
    // none and is refused.
    const OlderDate cases[] = {
        {"MonthFirstUnambiguous", "12/5/2026 9:10:11 AM", "12/17/2026 2:51:30 PM", "12/5/2026 9:10:11 AM"},
        {"DayFirstUnambiguous", "05/12/2026 09:10:11", "17/12/2026 14:51:30", "05/12/2026 09:10:11"},
        {"LateOnlyMonthFirst", "2026-12-05 09:10:11", "12/17/2026 2:51:30 PM", ""},
        {"LateOnlyDayFirst", "2026-12-05 09:10:11", "17/12/2026 14:51:30", ""},
        {"SameDayAndMonth", "12/12/2026 9:10:11 AM", "17/12/2026 14:51:30", ""},
        {"NoDate", "2026-12-05 09:10:11", "31/31/2026 14:51:30", "31/31/2026 14:51:30"},
    };
    const QString path = PairAndExport();
    QByteArray file;
    {
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        file = in.readAll();
    }
    // The cases run one after another in the same program, and an accepted one changes the
    // database. The snapshot and the label are therefore taken anew for each case, while the
    // edited file is made from the untouched export.
    for (const OlderDate& c : cases) {
        SCOPED_TRACE(c.name);
        display->shown.clear();
        const QStringList before = Snapshot();
        const QString labels = mdlMain::MainWindow()->lblImportExportInfo->text();
        QByteArray older = file;
        // Every occurrence is replaced. The two stored texts differ, so neither replacement
        // touches the other's date.
        older.replace(kEarlyStored.toLatin1(), QByteArray(c.early));
        older.replace(kLateStored.toLatin1(), QByteArray(c.late));
        const QString olderPath = testsupport::tempDir() + QStringLiteral("/older-") + QLatin1String(c.name) +
                                  QStringLiteral(".xml");
        testsupport::writeFile(olderPath, older);
        // A refused import that still recorded its date would now write a time one minute later,
        // which the label comparison is there to notice.
        testsupport::clock().advance(60 * 1000);
        Import(olderPath);
        if (*c.refused) {
            ASSERT_EQ(display->shown.size(), 1);
            const QString shown = display->descriptions().value(0).join(QLatin1Char('\n'));
            EXPECT_TRUE(shown.contains(QStringLiteral("MTS_DATE_APPAIRAGE")) &&
                        shown.contains(QLatin1String(c.refused)))
                << shown.toStdString();
            EXPECT_EQ(Snapshot(), before) << "the database as it was";
            EXPECT_EQ(mdlMain::MainWindow()->lblImportExportInfo->text(), labels) << "the dates as they were";
            continue;
        }
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        // The 12/12 case puts another day into the file, so 12 December is expected there; in the
        // other accepted cases the file kept the early date as exported.
        const QString early = QLatin1String(c.name) == QLatin1String("SameDayAndMonth")
                                  ? QStringLiteral("2026-12-12 09:10:11")
                                  : kEarlyStored;
        EXPECT_EQ(PairingDate("MTR-EARLY"), early);
        EXPECT_EQ(PairingDate("MTR-LATE"), kLateStored);
    }
}

// A hand-edited file the program could not start on (a module family parameter without its type)
// is refused by its row before anything is committed: the program stays open on the network it
// showed, and starts again on the same database.
TEST_P(InterchangeRoundTrip, AFileTheProgramCouldNotLoadIsRefusedByItsRowAndTheProgramGoesOn)
{
    const QString path = PairAndExport();
    QByteArray file;
    {
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        file = in.readAll();
    }
    // Cuts the first type element out of the file. If it starts at byte 500 with a value of two
    // characters, its closing tag starts at 512 and, being 11 long, ends at 523: the file is
    // written without bytes 500 to 522.
    const qsizetype type = file.indexOf("<PFF_TYPE>");
    ASSERT_GE(type, 0);
    const qsizetype typeEnd = file.indexOf("</PFF_TYPE>", type) + qsizetype(qstrlen("</PFF_TYPE>"));
    // Searched backwards from the element, which finds the opening tag of the row that encloses it
    // and not that of a later row.
    const qsizetype row = file.lastIndexOf("<PARAM_FAM_MOD_FINAUX PFF_ID=\"", type);
    ASSERT_GE(row, 0);
    const qsizetype idFrom = row + qsizetype(qstrlen("<PARAM_FAM_MOD_FINAUX PFF_ID=\""));
    // The text between the quotes of PFF_ID; the refusal must name this very row.
    const QString parameter = QString::fromLatin1(file.mid(idFrom, file.indexOf('"', idFrom) - idFrom));
    const QString edited = testsupport::tempDir() + QStringLiteral("/no-type.xml");
    testsupport::writeFile(edited, file.left(type) + file.mid(typeEnd));

    display->shown.clear();
    const QStringList before = Snapshot();
    // Holds the collection itself. Comparing the pointer afterwards tells whether the model was
    // loaded anew, which equal contents would not show.
    const auto concentrators = mdlFunctions::Concentrateurs();
    const int nodes = frm->treEquipements->Count();
    const QString labels = frm->lblImportExportInfo->text();
    Import(edited);
    ASSERT_EQ(display->shown.size(), 1);
    const QString shown = display->descriptions().value(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(mdlResources::GetResString(41428))) << shown.toStdString();
    // Table, row and column must all be named, so that a user can find the place in a file edited
    // by hand.
    EXPECT_TRUE(shown.contains(QStringLiteral("PARAM_FAM_MOD_FINAUX")) &&
                shown.contains(QStringLiteral("PFF_ID ") + parameter) &&
                shown.contains(QStringLiteral("PFF_TYPE")))
        << shown.toStdString();
    EXPECT_EQ(Snapshot(), before) << "the database as it was";
    EXPECT_EQ(mdlMain::MainWindow(), frm) << "the program goes on";
    EXPECT_EQ(mdlFunctions::Concentrateurs(), concentrators) << "on the network it showed";
    EXPECT_EQ(frm->treEquipements->Count(), nodes);
    EXPECT_EQ(frm->lblImportExportInfo->text(), labels) << "the dates as they were";
    testsupport::saveArtifact(frm,
                              QStringLiteral("ImportRefusedUnloadable_") + QLatin1String(GetParam().name));
}

// The user clicks Import: the question says what goes and where the backup lies, Cancel goes
// back; while another program holds the database the import is refused with the reason and that
// program's row stays; once it is done, the import runs and the results are gone.
TEST_P(InterchangeRoundTrip, AnImportAsksFirstAndNeverTakesTheDatabaseFromAnotherProgram)
{
    const QString path = testsupport::tempDir() + QStringLiteral("/network.xml");
    Export(path);
    colErreurs errors;
    // A result needs a list entry to belong to, so one is added for the end module with the lowest
    // id. The two results that follow attach themselves to the entry with the highest id.
    ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
        QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) SELECT "
                       "MIN(MFX_EQP_ID), 'A' FROM MODULES_FINAUX"),
        errors));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_SUFFIXE, RES_VALEUR) SELECT MAX(LRS_ID), "
                           "'day', '1' FROM LISTES_DE_RESULTATS"),
            errors));
    // Kept as text because it is looked for in the question's wording as well as compared with
    // later counts.
    const QString results = apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS"));
    ASSERT_NE(results, QStringLiteral("0"));
    const QString database = mdlDatabaseFunctions::GetDatabaseName();
    const QStringList before = Snapshot();

    // Cancel: nothing changes, the window stays.
    frmImportExportXML* window = apptest::openImportExport(1);
    ASSERT_NE(window, nullptr);
    QTest::keyClicks(window->txtImportPath, path);
    // Leaves the question as the one message recorded. The answer is queued before the click,
    // since the click does not return until the question is answered.
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    QTest::mouseClick(window->cmdImport, Qt::LeftButton);
    Settle();
    const QStringList asked = testsupport::prompts().messages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(results)) << asked.first().toStdString();
    EXPECT_TRUE(asked.first().contains(QDir::toNativeSeparators(database + QStringLiteral(".bak"))))
        << asked.first().toStdString();
    // The window also has to stay for the step below, which clicks its Import button again with
    // the path still typed in.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS")), results);

    // Another program writes meanwhile: refused with the reason, its row kept once it commits.
    {
        // A connection name of its own keeps Qt from replacing the program's connection, and
        // SQLite treats the two as separate users of the file.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(database + QStringLiteral(".mdb"));
        ASSERT_TRUE(other.open());
        QSqlQuery query(other);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for
        // the first write. The import therefore meets a database that is already held.
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (900, 'x')")));
        display->shown.clear();
        QTest::mouseClick(window->cmdImport, Qt::LeftButton);
        Settle();
        ASSERT_FALSE(display->shown.isEmpty());
        EXPECT_TRUE(display->descriptions()
                        .value(0)
                        .join(QStringLiteral("; "))
                        .contains(QStringLiteral("database is locked")))
            << display->descriptions().value(0).join("; ").toStdString();
        // Ends the statement before the commit that releases the lock.
        query.finish();
        ASSERT_TRUE(other.commit());
        other.close();
    }
    // Placed after the block because Qt wants no QSqlDatabase or QSqlQuery object of a connection
    // left alive when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // The row committed after the refusal is still there, so the refused import neither undid it
    // nor put an older file in its place.
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COM_LIBELLE FROM COMMUNES WHERE COM_ID = 900")),
              QStringLiteral("x"));
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS")), results);

    // Going on imports the file: the results are gone, as the question said.
    display->shown.clear();
    Import(path);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo::exists(database + QStringLiteral(".bak")));
}

// Runs each TEST_P above once under each of the two locales.
INSTANTIATE_TEST_SUITE_P(Locales, InterchangeRoundTrip, ::testing::Values(Locale{"en_US"}, Locale{"fr_FR"}),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             // The locale becomes part of the test's name, where GoogleTest
                             // accepts letters, digits and underscores: "en_US" fits, "en-US"
                             // would not.
                             return std::string(info.param.name);
                         });

class ImportAndDeviceViews : public apptest::AppFixture
{
};

// The device views showed the network the import replaces: after the import they show the imported
// network's devices only.
TEST_F(ImportAndDeviceViews, AfterAnImportTheDeviceViewsShowTheImportedNetworkOnly)
{
    frmParameters* frm = startOnDemoNetwork();
    ASSERT_NE(frm, nullptr);
    // A real click in the middle of the tab, so the mode changes the way it does for a user.
    const auto chooseMode = [frm](int tab) {
        platform::TabStrip* modes = frm->tabModeChoice;
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->tabRect(tab - 1).center());
        QApplication::processEvents();
    };
    chooseMode(kDataManagementTab);
    frmParametersDataManagement* panels = frmParametersDataManagement::Of(frm);
    ASSERT_NE(panels, nullptr);
    // Collects the addresses over all panels, skipping a panel without objects. Upper case and
    // sorting make the lists comparable whatever order the panels hold them in.
    const auto shownDevices = [panels] {
        QStringList shown;
        for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel)
            if (const auto objects = panels->Objects(panel))
                for (const DMObjectRef& object : objects->NewEnum())
                    shown.append(object->AdresseRadio().toUpper());
        shown.sort();
        return shown;
    };
    const QStringList before = shownDevices();
    ASSERT_FALSE(before.isEmpty());
    // The file holds the first device under another address.
    const QString old = before.first();
    // Keeps the first ten characters: "0123456789AB" would become "0123456789EE". The check below
    // rules out a clash with another device, and also an address already ending in EE, for which
    // nothing would change.
    const QString renamed = old.left(10) + QStringLiteral("EE");
    ASSERT_FALSE(before.contains(renamed));
    const QString path = testsupport::tempDir() + QStringLiteral("/network.xml");
    Export(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The search is case sensitive and the address was put in upper case above; without this check
    // a file in another case would be imported unchanged.
    ASSERT_TRUE(bytes.contains(old.toLatin1()));
    bytes.replace(old.toLatin1(), renamed.toLatin1());
    const QString changed = testsupport::tempDir() + QStringLiteral("/renamed.xml");
    testsupport::writeFile(changed, bytes);

    Import(changed);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    ASSERT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '") +
                              renamed + QLatin1Char('\'')),
              QStringLiteral("1"));
    // Data Management shown during the import shows the imported network at once, and again when
    // chosen anew.
    QStringList expected = before;
    // The new ending can move the address to another place in the order, hence the second sort.
    expected.replaceInStrings(old, renamed);
    expected.sort();
    // Checked while the page is still in front, then again after leaving it and coming back, as a
    // view could be right after one of the two and stale after the other.
    EXPECT_EQ(shownDevices(), expected);
    chooseMode(kNetworkTab);
    chooseMode(kDataManagementTab);
    EXPECT_EQ(shownDevices(), expected);
    testsupport::saveArtifact(frm, QStringLiteral("DataManagementAfterImport"));
}

// The user reads the first pulse meter's last records, then imports a file: the import removes
// the stored results, and the views show none afterwards: no index of the network it replaced,
// neither at once nor beside "No results to display." once the records are asked for again.
TEST_F(ImportAndDeviceViews, AfterAnImportThatRemovedTheResultsNoViewShowsAnOldIndex)
{
    frmParameters* frm = startOnDemoNetwork();
    ASSERT_NE(frm, nullptr);
    frmParametersDataManagement* panels = showDataManagement(frm);
    ASSERT_NE(panels, nullptr);
    const auto click = [frm](const char* name) {
        auto* button = qobject_cast<QPushButton*>(frm->Control(QLatin1String(name)));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    };
    // What a view shows before anything was read.
    const uclRivlogui fresh;
    // Compares with a view just constructed, so no blank text or zero value has to be written down
    // here. Views that are hidden, not loaded or of another kind are passed over, and the final
    // count keeps the check from succeeding without having looked at a view.
    const auto expectNothingRead = [&](const char* when) {
        SCOPED_TRACE(when);
        int views = 0;
        for (int index = 0; index < panels->LoadedViewCount(kPulsePanel); ++index) {
            DMView* loaded = panels->View(kPulsePanel, index);
            auto* view = loaded ? qobject_cast<uclRivlogui*>(loaded->Widget()) : nullptr;
            if (!view || view->isHidden()) continue;
            ++views;
            for (int i = 0; i < uclRivlogui::kCounters; ++i) {
                EXPECT_EQ(view->IndexBox(i)->text(), fresh.IndexBox(i)->text())
                    << view->Caption().toStdString();
                EXPECT_EQ(view->OdometerAt(i)->Value(), fresh.OdometerAt(i)->Value())
                    << view->Caption().toStdString();
            }
        }
        EXPECT_GT(views, 0);
    };
    click("btnRZQ_SelectAll");
    click("btnRZQ_ShowLastRecords");
    auto* first = qobject_cast<uclRivlogui*>(panels->View(kPulsePanel, 0)->Widget());
    ASSERT_NE(first, nullptr);
    const QString oldIndex = first->IndexBox(0)->text();
    // There must be an old index on show first, or its absence after the import would prove
    // nothing.
    ASSERT_NE(oldIndex, fresh.IndexBox(0)->text()) << "the demo network's last reading is shown";
    const QString path = testsupport::tempDir() + QStringLiteral("/network.xml");
    Export(path);

    Import(path);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    ASSERT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS")), QStringLiteral("0"));
    expectNothingRead("after the import");
    testsupport::saveArtifact(frm, QStringLiteral("DataManagementAfterImportWithoutResults"));

    click("btnRZQ_SelectAll");
    click("btnRZQ_ShowLastRecords");
    // Fetched again and not reused, because the import may have rebuilt the views and left the
    // earlier pointer dangling.
    first = qobject_cast<uclRivlogui*>(panels->View(kPulsePanel, 0)->Widget());
    ASSERT_NE(first, nullptr);
    // Shows that the request did reach the view; blank boxes alone could also mean that the click
    // had done nothing.
    EXPECT_EQ(first->GetStatus(), mdlResources::GetResString(20931));
    expectNothingRead("after the last records were asked for");
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace
