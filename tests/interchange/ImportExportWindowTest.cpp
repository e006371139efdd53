// The import and export window offscreen, driven as a user drives it: tabs, the saved encoding,
// the browse buttons, the three actions and what each leaves in the settings and the main window.
#include "InterchangeFixture.h"

#include "core/mdlDate.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "interchange/mdlImportExportXML.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "support/BuildPaths.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace ietest {
namespace {

namespace importExportWindowTestXml = mdlImportExportXML;

// The section that Setting reads and the encoding cases write, so both sides look at the same
// stored values.
const QString kSettings = QStringLiteral("Settings");

// The cases act on the window that the fixture's Window() returns, mostly by filling a path box
// and clicking a button. They judge the outcome from outside it: the settings, the prompts shown,
// the errors displayed, the clears and reloads counted, and the close event. File dialogs and
// message boxes are answered by replies queued before the click that raises them, so a reply has
// to be queued first.
class ImportExportWindow : public InterchangeTest
{
protected:
    // A window that fails to open is recorded as a failed expectation but the test goes on,
    // because a gtest ASSERT cannot be used in a method that returns a value. The errors gathered
    // while opening stay local and are dropped.
    frmImportExportXML& Opened()
    {
        colErreurs errors;
        EXPECT_TRUE(Window().OpenWindow(true, errors));
        return Window();
    }
    // Qt calls a widget visible only when its ancestors are shown too, so the list is empty until
    // the window is open. Comparing it with a single name therefore proves both that this frame
    // shows and that the other two are hidden.
    QStringList VisibleFrames()
    {
        QStringList names;
        for (QGroupBox* frame : {Window().fraImport, Window().fraExport, Window().fraExportTSV})
            if (frame->isVisible()) names.append(frame->objectName());
        return names;
    }
    // The fallback is an empty string, so a setting that was never stored compares equal to
    // QString() in the cases below.
    QString Setting(const QString& name)
    {
        return mdlRegistryFunctions::GetSetting(name, kSettings, QString());
    }
    // Takes the time from the test clock and not from the system, which is what lets a stored date
    // be compared for equality.
    QString Now() { return mdlDate::DateToKey(testsupport::clock().Now()); }
};

// Also leaves a picture of each of the three tabs as a test artifact, so the order of the tab
// changes decides what each picture shows.
TEST_F(ImportExportWindow, OpeningShowsTheCaptionsAndTheTabsSelectTheirFrame)
{
    frmImportExportXML& window = Opened();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.KeepInFront);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import/Export"));
    EXPECT_EQ(window.tabTreatmentType->TabCaption(1), QStringLiteral("Import XML"));
    EXPECT_EQ(window.tabTreatmentType->TabCaption(2), QStringLiteral("Export XML"));
    EXPECT_EQ(window.tabTreatmentType->TabCaption(3), QStringLiteral("Export TSV"));
    EXPECT_EQ(window.lblImportDisplay->text(), QStringLiteral("Import data from XML file to database"));
    EXPECT_EQ(window.lblImportPath->text(), QStringLiteral("Source"));
    EXPECT_EQ(window.cmdImport->text(), QStringLiteral("Import"));
    EXPECT_EQ(window.lblExportTSVDisplay->text(),
              QStringLiteral("Export results to tab-separated-values file (TSV)"));
    EXPECT_EQ(window.lblEncoding->text(), QStringLiteral("Encoding:"));
    EXPECT_EQ(window.cmdExportBrowse->text(), QStringLiteral("..."));
    // The user can only pick one of the two listed encodings and cannot type another.
    EXPECT_FALSE(window.cmbEncoding->isEditable());
    EXPECT_EQ(window.cmbEncoding->count(), 2);
    // Before a tab is chosen, the first tab's frame shows.
    EXPECT_EQ(VisibleFrames(), QStringList{QStringLiteral("fraImport")});
    EXPECT_TRUE(testsupport::saveArtifact(&window, QStringLiteral("frmImportExportXML-import")));

