// New devices as a user makes them in the program: a concentrator, a hub, a repeater and an end
// module created from their lists with only the fields a user must type, each stored with the
// town and the site the delivered database gives new devices; and a database without them, where
// OK names the missing field and writes nothing.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmNodarra.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmRepeteur.h"
#include "network/frmUpdateAdressRadio.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Resource id of the message OK gives for a field it does not accept; its %param% is replaced by
// the field's caption.
constexpr qint32 kTextInvalidParameter = 20926;

// One kind of device: the list that creates it, its new button, an address of its family and the
// fields beyond the address and the name that its window requires.
struct Kind
{
    // Used in the failure traces and in the name typed for the device: "hub" gives "New hub".
    const char* name;
    const char* list;
    // A pointer to member, so that the constants below can be built before any main window exists;
    // it is resolved later with frm->*kind.toolbar.
    platform::Toolbar* frmParameters::*toolbar;
    platform::ImageCombo* frmParameters::*filter; // none for the concentrators
    const char* newButton;
    // Typed in the address editor, then used by Stored to find the new row again.
    const char* address;
    const char* table; // the device table, keyed by its equipment column
    const char* key;
    // Called last by TypeWhatIsRequired, with the window still open. It casts the window without a
    // check, so it must belong to the window that newButton opens.
    std::function<void(QWidget&)> typeRequired;
};

// Clears the box first, since key clicks add to the text already there. The keys pass through the
// widget's own input handling, as setText would not.
void Type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

const Kind kConcentrator{"concentrator",
                         "fraConcentrateurs",
                         &frmParameters::tlbConcentrateurs,
                         nullptr,
                         "cmdNewConcentrateurs",
                         "00143A000104",
                         "CONCENTRATEURS",
                         "CCR_EQP_ID",
                         [](QWidget& window) {
                             auto& form = static_cast<frmConcentrateur&>(window);
                             Type(form.txtNumGsm, QStringLiteral("+33612345678"));
                             // isVisibleTo asks whether the box is shown within its form, whatever
                             // the state of the form itself. The code is typed only when the form
                             // offers the box.
                             if (form.txtCodePin->isVisibleTo(&form))
                                 Type(form.txtCodePin, QStringLiteral("1234"));
                         }};
// Its window needs nothing beyond the address and the name, hence the empty typeRequired, which
// must still be callable.
const Kind kHub{"hub",
                "fraNodarras",
                &frmParameters::tlbNodarras,
                &frmParameters::cmbHubsConcentrateursList,
                "cmdNewNodarra",
                "00553B000220",
                "NODARRAS",
                "NQZ_EQP_ID",
                [](QWidget&) {}};
const Kind kRepeater{"repeater",
                     "fraRepeteurs",
                     &frmParameters::tlbRepeteurs,
                     &frmParameters::cmbRepConcentrateursList,
                     "cmdNewRepeteur",
                     "00153C00A0B7",
                     "REPETEURS",
                     "RPT_EQP_ID",
                     [](QWidget&) {}};
const Kind kEndModule{"end module",
                      "fraFlowMeter",
                      &frmParameters::tlbFlowMeter,
                      &frmParameters::cmbFlowConcentrateursList,
                      "cmdNewFlowMeter",
                      "00162A2000A9",
                      "MODULES_FINAUX",
                      "MFX_EQP_ID",
                      [](QWidget& window) {
                          auto& form = static_cast<frmModuleFinal&>(window);
                          // The reference boxes are an indexed set; the first one is enough for OK
                          // to accept the module.
                          Type(form.txtReference.at(0), QStringLiteral("WM-0001"));
                      }};

class NewDevicesProgram : public apptest::AppFixture
{
protected:
    // Writes the demo field into the database before any program start, then closes the connection
    // so that Start and the program each open their own.
    void SetUp() override
    {
        apptest::AppFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // looked for here.
        if (HasFatalFailure()) return;
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
    }
    void TearDown() override
    {
        // Undoes the default answer set by Start, which is held by the shared prompts and not by
        // this fixture.
        testsupport::prompts().setDefaultMsgBoxAnswer(0);
        apptest::AppFixture::TearDown();
    }

