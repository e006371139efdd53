#include "WriterFixture.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/DeviceReading.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsResultList.h"
#include "model/colMateriels.h"
#include "model/colSensors.h"
#include "platform/SystemLocale.h"
#include "support/OtherResultWriter.h"

#include <QElapsedTimer>

using dbtest::Column;
namespace db = mdlDatabaseFunctions;

namespace {

// A family reader as the store sees it.
class Reading : public DeviceReading
{
public:
    // The family is given as plain text, so a test can pose as any reader, even one the store
    // refuses. The sensor list starts empty, which is a reading without channels.
    Reading(const QString& className, const std::shared_ptr<clsModuleFinal>& module)
        : m_class(className), m_module(module), m_sensors(std::make_shared<colSensors>())
    {
    }
    // The store tells the families apart by this text: the tests below see clsTeloma refused and
    // CLSRIVLO, all in capitals, accepted.
    QString ClassName() const override { return m_class; }
    std::shared_ptr<colSensors> SensorList() const override { return m_sensors; }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const override { return m_module; }
    // Adds one channel with its raw text, unit and blanks included, and returns the reading so
    // that calls can be chained. The channels keep the order of the calls, and a list already
    // handed out by SensorList() grows too, because it is the same object.
    Reading& With(const QString& name, const QString& value)
    {
        auto sensor = std::make_shared<clsSensor>();
        sensor->NameValue(name, value);
        m_sensors->Add(sensor);
        return *this;
    }

private:
    QString m_class;
    std::shared_ptr<clsModuleFinal> m_module;
    std::shared_ptr<colSensors> m_sensors;
};

// Gives each test a module with a row of its own, under a concentrator that has a GSM number.
// Tests change both objects freely, since SetUp makes new ones every time.
class ResultStore : public dbtest::WriterTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the steps after it already store devices.
        WriterTest::SetUp();
        // A message box opened by the code under test is answered with OK; the tests read its text
        // afterwards through Messages().
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        parent = StoredConcentrator(QStringLiteral("0A0100000001"));
        // This is the number that LRS_NUM_GSM is expected to hold for readings of the module,
        // until a test changes the parent or clears the number.
        parent->strNumeroGsm = QStringLiteral("+33612345678");
        module = std::make_shared<clsModuleFinal>();
        // The id ties the module object to its row; tests that delete the row from outside leave
        // the object holding this id.
        module->lngEquipementId = InsertDevice(2, QStringLiteral("0A6000000001"));
        module->ParentConcentrateur = parent;
    }
    // The stored values of the module, oldest first: channel, value.
    QList<QPair<QString, QString>> StoredValues()
    {
        QList<QPair<QString, QString>> values;
        // The inner join leaves out lists without results, so a test that must see no list at all
        // counts LISTES_DE_RESULTATS as well. It also means that deleting RESULTATS alone is
        // enough to make this come back empty.
        Recordset rs = Query(QStringLiteral("SELECT LRS_INDEX_MATERIEL, RES_VALEUR FROM LISTES_DE_RESULTATS "
                                            "INNER JOIN RESULTATS ON LRS_ID = RES_LRS_ID ORDER BY RES_ID"));
        for (; !rs.Eof(); rs.MoveNext())
            values.append({rs.Fields(0).toString(), rs.Fields(1).toString()});
        return values;
    }
    QStringList Messages() const { return testsupport::prompts().messages(); }

    std::shared_ptr<clsConcentrateur> parent;
    std::shared_ptr<clsModuleFinal> module;
};

using Values = QList<QPair<QString, QString>>;

} // namespace

