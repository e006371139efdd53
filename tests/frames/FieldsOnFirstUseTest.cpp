// A pulse-meter reader left to fill its fields at their first use, as the data-management panels
// make theirs, holds what a reader filled at once holds whatever first asks for them, in English
// and in French: the fields with their values and sub-fields, the dictionaries, the description
// file, and what the member that asked gives, shows and sends.
#include "EditionFixture.h"
#include "FieldLines.h"

#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "model/colMdlPulseWeight.h"
#include "model/colModuleEnumerations.h"
#include "model/colSensors.h"
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/FakePollMaster.h"

#include <functional>

namespace frametest {
namespace {

constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

struct StoredMeter
{
    const char* input;
    qint32 model, unit;
    double weight;
};

// A module's stored record as a panel finds it.
struct StoredModule
{
    const char* what;
    // A pointer, followed only when a test runs, so the table does not need the address strings to
    // be constructed before it.
    const QString* address;
    const char* profile;
    const char* operationMode;
    QList<StoredMeter> meters;
    // True when the filling itself shows a box or an error list. The test checks both ways, so a
    // silent row that starts to speak fails as well.
    bool saysWhenFilled;
};

// Each row is run in both languages and with each asker. An empty meter list lays a module with no
// meters.
const StoredModule kModules[] = {
    {"KEPL pulses",
     &kKEPL2,
     "01",
     "0000000000010101",
     {{"A", 100005, 1005, 10}, {"C", 100007, 1002, 0.5}},
     false},
    {"KEPL encoders", &kKEPL2, "02", "", {{"A", 7, 3, 2}, {"B", 0, 0, 0}}, false},
    {"KEPL never read", &kKEPL1, "", "", {}, false},
    {"NBX2", &kNBX2, "", "0000001000000011", {{"B", 0, 2000, 150}, {"D", 0, 2003, 0.5}}, false},
    // 2.5 has no whole mantissa: the filling says so.
    {"NBX2 with a weight it cannot hold", &kNBX2, "", "", {{"A", 0, 2005, 0.25}, {"B", 0, 2000, 150}}, true},
    {"plain", &kPlain4, "", "", {}, false},
};

// Items are counted from 1. A missing text still takes its place in the line, so the ones after it
// do not shift; a missing list and an empty one both give an empty string.
QString Texts(const std::shared_ptr<EndModuleReader::ThresholdTexts>& texts)
{
    QStringList items;
    if (texts)
        for (int i = 1; i <= texts->Count(); ++i)
            items.append(texts->Item(i).value_or(QStringLiteral("<none>")));
    return items.join(QLatin1Char('/'));
}

// Gives both readers the same stored record and one way to be asked and recorded, so that their
// outcomes can be compared as plain text.
class FieldsOnFirstUse : public EditionTest
{
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        UseProgramEditions();
        // A box shown by the filling or by an asker is answered with OK, and its text stays for
        // Shown to collect.
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    }
    void TearDown() override
    {
        // The language and the globals outlive a test, so they are put back before the base
        // fixture is torn down; otherwise the French of the last round would carry over.
        mdlResources::lngLanguageID = kEnglish;
        mdlGlobalVars::ResetState();
        EditionTest::TearDown();
    }

    // The stored record laid again: each reader starts from the same one, whatever the one
    // before stored.
    void Lay(const StoredModule& stored)
    {
        const auto module = Module(*stored.address);
        module->strProfile = QLatin1String(stored.profile);
        module->strOperationMode = QLatin1String(stored.operationMode);
        // A new collection, since adding to the old one would keep meters that an earlier row left
        // there.
        module->Materiels = std::make_shared<colMateriels>();
        for (const StoredMeter& meter : stored.meters)
            Weigh(Meter(module, QLatin1String(meter.input)), meter.model, meter.unit, meter.weight);
    }

