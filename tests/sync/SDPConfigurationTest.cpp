// The SDP configuration window on the demo field's three repeaters (and on end modules): what it
// shows of the records, the values it refuses, and the write into the devices and the database.
#include "DatabaseFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "drivers/FieldSDPEvents.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "sync/frmSDPConfiguration.h"
#include "views/DeviceView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <functional>

namespace {

using Look = frmSDPConfiguration::Look;

// The first three are read as repeaters through Repeater(), the last two as end modules through
// Module().
const QString kMill = QStringLiteral("00153C000301");
const QString kBridge = QStringLiteral("00563C000302");
const QString kTower = QStringLiteral("00613C000303");
const QString kMeterChurch = QStringLiteral("00162A100001");
const QString kColdRoom = QStringLiteral("00192A100002");

// The window's defaults, in the order of its fields.
const QStringList kDefaults = {QStringLiteral("5"),   QStringLiteral("2"),
                               QStringLiteral("3"),   QStringLiteral("5"),
                               QStringLiteral("1"),   QStringLiteral("3"),
                               QStringLiteral("3"),   QStringLiteral("100"),
                               QStringLiteral("720"), QStringLiteral("140000000000000000")};

// A device's SDP members: the initial-search flag, the nine numbers in field order, the class.
struct Sdp
{
    bool initSearch = false;
    // Each number differs from the window's default in the same place (7 against 5, 3 against 2
    // and so on), as does the class, so a test can tell a device's value from a default.
    std::array<qint16, 9> numbers = {7, 3, 4, 8, 2, 6, 2, 50, 360};
    QString deviceClass = QStringLiteral("140000000000000001");
    bool written = true;
};

// Changes the record in memory and leaves the database row alone. The pointer table fixes what an
// index means: 0 is the first minimum quality, 1 the first number of tries, 7 the routed devices.
// It must keep the order of the window's fields, because texts() is compared with them by
// position.
void setSdp(clsEquipement& e, const Sdp& v)
{
    e.blnSdpInitSearch = v.initSearch;
    qint16* members[] = {&e.intSdpFMinQoS, &e.intSdpFMaxTry,    &e.intSdpFRssiStep,
                         &e.intSdpUMinQoS, &e.intSdpUMaxTry,    &e.intSdpURssiStep,
                         &e.intSdpMaxHop,  &e.intSdpMaxRoutDev, &e.intSdpChkAlivePer};
    for (int i = 0; i < 9; ++i)
        *members[i] = v.numbers[i];
    e.strSdpClsDevice = v.deviceClass;
    e.blnSdpMaJ = v.written;
    // A device never written has an empty date along with its cleared flag; the flag and the date
    // are set together here so that they agree.
    e.strSdpDateMaJ = v.written ? QStringLiteral("1/2/2026 10:00:00 AM") : QString();
}

// Gives the ten texts the window should show for these values, the class last, in the order of
// kDefaults.
QStringList texts(const Sdp& v)
{
    QStringList t;
    for (qint16 n : v.numbers)
        t.append(QString::number(n));
    t.append(v.deviceClass);
    return t;
}

QStringList fieldTexts(const frmSDPConfiguration& form)
{
    QStringList t;
    for (const QLineEdit* field : form.Fields())
        t.append(field->text());
    return t;
}

// The fields not in the normal look, by name, with their look.
QStringList lookedFields(const frmSDPConfiguration& form)
{
    QStringList t;
    for (const QLineEdit* field : form.Fields())
        if (frmSDPConfiguration::LookOf(field) != Look::Normal)
            t.append(field->objectName() + (frmSDPConfiguration::LookOf(field) == Look::Mixed
                                                ? QStringLiteral(" mixed")
                                                : QStringLiteral(" refused")));
    return t;
}

class SDPConfiguration : public dbtest::DatabaseTest
{
protected:
    // The order matters: the database is opened before the demo network is loaded, and the field
    // exists before OpenPort hands it to the driver. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mdlVyxCom::ResetState();
        ASSERT_TRUE(Open());
        colErreurs errors;
        ASSERT_TRUE(testsupport::loadDemoNetwork(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::installInstallationFiles());
        field = testsupport::installDemoField();
        OpenPort();
        // Message boxes that a test does not answer itself are answered with OK, so none of them
        // holds up a run.
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    }
    // Closes the port before the driver behind it is released and leaves the base class for last,
    // the reverse of SetUp.
    void TearDown() override
    {
        mdlVyxCom::CloseCom();
        ReleaseLorvane();
        mdlVyxCom::ResetState();
        mdlFunctions::ReleaseGlobalCollections();
        mdlFunctions::AllModulesFinaux = nullptr;
        DatabaseTest::TearDown();
    }