TEST_F(ResultStore, EachChannelIsOneKindThreeListWithOneResultAsTheRowsSay)
{
    // The clock is fixed because the time of storing ends up in two columns checked below:
    // LRS_DATE_CRE as a date and RES_SUFFIXE as text.
    testsupport::clock().setNow(QDateTime(QDate(2010, 3, 4), QTime(5, 6, 7)));
    Reading reading(QStringLiteral("clsCalden"), module);
    reading.With(QStringLiteral("A"), QStringLiteral("12.5 mA"))
        .With(QStringLiteral("B"), QStringLiteral("-3.0"));
    ASSERT_TRUE(db::SaveDeviceResultsToDB(&reading));
    EXPECT_EQ(StoredValues(), (Values{{"A", "12.5"}, {"B", "-3"}}));
    Recordset list = Query(QStringLiteral("SELECT * FROM LISTES_DE_RESULTATS ORDER BY LRS_ID"));
    // The first list is channel A's. At() stops at the minute, so the seven seconds of the fixed
    // clock are added to it.
    ExpectColumns(list, {{"LRS_TRES_ID", 3},
                         {"LRS_ORD_ID", 0},
                         {"LRS_NUM_GSM", QStringLiteral("+33612345678")},
                         {"LRS_ID_EQUIPEMENT", module->lngEquipementId},
                         {"LRS_INDEX_MATERIEL", QStringLiteral("A")},
                         {"LRS_DATE_CRE", At(2010, 3, 4, 5, 6).addSecs(7)}});
    Recordset result = Query(QStringLiteral("SELECT * FROM RESULTATS ORDER BY RES_ID"));
    // The first result must point to the first list. Its suffix is the fixed time as month-first
    // text, so 4 March 2010 at 05:06:07 reads 3/4/2010 5:06:07 AM.
    ExpectColumns(result, {{"RES_LRS_ID", list.Fields(QStringLiteral("LRS_ID")).toInt()},
                           {"RES_TDL_ID", 1},
                           {"RES_TDV_ID", vb::Null()},
                           {"RES_SUFFIXE", QStringLiteral("3/4/2010 5:06:07 AM")},
                           {"RES_EST_TVL", 0}});
    EXPECT_TRUE(display.shown.isEmpty());
}

// The stored text keeps only the number: the unit, a plus sign, a blank after the sign and a
// trailing zero all go. So "- 3.8 mA" becomes -3.8 and "+ 5.0 Volts" becomes 5. Under fr_FR a
// comma and a dot are both taken as the decimal mark, and the stored mark is a dot either way.
TEST_F(ResultStore, ChannelValuesAreNormalisedToANumberWithADot)
{
    struct Case
    {
        const char* locale;
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {"en_US", "12.5 mA", "12.5"},  {"fr_FR", "12,5 mA", "12.5"},   {"en_US", "+23.4 %", "23.4"},
        {"en_US", "-3.0", "-3"},       {"en_US", "1234", "1234"},      {"fr_FR", "1.5", "1.5"},
        {"en_US", "+ 5.0 Volts", "5"}, {"en_US", "+ 20.2 mA", "20.2"}, {"en_US", "- 3.8 mA", "-3.8"}};
    for (const Case& c : cases) {
        // The locale has to be set before the store runs, as "12,5 mA" is meant to be read with
        // the decimal comma of fr_FR.
        platform::pinLocale(QLatin1String(c.locale));
        // The lists of earlier cases stay behind, but without results they do not show in
        // StoredValues().
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        Reading reading(QStringLiteral("clsPresko420"), module);
        reading.With(QStringLiteral("A"), QLatin1String(c.value));
        EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading)) << c.value;
        EXPECT_EQ(StoredValues(), (Values{{"A", QLatin1String(c.stored)}})) << c.value << " in " << c.locale;
    }
    // The pinned locale is not bound to the loop, so it is put back whatever case came last.
    platform::pinLocale(QStringLiteral("en_US"));
}

