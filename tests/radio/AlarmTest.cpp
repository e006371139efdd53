// Alarms of end modules: the module found, the status bits and value items decoded by family,
// the list of kind 5 stored, the message shown and the acknowledgement sent through the modem,
// for alarms made here and for alarms the field's modem hands out.
#include "RadioFixture.h"

#include "database/DatabaseCheminRepeteurs.h"
#include "drivers/Modari.h"
#include "drivers/ModariAlarm.h"
#include "model/clsModuleFinal.h"
#include "model/clsResultList.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "radio/clsAlarme.h"
#include "support/InstalledSeam.h"

#include <functional>

namespace radiotest {
namespace {

const QString kMeterChurch = QStringLiteral("00162A100001");  // Rivlo under the PC modem
const QString kMeterSchool = QStringLiteral("00052A100007");  // Rivlo under Gateway North
const QString kBoilerRoom = QStringLiteral("00062A100008");   // Calden under Gateway North
const QString kCellar = QStringLiteral("00282A10000B");       // Calden, one relay, Gateway North
const QString kFlowProbe = QStringLiteral("00232A100004");    // Presko 4-20 mA under the PC modem
const QString kLevelProbe = QStringLiteral("00362A100011");   // Presko under Gateway South
const QString kTankHill = QStringLiteral("003A2A100006");     // Vasko under the PC modem
const QString kValveLogger = QStringLiteral("001E2A100005");  // Datrix, one relay, PC modem
const QString kMeterStation = QStringLiteral("004B2A10000D"); // Rivlo under Gateway South
const QString kMeterHarbour = QStringLiteral("00602A100013"); // Rivlo under the root hub
const QString kMeterQuay = QStringLiteral("00672A100014");    // Rivlo under the root hub, relay hub
const QString kGsmNorth = QStringLiteral("+33611111111");
const QString kGsmSouth = QStringLiteral("+33622222222");
const QDateTime kWhen(QDate(2009, 7, 9), QTime(10, 0)); // a Thursday
// The refusal names the address the alarm came from, when it has one.
QString unknownEndPoint(const QString& address)
{
    const QString text = QStringLiteral("Unknown end-point type!");
    return address.isEmpty() ? text : text + QStringLiteral(" (radio address %1)").arg(address);
}
constexpr qint32 kUnknownEndPointNumber = -2147221503;

// A result as the decoding gives it; kDate stands for the alarm's date text.
struct Result
{
    qint16 code;
    QString value;
    qint16 flag;
};
const QString kDate = QStringLiteral("<date>");

// Builds the alarm as the modem would hand it over. A date left out is a null string and becomes
// the text of kWhen; any other text, even one that is no date, goes through as given. The default
// day 4 is Thursday counted from Sunday as 0, which fits kWhen.
std::shared_ptr<const Lorvane::ModariAlarm> Alarm(const QString& address, const QString& status,
                                                  const QString& value, const QString& date = QString(),
                                                  qint32 day = 4,
                                                  const QString& sensor = QStringLiteral("Reed"))
{
    drivers::ModemAlarm alarm;
    alarm.address = address;
    alarm.status = status;
    alarm.date = date.isNull() ? vb::FormatGeneralDate(kWhen) : date;
    alarm.dayOfWeek = day;
    alarm.value = value;
    alarm.level = 160;
    alarm.sensor = sensor;
    return std::make_shared<const Lorvane::ModariAlarm>(alarm);
}

// Each test starts with the demo network open, GSM numbers on both gateways, the model loaded and
// the modem port open. The display seen by the tests gathers the error records, and link and field
// show what was sent and what arrived.
class AlarmTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        OpenNetwork();
        // The numbers must be in the database before LoadModel reads it, as a decoded alarm takes
        // the GSM number of its module's concentrator.
        SetGsm(kGatewayNorth, kGsmNorth);
        SetGsm(kGatewaySouth, kGsmSouth);
        colErreurs errors;
        ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(OpenHolderPort());
    }