    // An ASSERT that fails here leaves only this function, but it still counts as a fatal failure
    // of SetUp, so the test is not run on a closed port.
    void OpenPort()
    {
        CreateLorvane(field);
        colErreurs errors;
        QString message;
        ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
    }

    // The device's record as the database gives it, the same object on every call of a test.
    std::shared_ptr<clsRepeteur> Repeater(const QString& address)
    {
        // Tests change the record through one call and read it through another, which works only
        // because the loaded object is kept. A failed load is reported, and whatever it left is
        // kept too, so it is not tried again.
        if (!m_repeaters.contains(address)) {
            colErreurs errors;
            std::shared_ptr<clsRepeteur> repeater;
            EXPECT_TRUE(mdlDatabaseFunctions::GetRepeteurFromDb(IdOf(address), repeater, errors))
                << errors.GetString().toStdString();
            m_repeaters.insert(address, repeater);
        }
        return m_repeaters.value(address);
    }
    std::shared_ptr<clsModuleFinal> Module(const QString& address)
    {
        if (!m_modules.contains(address)) {
            colErreurs errors;
            std::shared_ptr<clsModuleFinal> module;
            EXPECT_TRUE(mdlDatabaseFunctions::GetModuleFinalFromDb(IdOf(address), module, errors))
                << errors.GetString().toStdString();
            m_modules.insert(address, module);
        }
        return m_modules.value(address);
    }
    qint32 IdOf(const QString& address)
    {
        return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
                      {Param(adChar, address)})
            .toInt();
    }
    // The order counts: the tables, the write dates and the time-out checks below rely on Mill,
    // Bridge, Tower.
    QList<ObjectRef> Repeaters() { return {Repeater(kMill), Repeater(kBridge), Repeater(kTower)}; }