// One bad value refuses the whole reading: with 7, N/A and 8 the good channels A and C are not
// stored either. The fault must name the channel and quote the value, in a window for the user's
// read and in the caller's error list for a pass.
TEST_F(ResultStore, AReadingWithAValueThatIsNoNumberStoresNothingAndNamesTheChannel)
{
    struct Case
    {
        const char* className;
        QStringList values; // A, B, C
        const char* channel;
        bool background;
    };
    // Besides plain words the cases hold a lone blank, a number with two dots and, for clsDatrix,
    // a state whose second digit is not 0 or 1.
    const Case cases[] = {{"clsVasko", {"7", "N/A", "8"}, "B", false},
                          {"clsVasko", {"7", " ", "8"}, "B", true},
                          {"clsCalden", {"4.5", "12.5.1"}, "B", false},
                          {"clsPresko420", {"12.5 mA", "20 mA", "abc"}, "C", true},
                          {"clsDatrix", {"01", "0x", "11"}, "B", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className + std::string(" ") + c.values.join(QLatin1Char('|')).toStdString());
        testsupport::prompts().clear();
        display.shown.clear();
        Reading reading(QLatin1String(c.className), module);
        // The position gives the channel letter: 0 is A, 1 is B and 2 is C.
        for (int i = 0; i < c.values.size(); ++i)
            reading.With(QString(QChar('A' + i)), c.values[i]);
        colErreurs pollErrors;
        if (c.background) {
            EXPECT_EQ(db::SavePolledResultsToDB(&reading, pollErrors), db::PolledStore::ValueFault);
        } else {
            EXPECT_FALSE(db::SaveDeviceResultsToDB(&reading));
        }
        EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);
        EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 0);
        EXPECT_TRUE(Messages().isEmpty()) << "no message box holds the reading";
        EXPECT_FALSE(db::InTransaction());
        // Both ways of reporting are brought into one list so that the same checks serve them.
        // value(0) gives an empty list when no window was shown, so the size check below fails
        // cleanly instead of reading past the end.
        QList<testsupport::ShownError> records =
            c.background ? QList<testsupport::ShownError>() : display.shown.value(0);
        // For the user's read pollErrors was never handed to the store, so this loop adds nothing.
        for (const auto& record : pollErrors.NewEnum())
            records.append(
                {record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction()});
        EXPECT_EQ(display.shown.size(), c.background ? 0 : 1);
        ASSERT_EQ(records.size(), 1);
        const QString description = records[0].description;
        // Turns the channel letter back into a position: B minus A is 1, which picks N/A in the
        // first case.
        const QString value = c.values[c.channel[0] - 'A'];
        EXPECT_EQ(records[0].number, vb::errTypeMismatch);
        EXPECT_TRUE(description.contains(QStringLiteral("channel ") + QLatin1String(c.channel)))
            << description.toStdString();
        // The quotes belong to the search: without them the value that is a single blank would be
        // found in nearly any sentence.
        EXPECT_TRUE(description.contains(QLatin1Char('"') + value + QLatin1Char('"')))
            << description.toStdString();
    }
}

// The four states of a data logger become one value on channel A, written as L_ and hexadecimal
// digits without leading zeros, hence L_0 and not L_00. The expected A9 fits the states split by
// digit: the second digits from D back to A are 1010, or A, and the first digits are 1001, or 9.
TEST_F(ResultStore, ADataLoggerReadingIsOneListOnAWithThePackedStates)
{
    struct Case
    {
        QStringList states; // A to D
        const char* packed;
    };
    const Case cases[] = {{{"10", "01", "00", "11"}, "L_A9"},
                          {{"00", "00", "00", "00"}, "L_0"},
                          {{"11", "11", "11", "11"}, "L_FF"}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        Reading reading(QStringLiteral("clsDatrix"), module);
        for (int i = 0; i < 4; ++i)
            reading.With(QString(QChar('A' + i)), c.states[i]);
        EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading));
        EXPECT_EQ(StoredValues(), (Values{{"A", QLatin1String(c.packed)}}));
    }
    // The loop deletes results but not lists, so three readings leave three lists; one list a
    // channel would have left twelve.
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 3);
}