    // The program started on the demo field, after the statements given run on its database.
    void Start(const QStringList& before = {})
    {
        colErreurs errors;
        // The statements run in the order given and the connection is closed again before the
        // program starts, so the program finds the database already changed.
        if (!before.isEmpty()) {
            ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors));
            for (const QString& sql : before)
                ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors))
                    << errors.GetString().toStdString();
            ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        }
        // The seams must be in place before Main, whose start-up already runs through them.
        installSeams();
        mdlMain::Main();
        frm = mdlMain::MainWindow();
        ASSERT_NE(frm, nullptr) << "the start-up ended";
        // From here a message box without a queued answer gets OK. The messages and errors of the
        // start-up are then dropped, so that a test reads only its own.
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        testsupport::prompts().clear();
        display->shown.clear();
    }

    // First column of the first row. A failing query records a test failure and gives an invalid
    // QVariant; a query without rows gives the same value silently.
    static QVariant Scalar(const QString& sql)
    {
        colErreurs errors;
        Recordset rs;
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs)) {
            ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
            return QVariant();
        }
        return rs.Eof() ? QVariant() : rs.Fields(0);
    }
    // For the hub and EQP_NOM this reads EQP_NOM from EQUIPEMENTS joined to NODARRAS on NQZ_EQP_ID
    // = EQP_ID, at address 00553B000220. The inner join finds a device only if both tables hold
    // its row.
    static QVariant Stored(const Kind& kind, const QString& column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM EQUIPEMENTS INNER JOIN %2 ON %3 = EQP_ID "
                                     "WHERE EQP_ADRESSE_RADIO = '%4'")
                          .arg(column, QLatin1String(kind.table), QLatin1String(kind.key),
                               QLatin1String(kind.address)));
    }
    // Counts devices of every kind, so a row written under a wrong kind would show as well.
    static qint32 Devices() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")).toInt(); }

    // The kind's list shown and, for a filtered list, "Unassigned" chosen in its filter, as the
    // main window's tabs and the filter's click do.
    void ShowList(const Kind& kind)
    {
        colErreurs errors;
        QString frame = QString::fromLatin1(kind.list);
        ASSERT_TRUE(frm->TabStripActiveTab(frame, errors)) << errors.GetString().toStdString();
        QApplication::processEvents();
        if (!kind.filter) return;
        platform::ImageCombo* filter = frm->*kind.filter;
        int unassigned = -1;
        // ItemKey counts from 1 and the combo's index from 0: a key found at position 3 gives
        // index 2. The starting -1 means not found.
        for (int position = 1; position <= filter->ItemCount(); ++position)
            if (filter->ItemKey(position) == QLatin1String("NO_CONCENTRATOR")) unassigned = position - 1;
        ASSERT_GE(unassigned, 0) << "the filter offers Unassigned";
        filter->setCurrentIndex(unassigned);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        emit filter->activated(unassigned);
        QApplication::processEvents();
    }

    // The kind's window from its list's new button; driver runs while it is open, and a window it
    // leaves open is closed as its close box would. False when no window opened.
    bool OpenNew(const Kind& kind, const std::function<void(QWidget&)>& driver)
    {
        ShowList(kind);
        bool opened = false;
        // Queued before the click, since the window opens inside it. The lambda holds references
        // to opened and driver, so it must not outlive this call.
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            window->show();
            QApplication::processEvents();
            driver(*window);
            // Whatever the driver wants to know of the window's visibility it must read itself:
            // after this line the window is closed in either case.
            if (window->isVisible()) window->close();
            return 0;
        });
        platform::Toolbar* toolbar = frm->*kind.toolbar;
        platform::ToolbarButton* button = toolbar->Button(QLatin1String(kind.newButton));
        // An ASSERT cannot be used in a function that returns a value, so a missing or disabled
        // button is recorded here and leaves widget null, which skips the click.
        EXPECT_TRUE(button && button->Enabled()) << kind.newButton;
        QWidget* widget = button && button->Enabled() ? toolbar->widgetForAction(button->Action()) : nullptr;
        if (widget) QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
        // No window took the queued handler, so it is removed before its references die and before
        // a later window could receive it.
        if (!opened) testsupport::prompts().clear();
        return opened;
    }

    // The address typed in the radio address editor, the name and the kind's required fields.
    static void TypeWhatIsRequired(const Kind& kind, QWidget& window)
    {
        const QString address = QLatin1String(kind.address);
        // The editor is modal and opens inside the click below, so its answer is queued first.
        // OpenNew's own handler is already running at this point.
        testsupport::prompts().answerModal([address](QWidget* editorWindow) {
            auto& editor = static_cast<frmUpdateAdressRadio&>(*editorWindow);
            Type(editor.txtAdressRadioHexa, address);
            QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
            return 0;
        });
        // The buttons and boxes are found by object name, which serves all four kinds of window
        // without a cast.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdEditAdressRadio")),
                          Qt::LeftButton);
        Type(window.findChild<QLineEdit*>(QStringLiteral("txtNom")),
             QStringLiteral("New ") + QLatin1String(kind.name));
        kind.typeRequired(window);
    }
    // Presses OK and lets the pending events run, so that the caller can read at once whether the
    // window closed.
    static void Ok(QWidget& window)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdValid")), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Set by Start; ShowList and OpenNew need it.
    frmParameters* frm = nullptr;
};

