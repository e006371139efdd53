/*
 * Runs the readers of five module families through direct reads and polling passes and checks the
 * channels they give, the rows stored from them and the errors they leave. A direct read asks the
 * demo field and parses the answer at once. An asynchronous read sends nothing: it registers a
 * poll object with the family's factory and returns kPending, and the test then emits PollingEnd
 * or PollingError in place of the polling server. The poll master has to be set before that event,
 * or nobody is told the result. Factories and polling errors are global per family, so loops that
 * count them reset that state and switch the factory on again.
 */
#include "ReaderFixture.h"

#include "database/mdlDatabaseFunctionsResults.h"
#include "model/DriverAnswer.h"
#include "model/clsConcentrateur.h"
#include "platform/SystemLocale.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsVasko.h"
#include "support/FakeActivityBar.h"
#include "support/FakeObjectFactory.h"
#include "support/FakePollMaster.h"

#include <QScopeGuard>

#include <functional>

namespace radiotest {
namespace {

namespace db = mdlDatabaseFunctions;
using mdlGlobalVars::PollFamily;

// A new value also needs a row in kKinds and a case in NewReader, and one in FieldChannels and
// PaddedAnswer if its answer is not a single Value. These functions have fallbacks, so a forgotten
// case gives the wrong reader or answer and no error.
enum class Kind { Presko05, Presko420, Calden, Vasko, Datrix };

struct KindInfo
{
    Kind kind;
    // Compared with the module name in the error records, so it must be spelt exactly as the
    // reader records it.
    const char* className;
    PollFamily family;
    asyncModuleType moduleType;
    // Only the address of the constant is taken here, and the string itself is not read until a
    // test uses the row.
    const QString* address; // the family's demo module
};

const KindInfo kKinds[] = {
    {Kind::Presko05, "clsPresko05", PollFamily::Presko05, asyncPresko05, &kPresko05},
    {Kind::Presko420, "clsPresko420", PollFamily::Presko420, asyncPresko420, &kPresko420},
    {Kind::Calden, "clsCalden", PollFamily::Calden, asyncCalden, &kCalden},
    {Kind::Vasko, "clsVasko", PollFamily::Vasko, asyncVasko, &kVasko},
    {Kind::Datrix, "clsDatrix", PollFamily::Datrix, asyncDatrix, &kDatrix},
};

const KindInfo& info(Kind kind)
{
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    // Reached when a kind has no row in the table. It keeps the reference valid, but the caller
    // then works with the 0-5 V sensor's data.
    return kKinds[0];
}

std::unique_ptr<EndModuleReader> NewReader(Kind kind)
{
    switch (kind) {
    case Kind::Presko05:
        return std::make_unique<clsPresko05>();
    case Kind::Presko420:
        return std::make_unique<clsPresko420>();
    case Kind::Calden:
        return std::make_unique<clsCalden>();
    case Kind::Vasko:
        return std::make_unique<clsVasko>();
    // Leaves the switch for the return below it, so the function has a return on every path, also
    // for a value without a case.
    case Kind::Datrix:
        break;
    }
    return std::make_unique<clsDatrix>();
}

class FamilyReaders : public ReaderTest
{
protected:
    // An empty address stands for the family's demo module. The module is set before the repeater
    // path is worked out, because the path depends on which module it is.
    std::unique_ptr<EndModuleReader> Reader(Kind kind, const QString& address = QString())
    {
        auto reader = NewReader(kind);
        reader->setModuleFinal(Module(address.isEmpty() ? *info(kind).address : address));
        EXPECT_TRUE(reader->InitializeCheminsRepeteur());
        return reader;
    }
    // Puts a new factory into the family's global slot and hands it back, so that a test can look
    // at the modules registered there. Without a factory an asynchronous read ends in error 91 and
    // registers nothing.
    std::shared_ptr<testsupport::FakeObjectFactory> SwitchOn(PollFamily family)
    {
        auto factory = std::make_shared<testsupport::FakeObjectFactory>();
        mdlGlobalVars::objPollFactory(family) = factory;
        return factory;
    }
    // A reader registered with its family's factory for a pass, telling master of its result.
    std::unique_ptr<EndModuleReader> Polled(Kind kind, testsupport::FakePollMaster& master)
    {
        SwitchOn(info(kind).family);
        auto reader = Reader(kind);
        // This read has to come before the event, since it creates the poll object on which the
        // callers emit. The master given afterwards is stored as a plain pointer and must outlive
        // the reader's use of it.
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        reader->setPollMaster(&master);
        return reader;
    }
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }
    // Keeps the order in which the records were shown, so a comparison checks both the count and
    // the sequence.
    QList<qint32> ShownNumbers() const
    {
        QList<qint32> numbers;
        for (const auto& record : display.records())
            numbers.append(record.number);
        return numbers;
    }
    // The values the field holds now, as the reader gives them.
    QStringList FieldChannels(Kind kind)
    {
        // The texts are taken as the field holds them, without any conversion. Comparing them with
        // a reader's list therefore also shows that the reader left them unchanged.
        const QString address = *info(kind).address;
        switch (kind) {
        case Kind::Calden:
            return {"A=" + Held(address, "Temp0"), "B=" + Held(address, "Temp1")};
        case Kind::Datrix:
            return {"A=" + Held(address, "SensorA"), "B=" + Held(address, "SensorB"),
                    "C=" + Held(address, "SensorC"), "D=" + Held(address, "SensorD")};
        default:
            return {"A=" + Held(address, "Value")};
        }
    }
};

// Gives a number the shortest form within 15 digits, as the stored values have it: "4.50" becomes
// "4.5" and "-2.0" becomes "-2". A text that is no number would come out as "0".
QString number(const QString& text)
{
    return QString::number(text.toDouble(), 'g', 15);
}

} // namespace