    void SetGsm(const QString& gateway, const QString& number)
    {
        Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_NUM_GSM=? WHERE CCR_EQP_ID=?"),
             {Param(adChar, number), Param(adInteger, IdOf(gateway))});
    }

    qint32 IdOf(const QString& address)
    {
        return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                      {Param(adChar, address)})
            .toInt();
    }

    // An end module of the address with the family of the demo's first one on a path of the PC
    // modem, then the model anew.
    void AddModule(const QString& address)
    {
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 2, 1, 1, 1, ?, 'Added')"),
             {Param(adChar, address)});
        // MAX(EQP_ID) stands for the equipment just inserted above, so no other equipment may be
        // inserted between the two statements.
        Exec(QStringLiteral(
            "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
            "SELECT MAX(EQP_ID), (SELECT MIN(MFX_FMF_ID) FROM MODULES_FINAUX), 1, 2 FROM EQUIPEMENTS"));
        // The path is stored before the model is loaded again, so that the new module is read
        // together with its way to the PC modem.
        AddPath(IdOf(kDemoModem), IdOf(address));
        colErreurs errors;
        ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
    }

    qint32 Lists() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS")).toInt(); }
    qint32 Results() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS")).toInt(); }

    // The newest stored list and its results in order.
    struct StoredList
    {
        // order starts at -1 because 0 is the value expected of a stored alarm list; a list that
        // was never read cannot pass for one.
        qint32 kind = 0, order = -1, equipment = 0;
        QVariant gsm;
        QString input;
        QDateTime date;
        QList<Result> results;
        QStringList suffixes, origins;
    };
    StoredList Newest()
    {
        StoredList list;
        Recordset rs =
            Query(QStringLiteral("SELECT LRS_ID, LRS_TRES_ID, LRS_ORD_ID, LRS_NUM_GSM, LRS_ID_EQUIPEMENT, "
                                 "LRS_INDEX_MATERIEL, LRS_DATE_CRE FROM LISTES_DE_RESULTATS "
                                 "ORDER BY LRS_ID DESC"));
        // With no list stored the defaults are returned, so kind 0 and order -1 make the caller's
        // comparison fail.
        if (rs.Eof()) return list;
        list.kind = rs.Fields(1).toInt();
        list.order = rs.Fields(2).toInt();
        list.gsm = rs.Fields(3);
        list.equipment = rs.Fields(4).toInt();
        list.input = rs.Fields(5).toString();
        list.date = rs.Fields(6).toDateTime();
        // The columns are not in the order of Result: field 1 is the code, field 4 the value and
        // field 3 the flag, while fields 0 and 2 go to origins and suffixes. Sorting by RES_ID
        // gives the results in the order they were stored, which the tests compare place by place.
        Recordset results =
            Query(QStringLiteral("SELECT RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, RES_EST_TVL, RES_VALEUR "
                                 "FROM RESULTATS WHERE RES_LRS_ID=? ORDER BY RES_ID"),
                  {Param(adInteger, rs.Fields(0))});
        for (; !results.Eof(); results.MoveNext()) {
            list.origins.append(results.Fields(0).toString());
            list.results.append({qint16(results.Fields(1).toInt()), results.Fields(4).toString(),
                                 qint16(results.Fields(3).toInt())});
            list.suffixes.append(results.Fields(2).toString());
        }
        return list;
    }

    // What the alarm timer does with an alarm it fetched: the module found, the list stored, the
    // message answered with OK, the acknowledgement sent. False when Init refused the alarm.
    bool Handle(const std::shared_ptr<const Lorvane::ModariAlarm>& alarm)
    {
        // The steps below use EXPECT and not ASSERT, because an ASSERT returns without a value and
        // cannot stand in a function that returns bool. A failed step therefore does not keep the
        // later ones from running.
        clsAlarme decoding;
        if (!decoding.Init(alarm)) return false;
        EXPECT_TRUE(decoding.SaveToDB(decoding.GetResultList()));
        // The answer has to be ready before UserMsg asks for it; OK is what makes UserMsg return
        // true.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_TRUE(decoding.UserMsg());
        EXPECT_TRUE(decoding.Acknowledge());
        return true;
    }

    // Declared before the seam that holds its address. Members are destroyed in reverse order, so
    // the reader outlives the seam.
    DatabaseCheminRepeteurs pathReader;
    testsupport::InstalledSeam<CheminRepeteursSource> paths{&pathReader};
};

void ExpectResults(const QList<Result>& actual, const QList<Result>& expected, const QString& date)
{
    // Stops here when the sizes differ, since the loop reads both lists with the same index. Only
    // this function is left; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.at(i).code, expected.at(i).code);
        // The date is needed only when an expected value is kDate; callers without one pass an
        // empty string.
        EXPECT_EQ(actual.at(i).value, expected.at(i).value == kDate ? date : expected.at(i).value);
        EXPECT_EQ(actual.at(i).flag, expected.at(i).flag);
    }
}