    // What a reader holds: its description file, dictionaries and fields.
    static QStringList Held(const clsRivlo& reader)
    {
        // Asking for these is itself a use that fills the fields, so a waiting reader must go
        // through its asker first. A missing collection gives -1, which keeps it apart from an
        // empty one, 0.
        const auto descriptions = reader.Descriptions();
        const auto enumerations = reader.Enumerations();
        return QStringList{reader.ConfigXML_Path(), QStringLiteral("descriptions %1, enumerations %2")
                                                        .arg(descriptions ? descriptions->Count() : -1)
                                                        .arg(enumerations ? enumerations->Count() : -1)} +
               FieldLines(reader.Fields(), enumerations);
    }

    // The boxes and error lists shown since the last look.
    QStringList Shown()
    {
        // Boxes come first and error lists after them, whatever order they were shown in. Both
        // stores are emptied before returning, so a second call straight after gives an empty
        // list.
        QStringList shown = testsupport::prompts().messages();
        for (const QList<testsupport::ShownError>& list : shownErrors.shown) {
            QStringList records;
            for (const testsupport::ShownError& record : list)
                records.append(record.module + '.' + record.procedure + ": " + record.description);
            shown.append(QStringLiteral("error list: ") + records.join(QLatin1Char('|')));
        }
        testsupport::prompts().clear();
        shownErrors.shown.clear();
        return shown;
    }

    struct Outcome
    {
        QString answer;
        QStringList shown, sent;
    };
    // What asking gave, what was shown meanwhile and what went to the field.
    Outcome Asked(const std::function<QString(clsRivlo&)>& ask, clsRivlo& reader)
    {
        // Modem calls made while the reader was being prepared are dropped here. Messages are not,
        // so the caller has to empty them with Shown first, or they would count as the asker's.
        field->ClearModemCalls();
        Outcome outcome;
        outcome.answer = ask(reader);
        outcome.shown = Shown();
        outcome.sent = ModemCalls() + Frames();
        return outcome;
    }

    // Reads handed to the polling server go to a factory of the test's, whose answers come from
    // the field.
    QString ReadThroughPollingServer(clsRivlo& reader)
    {
        // The globals are cleared before the test's factory goes in, and again at the end, so that
        // the next reader does not find this factory.
        mdlGlobalVars::ResetState();
        auto factory = std::make_shared<testsupport::FakeObjectFactory>();
        mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Rivlo) = factory;
        testsupport::FakePollMaster master;
        reader.setPollMaster(&master);
        // This only hands the read over; the answers are fetched in the loop below, one poll after
        // another, in the order of the factory's list.
        QString seen = reader.ReadDataFromEquipement(nullptr, true);
        for (const auto& poll : factory->modules) {
            QString error;
            const QString answer = gLorvane().Port()->RadioExchange(
                poll->AddressRadio(), poll->CommandFrame(), poll->CheminRepeteurs(), 6100, error);
            seen += QStringLiteral(" frame ") + poll->CommandFrame() + QStringLiteral(" answer ") + answer;
            // The frame and answer of each poll are noted, but only a poll of type asyncModari
            // signals its end with the answer.
            if (poll->ModuleType() == asyncModari) emit poll->PollingEnd(reader.address(), answer);
        }
        seen += QStringLiteral(" told ") + master.results.join(QLatin1Char('|')) +
                QStringLiteral(" sensors ") + Channels(reader.SensorList()).join(QLatin1Char(' '));
        reader.ReleasePollObject();
        mdlGlobalVars::ResetState();
        return seen;
    }
};

