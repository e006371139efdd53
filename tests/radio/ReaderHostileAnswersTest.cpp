#include "ReaderFixture.h"

#include "model/colMdlPulseWeight.h"
#include "radio/clsDatrix.h"
#include "radio/clsRivlo.h"

#include <functional>

namespace radiotest {
namespace {

using MakeRead = std::function<std::unique_ptr<EndModuleReader>()>;

// A read of a plain pulse meter (its operating mode, then its pulse weights) or of a data logger.
struct Read
{
    const char* what;
    const char* operation; // the exchange given the hostile answer
    QString address;
    QString missingField; // an answer of the right root without what the read needs
    QString missingSaid;  // what its report begins with or holds
    QString otherRoot;    // what the read takes, under another root
};

struct Hostile
{
    const char* what;
    QString answer; // "%field%": the read's answer without its field; "%root%": under another root
    qint32 number;  // the text the one report gives; 0: the read's own for a missing field
};

class ReaderHostileAnswers : public ReaderTest
{
protected:
    std::unique_ptr<EndModuleReader> Reader(const QString& address)
    {
        if (address == kDatrix) return MakeReader<clsDatrix>(address);
        return MakeReader<clsRivlo>(address);
    }
};

} // namespace

// A refused answer is said once, by the text of its refusal, and nothing of it is kept: no channel,
// no stored reading, and the pulse meter's inputs and weights as they were.
TEST_F(ReaderHostileAnswers, EachRefusedAnswerIsOneReportWithItsTextAndNothingKept)
{
    const Read reads[] = {
        {"plain mode read", "GetOperationMode", kRivlo2, QStringLiteral("<OperationModes DatalogMode='0' />"),
         Text(20942), QStringLiteral("<PulseWeight NbCounters='1' DatalogMode='0' />")},
        {"plain weight read", "GetPulseWeight", kRivlo2, QStringLiteral("<PulseWeight Other='1' />"),
         Text(20942),
         QStringLiteral(
             "<OperationModes><Input Value='1' Unit='1' /><Input Value='2' Unit='1' /></OperationModes>")},
        {"plain four-input weight read", "GetFourInputsPulseWeight", kRivlo4,
         QStringLiteral("<FourInputsPulseWeight Other='1' />"), Text(20942),
         QStringLiteral("<PulseWeight><I V='1' U='1' /><I V='1' U='1' /><I V='1' U='1' /><I V='1' U='1' />"
                        "</PulseWeight>")},
        // fewer than four "Sensor" elements is the data logger's run-time failure at that channel
        {"data-logger read", "GetValue", kDatrix, QStringLiteral("<Inputs />"), QStringLiteral("91 "),
         QStringLiteral(
             "<Output><Sensor Name='A' Start='0' End='1' /><Sensor Name='B' Start='0' End='1' />"
             "<Sensor Name='C' Start='0' End='1' /><Sensor Name='D' Start='0' End='1' /></Output>")},
    };
    const Hostile answers[] = {
        {"a wrong root", QStringLiteral("<RSSI Value='1' />"), 20942},
        {"an empty answer", QString(), 20098},
        {"no XML", QStringLiteral("not <xml"), 20098},
        {"a missing field", QStringLiteral("%field%"), 0},
        {"another root holding what the read takes", QStringLiteral("%root%"), 20942},
    };
    for (const Read& read : reads) {
        for (const Hostile& hostile : answers) {
            SCOPED_TRACE(std::string(read.what) + ", " + hostile.what);
            display.shown.clear();
            testsupport::prompts().clear();
            scripted->answering.clear();
            scripted->exchanges.clear();
            const QString answer = hostile.answer == QLatin1String("%field%")  ? read.missingField
                                   : hostile.answer == QLatin1String("%root%") ? read.otherRoot
                                                                               : hostile.answer;
            scripted->answering.insert(QLatin1String(read.operation), answer);
            auto reader = Reader(read.address);
            auto* rivlo = dynamic_cast<clsRivlo*>(reader.get());
            const int inputs = rivlo ? rivlo->NbCounters() : 0;
            const int weights = rivlo ? rivlo->PulseWeights()->Count() : 0;
            const QStringList stored = Stored(reader->ModuleFinal());

            const QString result = reader->ReadDataFromEquipement(nullptr, false);

            ASSERT_TRUE(scripted->exchanges.contains(QLatin1String(read.operation)))
                << scripted->exchanges.join(QLatin1Char(',')).toStdString();
            QStringList said;
            if (!result.isEmpty()) said.append(result);
            for (const auto& record : display.records())
                said.append(QString::number(record.number) + QLatin1Char(' ') + record.description);
            for (const QString& message : testsupport::prompts().messages())
                said.append(message);
            EXPECT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
            if (said.isEmpty()) continue;
            const QString expected = hostile.number ? Text(hostile.number) : read.missingSaid;
            EXPECT_TRUE(said.first().contains(expected)) << said.first().toStdString();
            EXPECT_FALSE(said.first().contains(Text(20022))) << "an answer arrived";
            EXPECT_EQ(reader->SensorList() ? reader->SensorList()->Count() : 0, 0);
            EXPECT_EQ(Stored(reader->ModuleFinal()), stored);
            // The read before the refused one keeps what it read.
            if (rivlo && read.operation == QLatin1String("GetOperationMode")) {
                EXPECT_EQ(rivlo->NbCounters(), inputs);
            } else if (rivlo) {
                EXPECT_EQ(rivlo->PulseWeights()->Count(), weights);
            }
        }
    }
}

} // namespace radiotest