    const char* const frames[] = {"fraImport", "fraExport", "fraExportTSV"};
    // Tabs count from 1 and the array from 0, so tab 3 looks up frames[2], fraExportTSV. Each step
    // changes the tab, 3 is reached from two different tabs, and ending on 3 leaves the TSV frame
    // up for the next picture.
    for (int tab : {3, 2, 1, 3}) {
        ASSERT_TRUE(window.tabTreatmentType->SetSelectedItem(tab));
        EXPECT_EQ(VisibleFrames(), QStringList{QLatin1String(frames[tab - 1])});
    }
    EXPECT_TRUE(testsupport::saveArtifact(&window, QStringLiteral("frmImportExportXML-tsv")));
    ASSERT_TRUE(window.tabTreatmentType->SetSelectedItem(2));
    EXPECT_TRUE(testsupport::saveArtifact(&window, QStringLiteral("frmImportExportXML-export")));

    colErreurs errors;
    EXPECT_TRUE(window.CloseWindow(errors));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ImportExportWindow, TheSavedEncodingSelectsItsItemOnlyWhenItMatchesExactly)
{
    // Each case gives the value saved beforehand, the item then selected, and the value found in
    // the settings afterwards. Only the empty value is replaced by the default. An unknown name,
    // or a known one in the wrong case such as gb2312, shows ISO-8859-1 in the box but stays in
    // the settings as it was.
    const struct
    {
        const char* saved;
        const char* selected;
        const char* stored;
    } cases[] = {
        {"", "ISO-8859-1", "ISO-8859-1"},
        {"GB2312", "GB2312", "GB2312"},
        {"gb2312", "ISO-8859-1", "gb2312"},
        {"UTF-8", "ISO-8859-1", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        mdlRegistryFunctions::SaveSetting(QStringLiteral("EncodingExport"), QLatin1String(c.saved),
                                          kSettings);
        // Dropping the window makes the next Window() call build a new one, which takes its
        // selection from the setting just saved. Without this the box would keep the item of the
        // case before.
        window.reset();
        EXPECT_EQ(Window().cmbEncoding->currentText(), QLatin1String(c.selected));
        EXPECT_EQ(Setting(QStringLiteral("EncodingExport")), QLatin1String(c.stored));
    }
}

TEST_F(ImportExportWindow, ImportWithAnEmptyPathBrowsesAndImportsTheChosenFileAtOnce)
{
    // A real export, so that the second click below has a file that can be imported.
    const QString file = File(QStringLiteral("chosen.xml"));
    ExportTo(file);
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);

    // Cancelled while no file was chosen before: nothing happens.
    testsupport::prompts().answerOpenFile(QString());
    // A path of blanks counts as empty and opens the file dialog. The cancelled dialog then leaves
    // the box truly empty, not with its blanks.
    window.txtImportPath->setText(QStringLiteral("   "));
    window.cmdImport->click();
    EXPECT_EQ(window.txtImportPath->text(), QString());
    EXPECT_EQ(reload.clears, 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(Setting(QStringLiteral("Last Import Date")), QString());
    EXPECT_EQ(testsupport::prompts().lastFileFilter(), QStringLiteral("File XML|*.xml"));

    testsupport::prompts().answerOpenFile(file);
    // Answers the question that comes before the import. The click that opened the dialog carries
    // on into the import, so no second click follows.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.txtImportPath->setText(QStringLiteral("  "));
    window.cmdImport->click();
    EXPECT_EQ(window.txtImportPath->text(), file);
    // The counters run from the start of the test, so 1 here also confirms that the cancelled
    // click added nothing.
    EXPECT_EQ(reload.clears, 1);
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(display.shown.isEmpty());
}

// The clear and reload steps are given real work here, so the model that is searched afterwards
// was really rebuilt from the imported database.
TEST_F(ImportExportWindow, AfterASuccessfulImportTheModelHoldsTheImportedNetworkAndTheDatesAreSet)
{
    AddLabelledNetwork();
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    // A fatal failure inside a helper only leaves that helper, and this macro makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(FreshInstallation());
    // Gives the export date a real value first, so that its reset by the import can be seen at the
    // end.
    importExportWindowTestXml::SetLastExportDate(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    // Moves the clock on, so that the import date checked below differs from a time taken while
    // the test was being set up.
    testsupport::clock().advance(3600 * 1000);
    QStringList order;
    // Releases the old collections before anything is loaded. The recorded order must be clear,
    // then reload: the other way round, the freshly loaded model would be the one released.
    reload.clearAction = [&](colErreurs&) {
        order.append(QStringLiteral("clear"));
        mdlFunctions::ReleaseGlobalCollections();
        return true;
    };
    // FlexGrids() is dereferenced for the loading call, so the collections have to be created
    // before it.
    reload.action = [&](colErreurs& errors) {
        order.append(QStringLiteral("reload"));
        mdlFunctions::CreateGlobalCollections();
        return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
    };
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    // The blanks around the path must be cut off before the file is opened, or the import would
    // not find it.
    window.txtImportPath->setText(QStringLiteral("  ") + file + QStringLiteral(" "));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.cmdImport->click();

    EXPECT_EQ(order, QStringList({QStringLiteral("clear"), QStringLiteral("reload")}));
    EXPECT_TRUE(display.shown.isEmpty()) << ShownDescriptions().join('\n').toStdString();
    bool found = false;
    // The name holds an angle bracket pair, an ampersand and quotes, the characters XML has to
    // escape, so finding it unchanged also proves the escaping both ways.
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        found = found || concentrator->strNom == QStringLiteral("Passerelle <nord> & \"sud\"");
    EXPECT_TRUE(found) << "the imported gateway is in the model";
    EXPECT_EQ(Setting(QStringLiteral("Last Import Date")), Now());
    // An import resets the export date to the zero date. The key of that date is what the settings
    // hold, while LastExportDate gives it back as empty text.
    EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), mdlDate::DateToKey(mdlDate::ZeroDate()));
    EXPECT_EQ(importExportWindowTestXml::LastExportDate(), QString());
    EXPECT_EQ(closed.count(), 1);
    // The panels are built anew before their next use (the main window's line of dates and its
    // device views after an import: the program's round-trip tests).
    EXPECT_TRUE(redraw.dmReloadPending);
}