// Runs 144 rounds: two languages by six modules by twelve askers. Each makes a reader filled at
// once as the model, then a waiting one from the same record, and compares answers, messages,
// traffic and contents.
TEST_F(FieldsOnFirstUse, AReaderFilledAtItsFirstUseHoldsWhatOneFilledAtOnceHoldsInBothLanguages)
{
    // Each asker is the first thing asked of a fresh reader, since a first use happens once per
    // reader. Its answer is flattened to text so that one comparison fits them all.
    const struct
    {
        const char* what;
        std::function<QString(clsRivlo&)> ask;
    } askers[] = {
        {"its fields", [](clsRivlo& r) { return FieldLines(r.Fields(), r.Enumerations()).join('\n'); }},
        {"its dictionaries",
         [](clsRivlo& r) {
             return QString::number(r.Descriptions() ? r.Descriptions()->Count() : -1) + ' ' +
                    QString::number(r.Enumerations() ? r.Enumerations()->Count() : -1);
         }},
        {"its description file", [](clsRivlo& r) { return r.ConfigXML_Path(); }},
        {"its inputs",
         [](clsRivlo& r) { return QStringLiteral("%1 %2").arg(r.NbCounters()).arg(r.KnownInputs()); }},
        {"its pulse weights",
         [](clsRivlo& r) {
             QStringList weights{r.PulseWeightsOK() ? QStringLiteral("ok") : QStringLiteral("not read")};
             for (const PulseWeightRef& weight : r.PulseWeights()->NewEnum())
                 weights.append(
                     QStringLiteral("%1:%2/%3").arg(weight->ModuleType).arg(weight->Unit).arg(weight->Value));
             return weights.join(' ');
         }},
        {"its thresholds",
         [](clsRivlo& r) { return Texts(r.HighThreshold()) + ' ' + Texts(r.LowThreshold()); }},
        {"its profile byte", [](clsRivlo& r) { return r.GetProfile(); }},
        {"a request frame",
         [](clsRivlo& r) {
             QString frame, error;
             const bool built = r.GetFunctionFrame(QStringLiteral("GetIndex"), frame, error);
             return QStringLiteral("%1 %2 %3").arg(built).arg(frame, error);
         }},
        {"a read",
         [](clsRivlo& r) {
             return r.ReadDataFromEquipement(nullptr, false) + ' ' + Channels(r.SensorList()).join(' ');
         }},
        {"a read through the polling server and its answer",
         [this](clsRivlo& r) { return ReadThroughPollingServer(r); }},
        {"a write",
         [](clsRivlo& r) {
             return r.WriteIndexes(nullptr, {5, -1, -1, -1}) + ' ' + Channels(r.SensorList()).join(' ');
         }},
        {"a command",
         [](clsRivlo& r) {
             QString error;
             const bool done = r.Execute(QStringLiteral("GetStatus"), error);
             return QStringLiteral("%1 %2").arg(done).arg(error);
         }},
    };
    for (const qint32 language : {kEnglish, kFrench}) {
        mdlResources::lngLanguageID = language;
        for (const StoredModule& stored : kModules) {
            for (const auto& asker : askers) {
                SCOPED_TRACE(QStringLiteral("%1, %2, asked first for %3")
                                 .arg(language)
                                 .arg(QLatin1String(stored.what), QLatin1String(asker.what))
                                 .toStdString());
                Lay(stored);
                Shown();
                auto atOnce = Reader(*stored.address);
                const QStringList shownAtOnce = Shown();
                EXPECT_EQ(shownAtOnce.isEmpty(), !stored.saysWhenFilled)
                    << shownAtOnce.join('\n').toStdString();
                const Outcome expected = Asked(asker.ask, *atOnce);
                // Taken after the asking, so it includes what the asker changed, through a read or
                // a write for instance; the waiting reader is looked at in the same order.
                const QStringList held = Held(*atOnce);

                Lay(stored);
                auto later = std::make_unique<clsRivlo>();
                later->setModuleFinal(Module(*stored.address));
                // From here the reader waits: the checks that follow expect no fields and no
                // message, even after InitializeCheminsRepeteur.
                later->InitFieldsOnFirstUse();
                ASSERT_TRUE(later->InitializeCheminsRepeteur());
                EXPECT_FALSE(later->FieldsBuilt());
                EXPECT_TRUE(Shown().isEmpty()) << "nothing is said before the first use";
                const Outcome outcome = Asked(asker.ask, *later);
                // A plain module's reader builds nothing for what needs no description.
                if (later->SupportsTraming()) {
                    EXPECT_TRUE(later->FieldsBuilt());
                }
                EXPECT_EQ(outcome.answer, expected.answer);
                // What the filling says comes with the first use.
                EXPECT_EQ(outcome.shown, shownAtOnce + expected.shown);
                EXPECT_EQ(outcome.sent, expected.sent);
                // Compared last, as Held would itself fill a reader that the asker had left
                // unfilled, such as a plain module's.
                EXPECT_EQ(Held(*later), held);
            }
        }
    }
}

} // namespace
} // namespace frametest