// Neither an empty reading nor a channel outside A to D is a failure: the store returns true and
// writes just what it can, here B without X.
TEST_F(ResultStore, OnlyChannelsAToDAreStoredAndAnEmptyListStoresNothing)
{
    Reading empty(QStringLiteral("clsRivlo"), module);
    EXPECT_TRUE(db::SaveDeviceResultsToDB(&empty));
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);

    // The class name in capitals is on purpose: the family must be recognised whatever the case of
    // its letters.
    Reading reading(QStringLiteral("CLSRIVLO"), module);
    reading.With(QStringLiteral("X"), QStringLiteral("1")).With(QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading));
    EXPECT_EQ(StoredValues(), (Values{{"B", "2"}}));
}

// Both calls return false and put up a message box that starts with text 20034, unlike a bad
// value, which leaves the message boxes empty and goes to display.shown.
TEST_F(ResultStore, AnotherReaderOrNoReaderIsARuntimeFailure)
{
    Reading other(QStringLiteral("clsTeloma"), module);
    other.With(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_FALSE(db::SaveDeviceResultsToDB(&other));
    EXPECT_FALSE(db::SaveDeviceResultsToDB(nullptr));
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);
    ASSERT_EQ(Messages().size(), 2);
    for (const QString& message : Messages())
        EXPECT_TRUE(message.startsWith(Text(20034) + QLatin1Char(' ')));
}

// LRS_NUM_GSM is filled from a parent concentrator that has a number. A hub as parent, no parent
// at all and a concentrator with an empty number must each give Null.
TEST_F(ResultStore, UnderAHubOrWithAnEmptyNumberTheGsmIsNull)
{
    auto hub = clsNodarraDB::Create();
    for (const ObjectRef& parentRef : {ObjectRef(hub->Equipement()), ObjectRef()}) {
        // The query below takes a single value, so the list of the case before has to go or it
        // could be the one that answers.
        Exec(QStringLiteral("DELETE FROM LISTES_DE_RESULTATS"));
        module->ParentConcentrateur = parentRef;
        Reading reading(QStringLiteral("clsCalden"), module);
        reading.With(QStringLiteral("A"), QStringLiteral("1"));
        EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading));
        EXPECT_TRUE(vb::IsNull(Scalar(QStringLiteral("SELECT LRS_NUM_GSM FROM LISTES_DE_RESULTATS"))));
    }
    // The parent is a concentrator again, but its number is now empty text, which must be stored
    // as Null and not as an empty string.
    parent->strNumeroGsm.clear();
    module->ParentConcentrateur = parent;
    Exec(QStringLiteral("DELETE FROM LISTES_DE_RESULTATS"));
    Reading reading(QStringLiteral("clsCalden"), module);
    reading.With(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading));
    EXPECT_TRUE(vb::IsNull(Scalar(QStringLiteral("SELECT LRS_NUM_GSM FROM LISTES_DE_RESULTATS"))));
}

// The cases refuse the first, the second and the third result in turn. In the last one the lists
// and results of A and B are already written when C fails, and they must go as well.
TEST_F(ResultStore, AFailingListShowsTwoWindowsAndRollsTheWholeReadingBack)
{
    struct Case
    {
        const char* when; // the trigger's condition on the result row
        QStringList values;
    };
    const Case cases[] = {
        {"", {"1"}}, {"NEW.RES_VALEUR = '2'", {"1", "2", "3"}}, {"NEW.RES_VALEUR = '3'", {"1", "2", "3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The trigger makes the database itself refuse the row, so the failure comes from inside
        // the store's open transaction. An empty condition refuses every result.
        FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE INSERT"), QStringLiteral("RESULTATS"),
               QLatin1String(c.when));
        display.shown.clear();
        // Taken once the trigger is in place, so the comparison after the store sees only what the
        // store left behind.
        const QStringList before = Snapshot();
        Reading reading(QStringLiteral("clsCalden"), module);
        for (int i = 0; i < c.values.size(); ++i)
            reading.With(QString(QChar('A' + i)), c.values[i]);
        EXPECT_FALSE(db::SaveDeviceResultsToDB(&reading)) << "a reading stored in part is no success";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);
        // The first window holds the failed statement's record alone; the second ends with the
        // store's own record, text 20040 under the name SaveDeviceResultsToDB.
        ASSERT_EQ(display.shown.size(), 2);
        EXPECT_EQ(display.shown[0].size(), 1) << "the executor's record alone";
        EXPECT_EQ(display.shown[1].last().description, Text(20040));
        EXPECT_EQ(display.shown[1].last().procedure, QStringLiteral("SaveDeviceResultsToDB"));
        EXPECT_FALSE(db::InTransaction());
        // The next case sets up a trigger of the same name with another condition, so this one has
        // to go first.
        StopFailing(QStringLiteral("refuse"));
    }
}