    // Shows the window on the devices and runs the driver while it is open; a window the driver
    // leaves open is closed by its close box. False when it did not open.
    static bool Run(const QList<ObjectRef>& devices, const std::function<void(frmSDPConfiguration&)>& driver)
    {
        bool opened = false;
        // Has to be registered before Display, which blocks until the handler returns. The
        // captured references stay valid because Display ends within this function.
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            auto& form = static_cast<frmSDPConfiguration&>(*window);
            form.show();
            driver(form);
            if (form.isVisible()) form.close();
            return 0;
        });
        frmSDPConfiguration window;
        window.Display(devices);
        return opened;
    }

    // The SDP columns of the device's stored row, as text.
    QStringList StoredSdp(const QString& address)
    {
        // Positions in the result: 0 is the initial search, 1 to 9 the numbers, 10 the class, 11
        // the written flag and 12 its date. So mid(0, 11) is what kWritten holds, and mid(0, 12)
        // adds the flag. An address without a row gives an empty list.
        Recordset rs =
            Query(QStringLiteral("SELECT EQP_SDP_INIT_SEARCH, EQP_SDP_F_MIN_QoS, EQP_SDP_F_MAX_TRY, "
                                 "EQP_SDP_F_RSSI_STEP, EQP_SDP_U_MIN_QoS, EQP_SDP_U_MAX_TRY, "
                                 "EQP_SDP_U_RSSI_STEP, EQP_SDP_MAX_HOP, EQP_SDP_MAX_ROUT_DEV, "
                                 "EQP_SDP_CHK_ALIVE_PER, EQP_SDP_CLS_DEVICE, EQP_SDP_MAJ, "
                                 "EQP_SDP_DATE_MAJ FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
                  {Param(adChar, address)});
        QStringList t;
        if (rs.Eof()) return t;
        // A null becomes "<Null>" so that it cannot pass for an empty text, and a Boolean becomes
        // "1" or "0" to match the number texts of the expected lists.
        for (int i = 0; i < 13; ++i)
            t.append(vb::IsNull(rs.Fields(i))                   ? QStringLiteral("<Null>")
                     : rs.Fields(i).typeId() == QMetaType::Bool ? QString::number(int(rs.Fields(i).toBool()))
                                                                : rs.Fields(i).toString());
        return t;
    }

    // Shared with the driver: tests use it to silence a device or make it refuse, and to read back
    // what a device holds after the write.
    std::shared_ptr<drivers::RadioField> field;
    testsupport::FakeErrorDisplay errorWindow;

private:
    // Keyed by radio address. gtest makes a new fixture for each test, so changes to a record end
    // with the test.
    QHash<QString, std::shared_ptr<clsRepeteur>> m_repeaters;
    QHash<QString, std::shared_ptr<clsModuleFinal>> m_modules;
};