// The same file is offered twice, first refused and then accepted, so the refusal is checked
// against an import that would have worked.
TEST_F(ImportExportWindow, BeforeAnImportTheUserSeesTheResultsItRemovesAndTheBackupAndMayGoBack)
{
    const qint32 module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("module"));
    Exec(QStringLiteral(
             "INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) VALUES (?, 'A')"),
         {Param(adInteger, module)});
    // Three rows under the one result list, which is the 3 that the question must name.
    for (int i = 0; i < 3; ++i)
        Exec(QStringLiteral(
                 "INSERT INTO RESULTATS (RES_LRS_ID, RES_SUFFIXE, RES_VALEUR) VALUES (?, 'day', '1')"),
             {Param(adInteger, LastId(QStringLiteral("LISTES_DE_RESULTATS"), QStringLiteral("LRS_ID")))});
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    // Cuts the last four characters, a dot and a three-letter extension, and puts .bak in their
    // place, so a file named base.abc has base.bak as its backup. The separators are the
    // platform's own, as the message shows them.
    const QString backup = QDir::toNativeSeparators(path.left(path.size() - 4) + QStringLiteral(".bak"));
    const QString question =
        QStringLiteral("The import replaces the whole database: its 3 stored results are "
                       "removed. The database as it is now is kept as the backup\n") +
        backup + QStringLiteral("\nImport the file?");
    // A snapshot of the database rows, compared after the refusal to show that nothing was
    // touched.
    const QStringList rows = Rows();
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    window.txtImportPath->setText(file);

    // Going back leaves everything as it was, the window open.
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    window.cmdImport->click();
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{question});
    EXPECT_EQ(Rows(), rows);
    // The backup is written only once the user has agreed, so refusing leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(backup));
    // Neither count can be negative, so a sum of zero means that neither step ran.
    EXPECT_EQ(reload.clears + reload.reloads, 0);
    EXPECT_EQ(Setting(QStringLiteral("Last Import Date")), QString());
    EXPECT_EQ(closed.count(), 0);

    // Going on imports, and the results are gone as the question said.
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.cmdImport->click();
    // The question again names 3 results, which shows that the refused attempt removed none.
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{question});
    EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 0);
    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_EQ(closed.count(), 1);
}