// One table for every family, since the rest of the list is the same for all: kind 5, order 0, the
// module's equipment and the alarm's date. What differs is which status bits a family reads and
// which value items it takes.
TEST_F(AlarmTest, AlarmDecodingByFamilyAsOneTable)
{
    // The temperature family reads the low four bits: 08 gives 25 with the date, 04 gives 0 with
    // the date, 02 gives the pair of 26 and 01 the pair of 27. Status 15 is 10 + 04 + 01, so the
    // date comes first and then the two values of 27. The sensors read the same bits with 28 for
    // 08, and the tank gives nothing for 08.
    struct DecodeCase
    {
        const char* what;
        // For the data logger the status has no effect: 00 and FF both occur, and the results come
        // from the value items. Item 1 gives "L_" and its text. An odd item 2 (3 or 1) adds code 0
        // with the date, an even one (2) does not. A nonzero item 3 adds 47 with its binary
        // digits: 5 gives "L_101", 0 gives nothing.
        QString address, status, value;
        // The order matters. A pair is listed with item 3 before item 2, so "B, 12, 25" gives 25
        // and then 12. An empty item 3 sets flag 1 on both values of the pair; an empty item 2
        // alone leaves both at 0.
        QList<Result> results;
        // Results with a value set the input letter and date results of the pulse meter clear it
        // again: F0 with "B," ends on dates and leaves it empty, C0 with "A, 1234" ends on values
        // and leaves A.
        QString input; // LRS_INDEX_MATERIEL: the one set last
    };
    const QString a = QStringLiteral("A");
    // The pulse meter reads the high four bits: 80 gives code 8 and 40 gives code 7, both with the
    // value, then 20 gives 9 and 10 gives 0, both with the date. C0 is 80 + 40, hence two results.
    // An empty value sets flag 1, and in the F0 case the flag stays set for the dates that follow.
    // A status that is no hexadecimal number gives an empty list and no error.
    const DecodeCase cases[] = {
        {"pulse meter C0", kMeterSchool, "C0", "A, 1234", {{8, "1234", 0}, {7, "1234", 0}}, a},
        {"pulse meter without value", kMeterSchool, "C0", "A,", {{8, "", 1}, {7, "", 1}}, a},
        {"pulse meter 30", kMeterSchool, "30", "", {{9, kDate, 0}, {0, kDate, 0}}, ""},
        {"status letter case", kMeterSchool, "c0", "A, 1234", {{8, "1234", 0}, {7, "1234", 0}}, a},
        {"flag stays, last input kept",
         kMeterSchool,
         "F0",
         "B,",
         {{8, "", 1}, {7, "", 1}, {9, kDate, 1}, {0, kDate, 1}},
         ""},
        {"pulse meter low bits unread", kMeterSchool, "0F", "A, 1", {}, ""},
        {"status 15 is 00010101", kMeterSchool, "15", "", {{0, kDate, 0}}, ""},
        {"status not hexadecimal", kMeterSchool, "ZZ", "A, 1", {}, ""},
        {"four-input pulse meter", kMeterHarbour, "40", "D, 700", {{7, "700", 0}}, "D"},
        {"temperature 02", kBoilerRoom, "02", "B, 12, 25", {{26, "25", 0}, {26, "12", 0}}, "B"},
        {"temperature 01", kCellar, "01", "B, 12, 25", {{27, "25", 0}, {27, "12", 0}}, "B"},
        {"temperature 15", kBoilerRoom, "15", "C, 1, 2", {{0, kDate, 0}, {27, "2", 0}, {27, "1", 0}}, "C"},
        {"temperature 0C", kBoilerRoom, "0C", "", {{25, kDate, 0}, {0, kDate, 0}}, ""},
        {"temperature high bits unread", kBoilerRoom, "F0", "A, 1, 2", {}, ""},
        {"pair follows item 3", kBoilerRoom, "02", "B, 12,", {{26, "", 1}, {26, "12", 1}}, "B"},
        {"pair not item 2", kBoilerRoom, "02", "B, , 25", {{26, "25", 0}, {26, "", 0}}, "B"},
        {"sensor 08", kLevelProbe, "08", "", {{28, kDate, 0}}, ""},
        {"sensor 0F",
         kLevelProbe,
         "0F",
         "D, 3, 4",
         {{28, kDate, 0}, {0, kDate, 0}, {26, "4", 0}, {26, "3", 0}, {27, "4", 0}, {27, "3", 0}},
         "D"},
        {"4-20 mA sensor", kFlowProbe, "01", "A, 4, 20", {{27, "20", 0}, {27, "4", 0}}, a},
        {"tank 08", kTankHill, "08", "A, 1, 2", {}, ""},
        {"tank 0C", kTankHill, "0C", "", {{0, kDate, 0}}, ""},
        {"tank 03",
         kTankHill,
         "03",
         "A, 10, 80",
         {{26, "80", 0}, {26, "10", 0}, {27, "80", 0}, {27, "10", 0}},
         a},
        {"data logger 0F, 3, 0",
         kValveLogger,
         "00",
         "0F, 3, 0",
         {{47, kDate, 0}, {21, "L_0F", 0}, {0, kDate, 0}},
         ""},
        {"data logger changes",
         kValveLogger,
         "FF",
         "0F, 2, 5",
         {{47, kDate, 0}, {21, "L_0F", 0}, {47, "L_101", 0}},
         ""},
        {"data logger empty items", kValveLogger, "00", "A5, , ", {{47, kDate, 0}, {21, "L_A5", 0}}, ""},
        {"address in lower case",
         kValveLogger.toLower(),
         "00",
         "0f, 1, 1",
         {{47, kDate, 0}, {21, "L_0f", 0}, {0, kDate, 0}, {47, "L_1", 0}},
         ""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        clsAlarme alarm;
        ASSERT_TRUE(alarm.Init(Alarm(c.address, c.status, c.value)));
        const std::shared_ptr<clsResultList> list = alarm.GetResultList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->LRS_TRES_ID, 5);
        EXPECT_EQ(list->LRS_ORD_ID, 0);
        EXPECT_EQ(list->LRS_ID_EQUIPEMENT, IdOf(c.address));
        EXPECT_EQ(list->LRS_DATE_CRE, kWhen);
        EXPECT_EQ(list->LRS_INDEX_MATERIEL, c.input);
        QList<Result> results;
        // The suffix of a result is the alarm's date text and its RES_TDL_ID is 0 for every
        // family, so these two are checked here and not repeated in the table.
        for (const auto& result : list->Results->values()) {
            results.append({result->RES_TDV_ID, result->RES_VALEUR, result->RES_EST_TVL});
            EXPECT_EQ(result->RES_TDL_ID, 0);
            EXPECT_EQ(result->RES_SUFFIXE, vb::FormatGeneralDate(kWhen));
        }
        ExpectResults(results, c.results, vb::FormatGeneralDate(kWhen));
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// A decoder short of value items, or a date that is no date: one record shown, no list, nothing
// stored.
TEST_F(AlarmTest, AnUndecodableAlarmShowsOneRecordAndGivesNoList)
{
    // Number 9 is the run-time error for an index out of range and 13 the one for a type mismatch.
    // "A" splits into one item, so reading the second fails with 9, while "A," in the decoding
    // table has an empty second item and is decoded with flag 1. The record names the family's
    // decoder when the items are short, and GetResultList when the date cannot be converted.
    struct FailureCase
    {
        const char* what;
        QString address, status, value, date;
        qint32 number;
        const char* procedure;
    };
    // Each short value goes with a status whose bits need the value. A tank alarm 0C without
    // items, for example, is decoded normally, because its only result is a date. The data logger
    // reads its items whatever the status.
    const FailureCase cases[] = {
        {"pulse meter without comma", kMeterSchool, "80", "A", {}, 9, "RivloAlarmResult"},
        {"pulse meter without items", kMeterSchool, "40", "", {}, 9, "RivloAlarmResult"},
        {"temperature short of a value", kBoilerRoom, "02", "B, 12", {}, 9, "CaldenAlarmResult"},
        {"sensor short of values", kLevelProbe, "01", "A", {}, 9, "Presko05AlarmResult"},
        {"tank short of a value", kTankHill, "02", "A, 1", {}, 9, "VaskoAlarmResult"},
        {"data logger short of item 3", kValveLogger, "00", "0F, 3", {}, 9, "DatrixAlarmResult"},
        {"data logger without items", kValveLogger, "00", "", {}, 9, "DatrixAlarmResult"},
        {"date that is no date", kMeterSchool, "30", "", "not a date", 13, "GetResultList"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        display.shown.clear();
        clsAlarme alarm;
        ASSERT_TRUE(alarm.Init(Alarm(c.address, c.status, c.value, c.date)));
        const std::shared_ptr<clsResultList> list = alarm.GetResultList();
        EXPECT_FALSE(list);
        // SaveToDB is given the missing list on purpose: it returns false and shows nothing more,
        // so the single record counted below is the one of the decoding.
        EXPECT_FALSE(alarm.SaveToDB(list));
        // display.shown has an entry for each time errors were shown, and each entry is itself a
        // list of records, hence the two size checks.
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.first().size(), 1);
        const testsupport::ShownError& record = display.shown.first().first();
        EXPECT_EQ(record.number, c.number);
        EXPECT_FALSE(record.description.isEmpty());
        EXPECT_EQ(record.module, QStringLiteral("clsAlarme"));
        EXPECT_EQ(record.procedure, QLatin1String(c.procedure));
    }
    EXPECT_EQ(Lists(), 0);
    EXPECT_EQ(Results(), 0);
}

TEST_F(AlarmTest, InitFindsTheModuleWhateverTheLetterCaseAndRefusesAnyOtherAddress)
{
    {
        clsAlarme alarm;
        EXPECT_TRUE(alarm.Init(Alarm(kCellar.toLower(), QStringLiteral("02"), QStringLiteral("a, 1, 2"))));
        const std::shared_ptr<clsResultList> list = alarm.GetResultList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->LRS_ID_EQUIPEMENT, IdOf(kCellar));
        // Only the search for the module ignores letter case; the input letter is kept as it came.
        EXPECT_EQ(list->LRS_INDEX_MATERIEL, QStringLiteral("a"));
        EXPECT_TRUE(display.shown.isEmpty());
    }
    AddModule(QStringLiteral("00442A100099")); // a type without model name
    bool listed = false;
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
        listed = listed || module->strAdresseRadio() == QStringLiteral("00442A100099");
    // Proves that the added module is in the loaded model. Its refusal below then comes from its
    // type having no model name, not from a module that was never loaded.
    ASSERT_TRUE(listed);
    // In turn: an address nobody has, a module whose type has no model name, the address of a
    // gateway, which is no end module, and no address at all. The last one gives the message
    // without its address part.
    const QString refused[] = {QStringLiteral("00162A1000FF"), QStringLiteral("00442A100099"),
                               QStringLiteral("00143A000101"), QString()};
    for (const QString& address : refused) {
        SCOPED_TRACE(address.toStdString());
        display.shown.clear();
        clsAlarme alarm;
        EXPECT_FALSE(alarm.Init(Alarm(address, QStringLiteral("C0"), QStringLiteral("A, 1"))));
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.first().size(), 1);
        const testsupport::ShownError& record = display.shown.first().first();
        EXPECT_EQ(record.number, kUnknownEndPointNumber);
        EXPECT_EQ(record.description, unknownEndPoint(address));
        EXPECT_EQ(record.module, QStringLiteral("clsAlarme"));
        EXPECT_EQ(record.procedure, QStringLiteral("Init"));
    }
}