TEST_F(FamilyReaders, EachFamilysDemoModuleGivesWhatTheFieldHoldsAndIsStoredAsTheStoreDoes)
{
    // The four inputs get the four possible pairs of states, so two channels swapped by mistake
    // cannot look alike.
    field->SetHeld(kDatrix, QStringLiteral("SensorA"), QStringLiteral("10"));
    field->SetHeld(kDatrix, QStringLiteral("SensorB"), QStringLiteral("01"));
    field->SetHeld(kDatrix, QStringLiteral("SensorC"), QStringLiteral("00"));
    field->SetHeld(kDatrix, QStringLiteral("SensorD"), QStringLiteral("11"));
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.className);
        auto reader = Reader(k.kind);
        // Holding the old list keeps it alive during the read. The new list can then not be
        // created at the same address, and comparing the pointers is reliable.
        const auto before = reader->SensorList();
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        EXPECT_NE(reader->SensorList(), before) << "a read makes a new list";
        const QStringList channels = FieldChannels(k.kind);
        EXPECT_EQ(Channels(reader->SensorList()), channels);

        ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));
        QStringList stored;
        if (k.kind == Kind::Datrix) {
            // The data logger's four channels are stored as a single value under A, so the counts
            // below expect one list and one reading for it, against two for the temperature
            // module.
            stored = {QStringLiteral("A=L_A9")};
        } else {
            // The first two characters are the letter and the equals sign, and the rest is the
            // value: "A=4.50" is expected as "A=4.5" in the database.
            for (const QString& channel : channels)
                stored.append(channel.left(2) + number(channel.mid(2)));
        }
        EXPECT_EQ(Stored(reader->ModuleFinal()), stored);
        // one list of kind 3 per channel, each with one reading, all under a parent without number
        const qint32 id = reader->ModuleFinal()->lngEquipementId;
        // stored.size() is the expected number of lists as well as of readings, since a channel
        // gets its own list with one reading in it.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = ? "
                                  "AND LRS_TRES_ID = 3 AND LRS_NUM_GSM IS NULL"),
                   {Param(adInteger, id)})
                .toInt(),
            stored.size());
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON "
                                  "LRS_ID = RES_LRS_ID WHERE LRS_ID_EQUIPEMENT = ? AND RES_TDV_ID IS NULL "
                                  "AND RES_TDL_ID = 1"),
                   {Param(adInteger, id)})
                .toInt(),
            stored.size());
    }
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(FamilyReaders, StoredValuesAreNormalisedAndTheGsmNumberFollowsTheParent)
{
    struct Case
    {
        Kind kind;
        const QString* address;
        const char* held;
        const char* stored;
    };
    // Sign, unit and trailing zeros disappear when the value is stored and not when it is read:
    // "+4.5 %" stays so in the reader's list and becomes 4.5 in the database. The row under the
    // hub also leaves the stored list that the query after the loop looks at.
    const Case cases[] = {{Kind::Presko420, &kPresko420, "12.5 mA", "12.5"},
                          {Kind::Presko05, &kPresko05, "+4.5 %", "4.5"},
                          {Kind::Presko05, &kUnderHub, "1.50", "1.5"}};
    for (const Case& c : cases) {
        field->SetHeld(*c.address, QStringLiteral("Value"), QLatin1String(c.held));
        auto reader = Reader(c.kind, *c.address);
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        EXPECT_EQ(Channels(reader->SensorList()), QStringList{QStringLiteral("A=") + QLatin1String(c.held)});
        ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));
        EXPECT_EQ(Stored(reader->ModuleFinal()), QStringList{QStringLiteral("A=") + QLatin1String(c.stored)});
    }
    EXPECT_TRUE(vb::IsNull(Scalar(QStringLiteral("SELECT LRS_NUM_GSM FROM LISTES_DE_RESULTATS WHERE "
                                                 "LRS_ID_EQUIPEMENT = ?"),
                                  {Param(adInteger, Module(kUnderHub)->lngEquipementId)})))
        << "no number under a hub";

    auto reader = Reader(Kind::Calden, kCaldenOne);
    // The parent is held through a more general type, and the cast gives null if it is not a
    // gateway. The ASSERT after it keeps the next line from using a null pointer.
    auto gateway = std::dynamic_pointer_cast<clsConcentrateur>(reader->ModuleFinal()->ParentConcentrateur);
    ASSERT_TRUE(gateway);
    // Set before the save, because the store takes the number from the parent object at that
    // moment.
    gateway->strNumeroGsm = QStringLiteral("+33612345678");
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LRS_NUM_GSM FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = ?"),
               {Param(adInteger, reader->ModuleFinal()->lngEquipementId)}),
        QVariant(QStringLiteral("+33612345678")));
}

TEST_F(FamilyReaders, TemperaturesInADecimalCommaLocaleAreReadAndStoredWithAPoint)
{
    // French writes decimals with a comma. Reading and saving both run under this locale, so a
    // conversion that followed the system locale would show up in either of them.
    platform::pinLocale(QStringLiteral("fr_FR"));
    auto reader = Reader(Kind::Calden);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));
    // Switched back before the expected values are built, so that the read and the save are the
    // steps tested under the decimal comma.
    platform::pinLocale(QStringLiteral("en_US"));
    const QStringList channels = FieldChannels(Kind::Calden);
    EXPECT_EQ(Channels(reader->SensorList()), channels);
    EXPECT_EQ(Stored(reader->ModuleFinal()), (QStringList{channels[0].left(2) + number(channels[0].mid(2)),
                                                          channels[1].left(2) + number(channels[1].mid(2))}));
}

TEST_F(FamilyReaders, TheStoredValuesLoadBackAsTheLastOnes)
{
    auto reader = Reader(Kind::Calden);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
    ASSERT_TRUE(db::SaveDeviceResultsToDB(reader.get()));
    // The loaded values are compared with this stored form, in which numbers are normalised, and
    // not with the texts the module sent.
    const QStringList stored = Stored(reader->ModuleFinal());
    // The list loaded from the database is a separate one. The reader's own list must still hold
    // the raw texts, which the next line checks.
    EXPECT_EQ(Channels(reader->LoadLastResult()), stored);
    EXPECT_EQ(Channels(reader->SensorList()), FieldChannels(Kind::Calden)) << "loading leaves the reading";
}