// The question and the list of what the file held beyond the carried tables are the language
// modules' texts: without a stored result the question says that none is removed.
TEST_F(ImportExportWindow, TheQuestionAndWhatWasNotImportedSpeakTheUsersLanguage)
{
    // One module gives the exported file a device row for the extra column to go into, and no
    // result is stored, so the question takes its other wording.
    AddModule(QStringLiteral("00052A100007"), QStringLiteral("module"));
    ASSERT_EQ(Count(QStringLiteral("RESULTATS")), 0);
    ExportTo(File(QStringLiteral("network.xml")));
    QByteArray bytes = testsupport::readFile(File(QStringLiteral("network.xml")));
    // Puts two tables that the import does not carry in front of ACCESS_LEVELS, one with two rows
    // and one with a single row. The counts 2 and 1 reach both the plural and the singular
    // wording.
    bytes.replace("<ACCESS_LEVELS",
                  "<TYPES_ENCODER><TYPE_ENCODER TEN_ID=\"1\"><TEN_LIBELLE>a</TEN_LIBELLE></TYPE_ENCODER>"
                  "<TYPE_ENCODER TEN_ID=\"2\"><TEN_LIBELLE>b</TEN_LIBELLE></TYPE_ENCODER></TYPES_ENCODER>"
                  "<ENCODER_UNITS><ENCODER_UD EUD_ID=\"1\"><EUD_LIBELLE>m3</EUD_LIBELLE></ENCODER_UD>"
                  "</ENCODER_UNITS><ACCESS_LEVELS");
    // A replacement of length zero is an insertion. Only the first match is used, so a single
    // device gains the unknown column, and the message counts 1 value.
    bytes.replace(bytes.indexOf("<EQP_SDP_INIT_SEARCH"), 0, "<EQP_NEXT>7</EQP_NEXT>");
    const QString backup = QDir::toNativeSeparators(path.left(path.size() - 4) + QStringLiteral(".bak"));
    struct Case
    {
        qint32 language;
        QString question;
        QString notImported;
    };
    const Case cases[] = {
        {1033,
         QStringLiteral("The import replaces the whole database, which holds no stored results. The database "
                        "as it is now is kept as the backup\n") +
             backup + QStringLiteral("\nImport the file?"),
         QStringLiteral(
             "Not imported: TYPES_ENCODER (2 rows), ENCODER_UNITS (1 row), EQP_NEXT of EQUIPEMENTS "
             "(1 value)")},
        {1036,
         QStringLiteral(
             "L'import remplace toute la base de données, qui ne contient aucun résultat enregistré. "
             "La base telle qu'elle est maintenant est conservée dans la sauvegarde\n") +
             backup + QStringLiteral("\nImporter le fichier ?"),
         QStringLiteral("Non importé : TYPES_ENCODER (2 lignes), ENCODER_UNITS (1 ligne), EQP_NEXT de "
                        "EQUIPEMENTS (1 valeur)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is a global, so it is set before the window is opened and before any text
        // is built.
        mdlResources::lngLanguageID = c.language;
        const QString file = testsupport::writeFile(File(QStringLiteral("uncarried.xml")), bytes);
        testsupport::prompts().clear();
        // Two boxes come up in each round, the question and then the report of what was not
        // imported, and each takes one reply.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        frmImportExportXML& window = Opened();
        window.txtImportPath->setText(file);
        window.cmdImport->click();
        const QStringList messages = testsupport::prompts().messages();
        ASSERT_EQ(messages.size(), 2) << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(messages.at(0), c.question);
        // The report is the usual success text, a blank line and then the list. Checking only its
        // start and its end leaves anything in between open.
        EXPECT_TRUE(messages.at(1).endsWith(QStringLiteral("\n\n") + c.notImported))
            << messages.at(1).toStdString();
        EXPECT_TRUE(messages.at(1).startsWith(mdlResources::GetResString(10017)));
        window.close();
    }
    // Puts the global back to the language of the first case, so that code running later does not
    // meet French texts.
    mdlResources::lngLanguageID = 1033;
}

TEST_F(ImportExportWindow, AfterTheImportTheModemOfTheOpenPortIsStoredAgain)
{
    // Exported before the port is opened, so the file cannot hold the modem that opening stores.
    const QString file = File(QStringLiteral("without-modem.xml"));
    ExportTo(file);
    // Copies each family's configuration file into the install folder this test uses, before the
    // radio object is created. QFile::copy refuses to overwrite, so the assertion also fails if a
    // file is already there.
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i) {
        const QString name = clsLorvane::ConfigurationFile(clsLorvane::Family(i));
        ASSERT_TRUE(QFile::copy(testsupport::installDir() + QLatin1Char('/') + name,
                                mdlMain::GetInstallFolder() + QLatin1Char('/') + name));
    }
    CreateLorvane(testsupport::installDemoField());
    reload.action = [](colErreurs& errors) {
        mdlFunctions::CreateGlobalCollections();
        return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
    };
    // The join counts the device only when its row in CONCENTRATEURS exists too, so a half-stored
    // modem gives 0.
    const QString modems = QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS INNER JOIN CONCENTRATEURS ON "
                                          "CCR_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = '001B2A0C4D5E'");
    QString message;
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 3, 2500, false, errors)) << errors.GetString().toStdString();
    // Opening the port stores the modem, which gives the state that the import then replaces.
    ASSERT_EQ(Scalar(modems).toInt(), 1);

    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
    // Exactly 1 rules out both a modem lost with the replaced database and one stored twice.
    EXPECT_EQ(Scalar(modems).toInt(), 1) << "the file holds no modem; the open port's is stored again";
    EXPECT_TRUE(MessagesAfterTheQuestion().isEmpty());
    // The port is closed while the radio object still exists, and only then is that object
    // released.
    mdlVyxCom::CloseCom();
    ReleaseLorvane();
}

