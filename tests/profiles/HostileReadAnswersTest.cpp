// Every read button of the temperature, sensor and tank editors against answers that do not hold
// what the read takes: each gives one error window naming the read, and changes no box, no
// threshold and no stored row.
#include "SensorEditorsFixture.h"

#include "support/FakePromptService.h"

#include <QElapsedTimer>

#include <functional>
#include <iostream>

namespace profilestest {
namespace {

using Editor = profiles::ModuleProfileEditor;

// One read: its button, the handler its error names, an answer it takes, the attributes of that
// answer whose values are each replaced by a bad one, and the logging mode that enables it.
struct ReadRow
{
    const char* handler;
    QPushButton* Editor::*button;
    QString good;
    QStringList values;
    int mode = 0;
};

QList<ReadRow> LevelReads(bool temperature)
{
    if (temperature)
        return {
            {"cmd_GET_HIGH_LEVEL_SENSOR_Click",
             &Editor::cmd_GET_HIGH_LEVEL_SENSOR,
             "<HighLevelSensor HighLevelSensor1='40' BeyondTimeHighLevelSensor1='3' HighLevelSensor2='41' "
             "BeyondTimeHighLevelSensor2='3' TimeBetweenMeasures='10' />",
             {"HighLevelSensor1", "HighLevelSensor2", "BeyondTimeHighLevelSensor2", "TimeBetweenMeasures"}},
            {"cmd_GET_LOW_LEVEL_SENSOR_Click",
             &Editor::cmd_GET_LOW_LEVEL_SENSOR,
             "<LowLevelSensor LowLevelSensor1='-4' BeyondTimeLowLevelSensor1='3' LowLevelSensor2='1' "
             "BeyondTimeLowLevelSensor2='3' TimeBetweenMeasures='10' />",
             {"LowLevelSensor1", "BeyondTimeLowLevelSensor1"}}};
    return {{"cmd_GET_HIGH_LEVEL_SENSOR_Click",
             &Editor::cmd_GET_HIGH_LEVEL_SENSOR,
             "<HighLevelSensor HighLevelSensor='4' BeyondTimeHighLevelSensor='3' TimeBetweenMeasures='10' />",
             {"HighLevelSensor", "BeyondTimeHighLevelSensor", "TimeBetweenMeasures"}},
            {"cmd_GET_LOW_LEVEL_SENSOR_Click",
             &Editor::cmd_GET_LOW_LEVEL_SENSOR,
             "<LowLevelSensor LowLevelSensor='4' BeyondTimeLowLevelSensor='3' TimeBetweenMeasures='10' />",
             {"LowLevelSensor", "TimeBetweenMeasures"}}};
}

QList<ReadRow> Reads(bool temperature)
{
    QList<ReadRow> rows = LevelReads(temperature);
    // The temperature module's alarm configuration is read flag by flag: its kind is checked whole.
    if (temperature)
        rows.append({"cmd_GET_ALARM_CONFIG_Click",
                     &Editor::cmd_GET_ALARM_CONFIG,
                     "<AlarmConfiguration AlarmLowLevel='True' AlarmsHops='0' />",
                     {}});
    rows += {
        {"cmd_Get_Datalog_Period_Click",
         &Editor::cmd_Get_Datalog_Period,
         "<DatalogPeriod DatalogStart='2' Unit='1' Coef='3' />",
         {"DatalogStart", "Unit", "Coef"},
         1},
        {"cmd_Get_Weekly_Datalog_Click",
         &Editor::cmd_Get_Weekly_Datalog,
         "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='5' DayOfWeekOrMonth='2' />",
         {"TimeOfDatalogIf1PerMonthOrWeek", "DayOfWeekOrMonth"},
         2},
        {"cmd_Get_Monthly_Datalog_Click",
         &Editor::cmd_Get_Monthly_Datalog,
         "<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='5' DayOfWeekOrMonth='12' />",
         {"TimeOfDatalogIf1PerMonthOrWeek", "DayOfWeekOrMonth"},
         3},
        {"cmd_Get_Datalog_Count_Click",
         &Editor::cmd_Get_Datalog_Count,
         "<DatalogCount DatalogCount='4' />",
         {"DatalogCount"}},
        {"cmd_Get_Extended_Datalog_Click",
         &Editor::cmd_Get_Extended_Datalog,
         "<DatalogCount DatalogCount='0' />",
         {"DatalogCount"}},
        {"cmd_GET_LOGGED_TEMPERATURE_Click",
         &Editor::cmd_GET_LOGGED_TEMPERATURE,
         "<LoggedValues Count='0' />",
         {}},
        {"cmd_GET_APPLICATIVE_STATUS_Click",
         &Editor::cmd_GET_APPLICATIVE_STATUS,
         temperature ? "<Status BatteryLife='True' DetectedSensors='False' HighLevelSensor1='False' "
                       "LowLevelSensor1='True' HighLevelSensor2='False' LowLevelSensor2='False' "
                       "ResetDetected='False' />"
                     : "<Status BatteryLife='True' SensorFault='False' HighLevelSensor='False' "
                       "LowLevelSensor='True' ResetDetected='False' />",
         {"BatteryLife", "ResetDetected"}},
    };
    return rows;
}

// A hostile answer made from the read's good one.
struct AnswerRow
{
    const char* what;
    std::function<QString(const ReadRow&)> make;
};

QString withValue(const ReadRow& read, const QString& value)
{
    QString answer = read.good;
    const QString name = read.values.first();
    const int start = answer.indexOf(QLatin1Char(' ') + name + QStringLiteral("='")) + name.size() + 3;
    const int end = answer.indexOf(QLatin1Char('\''), start);
    return answer.replace(start, end - start, value);
}

QString padded(const ReadRow& read, qsizetype size)
{
    QString answer = read.good;
    return answer.insert(answer.indexOf(QLatin1Char(' ')),
                         QStringLiteral(" Pad='") + QString(size, u'x') + QLatin1Char('\''));
}

QString rootOnly(const ReadRow& read)
{
    return read.good.left(read.good.indexOf(QLatin1Char(' '))) + QStringLiteral(" />");
}

const QList<AnswerRow>& Answers()
{
    static const QList<AnswerRow> rows = {
        {"empty", [](const ReadRow&) { return QString(); }},
        {"not XML", [](const ReadRow& read) { return read.good.left(read.good.size() - 3); }},
        {"root only", &rootOnly},
        {"an RSSI answer", [](const ReadRow&) { return QStringLiteral("<RSSI Value='-72' />"); }},
        {"wrong root", [](const ReadRow&) { return QStringLiteral("<Datalog Count='3' Value='1' />"); }},
        {"20 KB", [](const ReadRow& read) { return padded(read, 20 * 1024); }},
        {"1 MB", [](const ReadRow& read) { return padded(read, 1024 * 1024); }},
    };
    return rows;
}

const char* const kBadValues[] = {"NaN", "12abc", "1e400", "-99999999999", ""};

class HostileReadAnswers : public SensorEditorTest
{
protected:
    template <typename Reader> static QStringList ThresholdsOf(const Reader& reader)
    {
        QStringList texts;
        for (const auto& collection : {reader.HighThreshold(), reader.LowThreshold()})
            for (const char* key : {"A", "B"})
                texts.append(collection ? collection->Item(QLatin1String(key)).value_or(QStringLiteral("-"))
                                        : QStringLiteral("none"));
        return texts;
    }
    // The threshold texts of the readers that show them (the tank reader keeps its own).
    static QStringList Thresholds(const EndModuleReader& reader)
    {
        if (const auto* calden = dynamic_cast<const clsCalden*>(&reader)) return ThresholdsOf(*calden);
        if (const auto* voltage = dynamic_cast<const clsPresko05*>(&reader)) return ThresholdsOf(*voltage);
        if (const auto* current = dynamic_cast<const clsPresko420*>(&reader)) return ThresholdsOf(*current);
        return {};
    }