// Sets the records of one to three repeaters for each row and compares the texts, looks and option
// buttons the window opens with.
TEST_F(SDPConfiguration, ShowsCommonValuesAndTheDefaultWhereTheDevicesDisagree)
{
    const Sdp common;
    Sdp otherTries = common;
    // Index 1 is the first number of tries, so this device has 9 where the others have 3.
    otherTries.numbers[1] = 9;
    Sdp otherClass = common;
    otherClass.deviceClass = QStringLiteral("140000000000000002");
    Sdp temporaryRoot = common;
    temporaryRoot.initSearch = true;
    // Copied from temporaryRoot, so it has the initial search set and the usual numbers; only the
    // written flag and the date tell that it was never written.
    Sdp neverWritten = temporaryRoot;
    neverWritten.written = false;
    QStringList triesMixed = texts(common);
    // With tries of 3, 3 and 9 the field shows neither value but the default 2.
    triesMixed[1] = QStringLiteral("2");
    QStringList classMixed = texts(common);
    classMixed[9] = QStringLiteral("140000000000000000");

    // The last row puts the never written device first: the window then shows the defaults
    // throughout and marks nothing as mixed, although the third device has 9 tries against 3.
    // Where the initial search differs, the real root is chosen and no field is marked.
    const struct
    {
        const char* what;
        QList<Sdp> devices; // Mill, Bridge, Tower in turn
        QStringList shown;
        QStringList looks;
        bool temporaryRootChosen;
    } rows[] = {
        {"one device never written", {neverWritten}, kDefaults, {}, true},
        {"three with equal values", {common, common, common}, texts(common), {}, false},
        {"the third differs in the first tries",
         {common, common, otherTries},
         triesMixed,
         {"tbxFMaxTry mixed"},
         false},
        {"the second differs in the class",
         {common, otherClass, common},
         classMixed,
         {"tbxClassOfDevice mixed"},
         false},
        {"they differ in the initial search",
         {temporaryRoot, common, temporaryRoot},
         texts(temporaryRoot),
         {},
         false},
        {"all choose the temporary root", {temporaryRoot, temporaryRoot}, texts(temporaryRoot), {}, true},
        {"the first never written, the others differ",
         {neverWritten, common, otherTries},
         kDefaults,
         {},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QList<ObjectRef> devices;
        const QList<ObjectRef> all = Repeaters();
        // The records are shared by the rows, so each row sets those it shows anew; one it does
        // not show may keep older values without effect.
        for (int i = 0; i < row.devices.size(); ++i) {
            setSdp(static_cast<clsEquipement&>(*all.at(i)), row.devices.at(i));
            devices.append(all.at(i));
        }
        EXPECT_TRUE(Run(devices, [&](frmSDPConfiguration& form) {
            EXPECT_EQ(fieldTexts(form), row.shown);
            EXPECT_EQ(lookedFields(form), row.looks);
            EXPECT_EQ(form.obtRepeaterTMPRoot->isChecked(), row.temporaryRootChosen);
            // Exactly one of the two option buttons may be checked, hence the inverse of the line
            // above.
            EXPECT_NE(form.obtRealRoot->isChecked(), row.temporaryRootChosen);
            EXPECT_FALSE(form.pbProgressBar1->isVisible());
        }));
    }
}

TEST_F(SDPConfiguration, ClickingAFieldTakesAwayItsMixedLook)
{
    Sdp common, other;
    // Index 7 is the number of routed devices: 50 and 80 disagree, so the field opens with the
    // default 100 in the mixed look.
    other.numbers[7] = 80;
    setSdp(*Repeater(kMill), common);
    setSdp(*Repeater(kBridge), other);
    EXPECT_TRUE(Run({Repeater(kMill), Repeater(kBridge)}, [](frmSDPConfiguration& form) {
        ASSERT_EQ(frmSDPConfiguration::LookOf(form.tbxMaxRoutedDevices), Look::Mixed);
        EXPECT_EQ(form.tbxMaxRoutedDevices->text(), QStringLiteral("100"));
        // The click changes the look alone; the default stays in the field as the value to be
        // written.
        QTest::mouseClick(form.tbxMaxRoutedDevices, Qt::LeftButton);
        EXPECT_EQ(frmSDPConfiguration::LookOf(form.tbxMaxRoutedDevices), Look::Normal);
        EXPECT_EQ(form.tbxMaxRoutedDevices->text(), QStringLiteral("100"));
    }));
}

// Types one bad value per row, presses the write button and checks that the window stays open with
// that field marked, and that neither the records nor the database change.
TEST_F(SDPConfiguration, RefusedValuesTurnTheFieldRedAndWriteNothing)
{
    // The member pointer lets one loop reach a different field per row. "9e9" and "1e5" are
    // numbers in exponent form, 9000000000 and 100000, both above the 16-bit limit of 32767. The
    // refused class has 17 digits where the default has 18.
    const struct
    {
        const char* what;
        QLineEdit* frmSDPConfiguration::*field;
        const char* value;
    } rows[] = {
        {"four hops", &frmSDPConfiguration::tbxMaxHop, "4"},
        {"a negative hop count", &frmSDPConfiguration::tbxMaxHop, "-"},
        {"a device class of 17 digits", &frmSDPConfiguration::tbxClassOfDevice, "14000000000000000"},
        {"a device class with a letter", &frmSDPConfiguration::tbxClassOfDevice, "14000000000000000A"},
        {"a value beyond 16 bits", &frmSDPConfiguration::tbxFMinQoS, "9e9"},
        {"another beyond 16 bits", &frmSDPConfiguration::tbxCheckAlivePeriod, "1e5"},
        {"an empty field", &frmSDPConfiguration::tbxUMaxTry, ""},
        {"a word", &frmSDPConfiguration::tbxURssiStep, "abc"},
        {"a hexadecimal form", &frmSDPConfiguration::tbxFRssiStep, "&H1"},
        {"a sign alone", &frmSDPConfiguration::tbxMaxRoutedDevices, "+"},
    };
    Sdp before;
    for (const auto& device : Repeaters())
        setSdp(static_cast<clsEquipement&>(*device), before);
    // Taken once, after setSdp, and compared after each row, so a write by any row shows up.
    const QStringList stored = FullSnapshot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both recorders keep adding up, and the checks below count entries from the start, so
        // they are emptied for each row.
        testsupport::prompts().clear();
        errorWindow.shown.clear();
        EXPECT_TRUE(Run(Repeaters(), [&](frmSDPConfiguration& form) {
            QLineEdit* refused = form.*row.field;
            testsupport::retype(refused, QString::fromLatin1(row.value));
            QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
            EXPECT_TRUE(form.isVisible());
            // The three records are equal, so no field opens mixed and the refused one must be the
            // single entry.
            EXPECT_EQ(lookedFields(form), QStringList{refused->objectName() + QStringLiteral(" refused")});
            EXPECT_EQ(refused->palette().color(QPalette::Base), QColor(255, 0, 0));
            EXPECT_EQ(form.focusWidget(), refused);
            // The bad text is kept for the user to correct; it is not replaced by the default or
            // the old value.
            EXPECT_EQ(refused->text(), QString::fromLatin1(row.value));
        }));
        ASSERT_EQ(testsupport::prompts().shown().size(), 2); // the window, then the message
        EXPECT_EQ(testsupport::prompts().shown().at(1).text,
                  QStringLiteral("Please make sure that each parameter is specified correctly."));
        EXPECT_EQ(testsupport::prompts().shown().at(1).title, QStringLiteral("Error"));
        EXPECT_EQ(testsupport::prompts().shown().at(1).style, platform::vbExclamation);
        EXPECT_TRUE(errorWindow.shown.isEmpty());
        // 7 is the first minimum quality set by Sdp(), so the records in memory were not touched
        // before the refusal.
        for (const auto& device : Repeaters())
            EXPECT_EQ(static_cast<clsEquipement&>(*device).intSdpFMinQoS, 7);
        EXPECT_EQ(FullSnapshot(), stored);
    }
}