TEST_F(FamilyReaders, TheProgressBarMovesByTheFamilysStepsAndEndsFullButForTheFourToTwentySensor)
{
    // The whole sequence is compared, so a step added, dropped or moved in a reader changes its
    // row. A first value of 45 is one step of 5 from the starting 40, while the 0 of the
    // temperature reader is a reset. The 4-20 mA row ends at 55, without the final 100.
    const struct
    {
        Kind kind;
        QList<float> values;
    } cases[] = {
        // each starts from 40: a first step that is no reset shows it
        {Kind::Presko05, {45, 0, 5, 55, 100}},         {Kind::Presko420, {45, 0, 5, 55}},
        {Kind::Calden, {0, 5, 10, 0, 5, 55, 80, 100}}, {Kind::Vasko, {45, 0, 5, 10, 30, 50, 100}},
        {Kind::Datrix, {45, 50, 0, 5, 25, 45, 100}},
    };
    for (const auto& c : cases) {
        testsupport::FakeActivityBar bar(0, 100, 40);
        auto reader = Reader(c.kind);
        EXPECT_EQ(reader->ReadDataFromEquipement(&bar, false), QString());
        EXPECT_EQ(bar.values, c.values) << info(c.kind).className;
    }
}

TEST_F(FamilyReaders, ReadOutcomes)
{
    const QString pending = EndModuleReader::kPending;
    // The heading comes before the driver's words with a space between them. When the driver gives
    // no text, the heading and that trailing space are the whole result.
    const QString unable = Text(20085) + QLatin1Char(' ');
    // The element is not closed, which makes the XML malformed although the attribute itself could
    // be read.
    const QString malformed = QStringLiteral("<Value Value='1'");
    using Prepare = std::function<void(EndModuleReader&)>;
    struct Outcome
    {
        const char* what;
        Kind kind;
        QString address;
        bool asynchronous;
        // Runs after the reader is built and before the read. It may be empty, and calling an
        // empty std::function would throw, so the loop tests it first.
        Prepare prepare;
        // What the read returns: empty when it went through, even if the answer was then refused
        // and an error shown, otherwise the error text or kPending.
        QString result;
        QStringList channels; // "<kept>" for the list as it was
        // The number of records in the family's polling errors. A refused asynchronous read leaves
        // one, and a direct read leaves none and just returns its text.
        int pollErrors;
        QList<qint32> shown; // numbers of the shown error records
        int messageBoxes;
    };
    auto closePort = [](EndModuleReader&) { mdlVyxCom::CloseCom(); };
    // Gives back a function for later use. Address and text are captured by value, because the
    // arguments are gone by the time the loop runs it.
    auto answer = [this](const QString& address, const QString& text) {
        return [this, address, text](EndModuleReader&) { field->AnswerOnce(address, text); };
    };
    // name and value are captured as bare pointers, so the callers must pass string literals or
    // other text that lives until the row has run.
    auto hold = [this](const QString& address, const char* name, const char* value) {
        return [this, address, name, value](EndModuleReader&) {
            field->SetHeld(address, QLatin1String(name), QLatin1String(value));
        };
    };
    // The entry would fail later rows that use the same operation, so the loop clears the list of
    // failures before each row.
    auto fail = [this](const char* operation, const char* error) {
        return [this, operation, error](EndModuleReader&) {
            scripted->failing.insert(QLatin1String(operation), QLatin1String(error));
        };
    };
    // One element too few: the reader needs four, one for each of the channels A to D.
    const QString threeSensors =
        QStringLiteral("<Inputs><Sensor Name='A' Start='1' End='0'/><Sensor Name='B' Start='0' End='1'/>"
                       "<Sensor Name='C' Start='1' End='1'/></Inputs>");
    // All four elements are present, but B has no End. The other three are complete and must still
    // not be kept.
    const QString shortSensor =
        QStringLiteral("<Inputs><Sensor Name='A' Start='1' End='0'/><Sensor Name='B' Start='0'/>"
                       "<Sensor Name='C' Start='1' End='1'/><Sensor Name='D' Start='0' End='0'/></Inputs>");

    // Values set through hold are not put back by the loop. A later row on the same module
    // therefore brings its own answer, as the malformed ones do, and a new row that relies on the
    // demo value belongs before the hold. The expected Temp0 of the single-channel module is read
    // from the field while this list is built, before any row has run.
    const QList<Outcome> outcomes = {
        {"an empty name, with the port closed",
         Kind::Presko05,
         kPresko05,
         false,
         [](EndModuleReader& r) {
             // Two things are wrong here on purpose. The result is the text for the missing name
             // and not the one for the closed port, which shows that the name is checked first.
             r.setName(QString());
             mdlVyxCom::CloseCom();
         },
         Text(20084),
         {},
         0,
         {},
         0},
        {"an empty address, asynchronously",
         Kind::Calden,
         kCalden,
         true,
         [](EndModuleReader& r) { r.setAddress(QString()); },
         Text(20084),
         {},
         1,
         {},
         0},
        {"a closed port", Kind::Vasko, kVasko, false, closePort, Text(20070), {}, 0, {}, 0},
        {"a closed port, asynchronously", Kind::Datrix, kDatrix, true, closePort, Text(20070), {}, 1, {}, 0},
        {"an asynchronous read", Kind::Presko420, kPresko420, true, nullptr, pending, {"<kept>"}, 0, {}, 0},
        {"a radio time-out, in the language's words",
         Kind::Presko05,
         kPresko05,
         false,
         fail("GetValue", "radio communication error"),
         unable + Text(20022),
         {},
         0,
         {},
         0},
        {"another driver failure, as the driver words it",
         Kind::Presko05,
         kPresko05,
         false,
         fail("GetValue", "invalid parameter value : "),
         unable + QStringLiteral("invalid parameter value : "),
         {},
         0,
         {},
         0},
        {"a driver failure without text",
         Kind::Calden,
         kCalden,
         false,
         fail("GetTemperature", ""),
         unable,
         {},
         0,
         {},
         0},
        {"a numeric Temp0 and no Temp1",
         Kind::Calden,
         kCaldenOne,
         false,
         nullptr,
         QString(),
         {"A=" + field->Held(kCaldenOne, QStringLiteral("Temp0"))},
         0,
         {},
         0},
        {"a numeric Temp1 and a Temp0 that is no number keeps neither",
         Kind::Calden,
         kCalden,
         false,
         hold(kCalden, "Temp0", "open"),
         QString(),
         {},
         0,
         {20942},
         0},
        {"a sensor's decimal comma",
         Kind::Presko05,
         kPresko05,
         false,
         hold(kPresko05, "Value", "2,5"),
         QString(),
         {"A=2.5"},
         0,
         {},
         0},
        {"a tank's decimal comma",
         Kind::Vasko,
         kVasko,
         false,
         hold(kVasko, "Value", "62,5"),
         QString(),
         {"A=62,5"},
         0,
         {},
         0},
        {"No Sensor",
         Kind::Presko420,
         kPresko420,
         false,
         hold(kPresko420, "Value", "No Sensor"),
         QString(),
         {},
         0,
         {},
         0},
        {"no sensor in other letters is no number",
         Kind::Vasko,
         kVasko,
         false,
         hold(kVasko, "Value", "no sensor"),
         QString(),
         {},
         0,
         {13},
         0},
        {"the attribute name in other letters",
         Kind::Presko05,
         kPresko05,
         false,
         answer(kPresko05, QStringLiteral("<Value value='4' />")),
         QString(),
         {"A=4"},
         0,
         {},
         0},
        {"a sensor answer without Value",
         Kind::Presko05,
         kPresko05,
         false,
         answer(kPresko05, QStringLiteral("<Value Other='7' />")),
         QString(),
         {},
         0,
         {5},
         0},
        {"a tank answer without Value",
         Kind::Vasko,
         kVasko,
         false,
         answer(kVasko, QStringLiteral("<Value Other='7' />")),
         QString(),
         {},
         0,
         {5},
         0},
        {"a data logger with three Sensor elements keeps none",
         Kind::Datrix,
         kDatrix,
         false,
         answer(kDatrix, threeSensors),
         QString(),
         {},
         0,
         {91},
         0},
        {"a Sensor element with two attributes keeps none",
         Kind::Datrix,
         kDatrix,
         false,
         answer(kDatrix, shortSensor),
         QString(),
         {},
         0,
         {91},
         0},
        {"a malformed sensor answer",
         Kind::Presko05,
         kPresko05,
         false,
         answer(kPresko05, malformed),
         QString(),
         {},
         0,
         {20098},
         0},
        {"a malformed 4-20 mA answer",
         Kind::Presko420,
         kPresko420,
         false,
         answer(kPresko420, malformed),
         QString(),
         {},
         0,
         {},
         1},
        {"a malformed temperature answer",
         Kind::Calden,
         kCalden,
         false,
         answer(kCalden, malformed),
         QString(),
         {},
         0,
         {20098},
         0},
        {"a malformed tank answer",
         Kind::Vasko,
         kVasko,
         false,
         answer(kVasko, malformed),
         QString(),
         {},
         0,
         {20098},
         0},
        {"a malformed data-logger answer",
         Kind::Datrix,
         kDatrix,
         false,
         answer(kDatrix, malformed),
         QString(),
         {},
         0,
         {20098},
         0},
    };

    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        // Comes before SwitchOn, which fills the family's slot for this row. The polling errors of
        // earlier rows must be gone as well, since the count is compared exactly.
        mdlGlobalVars::ResetState();
        display.shown.clear();
        testsupport::prompts().clear();
        scripted->failing.clear();
        // Rows that close the port leave it closed, so it is opened again for the next one.
        if (!mdlVyxCom::IsComOpen()) OpenPort();
        const KindInfo& k = info(o.kind);
        auto factory = SwitchOn(k.family);
        auto reader = Reader(o.kind, o.address);
        // the stored record is the model's: what a row changes of it is put back afterwards
        const QString name = reader->Name();
        const QString address = reader->address();
        // The guard runs at the end of each pass, also when an ASSERT leaves the test early. It
        // holds references to name, address and reader, and being declared after them it runs
        // while they still exist.
        auto restore = qScopeGuard([&] {
            reader->setName(name);
            reader->setAddress(address);
        });
        // An old reading is put into the list first. Without it a list that was kept and a list
        // that was emptied would look the same.
        auto old = std::make_shared<clsSensor>();
        old->NameValue(QStringLiteral("A"), QStringLiteral("old"));
        reader->SensorList()->Add(old);
        const auto before = reader->SensorList();
        if (o.prepare) o.prepare(*reader);

        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, o.asynchronous), o.result);
        // Three outcomes are told apart. A pending read must keep the very same list object. An
        // empty result means a new list, compared by its channels, which may be none. Any other
        // text is a failed read, as with a closed port, and the old list must still be in place.
        if (o.channels == QStringList{"<kept>"})
            EXPECT_EQ(reader->SensorList(), before);
        else if (o.result.isEmpty())
            EXPECT_EQ(Channels(reader->SensorList()), o.channels);
        else
            EXPECT_EQ(reader->SensorList(), before) << "a failed read keeps the list";
        // Just a pending read may have registered a module. An asynchronous read refused for a
        // missing address or a closed port must leave the factory empty.
        EXPECT_EQ(factory->modules.size(), o.result == pending ? 1 : 0);
        const colErreurs& errors = mdlGlobalVars::colPollErreurs(k.family);
        ASSERT_EQ(errors.Count(), o.pollErrors);
        for (const auto& record : errors.NewEnum()) {
            EXPECT_EQ(record->lNumErreur(), 123);
            // Put together from the current name and address, which prepare may have emptied. The
            // record must show them as they were at the time of the read, so this is compared
            // before the guard restores them.
            EXPECT_EQ(record->szDescription(), reader->Name() + " - " + reader->address() + " - " + o.result);
            EXPECT_EQ(record->szModule(), QLatin1String(k.className));
            EXPECT_EQ(record->szFonction(), QStringLiteral("ReadDataFromEquipement"));
        }
        EXPECT_EQ(ShownNumbers(), o.shown);
        // Only these three numbers have a further property checked, a text or a module name. The
        // others that can appear here, 13 and 20942, are compared by number alone.
        for (const auto& record : display.records()) {
            if (record.number == 5) {
                EXPECT_EQ(record.description, Text(20014));
            } else if (record.number == 20098) {
                EXPECT_EQ(record.description, Text(20098));
            } else if (record.number == 91) {
                EXPECT_EQ(record.module, QLatin1String(k.className));
            }
        }
        ASSERT_EQ(testsupport::prompts().messages().size(), o.messageBoxes);
        // The size was asserted above, so taking the first message is valid whenever the row
        // expects one.
        if (o.messageBoxes) {
            EXPECT_EQ(
                testsupport::prompts().messages()[0],
                QStringLiteral("Error 20098 (Invalid XML string format) In procedure ReadDataFromEquipement "
                               "of Class Module clsPresko420"));
        }
    }
}