// Another program holding the file, or having deleted the module: a periodic pass's store opens no
// window and says which it was; a read of the user's own says it in a window. Nothing is stored,
// no transaction is left open, and the next store once the other program is done stores.
TEST_F(ResultStore, ALockOrADeletedModuleStoresNothingAndOnlyAUsersReadShowsIt)
{
    struct Case
    {
        const char* what;
        bool locked;
        bool background;
        db::PolledStore outcome;
        int windows;
    };
    // The outcome is compared for the passes; the user's read answers with a bool, and there the
    // number of windows tells the cases apart.
    const Case cases[] = {{"locked, in a pass", true, true, db::PolledStore::Locked, 0},
                          {"locked, the user's read", true, false, db::PolledStore::Failed, 1},
                          {"deleted, in a pass", false, true, db::PolledStore::ModuleGone, 0},
                          {"deleted, the user's read", false, false, db::PolledStore::ModuleGone, 1}};
    // A deletion case ends with the module under a new row, so each case puts this first id back
    // before it starts.
    const qint32 kept = module->lngEquipementId;
    // The address and the name are set because the window for a deleted module must open with
    // them, as "Hall - 0A6000000001 - ".
    module->setStrAdresseRadio(QStringLiteral("0A6000000001"));
    module->strNom = QStringLiteral("Hall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display.shown.clear();
        testsupport::prompts().clear();
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        Exec(QStringLiteral("DELETE FROM LISTES_DE_RESULTATS"));
        module->lngEquipementId = kept;
        testsupport::OtherProgramConnection other(path);
        if (c.locked) {
            ASSERT_TRUE(other.Lock());
        } else {
            // The row is deleted behind the program's back: the module object keeps its id and
            // looks as valid as before.
            ASSERT_TRUE(other.Exec(QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(kept)));
        }
        Reading reading(QStringLiteral("clsCalden"), module);
        reading.With(QStringLiteral("A"), QStringLiteral("4.5"))
            .With(QStringLiteral("B"), QStringLiteral("6"));
        colErreurs faults;
        // The limit of 9000 ms lies between one busy wait of 5 s and two of them, so a store that
        // waited again at its next statement would exceed it.
        QElapsedTimer held;
        held.start();
        if (c.background) {
            EXPECT_EQ(db::SavePolledResultsToDB(&reading, faults), c.outcome);
        } else {
            EXPECT_FALSE(db::SaveDeviceResultsToDB(&reading));
        }
        // the engine's busy wait (5 s) once, not once a statement
        EXPECT_LT(held.elapsed(), 9000);
        // A lock or a missing module is told by the outcome alone; the error list is for faults in
        // the reading, such as a value that is no number.
        EXPECT_EQ(faults.Count(), 0);
        EXPECT_FALSE(db::InTransaction());
        // The other program must let go before the second store below, which would otherwise meet
        // the same lock.
        other.Release();
        EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);
        EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 0);
        EXPECT_EQ(display.shown.size(), c.windows);
        if (!c.locked && !c.background) {
            ASSERT_EQ(display.shown.value(0).size(), 1);
            EXPECT_TRUE(display.shown[0][0].description.endsWith(Text(41622)))
                << display.shown[0][0].description.toStdString();
            EXPECT_TRUE(display.shown[0][0].description.startsWith(QStringLiteral("Hall - 0A6000000001 - ")));
        }
        // the other program done: the next reading is stored (a deleted module's under a new row)
        if (!c.locked) module->lngEquipementId = InsertDevice(2, QStringLiteral("0A6000000001"));
        display.shown.clear();
        // The same reading object is stored again, so a refused store must leave it as it was and
        // must not hold the connection in a state that blocks the next one.
        EXPECT_EQ(db::SavePolledResultsToDB(&reading, faults), db::PolledStore::Stored);
        EXPECT_EQ(StoredValues(), (Values{{"A", "4.5"}, {"B", "6"}}));
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// Here the caller fills the rows itself. The store must write each result's own type columns and
// not the fixed 1, Null and 0 that a device reading gets.
TEST_F(ResultStore, AnAlarmListKeepsItsOwnResultColumns)
{
    clsResultList list;
    list.LRS_TRES_ID = 5;
    list.LRS_ID_EQUIPEMENT = module->lngEquipementId;
    list.LRS_DATE_CRE = At(2011, 1, 2, 3, 4);
    // The codes run downwards on purpose: reading the rows back by RES_ID must give 8 and then 7,
    // the order in the list and not that of the codes.
    for (qint16 code : {8, 7}) {
        auto result = std::make_shared<clsResult>();
        result->RES_TDL_ID = 0;
        result->RES_TDV_ID = code;
        result->RES_EST_TVL = 1;
        result->RES_VALEUR = QStringLiteral("1234");
        list.Results->Add(result);
    }
    db::SaveResultListAndResultsToDB(list);
    // Saving writes the new row's id back into the list, and the results must carry it in
    // RES_LRS_ID.
    EXPECT_GT(list.LRS_ID, 0);
    Recordset rs = Query(QStringLiteral("SELECT * FROM RESULTATS ORDER BY RES_ID"));
    ExpectColumns(rs,
                  {{"RES_LRS_ID", list.LRS_ID}, {"RES_TDL_ID", 0}, {"RES_TDV_ID", 8}, {"RES_EST_TVL", 1}});
    rs.MoveNext();
    // Fields the caller left alone, the suffix here and the list's input below, are stored as
    // Null.
    ExpectColumns(rs, {{"RES_TDV_ID", 7}, {"RES_SUFFIXE", vb::Null()}});
    EXPECT_TRUE(vb::IsNull(Scalar(QStringLiteral("SELECT LRS_INDEX_MATERIEL FROM LISTES_DE_RESULTATS"))));
}