TEST_F(NewDevicesProgram, EachNewDeviceIsStoredWithTheDeliveredDefaultTownAndSite)
{
    Start();
    // All four devices are made in one run of the program, so the count is taken anew for each and
    // must grow by exactly one.
    for (const Kind* kind : {&kConcentrator, &kHub, &kRepeater, &kEndModule}) {
        SCOPED_TRACE(kind->name);
        const qint32 before = Devices();
        // Read inside the driver, because OpenNew closes a window left open and its state
        // afterwards would prove nothing.
        bool closed = false;
        ASSERT_TRUE(OpenNew(*kind, [&](QWidget& window) {
            auto* town = window.findChild<platform::ImageCombo*>(QStringLiteral("imgcboCommune"));
            // Returns from the lambda only. closed then stays false, so the check after OpenNew
            // fails too.
            ASSERT_NE(town, nullptr);
            EXPECT_EQ(town->currentText(), QStringLiteral("Commune par defaut"));
            EXPECT_EQ(town->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
            // A window without a site list skips this check; a site list that exists must stand on
            // id 0, as the town does.
            if (auto* site = window.findChild<platform::ImageCombo*>(QStringLiteral("imgcboEmplacement"))) {
                EXPECT_EQ(site->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
            }
            TypeWhatIsRequired(*kind, window);
            Ok(window);
            closed = !window.isVisible();
        }));
        EXPECT_TRUE(closed) << "OK stored the device and the window closed";
        EXPECT_EQ(testsupport::prompts().messages(), QStringList());
        EXPECT_EQ(display->shown.size(), 0) << "no error window";
        testsupport::prompts().clear();
        EXPECT_EQ(Devices(), before + 1);
        EXPECT_EQ(Stored(*kind, QStringLiteral("EQP_NOM")).toString(),
                  QStringLiteral("New ") + QLatin1String(kind->name));
        EXPECT_EQ(Stored(*kind, QStringLiteral("EQP_COM_ID")), QVariant(0));
    }
    // The site is a column of the end module's own table, so it is checked apart from the town,
    // which all kinds store in EQUIPEMENTS.
    EXPECT_EQ(Stored(kEndModule, QStringLiteral("MFX_EPL_ID")), QVariant(0));
}

// A database that does not hold the town or the site of id 0: the field is named, nothing is
// written, and the window stays open with what was typed.
struct Missing
{
    // Points at one of the constants above; the test compares this address to recognise the end
    // module.
    const Kind* kind;
    const char* remove;
    // Resource id of the missing field's caption, which the expected message must contain.
    qint32 captionId;
};

// The demo's devices stand in town 0: moved to town 1 first, so only new devices lack it.
const char* const kStoredDevicesOnTownOne = "UPDATE EQUIPEMENTS SET EQP_COM_ID = 1";

// Adds only the parameter; the start, the windows and the queries come from NewDevicesProgram.
class MissingReference : public NewDevicesProgram, public ::testing::WithParamInterface<Missing>
{
};

TEST_P(MissingReference, OkNamesTheFieldAndWritesNothing)
{
    const Missing& missing = GetParam();
    // The order matters: the stored devices leave town 0 before the second statement deletes the
    // town or the site.
    Start({QLatin1String(kStoredDevicesOnTownOne), QLatin1String(missing.remove)});
    const qint32 before = Devices();
    // History rows are counted as well, so that a trace left by the refused OK would be seen even
    // with no device stored.
    const qint32 history = Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt();
    bool open = false;
    ASSERT_TRUE(OpenNew(*missing.kind, [&](QWidget& window) {
        TypeWhatIsRequired(*missing.kind, window);
        // Drops the prompts of the typing, so that the messages checked later come from OK alone.
        testsupport::prompts().clear();
        Ok(window);
        open = window.isVisible();
        if (missing.kind == &kEndModule)
            testsupport::saveArtifact(&window, QStringLiteral("NewEndModuleWithoutSite"));
    }));
    EXPECT_TRUE(open) << "the window stays open";
    const QString field = mdlResources::GetResString(missing.captionId);
    // Exactly one message is expected, the invalid-parameter text with the caption in place of
    // %param%.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList(
                  {mdlResources::GetResString(kTextInvalidParameter, {QStringLiteral("%param%")}, {field})}));
    EXPECT_EQ(display->shown.size(), 0) << "no error window, no error 91";
    EXPECT_EQ(Devices(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")).toInt(), history);
}

const char* const kNoTown = "DELETE FROM COMMUNES WHERE COM_ID = 0";
const char* const kNoSite = "DELETE FROM EMPLACEMENTS WHERE EPL_ID = 0";

// The town is removed once for each kind and the site for the end module only, five cases in all.
// The caption id follows the window: the town is 322 for the concentrator and the hub, 352 for the
// repeater and 372 for the end module, whose site is 363.
INSTANTIATE_TEST_SUITE_P(Devices, MissingReference,
                         ::testing::Values(Missing{&kConcentrator, kNoTown, 322},
                                           Missing{&kHub, kNoTown, 322}, Missing{&kRepeater, kNoTown, 352},
                                           Missing{&kEndModule, kNoTown, 372},
                                           Missing{&kEndModule, kNoSite, 363}));

} // namespace