TEST_F(FamilyReaders, AnAsynchronousReadRegistersTheModuleWithItsFamilysFactory)
{
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.className);
        mdlGlobalVars::ResetState();
        std::map<PollFamily, std::shared_ptr<testsupport::FakeObjectFactory>> factories;
        // All the families are switched on, not just the one under test, so a reader that
        // registered with another family's factory would be found out.
        for (const KindInfo& each : kKinds)
            factories[each.family] = SwitchOn(each.family);
        auto reader = Reader(k.kind);
        const auto before = reader->SensorList();
        testsupport::FakeActivityBar bar;
        ASSERT_EQ(reader->ReadDataFromEquipement(&bar, true), EndModuleReader::kPending);
        EXPECT_EQ(reader->SensorList(), before);
        for (const auto& [family, factory] : factories)
            EXPECT_EQ(factory->modules.size(), family == k.family ? 1 : 0);
        // value(0) gives a null pointer on an empty list where an index would be out of range, and
        // the ASSERT below then reports it.
        const auto poll = factories[k.family]->modules.value(0);
        ASSERT_TRUE(poll);
        // The factory and the reader must share one object, because the events emitted on it are
        // what the reader listens to.
        EXPECT_EQ(poll, reader->PollObject());
        EXPECT_EQ(poll->ModuleType(), k.moduleType);
        EXPECT_EQ(poll->AddressRadio(), *k.address);
        EXPECT_EQ(poll->CheminRepeteurs(), reader->CheminRepeteurs());
        EXPECT_EQ(poll->CommandFrame(), QString());
        EXPECT_TRUE(scripted->exchanges.isEmpty()) << "nothing is sent";
    }
}