// An alarm list is stored already only when a list of the same kind, module, input and date holds
// the same results; any difference makes it another list.
TEST_F(ResultStore, AListIsStoredAlreadyOnlyWithTheSameKeyAndResults)
{
    // Builds a list without storing it. The codes count up from 7, so two values get 7 and 8, and
    // the suffix is made from the date. Two calls with the same arguments thus give lists that
    // differ in nothing but their identity.
    const auto alarmList = [&](const QString& input, const QDateTime& when, const QStringList& values) {
        auto list = std::make_shared<clsResultList>();
        list->LRS_TRES_ID = 5;
        list->LRS_ID_EQUIPEMENT = module->lngEquipementId;
        list->LRS_INDEX_MATERIEL = input;
        list->LRS_DATE_CRE = when;
        qint16 code = 7;
        for (const QString& value : values) {
            auto result = std::make_shared<clsResult>();
            result->RES_TDV_ID = code++;
            result->RES_SUFFIXE = vb::FormatGeneralDate(when);
            result->RES_VALEUR = value;
            list->Results->Add(result);
        }
        return list;
    };
    const QDateTime when = At(2011, 1, 2, 3, 4);
    const auto stored = alarmList(QStringLiteral("A"), when, {QStringLiteral("12"), QStringLiteral("13")});
    EXPECT_FALSE(db::IsResultListStored(*stored)) << "nothing is stored yet";
    db::SaveResultListAndResultsToDB(*stored);
    ASSERT_GT(stored->LRS_ID, 0);
    // A list without results is stored on input B, so that an empty list can be found there, while
    // an empty list on A must not match the one with two results.
    db::SaveResultListAndResultsToDB(*alarmList(QStringLiteral("B"), when, {}));
    struct Case
    {
        const char* what;
        std::shared_ptr<clsResultList> list;
        bool already;
    };
    // Each refused case changes one argument of the stored list. The shorter list shows that
    // holding some of the stored results is not enough, and the other date changes the suffix of
    // the results along with the key.
    const Case cases[] = {
        {"the same", alarmList(QStringLiteral("A"), when, {QStringLiteral("12"), QStringLiteral("13")}),
         true},
        {"another input", alarmList(QStringLiteral("C"), when, {QStringLiteral("12"), QStringLiteral("13")}),
         false},
        {"another date",
         alarmList(QStringLiteral("A"), when.addSecs(60), {QStringLiteral("12"), QStringLiteral("13")}),
         false},
        {"another value", alarmList(QStringLiteral("A"), when, {QStringLiteral("12"), QStringLiteral("14")}),
         false},
        {"one result less", alarmList(QStringLiteral("A"), when, {QStringLiteral("12")}), false},
        {"a list without results, stored", alarmList(QStringLiteral("B"), when, {}), true},
        {"without results where one has them", alarmList(QStringLiteral("A"), when, {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db::IsResultListStored(*c.list), c.already);
    }
    // Everything equals the stored list except the kind, 3 instead of 5, and that alone must make
    // it another list.
    auto reading = alarmList(QStringLiteral("A"), when, {QStringLiteral("12"), QStringLiteral("13")});
    reading->LRS_TRES_ID = 3;
    EXPECT_FALSE(db::IsResultListStored(*reading)) << "another kind";
    EXPECT_TRUE(display.shown.isEmpty());
}

// Without a module there is no device to put on the list, so nothing comes back and one message
// box starting with text 20032 tells the user.
TEST_F(ResultStore, NewListWithoutModuleShowsItsMessage)
{
    EXPECT_FALSE(db::NewDeviceResultList(nullptr, QStringLiteral("A")));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(Text(20032) + QLatin1Char(' ')));
}

// The round trip returns the normalised values, not the texts that were read: 12.5 mA comes back
// as 12.5 and -3.0 as -3.
TEST_F(ResultStore, AStoredReadingLoadsBackAsTheLastValues)
{
    Reading reading(QStringLiteral("clsCalden"), module);
    reading.With(QStringLiteral("A"), QStringLiteral("12.5 mA"))
        .With(QStringLiteral("B"), QStringLiteral("-3.0"));
    ASSERT_TRUE(db::SaveDeviceResultsToDB(&reading));
    const auto last = db::LoadLastLumoResultFromDB(module->lngEquipementId, 2);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->Count(), 2);
    EXPECT_EQ(last->Item(QStringLiteral("A"))->Value, QStringLiteral("12.5"));
    EXPECT_EQ(last->Item(QStringLiteral("B"))->Value, QStringLiteral("-3"));
}