// The list carries the GSM number of the module's concentrator; under a root hub, or a
// concentrator without number, it carries none and is stored with Null.
TEST_F(AlarmTest, TheStoredListCarriesTheGsmNumberOfTheModulesConcentrator)
{
    struct GsmCase
    {
        QString address;
        QVariant stored;
    };
    // The two meters under gateways get the number that SetUp wrote. The two under the root hub
    // and the one under the PC modem have no concentrator with a number.
    const GsmCase cases[] = {
        {kMeterSchool, kGsmNorth}, {kMeterStation, kGsmSouth}, {kMeterHarbour, vb::Null()},
        {kMeterQuay, vb::Null()},  {kMeterChurch, vb::Null()},
    };
    for (const GsmCase& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        clsAlarme alarm;
        ASSERT_TRUE(alarm.Init(Alarm(c.address, QStringLiteral("C0"), QStringLiteral("B, 42"))));
        const std::shared_ptr<clsResultList> list = alarm.GetResultList();
        ASSERT_TRUE(list);
        // In memory a missing number is an empty string, in the database it is Null. The two forms
        // are checked separately, here and on the stored row.
        EXPECT_EQ(list->LRS_NUM_GSM, vb::IsNull(c.stored) ? QString() : c.stored.toString());
        EXPECT_TRUE(alarm.SaveToDB(list));
        const StoredList stored = Newest();
        EXPECT_EQ(stored.kind, 5);
        EXPECT_EQ(stored.order, 0);
        EXPECT_EQ(vb::IsNull(stored.gsm), vb::IsNull(c.stored));
        if (!vb::IsNull(c.stored)) {
            EXPECT_EQ(stored.gsm.toString(), c.stored.toString());
        }
        EXPECT_EQ(stored.equipment, IdOf(c.address));
        EXPECT_EQ(stored.input, QStringLiteral("B"));
        EXPECT_EQ(stored.date, kWhen);
        ExpectResults(stored.results, {{8, "42", 0}, {7, "42", 0}}, QString());
        EXPECT_EQ(stored.suffixes, QStringList(2, vb::FormatGeneralDate(kWhen)));
        EXPECT_EQ(stored.origins, (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    }
    // One list for each of the five cases, so no alarm was stored twice or left out.
    EXPECT_EQ(Lists(), 5);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(AlarmTest, AModuleOfATypeWithoutDecoderIsStoredWithoutResults)
{
    AddModule(QStringLiteral("001A2A100098")); // a model name, no alarm family
    clsAlarme alarm;
    // The status has all bits set and the value three items, so an empty result list can only mean
    // that no family decoder was applied.
    ASSERT_TRUE(
        alarm.Init(Alarm(QStringLiteral("001A2A100098"), QStringLiteral("FF"), QStringLiteral("A, 1, 2"))));
    const std::shared_ptr<clsResultList> list = alarm.GetResultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Results->Count(), 0);
    EXPECT_TRUE(alarm.SaveToDB(list));
    EXPECT_EQ(Lists(), 1);
    EXPECT_EQ(Results(), 0);
    EXPECT_EQ(Newest().equipment, IdOf(QStringLiteral("001A2A100098")));
}

TEST_F(AlarmTest, AFailedStoreIsShownByTheStoreAndLeavesNothingHalfStored)
{
    // Makes the first insert of a result fail. The list row must then be gone as well, so a list
    // and its results are stored together or not at all.
    FailOn(QStringLiteral("no_results"), QStringLiteral("BEFORE INSERT"), QStringLiteral("RESULTATS"));
    clsAlarme alarm;
    ASSERT_TRUE(alarm.Init(Alarm(kMeterSchool, QStringLiteral("C0"), QStringLiteral("A, 1234"))));
    // SaveToDB returns true even though the store failed. A caller learns of the failure from the
    // errors shown, not from the result.
    EXPECT_TRUE(alarm.SaveToDB(alarm.GetResultList()));
    EXPECT_FALSE(display.shown.isEmpty());
    EXPECT_EQ(Lists(), 0);
    EXPECT_EQ(Results(), 0);
}

TEST_F(AlarmTest, TheMessageNamesTheModelAndEachPartAfterItsLabel)
{
    clsAlarme alarm;
    ASSERT_TRUE(alarm.Init(Alarm(kMeterSchool, QStringLiteral("C0"), QStringLiteral("A, 1234"), QString(), 4,
                                 QStringLiteral("Reed contact"))));
    const QString date = vb::FormatGeneralDate(kWhen);
    // Seven parts joined by the given separator. The first is the model name and has no label, and
    // the value is shown as received, before any decoding.
    EXPECT_EQ(alarm.Message(QStringLiteral("; ")),
              QStringLiteral("VyxFlowmeter; Address: 00052A100007; Status: C0; Date: ") + date +
                  QStringLiteral("; Day: Thursday; Sensor: Reed contact; Value: A, 1234"));

    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_TRUE(alarm.UserMsg());
    const testsupport::ShownPrompt& shown = testsupport::prompts().shown().last();
    EXPECT_EQ(shown.kind, QStringLiteral("MsgBox"));
    // The prompt uses the same text with line breaks as separator, so a change to Message also
    // changes what the user sees.
    EXPECT_EQ(shown.text, QStringLiteral("An event has occurred!\n") + alarm.Message(QStringLiteral("\n")));
    EXPECT_EQ(shown.title, QStringLiteral("Event"));
    EXPECT_EQ(shown.style, platform::vbExclamation | platform::vbOKOnly);
    // With any answer the prompt appears; it is the answer that decides the result, and Cancel
    // gives false.
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    EXPECT_FALSE(alarm.UserMsg());
}

TEST_F(AlarmTest, TheDayIsNamedInTheSystemsLanguageFromSunday)
{
    struct DayCase
    {
        const char* locale;
        qint32 day;
        const char* name;
    };
    // Days run from 0 for Sunday to 6 for Saturday. The numbers 7 and -1 lie outside and give an
    // empty name, with the label still there and no error.
    const DayCase cases[] = {
        {"en_US", 0, "Sunday"}, {"en_US", 1, "Monday"},   {"en_US", 6, "Saturday"}, {"en_US", 7, ""},
        {"en_US", -1, ""},      {"fr_FR", 0, "dimanche"}, {"fr_FR", 1, "lundi"},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.locale + std::to_string(c.day));
        // The locale is set before Message is called, because the day's name is taken from it.
        platform::pinLocale(QLatin1String(c.locale));
        clsAlarme alarm;
        // The date is given as fixed text, so it does not depend on the locale just set. It stays
        // the same for all days, which shows that the name comes from the day number and is not
        // worked out from the date.
        ASSERT_TRUE(alarm.Init(
            Alarm(kMeterSchool, QStringLiteral("30"), QString(), QStringLiteral("1/1/2009"), c.day)));
        const QStringList parts = alarm.Message(QStringLiteral("|")).split(QLatin1Char('|'));
        // The separator occurs in none of the parts, so splitting gives back exactly seven; the
        // day is the fifth, at index 4.
        ASSERT_EQ(parts.size(), 7);
        EXPECT_EQ(parts.at(4), QStringLiteral("Day: ") + QString::fromUtf8(c.name));
    }
}

TEST_F(AlarmTest, WithoutInitNothingIsDecodedShownOrAcknowledged)
{
    clsAlarme alarm;
    EXPECT_FALSE(alarm.GetResultList());
    EXPECT_EQ(alarm.Message(QStringLiteral("; ")), QString());
    EXPECT_FALSE(alarm.UserMsg());
    EXPECT_FALSE(alarm.Acknowledge());
    // The one call of the five that leaves no record: a missing list is simply answered with
    // false. That is why four procedures are expected below, in the order of the calls.
    EXPECT_FALSE(alarm.SaveToDB(nullptr));
    QStringList procedures;
    for (const testsupport::ShownError& record : display.records()) {
        EXPECT_EQ(record.number, 91);
        procedures.append(record.procedure);
    }
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("GetResultList"), QStringLiteral("Message"),
                                       QStringLiteral("UserMsg"), QStringLiteral("Acknowledge")}));
    EXPECT_TRUE(link->acknowledgements.isEmpty());
}