TEST_F(ImportExportWindow, AFailedImportAddsItsRecordAfterTheListIsShownAndKeepsTheDates)
{
    // Two different dates, both unlike the test clock's time, so that a swapped or rewritten date
    // would show.
    const QDateTime imported(QDate(2020, 1, 2), QTime(3, 4, 5));
    const QDateTime exported(QDate(2021, 6, 7), QTime(8, 9, 10));
    importExportWindowTestXml::SetLastImportDate(imported);
    importExportWindowTestXml::SetLastExportDate(exported);
    testsupport::clock().advance(3600 * 1000);
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    window.txtImportPath->setText(File(QStringLiteral("missing.xml")));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.cmdImport->click();
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(ShownDescriptions(), QStringList{QStringLiteral("Invalid path")});
    // The failure comes before the model is touched, so the program goes on with the collections
    // it had.
    EXPECT_EQ(reload.clears, 0);
    EXPECT_EQ(Setting(QStringLiteral("Last Import Date")), mdlDate::DateToKey(imported));
    EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), mdlDate::DateToKey(exported));
    // The setting holds the date as a key, whereas LastExportDate gives the text shown to the
    // user, hence the two different expectations for one date.
    EXPECT_EQ(importExportWindowTestXml::LastExportDate(), mdlLanguageForms::DateText(exported));
    // A failed import closes the window all the same, unlike one the user cancels at the question.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(ImportExportWindow, AModelThatCannotFollowTheImportEndsTheProgramAfterSayingSo)
{
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    // The messages are those that follow the question. When clearing fails nothing is reported as
    // imported, but when reloading fails the success text has already been shown, because the
    // database was replaced by then.
    const struct
    {
        const char* label;
        bool clearFails;
        QStringList messages;
    } cases[] = {
        {"clearing", true, {}},
        {"reloading", false, {QStringLiteral("Data imported successfully from XML file.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        display.shown.clear();
        testsupport::prompts().clear();
        // Exactly one of the two steps fails in each case, so the shared error text is reached by
        // both ways.
        reload.failClear = c.clearFails;
        reload.fail = !c.clearFails;
        // This reply is queued ahead of the question's, although its box comes up later. The order
        // does not matter, since both replies are vbOK.
        for (int i = 0; i < c.messages.size(); ++i)
            testsupport::prompts().answerMsgBox(platform::vbOK);
        // The window of the case before never raised its close event, so each case starts with a
        // new one.
        window.reset();
        frmImportExportXML& opened = Opened();
        QSignalSpy closed(&opened, &frmImportExportXML::evtCloseWindow);
        opened.txtImportPath->setText(file);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        opened.cmdImport->click();
        ASSERT_EQ(display.shown.size(), 1);
        EXPECT_EQ(
            ShownDescriptions().last(),
            QStringLiteral("An error occurred while reloading memory. The application will shut down."));
        // The record names the button's handler, not a procedure of the import, since it is the
        // step after the import that failed.
        EXPECT_EQ(display.records().last().procedure, QStringLiteral("cmdImport_Click"));
        EXPECT_EQ(MessagesAfterTheQuestion(), c.messages);
        EXPECT_EQ(closed.count(), 0);
    }
}

// Unlike the import, an export with an empty path stops after the browsing: the name is filled in,
// and a second click would be needed to write the file.
TEST_F(ImportExportWindow, ExportWithAnEmptyPathOnlyBrowsesAndStillSetsTheExportDate)
{
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    const QString chosen = File(QStringLiteral("chosen.xml"));
    testsupport::prompts().answerSaveFile(chosen);
    window.cmdExport->click();
    EXPECT_EQ(window.txtExportPath->text(), chosen);
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), Now());
    EXPECT_EQ(testsupport::prompts().lastFileFilter(), QStringLiteral("File XML|*.xml"));
    EXPECT_EQ(closed.count(), 0);

    // Cancelled, the path stays.
    testsupport::prompts().answerSaveFile(QString());
    window.cmdExportBrowse->click();
    EXPECT_EQ(window.txtExportPath->text(), chosen);
}

TEST_F(ImportExportWindow, ASuccessfulExportSaysSoKeepsTheEncodingAndCloses)
{
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    const QString file = File(QStringLiteral("out.xml"));
    window.txtExportPath->setText(file);
    // The second item is GB2312. It must reach both the XML declaration of the file and the saved
    // setting.
    window.cmbEncoding->setCurrentIndex(1);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.cmdExport->click();
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Data exported successfully to XML file.")});
    EXPECT_TRUE(testsupport::readFile(file).startsWith("<?xml version='1.0' encoding='GB2312'?>"));
    EXPECT_EQ(Setting(QStringLiteral("EncodingExport")), QStringLiteral("GB2312"));
    EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), Now());
    EXPECT_EQ(closed.count(), 1);
}

