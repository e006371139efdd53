// Every command of the edition files, one row each: the request its description gives, the modem
// calls its name chooses, and the answer of a module whose memory holds known values decoded into
// the same raw and normal values.
#include "FrameAnswerComposer.h"
#include "FramesFixture.h"

#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "model/FieldValue.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/Vb.h"
#include "support/FakeFrameModem.h"

#include <QFile>

namespace frametest {
namespace {

// A description file together with the module address and profile its commands are run under. The
// pointers refer to string literals, so rows can copy the struct freely.
struct Edition
{
    const char* file;
    const char* address;
    const char* profile;
};

// The same file is listed once per profile because the profile decides which fields are built from
// it. With two entries for rivloKEPL.xml, each of its commands gives two rows, and a row whose
// parameters the profile has no field for is skipped in the test itself.
const Edition kEditions[] = {
    {"rivloKEPL.xml", "005000000001", "pulse"},
    {"rivloKEPL.xml", "005100000001", "encoder"},
    {"rivloNBX2.xml", "006000000001", "pulse"},
    {"rivlo.xml", "000500000001", "old"},
};

struct CommandRow
{
    // Held by value, so a row stays complete after the loop that built it has ended.
    Edition edition;
    QString command;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// CommandRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const CommandRow& row, std::ostream* out)
{
    *out << row.edition.file << " " << row.edition.profile << " " << row.command.toStdString();
}

// Reads the rows from the files themselves, so a command added to a file is tested without a
// change here. It runs while the tests are being registered, outside any fixture.
QList<CommandRow> commandRows()
{
    QList<CommandRow> rows;
    for (const Edition& edition : kEditions) {
        platform::XmlDocument document;
        // No test is running yet to fail, so a file that does not load simply adds no rows.
        if (!document.load(testsupport::sourceDir() + QStringLiteral("/data/frames/") +
                           QString::fromLatin1(edition.file)))
            continue;
        for (const platform::XmlNode& command : document.selectNodes(QStringLiteral("//properties/*")))
            rows.append({edition, command.getAttribute(QStringLiteral("id"))});
    }
    return rows;
}

// The modem calls a command makes, by its name.
QStringList expectedSequence(const QString& command, const QString& path)
{
    // The path is part of the recorded summary, so these texts also check whether a call was
    // routed through the module's path or sent without one.
    const QString ordinary = QStringLiteral("RadioExchange(path='") + path + QStringLiteral("')");
    const QString direct = QStringLiteral("RadioExchangeDirect(path='')");
    const QStringList switched = {QStringLiteral("SetModemSwitch(0)"), direct,
                                  QStringLiteral("SetModemSwitch(1)")};
    // The timing change encloses the switch change: 5200 is set first, and 1100 comes back only
    // after the switch is on again. The summaries are compared as an ordered list, so undoing the
    // two in another order fails.
    const QStringList timed = {QStringLiteral("SetModemTiming(5200)"), QStringLiteral("SetModemSwitch(0)"),
                               direct, QStringLiteral("SetModemSwitch(1)"),
                               QStringLiteral("SetModemTiming(1100)")};
    // The comparison is case-sensitive: an id spelled GetDataLog would fall through to the
    // ordinary exchange at the end.
    if (command == QLatin1String("GetDatalog"))
        return {QStringLiteral("RadioExchangeMultiFrame(path='") + path + QStringLiteral("')")};
    // These two go out without path like the switched commands, but leave the modem switch alone.
    if (command == QLatin1String("SetSDPInitialization") ||
        command == QLatin1String("SetRepeaterInitialization"))
        return {direct};
    for (const char* name :
         {"SetSDPConnectionSlaveToNetwork", "SetSlaveToMasterConnection", "SetForcedSlaveToMasterConnection",
          "SlaveRecovery", "GlobalSlaveRecovery", "ReplaceRepeater", "ForceReplacementSlaveToMaster"})
        if (command == QLatin1String(name)) return switched;
    for (const char* name : {"SetMasterToSlaveConnection", "SetForcedMasterToSlaveConnection",
                             "Desynchronize", "RecursiveDesynchronize", "GetSynchronizationStatus"})
        if (command == QLatin1String(name)) return timed;
    // The one command that turns the switch off and still sends along the module's path.
    if (command == QLatin1String("ZentorSynchronize"))
        return {QStringLiteral("SetModemSwitch(0)"), ordinary, QStringLiteral("SetModemSwitch(1)")};
    // A command not named above is expected to make a single exchange along the path, with no
    // modem setting touched.
    return {ordinary};
}

// The normal value as text, lists flattened.
QString normalText(const QVariant& value)
{
    // Lists may hold lists, hence the recursion: a list of 3, Null and 5 becomes (3,<null>,5). The
    // marker keeps a Null apart from an empty text, and flattening lets two lists be compared by
    // content.
    if (const FieldValueListRef list = fieldvalue::ToList(value)) {
        QStringList items;
        for (const QVariant& item : list->values())
            items.append(normalText(item));
        return QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return vb::IsNull(value) ? QStringLiteral("<null>") : vb::CStr(value);
}

bool allF(const QString& text)
{
    // The test for emptiness comes first because an empty text has zero F's out of zero characters
    // and would otherwise count as filled. FFFF passes, FF0F does not.
    return !text.isEmpty() && text.count(QLatin1Char('F')) == text.size();
}

// Each answered slot of a per-sensor field holds the module's value of that slot.
void expectSlots(const clsField& decoded, const clsField& memory, int slotSize)
{
    // Counts the slots really compared, since the loop passes over unanswered ones without a
    // check.
    int answered = 0;
    const QString value = const_cast<clsField&>(decoded).Value();
    const QString held = const_cast<clsField&>(memory).Value();
    // slotSize is in bytes and the values are hex text, two digits a byte. With a size of 2, a
    // value of 16 digits is cut at 0, 4, 8 and 12; a shorter remainder at the end is ignored. The
    // size must be above zero, or the loop would not advance.
    for (int at = 0; at + 2 * slotSize <= value.size(); at += 2 * slotSize) {
        const QString slot = value.mid(at, 2 * slotSize);
        // A slot of F's is taken as one the answer did not cover, so it is not held against the
        // memory.
        if (allF(slot)) continue;
        EXPECT_EQ(slot, held.mid(at, 2 * slotSize)) << qPrintable(decoded.XmlID);
        ++answered;
    }
    // Without this, a decoding that left every slot at F would pass with nothing compared.
    EXPECT_GT(answered, 0) << qPrintable(decoded.XmlID);
}

class EditionCommand : public FramesTest, public ::testing::WithParamInterface<CommandRow>
{
};

// One command end to end: the request is worked out from the description, the command is executed
// against a fake modem that answers from a filled memory, then the modem calls, the frame and the
// decoded fields are checked in that order.
TEST_P(EditionCommand, BuildsItsRequestAndDecodesTheModulesAnswer)
{
    const CommandRow& row = GetParam();
    const QString path = editionFile(QString::fromLatin1(row.edition.file));
    const QString profile = QString::fromLatin1(row.edition.profile);
    SCOPED_TRACE(qPrintable(row.command + QStringLiteral(" of ") + path + QStringLiteral(", ") + profile));
    // Two modules of the same description: memory stands for what the device holds, module is the
    // program's side, which must end up with the same values.
    TestModule memory, module;
    ASSERT_TRUE(memory.load(path, profile));
    ASSERT_TRUE(module.load(path, profile));
    module.m_address = memory.m_address = QString::fromLatin1(row.edition.address);
    // A path that is not empty makes an exchange along the path distinguishable from a direct one,
    // whose summary shows path=''.
    module.m_path = QStringLiteral("1002AA0000000001");
    const FrameDescriptionRef file = frames::LoadFrameDescription(path);
    FillModuleMemory(*memory.m_fields, file->root, 11);
    // The module's operation mode was read before: four inputs.
    module.m_fields->Item(QStringLiteral("NbCounters"))->setValue(QStringLiteral("11"));

    const platform::XmlNode command = file->root.selectSingleNode(QStringLiteral("properties/*[@id='") +
                                                                  row.command + QStringLiteral("']"));
    // The prefix is hex text, so a prefix of four digits gives 2 key bytes. The same count goes to
    // the answer composer, to Execute and to the list of answered fields, which have to agree on
    // where the data starts.
    const QString prefix = command.selectSingleNode(QStringLiteral("receive/@prefix")).nodeValue();
    const int keyBytes = int(prefix.size() / 2);
    const bool isSet = row.command.left(3).toLower() == QLatin1String("set");
    // A file describes commands for more than one profile. A parameter whose offset has no field
    // here means the command belongs to another one, so the row is skipped rather than failed.
    for (const platform::XmlNode& param : command.selectNodes(QStringLiteral("receive/params/param")))
        if (!module.m_fields->GetItemByOffset(param.getAttribute(QStringLiteral("offset"))))
            GTEST_SKIP() << "a command of the other profile";
    // Every argument of the call gets a value of its size.
    platform::OrderedDictionary parameters;
    // Sizes are in bytes, so an argument of size 2 gets 7777.
    for (const platform::XmlNode& arg : command.selectNodes(QStringLiteral("receive/args/arg")))
        parameters.Add(arg.getAttribute(QStringLiteral("ID")),
                       QString(2 * arg.getAttribute(QStringLiteral("size")).toInt(), QLatin1Char('7')));
    // A param placed among the args is supplied by the caller under the name IndexMask instead of
    // being taken from a field.
    if (!command.selectSingleNode(QStringLiteral("receive/args/param")).isNull())
        parameters.Add(QStringLiteral("IndexMask"), QStringLiteral("0F"));
    // A set command writes the module's memory; a read starts from the module's own fields.
    std::shared_ptr<colFields> working =
        mdlKEPL::CloneFieldsCollection(isSet ? memory.m_fields : module.m_fields);

    // Worked out before Execute is called, because Execute receives the same working collection
    // and could change it.
    QString expected =
        ExpectedRequest(file->root, row.command, *working, &parameters, isSet, module.m_address);
    // The mask takes the second byte of the frame, digits 2 and 3: 07FF12 would become 070F12.
    if (!command.selectSingleNode(QStringLiteral("receive/args/param")).isNull())
        expected.replace(2, 2, QStringLiteral("0F"));
    testsupport::FakeFrameModem modem;
    // The answer is composed from the frame actually sent, not from the expected one. The lambda
    // captures locals by reference, so it must not be called after this test body ends.
    modem.setResponder([&](const testsupport::ModemRecord& call) {
        return ModemCall{ComposeAnswer(file->root, call.frame, keyBytes, *memory.m_fields, module.m_address),
                         QString(),
                         {}};
    });
    QString errorText;
    FrameValueList values;
    const bool done = mdlKEPL::Execute(module, row.command, working, &parameters, errorText, isSet ? 1 : 0,
                                       values, nullptr, quint8(keyBytes), QString(), QString());
    ASSERT_TRUE(done) << qPrintable(errorText);
    // The exchange and the modem settings around it follow the command's name.
    EXPECT_EQ(modem.summaries(), expectedSequence(row.command, module.m_path));
    // Fatal, because the next line takes the first exchange of the list.
    ASSERT_EQ(modem.exchanges().size(), 1);
    const testsupport::ModemRecord exchange = modem.exchanges().first();
    EXPECT_EQ(exchange.frame, expected);
    EXPECT_EQ(exchange.address, module.m_address);
    const QString timeout = command.getAttribute(QStringLiteral("timeOut"));
    // A missing timeOut and the word default both mean 16000; any other text is read as a number.
    EXPECT_EQ(exchange.timeout,
              timeout.isEmpty() || timeout == QLatin1String("default") ? 16000 : timeout.toInt());
    EXPECT_TRUE(errors.shown.isEmpty());

    // Only fields the command's answer covers are compared; the rest of the memory was never sent.
    for (const QString& id : AnsweredFields(file->root, row.command, keyBytes, *module.m_fields)) {
        const FieldRef decoded = module.m_fields->Item(id);
        const FieldRef held = memory.m_fields->Item(id);
        ASSERT_TRUE(decoded && held) << qPrintable(id);
        // Types above 200 hold one slot per sensor, and an answer may fill only some of them, so
        // they are compared slot by slot. If just one side has such a type, the whole raw values
        // are compared below.
        if (decoded->fType > 200 && held->fType > 200) {
            expectSlots(*decoded, *held, decoded->Size);
            continue;
        }
        EXPECT_EQ(decoded->Value(), held->Value()) << qPrintable(id);
        // The normal value depends on the field's type, so it is compared only when both sides
        // have the same one; the raw values must match regardless.
        if (decoded->fType == held->fType) {
            EXPECT_EQ(normalText(decoded->NormalValue()), normalText(held->NormalValue())) << qPrintable(id);
        }
    }
}

std::string rowName(const ::testing::TestParamInfo<CommandRow>& info)
{
    // GoogleTest accepts only letters, digits and underscores in a name, so the extension is cut
    // at the dot. File and profile are both included because names must be unique and a command id
    // can recur: rivlo.xml under old gives names starting with rivlo_old_.
    QString edition = QString::fromLatin1(info.param.edition.file).section(QLatin1Char('.'), 0, 0);
    return (edition + QLatin1Char('_') + QString::fromLatin1(info.param.edition.profile) + QLatin1Char('_') +
            info.param.command)
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, EditionCommand, ::testing::ValuesIn(commandRows()), rowName);

TEST_F(FramesTest, TheEditionFilesAreInstalledInTheProgramFolder)
{
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml", "rivlo.xml"}) {
        QFile installed(testsupport::buildProgramDir() + QLatin1Char('/') + QString::fromLatin1(name));
        QFile source(editionFile(QString::fromLatin1(name)));
        // Both opens are fatal: two files that failed to open would read as empty and compare
        // equal.
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        // Compared byte for byte, so a copy left over from before an edit of the source file is
        // noticed.
        EXPECT_EQ(installed.readAll(), source.readAll()) << name;
    }
}

TEST_F(FramesTest, TheEditionFilesBuildTheFieldsTheWindowsAndReadersName)
{
    struct Names
    {
        const char* file;
        const char* profile;
        QStringList ids;
    };
    // Each id is passed to the lookup exactly as written, and spellings differ between editions,
    // such as AlarmLowLeak and AlarmLowleak. Changing one here asks for a different name than the
    // file's field has.
    const QList<Names> names = {
        {"rivloKEPL.xml",
         "pulse",
         {"NbCounters",
          "Profile",
          "OperationMode",
          "DatalogMode",
          "Index",
          "UnitA",
          "UnitD",
          "ValueA",
          "ValueD",
          "MeterModelA",
          "MeterModelD",
          "HighLeakA",
          "HighLeakD",
          "LowLeakA",
          "LowLeakD",
          "LowLeakPeriodD",
          "HighLeakPeriodD",
          "Status",
          "NbTOUBuckets",
          "StartHour1",
          "StartHour6",
          "MeasurePeriod",
          "DayOfWeekOrMonth",
          "TimeOfDatalogIf1PerMonthOrWeek",
          "TotalNumberRecords",
          "BucketsIndex",
          "BucketsTotalizer",
          "BucketsActivated",
          "BubbleActivated",
          "NetworkConfiguration",
          "TamperDetection",
          "TamperDetectionA",
          "LeakDetection",
          "LowBatteryWarning",
          "AlarmCutCable",
          "AlarmLowBatteryWarning",
          "AlarmLowLeak",
          "AlarmHighLeak",
          "AlarmsHops",
          "DestinationForHops",
          "FirstHop",
          "SecondHop",
          "ThirdHop",
          "DeadBatteryDate",
          "BatteryLifeCounter",
          "Coef",
          "Unit",
          "ActivationType",
          "DatalogTable",
          "LastLoggedIndexDate",
          "LastLoggedExtendedIndexDate",
          "PulseUnit",
          "Date",
          "StatusSynchronization",
          "StatusSynchronizationSDP",
          "RealRSSISlaveToMaster",
          "RealRSSIMasterToSlave"}},
        {"rivloKEPL.xml",
         "encoder",
         {"NbCounters",
          "Profile",
          "StatusEncoderA",
          "StatusEncoderB",
          "EncoderModelA",
          "UnitA",
          "UnitB",
          "ValueA",
          "ValueB",
          "EncoderUnit",
          "BackflowDetection",
          "FilterAlgorithmManagement",
          "EncoderMisreadDetect",
          "EncoderCommunicationFaultDetect",
          "CommunicationFaultDetectionA",
          "MisreadDetectionB",
          "BackflowDetectionA",
          "BackflowDetectionB",
          "AlarmBackFlow",
          "AlarmCommunicationFailure",
          "AlarmEncoderMisread",
          "Index"}},
        {"rivloNBX2.xml",
         "pulse",
         {"NbCounters",
          "DatalogMode",
          "ReedFaultDetect",
          "WireCutDetect",
          "LowLeakDetect",
          "HighLeakDetect",
          "BubbleActivated",
          "BackflowDetectionMethod",
          "WireCutA",
          "WireCutB",
          "ReedFaultAORWireCutC",
          "ReedFaultBORWireCutD",
          "LowLeak",
          "HighLeak",
          "ReverseLeak",
          "BatteryLife",
          "Date",
          "ValueA",
          "ValueD",
          "UnitA",
          "UnitD",
          "XDatalogTable",
          "LastLoggedIndexDate",
          "LastLoggedExtendedIndexDate",
          "DatalogNbRecords",
          "DatalogStart",
          "DatalogStartMinute",
          "Coef",
          "Unit",
          "DayOfWeekOrMonth",
          "TimeOfDatalogIf1PerMonthOrWeek",
          "TimeBetweenMeasures",
          "HighLeakA",
          "HighLeakPeriodD",
          "LowLeakA",
          "LowLeakPeriodD",
          "AlarmWireCutAndReedFault",
          "AlarmBatteryLife",
          "AlarmLowleak",
          "AlarmHighleak",
          "AlarmReverseLeak",
          "DestinationForHops",
          "FirstHop",
          "SecondHop",
          "ThirdHop",
          "AlarmsHops",
          "BatteryLifeCounter",
          "DeadBatteryDate",
          "TimeSlotActivation",
          "TimeSlotDuration",
          "TimeSlotGranularity",
          "TimeAffectation",
          "Status",
          "OperationMode",
          "DatalogTable",
          "IndexTable",
          "EndMonthIndexTable",
          "LeakEventTable",
          "EventPortName",
          "LeakType",
          "EventType",
          "ConsumptionRate",
          "LeakDate",
          "BackflowSensorsType",
          "BackflowInput",
          "BackflowConsumptionRate",
          "StartBackflowEventDate",
          "EndBackflowEventDate",
          "BackflowDetectionPeriod",
          "BackflowDurationPeriod",
          "MonthlyFlagsOnReverseFlowA",
          "MonthlyFlagsOnReverseFlowB",
          "Index",
          "Profile",
          "StatusSynchronization"}},
        {"rivlo.xml",
         "old",
         {"NbCounters",
          "DatalogMode",
          "WireCutDetect",
          "ReedFaultDetect",
          "WireCutA",
          "WireCutB",
          "ReverseLeak",
          "HighLeak",
          "LowLeak",
          "BatteryLife",
          "ReedFaultAORWireCutC",
          "ReedFaultBORWireCutD",
          "Date",
          "PulseWeigth",
          "ValueA",
          "UnitD",
          "Coef",
          "Unit",
          "Index",
          "TimeOfDatalogIf1PerMonthOrWeek",
          "DayOfWeekOrMonth",
          "LowLeakD",
          "AlarmWireCutAndReedFault",
          "AlarmReverseLeak",
          "AlarmBatteryLife",
          "AlarmLowleak",
          "AlarmHighleak",
          "AlarmsHops",
          "ThirdHop",
          "DestinationForHops",
          "LeakEventTable",
          "LeakEvent",
          "DeadBatteryDate",
          "BatteryLifeCounter"}},
    };
    for (const Names& edition : names) {
        TestModule module;
        ASSERT_TRUE(module.load(editionFile(QString::fromLatin1(edition.file)),
                                QString::fromLatin1(edition.profile)));
        // A missing id does not stop the loop, so one run reports all of them.
        for (const QString& id : edition.ids)
            EXPECT_TRUE(module.m_fields->Item(id))
                << edition.file << " " << edition.profile << ": " << qPrintable(id);
        // Nothing has been read into this module yet, so the number of inputs must convert to 0.
        // toInt also gives 0 for a value that is no number.
        EXPECT_EQ(module.m_fields->Item(QStringLiteral("NbCounters"))->NormalValue().toInt(), 0)
            << edition.file;
        // Looking up offset E7 and looking up the id Profile must lead to the same field.
        // rivlo.xml is left out, as its list above has no Profile.
        if (QString::fromLatin1(edition.file) != QLatin1String("rivlo.xml")) {
            EXPECT_EQ(module.m_fields->GetItemByOffset(QStringLiteral("E7")),
                      module.m_fields->Item(QStringLiteral("Profile")));
        }
    }
    // The enumeration the graphs' volume unit comes from, and the list of the synchronisation errors.
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml"}) {
        TestModule module;
        ASSERT_TRUE(module.load(editionFile(QString::fromLatin1(name))));
        EXPECT_TRUE(module.m_enumerations->Item(QStringLiteral("VolumeUnit")));
        EXPECT_TRUE(module.m_enumerations->Item(QStringLiteral("StatusSynchSDPErrors")));
    }
    // Covers all the loads above: none of them may have raised an error window, even where the
    // fields were found.
    EXPECT_TRUE(errors.shown.isEmpty());
}

} // namespace
} // namespace frametest