// What the field raises reaches its module: found without regard to letter case, stored as a
// list of kind 5, acknowledged along its path with the status in two digits (none for the data
// logger), and handed out only once; an alarm of no module is reported once and goes nowhere.
TEST_F(AlarmTest, AnAlarmFromTheFieldIsMatchedStoredAcknowledgedAndNotHandedOutAgain)
{
    struct FieldCase
    {
        const char* what;
        QString address, status, value;
        bool known;
        QVariant gsm;
        QList<Result> results;
        // The path starts with 01 and goes on with the twelve digits of the one relay's address.
        // After the last bar comes the status filled up to two digits, so "2" becomes "02"; for
        // the data logger nothing follows the bar.
        QString acknowledged; // "address|path|status" as the modem is asked
    };
    const QString cellar = kCellar.toLower();
    const FieldCase cases[] = {
        {"one relay, lower case, one digit",
         cellar,
         "2",
         "A, 12.5, 20.0",
         true,
         kGsmNorth,
         {{26, "20.0", 0}, {26, "12.5", 0}},
         cellar + "|0100563C000302|02"},
        {"data logger",
         kValveLogger,
         "0",
         "0F, 3, 0",
         true,
         vb::Null(),
         {{47, kDate, 0}, {21, "L_0F", 0}, {0, kDate, 0}},
         kValveLogger + "|0100153C000301|"},
        {"under the root hub",
         kMeterQuay,
         "30",
         "",
         true,
         vb::Null(),
         {{9, kDate, 0}, {0, kDate, 0}},
         kMeterQuay + "|0100553B000202|30"},
        {"of no module", "00162A1000FF", "C0", "A, 1", false, {}, {}, ""},
    };
    // All alarms are raised before the first is fetched, so the checks below also fix the order:
    // they come out as they went in.
    for (const FieldCase& c : cases) {
        drivers::ModemAlarm pushed;
        pushed.address = c.address;
        pushed.status = c.status;
        pushed.date = vb::FormatGeneralDate(kWhen);
        pushed.dayOfWeek = 4;
        pushed.value = c.value;
        ASSERT_TRUE(field->PushAlarm(pushed));
    }
    // the demo's own alarms first
    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    // Four alarms wait in the demo field from the start. They are fetched and dropped without an
    // acknowledgement, which is why only three acknowledgements are counted at the end.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(gLorvane().Port()->GetAlarm(alarm));
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each alarm, so that the checks see only what this one caused.
        display.shown.clear();
        link->acknowledgements.clear();
        const qint32 listsBefore = Lists();
        ASSERT_TRUE(gLorvane().Port()->GetAlarm(alarm));
        ASSERT_EQ(alarm->RadioAddress(), c.address);
        EXPECT_EQ(Handle(alarm), c.known);
        if (!c.known) {
            ASSERT_EQ(display.records().size(), 1);
            EXPECT_EQ(display.records().first().number, kUnknownEndPointNumber);
            EXPECT_EQ(display.records().first().description, unknownEndPoint(c.address));
            EXPECT_EQ(Lists(), listsBefore);
            EXPECT_TRUE(link->acknowledgements.isEmpty());
            // Handle stopped at Init for this alarm, so there is no stored list and no
            // acknowledgement to compare.
            continue;
        }
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_EQ(Lists(), listsBefore + 1);
        const StoredList stored = Newest();
        EXPECT_EQ(stored.kind, 5);
        // The alarm may carry its address in lower case, the database has it in upper case.
        EXPECT_EQ(stored.equipment, IdOf(c.address.toUpper()));
        EXPECT_EQ(vb::IsNull(stored.gsm), vb::IsNull(c.gsm));
        if (!vb::IsNull(c.gsm)) {
            EXPECT_EQ(stored.gsm.toString(), c.gsm.toString());
        }
        ExpectResults(stored.results, c.results, vb::FormatGeneralDate(kWhen));
        // The modem is asked with the address as the alarm brought it, in lower case for the first
        // one. The field then records it in upper case, which is why the check below converts it.
        EXPECT_EQ(link->acknowledgements, QStringList{c.acknowledged});
        // the module heard it
        ASSERT_FALSE(field->Acknowledgements().isEmpty());
        EXPECT_EQ(field->Acknowledgements().last().address, c.address.toUpper());
    }
    // An empty queue makes GetAlarm return false, so handled alarms and the refused one are not
    // offered again.
    EXPECT_FALSE(gLorvane().Port()->GetAlarm(alarm));
    EXPECT_TRUE(field->PendingAlarms().isEmpty());
    EXPECT_EQ(field->Acknowledgements().size(), 3);
}