// The values the field's device keeps, in the driver's order.
QStringList SDPKept(const drivers::RadioField& field, const QString& address)
{
    // A device that took no write gives an empty text for each of the eleven names, as the silent
    // repeater below shows.
    QStringList kept;
    for (const QString& name : drivers::SDPParameterNames())
        kept.append(field.Held(address, name));
    return kept;
}

// What the window writes once "-5" is typed into the first minimum quality, the values of Sdp()
// elsewhere: as a device keeps them and as its row stores them, before the written flag and date.
const QStringList kWritten = {QStringLiteral("0"),
                              QStringLiteral("-5"),
                              QStringLiteral("3"),
                              QStringLiteral("4"),
                              QStringLiteral("8"),
                              QStringLiteral("2"),
                              QStringLiteral("6"),
                              QStringLiteral("2"),
                              QStringLiteral("50"),
                              QStringLiteral("360"),
                              QStringLiteral("140000000000000001")};

// Tower does not answer. The write must go on past it, report it once, and still store the new
// values in its row, but without marking them as written to the device.
TEST_F(SDPConfiguration, TwoOfThreeRepeatersTakeTheValuesAndAllThreeAreStored)
{
    Sdp before;
    for (const auto& device : Repeaters())
        setSdp(static_cast<clsEquipement&>(*device), before);
    // Tower starts as never written, so a flag or date set by mistake would show. It comes last in
    // the list, and the window still opens with the common values: kWritten holds them and not the
    // defaults.
    Repeater(kTower)->blnSdpMaJ = false;
    Repeater(kTower)->strSdpDateMaJ.clear();
    ASSERT_TRUE(field->SetSilent(kTower, true));
    // Read from the test clock before the window opens; the duration and the write dates below are
    // exact offsets from it.
    const QDateTime start = testsupport::clock().Now();
    int barMaximum = 0, barValue = 0;
    bool barShown = false;
    EXPECT_TRUE(Run(Repeaters(), [&](frmSDPConfiguration& form) {
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        // The bar while the first message shows.
        testsupport::prompts().answerMsgBox([&] {
            barShown = form.pbProgressBar1->isVisible();
            barMaximum = form.pbProgressBar1->maximum();
            barValue = form.pbProgressBar1->value();
            return int(platform::vbOK);
        });
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.pbProgressBar1->isVisible());
    }));
    EXPECT_TRUE(barShown);
    // 35 for three devices, against 25 for two in the end module test: ten more for the additional
    // device. The silent one counts in full.
    EXPECT_EQ(barMaximum, 35);
    EXPECT_EQ(barValue, 35) << "full once every device was written";
    // The first message counts the devices that took the values, 2 of 3; the second concerns the
    // rows.
    EXPECT_EQ(testsupport::prompts().messages(),
              (QStringList{QStringLiteral("Values written to 2 device(s) memory!"),
                           QStringLiteral("Values saved in database!")}));
    // Entry 0 of shown() is the window itself, so 1 is the first message box.
    EXPECT_EQ(testsupport::prompts().shown().at(1).style, platform::vbInformation);
    // Five seconds after each device, and the silent one's time-out.
    EXPECT_EQ(start.msecsTo(testsupport::clock().Now()), 15000 + field->Timeout());

    // One record for one failing device; its procedure text carries the name of the device, so the
    // user can tell which one it was.
    ASSERT_EQ(errorWindow.records().size(), 1);
    const testsupport::ShownError record = errorWindow.records().first();
    EXPECT_EQ(record.number, 758);
    EXPECT_EQ(record.description, QStringLiteral("Device is not responding or weak connection"));
    EXPECT_EQ(record.module, QStringLiteral("frmSDPConfiguration"));
    EXPECT_EQ(record.procedure, QStringLiteral("UpdateModulesCollectionOnModules\r\nName\t: Repeater Tower"));

    for (const QString& address : {kMill, kBridge}) {
        SCOPED_TRACE(address.toStdString());
        // The device and its row are held against the same list, so a value that went to one and
        // not the other, or in another order, fails here.
        EXPECT_EQ(SDPKept(*field, address), kWritten);
        EXPECT_TRUE(Repeater(address)->blnSdpMaJ);
        EXPECT_EQ(StoredSdp(address).mid(0, 11), kWritten);
        EXPECT_EQ(StoredSdp(address).at(11), QStringLiteral("1"));
    }
    // Each date is the time its write ended, in the general date form, which the row stores as that date.
    const QString stored = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Mill is written first, before any wait, so its date is the start itself. Bridge follows one
    // wait of 5000 ms later, which shows that the pause comes after a device's write and not
    // before it.
    EXPECT_EQ(Repeater(kMill)->strSdpDateMaJ, vb::FormatGeneralDate(start));
    EXPECT_EQ(StoredSdp(kMill).at(12), start.toString(stored));
    EXPECT_EQ(Repeater(kBridge)->strSdpDateMaJ, vb::FormatGeneralDate(start.addMSecs(5000)));
    EXPECT_EQ(StoredSdp(kBridge).at(12), start.addMSecs(5000).toString(stored));
    // The silent one: its new values stored, its flag and date as they were.
    EXPECT_EQ(SDPKept(*field, kTower), QStringList(11, QString()));
    // The values are stored though the device never took them; "0" and "<Null>" say that the
    // device has yet to be written.
    EXPECT_EQ(StoredSdp(kTower), (kWritten + QStringList{QStringLiteral("0"), QStringLiteral("<Null>")}));
}