// A meter of the loaded module that another program removed: its input stores nothing, the
// module's other inputs (with a stored meter, one not stored, or none) store; a periodic pass's store names
// the input and opens no window, a read of the user's own says it in a window.
TEST_F(ResultStore, AnInputWhoseMeterAnotherProgramRemovedStoresNothingAndTheOthersStore)
{
    module->setStrAdresseRadio(QStringLiteral("0A6000000001"));
    module->strNom = QStringLiteral("Hall");
    module->Materiels = std::make_shared<colMateriels>();
    // C's meter is the program's own, never stored: its input stores as any other; D's meter is
    // moved to another module
    for (const char* input : {"A", "B", "C", "D"}) {
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = QLatin1String(input);
        ASSERT_TRUE(module->Materiels->AddElement(meter));
        // C's meter stays in the module's collection but gets no row and no Identifiant; A, B and
        // D go on to receive both.
        if (meter->Index == QLatin1String("C")) continue;
        Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX) VALUES (%1, '%2')")
                 .arg(module->lngEquipementId)
                 .arg(QLatin1String(input)));
        // The highest id is that of the row just inserted, as nothing else adds meters in between.
        meter->Identifiant = Scalar(QStringLiteral("SELECT MAX(MTS_ID) FROM MATERIELS")).toInt();
    }
    {
        // The inner scope ends the other program's connection before the stores begin, so they
        // meet its finished changes and not its lock.
        testsupport::OtherProgramConnection other(path);
        ASSERT_TRUE(other.Exec(QStringLiteral("DELETE FROM MATERIELS WHERE MTS_INDEX = 'B'")));
        // Annex has to be inserted before the update that follows, which finds it as the device
        // with the highest id.
        ASSERT_TRUE(
            other.Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_NOM, EQP_ADRESSE_RADIO) "
                                      "VALUES (2, 'Annex', '0A6000000002')")));
        ASSERT_TRUE(
            other.Exec(QStringLiteral("UPDATE MATERIELS SET MTS_MFX_EQP_ID = (SELECT MAX(EQP_ID) FROM "
                                      "EQUIPEMENTS) WHERE MTS_INDEX = 'D'")));
    }
    // The expected texts stand in the order of the inputs, B before D. A removed meter's text
    // names just the input; a moved one's also names the module that now has it.
    const QStringList told = {
        mdlResources::GetResString(41624, {QStringLiteral("%Input%")}, {QStringLiteral("B")}),
        mdlResources::GetResString(41625, {QStringLiteral("%Input%"), QStringLiteral("%Module%")},
                                   {QStringLiteral("D"), QStringLiteral("Annex - 0A6000000002")})};
    // Checks the expectation itself: if the resource text had no place for the module, both sides
    // below would lack the name and still agree.
    ASSERT_TRUE(told.at(1).contains(QStringLiteral("Annex - 0A6000000002")));
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "in a pass" : "the user's read");
        display.shown.clear();
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        Exec(QStringLiteral("DELETE FROM LISTES_DE_RESULTATS"));
        Reading reading(QStringLiteral("clsRivlo"), module);
        reading.With(QStringLiteral("A"), QStringLiteral("120"))
            .With(QStringLiteral("B"), QStringLiteral("7"));
        reading.With(QStringLiteral("C"), QStringLiteral("3")).With(QStringLiteral("D"), QStringLiteral("1"));
        colErreurs faults;
        QStringList gone;
        if (background) {
            // The outcome is Stored although two inputs were dropped; the caller learns of them
            // through gone and not through faults.
            EXPECT_EQ(db::SavePolledResultsToDB(&reading, faults, true, &gone), db::PolledStore::Stored);
            EXPECT_EQ(gone, told);
        } else {
            EXPECT_TRUE(db::SaveDeviceResultsToDB(&reading));
        }
        // A has its meter in the database and C has one that was never stored, so both are kept,
        // while B and D leave no row.
        EXPECT_EQ(StoredValues(), (Values{{"A", "120"}, {"C", "3"}}));
        EXPECT_FALSE(db::InTransaction());
        EXPECT_EQ(faults.Count(), 0);
        EXPECT_EQ(display.shown.size(), background ? 0 : 1);
        if (!background) {
            // The user gets a single window with one record for each dropped input, each opening
            // with the module's name and address.
            ASSERT_EQ(display.shown.value(0).size(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(display.shown[0][i].description,
                          QStringLiteral("Hall - 0A6000000001 - ") + told.at(i));
        }
    }
}