TEST_F(AlarmTest, TheDemoFieldsAlarmsAreStoredAndAcknowledgedUnderTheirGateways)
{
    const QString north = kGsmNorth, south = kGsmSouth;
    // The number of results follows from the status: 80 and 20 each set one bit of a pulse meter
    // and give one result, while 02 and 01 each give a pair.
    const struct
    {
        QString address, gsm, status;
        qint32 results;
    } expected[] = {
        {kMeterSchool, north, "80", 1},
        {kBoilerRoom, north, "02", 2},
        {QStringLiteral("00302A100009"), north, "20", 1},
        {kLevelProbe, south, "01", 2},
    };
    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.address.toStdString());
        ASSERT_TRUE(gLorvane().Port()->GetAlarm(alarm));
        ASSERT_TRUE(Handle(alarm));
        const StoredList stored = Newest();
        EXPECT_EQ(stored.equipment, IdOf(e.address));
        EXPECT_EQ(stored.gsm.toString(), e.gsm);
        EXPECT_EQ(stored.results.size(), e.results);
        ASSERT_FALSE(field->Acknowledgements().isEmpty());
        EXPECT_EQ(field->Acknowledgements().last().address, e.address);
        EXPECT_EQ(field->Acknowledgements().last().status, e.status);
    }
    EXPECT_FALSE(gLorvane().Port()->GetAlarm(alarm));
    EXPECT_TRUE(display.shown.isEmpty());
    // One message for each of the four alarms, shown by Handle.
    EXPECT_EQ(testsupport::prompts().shown().size(), 4);
}