    // Each hostile answer to each read of the window: one error window naming the read and
    // nothing changed; the failures as "read / answer" lines.
    void CheckEveryRead(const QString& address,
                        const std::function<std::unique_ptr<Editor>(std::shared_ptr<EndModuleReader>&)>& open,
                        bool temperature)
    {
        std::shared_ptr<EndModuleReader> reader;
        std::unique_ptr<Editor> window = open(reader);
        int rows = 0, failed = 0;
        for (const ReadRow& read : Reads(temperature)) {
            if (read.mode) ReadMode(window.get(), address, read.mode);
            QList<std::pair<QString, QString>> answers;
            for (const AnswerRow& row : Answers())
                answers.append({QString::fromLatin1(row.what), row.make(read)});
            for (const QString& value : read.values)
                for (const char* bad : kBadValues) {
                    ReadRow one = read;
                    one.values = QStringList{value};
                    answers.append({value + QStringLiteral("='") + QLatin1String(bad) + QLatin1Char('\''),
                                    withValue(one, QLatin1String(bad))});
                }
            for (const auto& [what, answer] : answers) {
                SCOPED_TRACE(std::string(read.handler) + " / " + what.toStdString());
                const QStringList before = ShownControls(*window), stored = StoredRow(address),
                                  thresholds = Thresholds(*reader);
                display.shown.clear();
                AnswerOnce(address, answer);
                QElapsedTimer clock;
                clock.start();
                Click((*window).*read.button);
                const qint64 took = clock.elapsed();
                const int partsBefore =
                    testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
                EXPECT_EQ(display.shown.size(), 1) << display.records().size();
                const testsupport::ShownError first = display.records().value(0);
                EXPECT_EQ(first.procedure, QLatin1String(read.handler));
                // A well-formed answer of the wrong kind is no "Invalid XML string format".
                const bool wellFormed = answer.startsWith(QLatin1Char('<')) &&
                                        answer.endsWith(QStringLiteral("/>")) &&
                                        answer.size() < DriverAnswer::kMaxChars;
                if (wellFormed) {
                    EXPECT_NE(first.description, Text(20098));
                }
                EXPECT_EQ(ShownControls(*window), before);
                EXPECT_EQ(StoredRow(address), stored);
                EXPECT_EQ(Thresholds(*reader), thresholds);
                EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
                testsupport::prompts().clear();
                RecordProperty(read.handler + std::string(" ") + what.toStdString(), int(took));
                ++rows;
                if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() !=
                    partsBefore)
                    ++failed;
            }
        }
        std::cout << "hostile answers: " << failed << " of " << rows << " rows failed\n";
        // The good answers still read.
        for (const ReadRow& read : Reads(temperature)) {
            SCOPED_TRACE(read.handler);
            if (read.mode) ReadMode(window.get(), address, read.mode);
            display.shown.clear();
            AnswerOnce(address, read.good);
            Click((*window).*read.button);
            EXPECT_TRUE(display.records().isEmpty()) << display.records().first().description.toStdString();
        }
    }
};

TEST_F(HostileReadAnswers, TheTemperatureEditorsReadsRefuseEachAnswerWhole)
{
    CheckEveryRead(
        kColdRoom,
        [this](std::shared_ptr<EndModuleReader>& reader) -> std::unique_ptr<Editor> {
            auto calden = Reader(kColdRoom);
            reader = calden;
            return Open(calden);
        },
        true);
}

TEST_F(HostileReadAnswers, TheSensorAndTankEditorsReadsRefuseEachAnswerWhole)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        CheckEveryRead(
            row.address,
            [&](std::shared_ptr<EndModuleReader>& reader) {
                return OpenKind(row.kind, row.address, &reader);
            },
            false);
    }
}