// A path of blanks is not treated as empty here, unlike on the import tab: it goes on to the
// writing step, which is why the error comes from WriteXMLData.
TEST_F(ImportExportWindow, AnExportPathThatNamesNoFileShowsWriteXMLDataAndKeepsTheWindowOpen)
{
    frmImportExportXML& window = Opened();
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    for (const QString& target : {QStringLiteral("   "), File(QStringLiteral("no/such/folder/out.xml"))}) {
        SCOPED_TRACE(target.toStdString());
        display.shown.clear();
        window.txtExportPath->setText(target);
        window.cmdExport->click();
        ASSERT_EQ(display.shown.size(), 1);
        EXPECT_EQ(display.records().last().procedure, QStringLiteral("WriteXMLData"));
        EXPECT_FALSE(QFileInfo::exists(target));
        // The export date is set even when the writing fails, so it tells when an export was last
        // tried and not that a file exists.
        EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), Now());
    }
    EXPECT_EQ(closed.count(), 0);
    // The box was never changed, so this is the default that a window stores when no encoding was
    // saved.
    EXPECT_EQ(Setting(QStringLiteral("EncodingExport")), QStringLiteral("ISO-8859-1"));
}

TEST_F(ImportExportWindow, TheTsvTabExportsTheResultsOrShowsWhyNot)
{
    frmImportExportXML& window = Opened();
    ASSERT_TRUE(window.tabTreatmentType->SetSelectedItem(3));
    QSignalSpy closed(&window, &frmImportExportXML::evtCloseWindow);
    const QString file = File(QStringLiteral("results.tsv"));
    testsupport::prompts().answerSaveFile(file);
    // With an empty path the first click only picks the name. The same button writes the file on
    // the second click below.
    window.cmdExportTSV->click();
    EXPECT_EQ(window.txtExportTSVPath->text(), file);
    EXPECT_EQ(testsupport::prompts().lastFileFilter(), QStringLiteral("File TSV|*.tsv"));
    EXPECT_FALSE(QFile::exists(file));

    testsupport::prompts().answerMsgBox(platform::vbOK);
    window.cmdExportTSV->click();
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Results exported successfully")});
    EXPECT_TRUE(testsupport::readFile(file).startsWith("N\tDate\t"));
    EXPECT_EQ(closed.count(), 1);

    // A folder that bears the file's name cannot be opened for writing, which makes the export
    // fail without relying on access rights.
    QDir().mkpath(File(QStringLiteral("folder.tsv")));
    window.txtExportTSVPath->setText(File(QStringLiteral("folder.tsv")));
    window.cmdExportTSV->click();
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.records().last().procedure, QStringLiteral("WriteTSVData"));
    // The count stays at the 1 of the successful export, so the failed one did not close the
    // window.
    EXPECT_EQ(closed.count(), 1);
    // The TSV export touches no date.
    EXPECT_EQ(Setting(QStringLiteral("Last Export Date")), QString());
}

// The browse buttons share the name last chosen, even across tabs, so a cancelled import dialog
// fills its box with the .tsv name picked for the export. With no earlier choice the box ends up
// empty, as the case with the empty import path shows.
TEST_F(ImportExportWindow, TheImportBrowseCancelledTakesTheDialogsLastName)
{
    frmImportExportXML& window = Opened();
    const QString chosen = File(QStringLiteral("first.tsv"));
    testsupport::prompts().answerSaveFile(chosen);
    window.cmdExportTSVBrowse->click();
    testsupport::prompts().answerOpenFile(QString());
    window.cmdImportBrowse->click();
    EXPECT_EQ(window.txtImportPath->text(), chosen);
    // The name was already in the dialog when it was requested, so it is the preset that comes
    // back on cancelling.
    EXPECT_EQ(testsupport::prompts().fileRequests().last().fileName, chosen);
}

} // namespace
} // namespace ietest