// A path that cannot be built leaves the acknowledgement without one: it is sent all the same.
TEST_F(AlarmTest, AnAlarmWhosePathCannotBeBuiltIsAcknowledgedDirectly)
{
    const struct
    {
        const char* what;
        // Run after Init and before Acknowledge. The module is thus already found when its path
        // disappears, and the path is looked up only at the time of the acknowledgement.
        std::function<void()> loseThePath;
        qsizetype shown;
    } cases[] = {
        {"dissociated since the load: on no stored path",
         [this] {
             const CommandParameter module = Param(adInteger, IdOf(kCellar));
             // The repeater rows go first, because the subquery finds them through the module's
             // rows in CHEMIN_RESEAU; with those deleted it would find nothing.
             Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM "
                                 "CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?)"),
                  {module});
             Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"), {module});
         },
         0},
        {"no path reader", [] { CheminRepeteursSeam::install(nullptr); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsAlarme alarm;
        ASSERT_TRUE(alarm.Init(Alarm(kCellar, QStringLiteral("2"), QStringLiteral("A, 1, 2"))));
        // Cleared after Init, so the number of records compared below belongs to the
        // acknowledgement alone.
        display.shown.clear();
        link->acknowledgements.clear();
        c.loseThePath();
        EXPECT_TRUE(alarm.Acknowledge());
        // The path between the bars is empty, but address and status are sent as usual. A module
        // without stored path shows nothing; a missing reader shows one record, and still the call
        // returns true.
        EXPECT_EQ(link->acknowledgements, QStringList{kCellar + QStringLiteral("||02")});
        EXPECT_EQ(display.shown.size(), c.shown);
    }
}

} // namespace
} // namespace radiotest