// Where the locale puts the day first, the date of the write reads "DD/MM/YYYY HH:mm:SS".
TEST_F(SDPConfiguration, TheWriteDateIsDayFirstInADayFirstLocale)
{
    // Set before the window runs, because the date text is made during the write.
    platform::pinLocale(QStringLiteral("fr_FR"));
    const QDateTime start = testsupport::clock().Now();
    EXPECT_TRUE(Run({Repeater(kMill)}, [](frmSDPConfiguration& form) {
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
    }));
    // The locale affects the text in the record, not the stored date: 2 January 2026 at ten reads
    // "02/01/2026 10:00:00" here and "2026-01-02 10:00:00" in the row. A day and month read the
    // wrong way round would show in the second check.
    EXPECT_EQ(Repeater(kMill)->strSdpDateMaJ, start.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    EXPECT_EQ(StoredSdp(kMill).at(12), start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The devices answer but refuse. The new values still reach the three rows, while each flag and
// date stays as it was, set for two devices and unset for Bridge.
TEST_F(SDPConfiguration, EveryDeviceRefusingStillStoresTheValuesWithTheFlagsUnchanged)
{
    Sdp written, never;
    never.written = false;
    setSdp(*Repeater(kMill), written);
    setSdp(*Repeater(kBridge), never);
    setSdp(*Repeater(kTower), written);
    // The refusal is bound to an address and a command name, so it has to be set for each of the
    // three.
    for (const QString& address : {kMill, kBridge, kTower})
        ASSERT_TRUE(
            field->Refuse(address, QStringLiteral("SetSDPParameters"), QStringLiteral("parameters locked")));
    EXPECT_TRUE(Run(Repeaters(), [](frmSDPConfiguration& form) {
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(testsupport::prompts().messages(), (QStringList{QStringLiteral("No equipment updated!"),
                                                              QStringLiteral("Values saved in database!")}));
    // An exclamation when no device took the values, where a partial success shows an information.
    EXPECT_EQ(testsupport::prompts().shown().at(1).style, platform::vbExclamation);
    // The three refusals are gathered into one error display with three descriptions, not shown
    // one by one.
    ASSERT_EQ(errorWindow.shown.size(), 1) << errorWindow.descriptions().last().join("|").toStdString();
    EXPECT_EQ(errorWindow.descriptions().first(), QStringList(3, QStringLiteral("parameters locked")));
    EXPECT_TRUE(Repeater(kMill)->blnSdpMaJ);
    EXPECT_EQ(Repeater(kMill)->strSdpDateMaJ, QStringLiteral("1/2/2026 10:00:00 AM"));
    EXPECT_FALSE(Repeater(kBridge)->blnSdpMaJ);
    // The date text of setSdp, "1/2/2026 10:00:00 AM", is read month first and stored as 2
    // January. It gets into the row through this write, since setSdp changed the record alone.
    const QStringList kept = {QStringLiteral("1"), QStringLiteral("2026-01-02 10:00:00")};
    EXPECT_EQ(StoredSdp(kMill), kWritten + kept);
    EXPECT_EQ(StoredSdp(kBridge), (kWritten + QStringList{QStringLiteral("0"), QStringLiteral("<Null>")}));
    EXPECT_EQ(StoredSdp(kTower), kWritten + kept);
}

// The devices take the values, but the database refuses the middle one. The other two rows, one
// before and one after it, must still be stored.
TEST_F(SDPConfiguration, AFailedDatabaseUpdateShowsItsErrorAndLeavesThatRowAsItWas)
{
    Sdp before;
    for (const auto& device : Repeaters())
        setSdp(static_cast<clsEquipement&>(*device), before);
    const QStringList bridgeBefore = StoredSdp(kBridge);
    // The update is made to fail in REPETEURS, while StoredSdp reads EQUIPEMENTS. That the row
    // there is unchanged at the end shows that one table of a device does not keep new values when
    // the other fails.
    FailOn(QStringLiteral("refused"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("REPETEURS"),
           QStringLiteral("OLD.RPT_EQP_ID = %1").arg(Repeater(kBridge)->lngEquipementId));
    EXPECT_TRUE(Run(Repeaters(), [](frmSDPConfiguration& form) {
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    // The message about saved values must be missing, as one row was not stored.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Values written to 3 device(s) memory!")});
    ASSERT_EQ(errorWindow.shown.size(), 1) << errorWindow.descriptions().first().join("|").toStdString();
    EXPECT_TRUE(errorWindow.descriptions()
                    .first()
                    .join(QLatin1Char(' '))
                    .contains(QStringLiteral("refused by the test")))
        << errorWindow.descriptions().first().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(StoredSdp(kBridge), bridgeBefore);
    // Cut at 12 entries to leave out the date, which depends on the time of the write.
    EXPECT_EQ(StoredSdp(kMill).mid(0, 12), kWritten + QStringList{QStringLiteral("1")});
    EXPECT_EQ(StoredSdp(kTower).mid(0, 12), kWritten + QStringList{QStringLiteral("1")});
}

// The same path for end modules, which are loaded and stored as another class than repeaters but
// share the SDP members and columns.
TEST_F(SDPConfiguration, EndModulesAreWrittenAndStoredAsTheirKindIs)
{
    Sdp before;
    setSdp(*Module(kMeterChurch), before);
    setSdp(*Module(kColdRoom), before);
    // 60 against the 50 of the other module makes the field mixed, and it opens with the default
    // 100. The test therefore types 50 below, to arrive at the values of kWritten.
    Module(kColdRoom)->intSdpMaxRoutDev = 60;
    int barMaximum = 0;
    EXPECT_TRUE(Run({Module(kMeterChurch), Module(kColdRoom)}, [&](frmSDPConfiguration& form) {
        EXPECT_EQ(frmSDPConfiguration::LookOf(form.tbxMaxRoutedDevices), Look::Mixed);
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        testsupport::retype(form.tbxMaxRoutedDevices, QStringLiteral("50"));
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        // The window has closed by now, but the object lives until Run returns, so the bar can
        // still be read.
        barMaximum = form.pbProgressBar1->maximum();
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(barMaximum, 25);
    EXPECT_EQ(testsupport::prompts().messages(),
              (QStringList{QStringLiteral("Values written to 2 device(s) memory!"),
                           QStringLiteral("Values saved in database!")}));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    for (const QString& address : {kMeterChurch, kColdRoom}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(SDPKept(*field, address), kWritten);
        EXPECT_EQ(StoredSdp(address).mid(0, 12), kWritten + QStringList{QStringLiteral("1")});
    }
}

// A mixed and a refused field side by side, each language's texts fitting their controls.
TEST_F(SDPConfiguration, ShowsAMixedAndARefusedFieldInEnglishAndFrench)
{
    Sdp common, other;
    // 80 against 50 routed devices gives the mixed field; the refused one is made below by typing
    // four hops.
    other.numbers[7] = 80;
    setSdp(*Repeater(kMill), common);
    setSdp(*Repeater(kBridge), other);
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const bool french = QLatin1String(language) == QLatin1String("fr");
        // Set before Run, which builds the window, so that its captions are taken in this
        // language.
        mdlResources::lngLanguageID = french ? 1036 : 1033;
        EXPECT_TRUE(Run({Repeater(kMill), Repeater(kBridge)}, [&](frmSDPConfiguration& form) {
            EXPECT_EQ(form.windowTitle(),
                      french ? QStringLiteral("Configuration SDP") : QStringLiteral("SDP Configuration"));
            testsupport::retype(form.tbxMaxHop, QStringLiteral("4"));
            // The refusal keeps the window open for the checks that follow. The routed devices
            // field was not clicked, so it keeps its mixed look beside the refused one.
            QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
            EXPECT_EQ(lookedFields(form), (QStringList{QStringLiteral("tbxMaxHop refused"),
                                                       QStringLiteral("tbxMaxRoutedDevices mixed")}));
            // Must run while the window is open, since the fit check looks at shown controls only.
            // A failure prints the texts that were cut.
            const auto cuts = testsupport::cutTexts(&form, QStringLiteral("frmSDPConfiguration"));
            EXPECT_TRUE(cuts.isEmpty()) << testsupport::describeCuts(cuts).toStdString();
            ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmSDPConfiguration-") +
                                                             QLatin1String(language)));
        }));
    }
}

} // namespace