TEST_F(FamilyReaders, ThePollingServersAnswerIsParsedAndTheMonitoringObjectTold)
{
    const struct
    {
        Kind kind;
        // The sensor and the tank differ in how they treat a decimal comma: the same '1,5' becomes
        // 1.5 for the one and stays 1,5 for the other. In the data logger's answer a channel is S
        // followed by E, so S='1' E='0' gives A=10.
        const char* answer;
        QStringList channels;
    } cases[] = {
        {Kind::Presko05, "<Value Value='1,5' />", {"A=1.5"}},
        {Kind::Presko420, "<Value Value='No Sensor' />", {}},
        {Kind::Calden, "<Temperature Temp0='4.5' Temp1='-2.0' />", {"A=4.5", "B=-2.0"}},
        {Kind::Vasko, "<Value Value='1,5' />", {"A=1,5"}},
        {Kind::Datrix,
         "<Inputs><Sensor N='A' S='1' E='0'/><Sensor N='B' S='0' E='1'/><Sensor N='C' S='0' E='0'/>"
         "<Sensor N='D' S='1' E='1'/></Inputs>",
         {"A=10", "B=01", "C=00", "D=11"}},
    };
    for (const auto& c : cases) {
        const KindInfo& k = info(c.kind);
        SCOPED_TRACE(k.className);
        SwitchOn(k.family);
        auto reader = Reader(c.kind);
        testsupport::FakePollMaster master;
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        reader->setPollMaster(&master);
        QStringList seen;
        // Copies the channels at the moment the master is told. Reading the list after the event
        // could not show whether it was filled before or after the call.
        master.onResult = [&] { seen = Channels(reader->SensorList()); };
        // The signal is delivered before emit returns, so the results can be checked on the next
        // lines. The first argument plays no part in the parsing, as the odd text passed here
        // shows.
        emit reader->PollObject()->PollingEnd(QStringLiteral("not used"), QLatin1String(c.answer));
        // An empty text is how the master learns of a success, so exactly one empty string is
        // expected and not an empty list.
        EXPECT_EQ(master.results, QStringList{QString()});
        EXPECT_EQ(seen, c.channels) << "the list is made before the monitoring object is told";
        EXPECT_EQ(mdlGlobalVars::colPollErreurs(k.family).Count(), 0);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(FamilyReaders, PollingErrorsAndAnswersThatCannotBeParsedArePollingErrors)
{
    const struct
    {
        const char* what;
        Kind kind;
        bool event; // an error event, else an answer
        QString text;
        // The text the master is given. The radio time-out is replaced by the language's own
        // words, another error is passed on as it came, and an empty one gets the general text so
        // that it cannot be taken for a success.
        QString passed;
    } cases[] = {
        {"a radio time-out", Kind::Calden, true, QStringLiteral("radio communication error"), Text(20022)},
        {"another error", Kind::Calden, true, QStringLiteral("rs232 communication error"),
         QStringLiteral("rs232 communication error")},
        {"an empty error", Kind::Vasko, true, QString(), Text(20085)},
        {"a malformed answer", Kind::Presko420, false, QStringLiteral("<Value Value='1'"), Text(20098)},
        {"a malformed data-logger answer", Kind::Datrix, false, QString(), Text(20098)},
        {"a data-logger answer with one input", Kind::Datrix, false,
         QStringLiteral("<Inputs><Sensor N='A' S='1' E='0'/></Inputs>"), vb::errorDescription(91)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mdlGlobalVars::ResetState();
        const KindInfo& k = info(c.kind);
        SwitchOn(k.family);
        auto reader = Reader(c.kind);
        testsupport::FakePollMaster master;
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        reader->setPollMaster(&master);
        if (c.event)
            emit reader->PollObject()->PollingError(reader->address(), c.text);
        else
            emit reader->PollObject()->PollingEnd(reader->address(), c.text);
        EXPECT_EQ(master.results, QStringList{c.passed});
        const colErreurs& errors = mdlGlobalVars::colPollErreurs(k.family);
        ASSERT_EQ(errors.Count(), 1);
        const auto record = errors.Item(1);
        EXPECT_EQ(record->lNumErreur(), 123);
        // The text after the last dash is the same one the master was given, so the record and the
        // result cannot differ.
        EXPECT_EQ(record->szDescription(), reader->Name() + " - " + reader->address() + " - " + c.passed);
        EXPECT_EQ(record->szModule(), QLatin1String(k.className));
        // An answer that cannot be parsed arrives through PollingEnd but is recorded under the
        // same procedure name as an error event.
        EXPECT_EQ(record->szFonction(), QStringLiteral("m_objPoll_PollingError"));
    }
    EXPECT_TRUE(display.shown.isEmpty()) << "nothing is shown during a poll";
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

namespace {

// A well-formed answer of the family, lengthened to about `bytes` characters by one padding
// attribute, by padding elements, or by many small attributes.
enum class Padding { OneAttribute, Elements, Attributes };

// bytes is the length of the padding, so the whole answer is somewhat longer. The family's own
// values are in range and complete, which leaves the size as the one reason to refuse it.
QString PaddedAnswer(Kind kind, qsizetype bytes, Padding padding)
{
    QString root, attributes, children;
    switch (kind) {
    case Kind::Calden:
        root = QStringLiteral("Temperature");
        attributes = QStringLiteral(" Temp0='4.5'");
        break;
    case Kind::Datrix:
        root = QStringLiteral("Inputs");
        // Four inputs are needed for a valid data-logger answer. With fewer it would be refused
        // for its shape and not for its size.
        for (const char* letter : {"A", "B", "C", "D"})
            children += QStringLiteral("<Sensor N='%1' S='1' E='0'/>").arg(QLatin1String(letter));
        break;
    default:
        root = QStringLiteral("Value");
        attributes = QStringLiteral(" Value='4.5'");
        break;
    }
    QString pad;
    pad.reserve(bytes);
    switch (padding) {
    case Padding::OneAttribute:
        attributes += QStringLiteral(" Pad='") + QString(bytes, QLatin1Char('x')) + QLatin1Char('\'');
        break;
    case Padding::Elements:
        // Stops at the first length that reaches bytes. "<Pad/>" has 6 characters, so 1 MB takes
        // 174763 elements and 1048578 characters.
        while (pad.size() < bytes)
            pad += QStringLiteral("<Pad/>");
        children += pad;
        break;
    case Padding::Attributes:
        // The names are numbered because an attribute name may occur once in an element. Repeating
        // one name would make the answer malformed and test something else.
        for (int i = 0; pad.size() < bytes; ++i)
            pad += QStringLiteral(" p%1='1'").arg(i);
        attributes += pad;
        break;
    }
    return QLatin1Char('<') + root + attributes + QLatin1Char('>') + children + QStringLiteral("</") + root +
           QLatin1Char('>');
}

} // namespace

TEST_F(FamilyReaders, AnOversizedAnswerIsRefusedAtOnceAndNothingOfItIsKept)
{
    const struct
    {
        const char* what;
        qsizetype bytes;
        Padding padding;
    } sizes[] = {
        {"64 KB", 64 * 1024, Padding::OneAttribute},
        {"1 MB", 1024 * 1024, Padding::Elements},
        {"1 MB of attributes", 1024 * 1024, Padding::Attributes},
    };
    for (const KindInfo& k : kKinds) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(k.className) + ": " + size.what);
            mdlGlobalVars::ResetState();
            // Declared before the reader and therefore destroyed after it, so the pointer the
            // reader holds stays valid for as long as the reader exists.
            testsupport::FakePollMaster master;
            auto reader = Polled(k.kind, master);
            // The length in the message is that of the whole text. For the 0-5 V sensor with 64 KB
            // of padding the markup adds 34 characters, so the message must say 65570 before the
            // limit.
            const QString answer = PaddedAnswer(k.kind, size.bytes, size.padding);
            emit reader->PollObject()->PollingEnd(reader->address(), answer);
            ASSERT_EQ(master.results.size(), 1);
            EXPECT_TRUE(master.results.first().startsWith(Text(20098))) << qPrintable(master.results.first());
            // Refused by its size, before any of it is parsed.
            EXPECT_TRUE(master.results.first().contains(
                QStringLiteral("(%1 > %2)").arg(answer.size()).arg(DriverAnswer::kMaxChars)))
                << qPrintable(master.results.first());
            EXPECT_EQ(mdlGlobalVars::colPollErreurs(k.family).Count(), 1);
            EXPECT_EQ(reader->SensorList()->Count(), 0);
        }
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(FamilyReaders, AnAnswerThatCannotBeAReadingIsOnePollingErrorAndNoValue)
{
    const struct
    {
        const char* what;
        Kind kind;
        // The RSSI rows carry values that would fit the family's scale, so the name of the element
        // is what has to cause the refusal. In the temperature row with 1200 and the data-logger
        // rows the remaining channels are good and must be dropped with the bad one.
        const char* answer;
        // The number is checked in the direct read, where the error is shown with it. In the pass
        // it is enough that one error was recorded and a text passed on.
        qint32 number; // of the error
    } cases[] = {
        {"an RSSI answer read as a 0-5 V value", Kind::Presko05, "<RSSI Value='3' />", 20942},
        {"an RSSI answer read as a 4-20 mA value", Kind::Presko420, "<RSSI Value='12' />", 20942},
        {"an RSSI answer read as temperatures", Kind::Calden, "<RSSI Value='20' />", 20942},
        {"an RSSI answer read as a tank level", Kind::Vasko, "<RSSI Value='50' />", 20942},
        {"an RSSI answer read as inputs", Kind::Datrix, "<RSSI Value='1' />", 20942},
        {"a 0-5 V value above the scale", Kind::Presko05, "<Value Value='6.5' />", 6},
        {"a 0-5 V value below the scale", Kind::Presko05, "<Value Value='-5,5' />", 6},
        {"a 4-20 mA value above the scale", Kind::Presko420, "<Value Value='+ 21.5 mA' />", 6},
        {"a 4-20 mA value below the scale", Kind::Presko420, "<Value Value='- 5.5 mA' />", 6},
        {"a temperature above the scale", Kind::Calden, "<Temperature Temp0='4.5' Temp1='1200' />", 6},
        {"a temperature below the scale", Kind::Calden, "<Temperature Temp0='-400' />", 6},
        {"a tank level above 100", Kind::Vasko, "<Value Value='100,5' />", 6},
        {"a tank level below 0", Kind::Vasko, "<Value Value='-1' />", 6},
        {"a sensor value that is no number", Kind::Presko05, "<Value Value='open' />", 13},
        {"an empty sensor answer", Kind::Presko05, "", 20098},
        {"an empty temperature answer", Kind::Calden, "", 20098},
        {"a sensor answer without attributes", Kind::Presko420, "<Value />", 5},
        {"a temperature answer without attributes", Kind::Calden, "<Temperature />", 20098},
        {"a data-logger state 2", Kind::Datrix,
         "<Inputs><Sensor N='A' S='1' E='0'/><Sensor N='B' S='2' E='1'/><Sensor N='C' S='0' E='0'/>"
         "<Sensor N='D' S='1' E='1'/></Inputs>",
         13},
        {"an empty data-logger state", Kind::Datrix,
         "<Inputs><Sensor N='A' S='1' E='0'/><Sensor N='B' S='0' E='1'/><Sensor N='C' S='0' E='0'/>"
         "<Sensor N='D' S='1' E=''/></Inputs>",
         13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KindInfo& k = info(c.kind);
        // In a pass: one polling error, the monitoring object told of it, no value.
        mdlGlobalVars::ResetState();
        // As a local of this pass it has to be declared before the reader, which keeps a pointer
        // to it.
        testsupport::FakePollMaster master;
        auto reader = Polled(c.kind, master);
        emit reader->PollObject()->PollingEnd(reader->address(), QLatin1String(c.answer));
        ASSERT_EQ(master.results.size(), 1);
        EXPECT_FALSE(master.results.first().isEmpty());
        EXPECT_EQ(mdlGlobalVars::colPollErreurs(k.family).Count(), 1);
        EXPECT_EQ(reader->SensorList()->Count(), 0);
        EXPECT_TRUE(display.shown.isEmpty());

        // Read on demand: one error shown (the 4-20 mA reader's in a message box), and an empty
        // list, so nothing is stored.
        mdlGlobalVars::ResetState();
        testsupport::prompts().clear();
        // A second reader that was never registered for polling, so nothing of the pass above can
        // influence the direct read.
        auto direct = Reader(c.kind);
        // The answer is prepared for the next request to this address and does not change what the
        // module holds, so the rows stay independent of each other.
        field->AnswerOnce(direct->address(), QLatin1String(c.answer));
        // The exchange itself worked, so the result is empty although the answer is refused. A
        // caller cannot tell this case from a good reading by the result and has to look at the
        // list.
        EXPECT_EQ(direct->ReadDataFromEquipement(nullptr, false), QString());
        if (c.kind == Kind::Presko420) {
            EXPECT_TRUE(display.shown.isEmpty());
            ASSERT_EQ(testsupport::prompts().messages().size(), 1);
            // The space after the number is part of the check. Without it an expected 6 would also
            // match a message beginning with "Error 60".
            EXPECT_TRUE(testsupport::prompts().messages().first().startsWith(
                QStringLiteral("Error %1 ").arg(c.number)));
        } else {
            EXPECT_EQ(ShownNumbers(), QList<qint32>{c.number});
        }
        EXPECT_EQ(direct->SensorList()->Count(), 0);
        // The next row starts with a pass and expects nothing to have been shown, so the error of
        // this direct read must be removed.
        display.shown.clear();
    }

    // The modules' own range marks are readings.
    const struct
    {
        Kind kind;
        // These lie close to values refused above: 20.2 is a reading and 21.5 is not, and -3.8 is
        // one while -5.5 is not. The text is kept with its sign, spaces and unit.
        const char* value;
    } marks[] = {
        {Kind::Presko05, "+ 5.0 Volts"}, {Kind::Presko420, "+ 20.2 mA"}, {Kind::Presko420, "- 3.8 mA"}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.value);
        auto reader = Reader(mark.kind);
        field->SetHeld(reader->address(), QStringLiteral("Value"), QLatin1String(mark.value));
        EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, false), QString());
        EXPECT_EQ(Channels(reader->SensorList()),
                  QStringList{QStringLiteral("A=") + QLatin1String(mark.value)});
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(FamilyReaders, AReleasedReaderHearsNoMoreEventsAndARegisteredOneHearsEachOnce)
{
    SwitchOn(PollFamily::Calden);
    auto reader = Reader(Kind::Calden);
    testsupport::FakePollMaster master;
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    // The second registration must not connect the reader to the same poll object a second time,
    // or the event below would be reported twice.
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    reader->setPollMaster(&master);
    // A copy of the shared pointer. After the release the reader no longer holds the object, and
    // the test still needs it alive to emit on it.
    const std::shared_ptr<clsPoll> poll = reader->PollObject();
    emit poll->PollingEnd(QString(), QStringLiteral("<Temperature Temp0='1.0' />"));
    EXPECT_EQ(master.results.size(), 1) << "registered twice, told once";

    reader->ReleasePollObject();
    EXPECT_FALSE(reader->PollObject());
    // The value differs from the first one, so a reader that was still connected would show A=9.0
    // in its list as well as a second result.
    emit poll->PollingEnd(QString(), QStringLiteral("<Temperature Temp0='9.0' />"));
    emit poll->PollingError(QString(), QStringLiteral("lost"));
    EXPECT_EQ(master.results.size(), 1);
    EXPECT_EQ(Channels(reader->SensorList()), QStringList{"A=1.0"});
    EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Calden).Count(), 0);
}

// In a pass as in a direct read, a channel that cannot be read refuses the whole reading, with one
// record that names the channel.
TEST_F(FamilyReaders, APassKeepsNothingOfAReadingWithABadChannelAndNamesIt)
{
    SwitchOn(PollFamily::Calden);
    auto reader = Reader(Kind::Calden);
    testsupport::FakePollMaster master;
    // Set before the read here and after it elsewhere. Both orders work as long as the event comes
    // last.
    reader->setPollMaster(&master);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    emit reader->PollObject()->PollingEnd(QString(),
                                          QStringLiteral("<Temperature Temp0='open' Temp1='4.0' />"));
    // Temp1 is a good value and is dropped all the same. Keeping it would store half a reading.
    EXPECT_EQ(Channels(reader->SensorList()), QStringList());
    const colErreurs& errors = mdlGlobalVars::colPollErreurs(PollFamily::Calden);
    ASSERT_EQ(errors.Count(), 1);
    // The record has to quote the attribute and its text, so that whoever reads the list of errors
    // can see which channel was at fault.
    EXPECT_TRUE(errors.GetString().contains(QStringLiteral("Temp0='open'")))
        << errors.GetString().toStdString();
}

TEST_F(FamilyReaders, AnAsynchronousReadWithoutTheFamilysFactoryIsShownAndRegistersNothing)
{
    // SwitchOn is left out on purpose, so the family has no factory. The result is then empty and
    // not kPending, which means a caller cannot wait for an event that would never come.
    auto reader = Reader(Kind::Vasko);
    EXPECT_EQ(reader->ReadDataFromEquipement(nullptr, true), QString());
    // Shown at once although the read is asynchronous, because no poll has started that could
    // report it.
    EXPECT_EQ(ShownNumbers(), QList<qint32>{91});
    EXPECT_FALSE(reader->PollObject());
}

TEST_F(FamilyReaders, TheRepeaterPathTextListsTheRelaysByLevel)
{
    auto logger = Reader(Kind::Datrix);
    EXPECT_EQ(logger->CheminRepeteurs(), "01" + kRepeaterMill);
    EXPECT_EQ(Reader(Kind::Calden, QStringLiteral("00292A10000C"))->CheminRepeteurs(),
              "01" + kRepeaterBridge);
    // A module reached without a repeater has an empty path, not a path with zero entries written
    // out.
    EXPECT_EQ(Reader(Kind::Calden)->CheminRepeteurs(), QString());
    // the path text is what the driver is given
    ASSERT_EQ(logger->ReadDataFromEquipement(nullptr, false), QString());
    // The size is asserted before requests[0] is used. Exactly one request also shows that the
    // path went out with the reading itself.
    ASSERT_EQ(scripted->requests.size(), 1);
    EXPECT_EQ(scripted->requests[0].path, logger->CheminRepeteurs());

    mdlFunctions::UseRepeaters = false;
    // The path is worked out when this is called and not when the flag changes, so it has to be
    // called again. It still reports success when repeaters are switched off.
    EXPECT_TRUE(logger->InitializeCheminsRepeteur());
    EXPECT_EQ(logger->CheminRepeteurs(), QString());
    // The flag is global and outlives this test, so it is set back for the ones that follow.
    mdlFunctions::UseRepeaters = true;
}

TEST_F(FamilyReaders, ANewReaderHoldsEmptyRecordsAndEmptyThresholds)
{
    clsPresko05 sensor;
    ASSERT_TRUE(sensor.ModuleFinal());
    ASSERT_TRUE(sensor.Profile());
    EXPECT_EQ(sensor.SensorList()->Count(), 0);
    EXPECT_EQ(sensor.ClassName(), QStringLiteral("clsPresko05"));
    EXPECT_FALSE(sensor.Status());
    const auto high = sensor.HighThreshold();
    ASSERT_TRUE(high);
    EXPECT_EQ(high->Count(), 4);
    // The fallback "none" separates a key that is missing from a key with an empty text. Comparing
    // with an empty fallback would accept both.
    EXPECT_EQ(high->Item(QStringLiteral("D")).value_or(QStringLiteral("none")), QString());
    // callers change the list in place
    high->Remove(QStringLiteral("A"));
    high->Add(QStringLiteral("12"), QStringLiteral("A"));
    EXPECT_EQ(sensor.HighThreshold()->Item(QStringLiteral("A")).value_or(QString()), QStringLiteral("12"));
    auto replaced = std::make_shared<EndModuleReader::ThresholdTexts>();
    sensor.setLowThreshold(replaced);
    // Compares the pointers, so the setter has to keep the given list itself. A later change by
    // the caller reaches the reader.
    EXPECT_EQ(sensor.LowThreshold(), replaced);

    auto module = Module(kPresko05);
    sensor.setModuleFinal(module);
    EXPECT_EQ(sensor.address(), kPresko05);
    EXPECT_EQ(sensor.Name(), module->strNom);
    EXPECT_TRUE(sensor.Status()) << "the demo modules are stored with status 1";
    // The name is written through to the shared module and not kept in the reader. This is why a
    // test that empties the name has to put it back.
    sensor.setName(QStringLiteral("renamed"));
    EXPECT_EQ(module->strNom, QStringLiteral("renamed"));
}

} // namespace radiotest