TEST_F(HostileReadAnswers, AStatusWithoutFlagsKeepsTheStoredAlarmStatus)
{
    const auto module = Module(kColdRoom);
    ASSERT_TRUE(
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_ALARM_STATUS = 'kept' WHERE MFX_EQP_ID = ?"),
             {Param(adInteger, module->lngEquipementId)}));
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom, QStringLiteral("<Status />"));
    Click(window->cmd_GET_APPLICATIVE_STATUS);
    ASSERT_EQ(ShownErrors(), QStringList{QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click: 20942")});
    Recordset rs = Query(QStringLiteral("SELECT MFX_ALARM_STATUS FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                         {Param(adInteger, module->lngEquipementId)});
    EXPECT_EQ(rs.Fields(0).toString(), QStringLiteral("kept"));
    // Nor through the profile itself.
    display.shown.clear();
    window->CaldenModule()->Profile()->UpdateDates(QStringLiteral("<Status />"),
                                                   window->CaldenModule()->ModuleFinal());
    EXPECT_EQ(display.records().size(), 1);
    rs = Query(QStringLiteral("SELECT MFX_ALARM_STATUS FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
               {Param(adInteger, module->lngEquipementId)});
    EXPECT_EQ(rs.Fields(0).toString(), QStringLiteral("kept"));
}

// A threshold refused is never sent back: the Set finds its boxes as they were, empty.
TEST_F(HostileReadAnswers, ASetAfterARefusedReadSendsNothingItDidNotRead)
{
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom,
               QStringLiteral("<HighLevelSensor HighLevelSensor1='NaN' BeyondTimeHighLevelSensor1='3' "
                              "HighLevelSensor2='1e400' BeyondTimeHighLevelSensor2='3' "
                              "TimeBetweenMeasures='10' />"));
    Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
    ASSERT_EQ(ShownErrors(), QStringList{QStringLiteral("cmd_GET_HIGH_LEVEL_SENSOR_Click: 20942")});
    scripted->requests.clear();
    testsupport::prompts().answerMsgBox(1);
    Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
    EXPECT_TRUE(scripted->requests.isEmpty()) << Sent().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
}

} // namespace
} // namespace profilestest
