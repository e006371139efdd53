// The editions' profile mappings on the demo field's KEPL and NBX2 modules: the fields start from
// the stored end-module and meter records, and what a successful command left in the fields reaches
// those records, asked before it overwrites and saved with the writers. Nothing is sent either way.
#include "EditionFixture.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colStatutsMateriel.h"
#include "model/mdlFunctions.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "support/PulseWeightFakes.h"

#include <functional>

namespace frametest {
namespace {

// This name is put on a module before a run that must fail, so finding it in the database
// afterwards would mean that the module had been saved.
const QString kUnsaved = QStringLiteral("not saved yet");

// Adds to the shared fixture direct reads of the stored columns. The tests need them because the
// module objects they hold already show changes in memory, whether or not a save followed.
class EditionMapping : public EditionTest
{
protected:
    void TearDown() override
    {
        // The pending pulse command lives at namespace scope and so outlasts a test. A KEPL run
        // does not reset it, and without this line the next test could start with a pulse-weight
        // step it never asked for.
        mdlPulseWeight::strPulseMeterCommand.clear();
        EditionTest::TearDown();
    }
    // Goes past the module object and reads the row by equipment id, so the result is what was
    // saved. The column name is pasted into the statement as it stands, so pass a literal column
    // name of MODULES_FINAUX here.
    QString StoredModule(const std::shared_ptr<clsModuleFinal>& module, const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                      QStringLiteral(" FROM MODULES_FINAUX WHERE MFX_EQP_ID = ") +
                      QString::number(module->lngEquipementId))
            .toString();
    }
    // A meter row is found by its module's equipment id together with its index letter, since the
    // letter alone repeats from one module to the next. The index is compared as quoted text, so
    // its case has to be the stored one.
    QString StoredMeter(const std::shared_ptr<clsModuleFinal>& module, const char* index, const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                      QStringLiteral(" FROM MATERIELS WHERE MTS_MFX_EQP_ID = ") +
                      QString::number(module->lngEquipementId) + QStringLiteral(" AND MTS_INDEX = '") +
                      QLatin1String(index) + QLatin1Char('\''))
            .toString();
    }
    static QString Text(qint32 id) { return mdlResources::GetResString(id); }
};

// The records-to-fields direction for a pulse profile. The meters cover a full record, an empty
// one, a lower-case index and an index without fields, and the fields are then compared with the
// codes that stand for the stored ids and weights.
TEST_F(EditionMapping, KeplPulseFieldsStartFromTheStoredRecords)
{
    const auto module = Module(kKEPL2);
    module->strProfile = QStringLiteral("01");
    // Sixteen binary digits in the record become four hexadecimal ones in the field: 0000 0000
    // 0001 0101 is 0015.
    module->strOperationMode = QStringLiteral("0000000000010101");
    // The arguments after the meter are encoder type id, unit id and pulse weight. On this profile
    // the type id is the model code plus 100000, so 100005 must come out as model 05.
    Weigh(Meter(module, QStringLiteral("A")), 100005, 1005, 10);
    Weigh(Meter(module, QStringLiteral("B")), 0, 0, 0);
    Weigh(Meter(module, QStringLiteral("c")), 100007, 1002, 0.5); // handled as C
    Weigh(Meter(module, QStringLiteral("E")), 100009, 1006, 1);   // no such input
    auto reader = Reader(kKEPL2);
    // Taken before the update, because B's record holds zeros and the test has to show that the
    // field keeps the value the reader gave it, whatever that is.
    const QString modelB = RawOf(*reader, QStringLiteral("MeterModelB"));
    colErreurs errors;
    ASSERT_TRUE(programEditions.UpdateFieldsValuesFromDB(FrameEdition::KEPL, *reader, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(RawOf(*reader, QStringLiteral("Profile")), QStringLiteral("01"));
    EXPECT_EQ(RawOf(*reader, QStringLiteral("OperationMode")), QStringLiteral("0015"));
    EXPECT_EQ(RawOf(*reader, QStringLiteral("MeterModelA")), QStringLiteral("05"));
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("UnitA")).toInt(), 2);  // unit id 1005
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("ValueA")).toInt(), 6); // weight 10
    // The record's index is a lower-case c while the field names end in a capital, so this passes
    // only if the letter is matched without regard to case. 100007 less 100000 gives 07.
    EXPECT_EQ(RawOf(*reader, QStringLiteral("MeterModelC")), QStringLiteral("07"));
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("UnitC")).toInt(), 4);   // unit id 1002
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("ValueC")).toInt(), 13); // weight 0.5
    EXPECT_EQ(RawOf(*reader, QStringLiteral("MeterModelB")), modelB);   // nothing stored
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// On profile 02 the encoder type id goes into the model field without the 100000 offset, and unit
// and weight are taken over as plain numbers: 3 stays 3 and 2 stays 2. The second half covers a
// stored profile made of blanks.
TEST_F(EditionMapping, KeplEncoderFieldsAndAnEmptyStoredProfile)
{
    const auto module = Module(kKEPL2);
    module->strProfile = QStringLiteral("02");
    Weigh(Meter(module, QStringLiteral("A")), 7, 3, 2);
    Weigh(Meter(module, QStringLiteral("B")), 0, 0, 0);
    auto reader = Reader(kKEPL2);
    colErreurs errors;
    ASSERT_TRUE(programEditions.UpdateFieldsValuesFromDB(FrameEdition::KEPL, *reader, errors));
    EXPECT_EQ(RawOf(*reader, QStringLiteral("EncoderModelA")), QStringLiteral("0007"));
    EXPECT_EQ(RawOf(*reader, QStringLiteral("StatusEncoderA")), QStringLiteral("00"));
    // B has no encoder type in its record, which the fields express as status FF, whereas A with
    // type 7 gets 00. The opposite direction relies on the same mark to leave a meter's model
    // alone.
    EXPECT_EQ(RawOf(*reader, QStringLiteral("StatusEncoderB")), QStringLiteral("FF"));
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("UnitA")).toInt(), 3);
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("ValueA")).toInt(), 2);

    // A blank stored profile takes the field's, in memory only.
    SetRaw(*reader, QStringLiteral("Profile"), QStringLiteral("02"));
    // Two spaces instead of an empty string, so the test also shows that a profile counts as blank
    // after trimming and not just when its length is zero.
    module->strProfile = QStringLiteral("  ");
    ASSERT_TRUE(programEditions.UpdateFieldsValuesFromDB(FrameEdition::KEPL, *reader, errors));
    EXPECT_EQ(module->strProfile, QStringLiteral("02"));
    // The update may correct the object but must not write it. The column is compared with the two
    // spaces, which were set in memory only and would appear here if the blank module had been
    // saved.
    EXPECT_NE(StoredModule(module, "MFX_PROFILE"), QStringLiteral("  "));
}

// An NBX2 weight is mantissa times 10 to the power of the exponent less the unit id's last digit.
// B's 150 under 2000 is 15 x 10^(1 - 0), and D's 0.5 under 2003 is 5 x 10^(2 - 3).
TEST_F(EditionMapping, Nbx2FieldsStartFromTheStoredRecords)
{
    const auto module = Module(kNBX2);
    module->strOperationMode = QStringLiteral("0000001000000011");
    Weigh(Meter(module, QStringLiteral("A")), 0, 2005, 0.25); // 2.5 has no whole mantissa
    Weigh(Meter(module, QStringLiteral("B")), 0, 2000, 150);  // exponent 1, mantissa 15
    Weigh(Meter(module, QStringLiteral("C")), 0, 0, 3);       // no unit: skipped
    Weigh(Meter(module, QStringLiteral("D")), 0, 2003, 0.5);  // exponent 2, mantissa 5
    auto reader = Reader(kNBX2);
    // A and C must both end with the fields they started with, A because its weight cannot be
    // expressed and C because it has no unit. Their raw values are therefore noted before the
    // update.
    const QString unitA = RawOf(*reader, QStringLiteral("UnitA"));
    const QString unitC = RawOf(*reader, QStringLiteral("UnitC"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    colErreurs errors;
    // A's weight makes the whole call return false, yet the loop over the meters goes on: B and D
    // are still filled, as the checks below show. The failure is told in a message box and leaves
    // the error collection empty.
    EXPECT_FALSE(programEditions.UpdateFieldsValuesFromDB(FrameEdition::NBX2, *reader, errors));
    EXPECT_EQ(errors.Count(), 0);
    // One box for the module, starting with its address on a line of its own. C adds no message,
    // because a meter without a unit is passed over in silence.
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kNBX2 + QStringLiteral("\r\n") + Text(30235)});
    EXPECT_EQ(RawOf(*reader, QStringLiteral("OperationMode")), QStringLiteral("0203"));
    EXPECT_EQ(RawOf(*reader, QStringLiteral("UnitA")), unitA);
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("UnitB")).toInt(), 1);
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("ValueB")).toInt(), 15);
    EXPECT_EQ(RawOf(*reader, QStringLiteral("UnitC")), unitC);
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("UnitD")).toInt(), 2);
    EXPECT_EQ(NormalOf(*reader, QStringLiteral("ValueD")).toInt(), 5);
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// One case of the fields-to-records direction: what the module and the fields hold before, the
// command, the answers given to the questions, and what must be asked, shown and stored.
struct MappingCase
{
    // Used both as the trace text and as the module's friendly name during the run. Keep it
    // different in each case, or a name saved by an earlier case could be taken for a save by a
    // later one.
    const char* what;
    FrameEdition edition;
    const char* profile; // the stored KEPL profile the reader's fields are built for
    // What the pending pulse command holds when the call starts. It can differ from the command
    // being handled, which is how a later answer comes to run the pulse-weight step.
    const char* pulseCommand;
    const char* command;
    // Runs once the reader exists, so it can set the record and the fields against each other. It
    // must not set the friendly name, which the loop overwrites straight afterwards.
    std::function<void(const std::shared_ptr<clsModuleFinal>&, clsRivlo&)> prepare;
    // The replies are queued in the order in which the boxes are expected. A case that lists none
    // expects no box at all.
    QList<int> answers;
    // The exact texts in the order shown. The comparison is with the full list, so an additional
    // question fails the case just as a missing one does.
    QStringList prompts;
    // Whether the module's row must have been written. It is compared in both directions, so a
    // needless save fails as well.
    bool saved;
    // Looks at the objects in memory after the call. What reached the database is checked by the
    // loop, from the friendly name and the operation mode.
    std::function<void(const std::shared_ptr<clsModuleFinal>&)> check;
};

TEST_F(EditionMapping, WhatACommandLeftReachesTheRecords)
{
    // Both modules' operation mode fields read 0003; the meters hold their own values.
    const QString bits = QStringLiteral("0000000000000011");
    const QString other = QStringLiteral("0000000000000001");
    // Gives the four inputs model 05, the code that stands for type id 100005, together with
    // operation mode 0003. Cases built on it start from a complete answer and then change just the
    // fields they are about.
    auto keplPulse = [](clsRivlo& reader) {
        SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
        for (const char* letter : {"A", "B", "C", "D"})
            SetRaw(reader, QStringLiteral("MeterModel") + QLatin1String(letter), QStringLiteral("05"));
    };
    const QString index30238 = Text(30238);
    const MappingCase cases[] = {
        {"an equal stored operation mode asks nothing and saves nothing",
         FrameEdition::KEPL,
         "01",
         "",
         "GetOperationMode",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             // Model 05 in the fields equals 100005 in the records, so the meters give no reason
             // for a save either. With any other type id here the module would be written and the
             // case would fail.
             for (const auto& meter : module->Materiels->NewEnum())
                 meter->lngTypeEncoderID = 100005;
         },
         {},
         {},
         false,
         [&](const std::shared_ptr<clsModuleFinal>& module) { EXPECT_EQ(module->strOperationMode, bits); }},
        {"an empty one is stored without a question",
         FrameEdition::NBX2,
         "",
         "",
         "GetOperationMode",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             // With nothing stored there is nothing to overwrite, so no question is due: field
             // 0003 goes straight in as its sixteen binary digits, 0000000000000011.
             module->strOperationMode.clear();
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) { EXPECT_EQ(module->strOperationMode, bits); }},
        {"No keeps the stored one and the rest still runs",
         FrameEdition::NBX2,
         "",
         "",
         "GetStatus",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             // The stored mode ends in 01 and the field's in 11, which is the difference that
             // brings up the question. The alarm status is emptied as well, so that its later
             // value can come only from this run.
             module->strOperationMode = other;
             module->strAlarmStatus.clear();
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             SetRaw(reader, QStringLiteral("Status"), QStringLiteral("A5"));
         },
         {platform::vbNo},
         {Text(30231).replace(QLatin1String("%CRLF%"), QLatin1String("\r\n"))},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(module->strOperationMode, other);
             // A refusal covers the operation mode alone. The status is still taken over, with A5
             // written as 1010 0101, and that is why the module is saved despite the No.
             EXPECT_EQ(module->strAlarmStatus, QStringLiteral("10100101"));
         }},
        {"a meter on E is skipped, one on c is C",
         FrameEdition::KEPL,
         "01",
         "",
         "GetPulseModel",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             SetRaw(reader, QStringLiteral("MeterModelC"), QStringLiteral("07"));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             // The loop gave this meter type 0 beforehand, so 100007 shows that field C was found
             // for index c. E has no field of its own and must keep the 4 it was given.
             EXPECT_EQ(Meter(module, QStringLiteral("c"))->lngTypeEncoderID, 100007);
             EXPECT_EQ(Meter(module, QStringLiteral("E"))->lngTypeEncoderID, 4);
         }},
        {"an answer without meter models leaves each meter's model as it was",
         FrameEdition::KEPL,
         "01",
         "",
         "GetStatus",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             // The model fields exist but are blank, as after an answer that does not carry them.
             // A blank must not be read as code 0, which would turn the type ids into 100000.
             for (const char* letter : {"A", "B", "C", "D"})
                 SetRaw(reader, QStringLiteral("MeterModel") + QLatin1String(letter), QString());
             SetRaw(reader, QStringLiteral("Status"), QStringLiteral("A5"));
             module->strOperationMode = bits;
             module->strAlarmStatus.clear();
             // The value -1 matches no code that could come from the fields, so any write to a
             // meter's model would show in the check.
             for (const auto& meter : module->Materiels->NewEnum())
                 meter->lngTypeEncoderID = -1;
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             for (const auto& meter : module->Materiels->NewEnum())
                 EXPECT_EQ(meter->lngTypeEncoderID, -1) << meter->Index.toStdString();
             EXPECT_FALSE(module->strAlarmStatus.isEmpty()) << "the status was stored";
         }},
        {"after GetPulseWeight, A and C outside the type-1 values: one message, nothing stored",
         FrameEdition::KEPL,
         "01",
         "GetPulseWeight",
         "GetPulseWeight",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             // The meters start alike, with weight 1 under unit 1000. In field codes that is value
             // 05 and unit 01, so B below agrees with its record while A and c do not.
             for (const auto& meter : module->Materiels->NewEnum())
                 Weigh(meter, 100005, 1000, 1);
             // The record's index is c but the field is ValueC, hence the upper-casing. The
             // message expected below joins the letters as the records spell them, which gives
             // "Ac" and not "AC".
             for (const auto& [letter, code] : {std::pair{"A", "07"}, {"B", "05"}, {"c", "08"}})
                 SetRaw(reader, QStringLiteral("Value") + QString::fromLatin1(letter).toUpper(),
                        QLatin1String(code));
             for (const char* letter : {"A", "B", "C"})
                 SetRaw(reader, QStringLiteral("Unit") + QLatin1String(letter), QStringLiteral("01"));
         },
         {platform::vbOK},
         {QStringLiteral("Index Ac: ") + Text(30237)},
         false,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             // The rejected codes must not reach the records even in part, so both the refused
             // meters and the matching one have to keep the weight of 1.
             for (const auto& meter : module->Materiels->NewEnum())
                 EXPECT_EQ(meter->PoidsImpulsion, 1) << meter->Index.toStdString();
             EXPECT_EQ(mdlPulseWeight::strPulseMeterCommand,
                       QStringLiteral("GetPulseWeight")); // KEPL leaves it
         }},
        {"after SetPulseWeight differing values are stored without a question",
         FrameEdition::KEPL,
         "01",
         "SetPulseWeight",
         "SetPulseWeight",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             for (const auto& meter : module->Materiels->NewEnum())
                 Weigh(meter, 100005, 1000, 1);
             // 0D is 13, the code for a weight of 0.5, and unit code 02 stands for unit id 1005.
             // These are the same pairs that the first test checks in the other direction.
             SetRaw(reader, QStringLiteral("ValueA"), QStringLiteral("0D"));
             SetRaw(reader, QStringLiteral("UnitA"), QStringLiteral("02"));
             // Code 05 with unit 01 is weight 1 under unit 1000, exactly what the records hold. A
             // is thus the one meter that changes after the write.
             for (const char* letter : {"B", "C", "D"}) {
                 SetRaw(reader, QStringLiteral("Value") + QLatin1String(letter), QStringLiteral("05"));
                 SetRaw(reader, QStringLiteral("Unit") + QLatin1String(letter), QStringLiteral("01"));
             }
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             const auto a = Meter(module, QStringLiteral("A"));
             EXPECT_EQ(a->PoidsImpulsion, 0.5);
             EXPECT_EQ(a->lngEncoderUnitID, 1005);
         }},
        {"after GetIndex a differing weight is asked with 30238",
         FrameEdition::KEPL,
         "01",
         "GetIndex",
         "GetIndex",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             for (const auto& meter : module->Materiels->NewEnum())
                 Weigh(meter, 100005, 1000, 1);
             // B gets code 06, a weight of 10, against a stored weight of 1. The other letters
             // keep 05, which equals their records, so a single question is expected and it names
             // B.
             for (const char* letter : {"A", "B", "C", "D"}) {
                 SetRaw(reader, QStringLiteral("Value") + QLatin1String(letter),
                        QLatin1String(letter) == QLatin1String("B") ? QStringLiteral("06")
                                                                    : QStringLiteral("05"));
                 SetRaw(reader, QStringLiteral("Unit") + QLatin1String(letter), QStringLiteral("01"));
             }
         },
         {platform::vbYes},
         {QStringLiteral("Index B: ") + index30238},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(Meter(module, QStringLiteral("B"))->PoidsImpulsion, 10);
         }},
        {"a status answer after GetPulseWeight runs the step again",
         FrameEdition::KEPL,
         "01",
         "GetPulseWeight",
         "GetStatus",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             // The command handled is a status answer, but GetPulseWeight is still pending, so the
             // weights are compared again. The No then applies to B's weight only: it stays at 1,
             // while status 81 is stored as 10000001.
             keplPulse(reader);
             module->strOperationMode = bits;
             module->strAlarmStatus.clear();
             for (const auto& meter : module->Materiels->NewEnum())
                 Weigh(meter, 100005, 1000, 1);
             for (const char* letter : {"A", "B", "C"}) {
                 SetRaw(reader, QStringLiteral("Value") + QLatin1String(letter),
                        QLatin1String(letter) == QLatin1String("B") ? QStringLiteral("06")
                                                                    : QStringLiteral("05"));
                 SetRaw(reader, QStringLiteral("Unit") + QLatin1String(letter), QStringLiteral("01"));
             }
             SetRaw(reader, QStringLiteral("Status"), QStringLiteral("81"));
         },
         {platform::vbNo},
         {QStringLiteral("Index B: ") + index30238},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(Meter(module, QStringLiteral("B"))->PoidsImpulsion, 1);
             EXPECT_EQ(module->strAlarmStatus, QStringLiteral("10000001"));
         }},
        {"an encoder whose status reads 255 keeps its model",
         FrameEdition::KEPL,
         "02",
         "",
         "GetEncoderInfo",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             module->strOperationMode = bits;
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             Meter(module, QStringLiteral("A"))->lngTypeEncoderID = 7;
             Meter(module, QStringLiteral("B"))->lngTypeEncoderID = 7;
             // Both meters start at type 7. A offers model 9 with status FF and is left at 7,
             // while B offers 0010, hexadecimal for 16, with status 00 and takes it.
             SetRaw(reader, QStringLiteral("EncoderModelA"), QStringLiteral("0009"));
             SetRaw(reader, QStringLiteral("StatusEncoderA"), QStringLiteral("FF"));
             SetRaw(reader, QStringLiteral("EncoderModelB"), QStringLiteral("0010"));
             SetRaw(reader, QStringLiteral("StatusEncoderB"), QStringLiteral("00"));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(Meter(module, QStringLiteral("A"))->lngTypeEncoderID, 7);
             EXPECT_EQ(Meter(module, QStringLiteral("B"))->lngTypeEncoderID, 16);
         }},
        {"the TOU buckets reach their members",
         FrameEdition::KEPL,
         "01",
         "",
         "GetTOUBucketsConfigurationParameter",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             keplPulse(reader);
             module->strOperationMode = bits;
             SetRaw(reader, QStringLiteral("NbTOUBuckets"), QStringLiteral("03"));
             // Start hours are three times their number in two hexadecimal digits, so the sixth is
             // 12, meaning 18. All six are filled although the bucket count is 3, and the check on
             // the sixth shows that the count does not cut the hours off.
             for (int i = 1; i <= 6; ++i)
                 SetRaw(reader, QStringLiteral("StartHour") + QString::number(i),
                        QStringLiteral("%1").arg(i * 3, 2, 16, QLatin1Char('0')));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(module->intTOUBucketsNr, 3);
             qint16 hour = 0;
             EXPECT_TRUE(module->intTOUBucket(6, hour));
             EXPECT_EQ(hour, 18);
         }},
        {"NBX2: a data-log period of Unit 2 and Coef 4 is 60",
         FrameEdition::NBX2,
         "",
         "",
         "GetDatalogPeriod",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             module->strOperationMode = bits;
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             // The raw values are hexadecimal: a start minute of 1E is 30 and a time of 17 is 23.
             // The values below 0A read the same either way, so those two are the ones that prove
             // the conversion.
             for (const auto& [id, raw] : {std::pair{"Unit", "02"},
                                           {"Coef", "04"},
                                           {"DatalogStart", "06"},
                                           {"DatalogStartMinute", "1E"},
                                           {"DayOfWeekOrMonth", "02"},
                                           {"TimeOfDatalogIf1PerMonthOrWeek", "17"}})
                 SetRaw(reader, QLatin1String(id), QLatin1String(raw));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(module->intDatalogPeriod, 60);
             EXPECT_EQ(module->intDatalogStartHour, 6);
             EXPECT_EQ(module->intDatalogStartMinute, 30);
             EXPECT_EQ(module->intDatalogDay, 2);
             EXPECT_EQ(module->intDatalogTime, 23);
         }},
        {"NBX2: Unit 7 gives a period of 0",
         FrameEdition::NBX2,
         "",
         "",
         "SetDatalogPeriod",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             module->strOperationMode = bits;
             // Starts from a valid period, so that the 0 expected at the end must have been
             // written by the call and cannot be a leftover default.
             module->intDatalogPeriod = 60;
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             for (const auto& [id, raw] : {std::pair{"Unit", "07"},
                                           {"Coef", "04"},
                                           {"DatalogStart", "06"},
                                           {"DatalogStartMinute", "1E"},
                                           {"DayOfWeekOrMonth", "02"},
                                           {"TimeOfDatalogIf1PerMonthOrWeek", "17"}})
                 SetRaw(reader, QLatin1String(id), QLatin1String(raw));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) { EXPECT_EQ(module->intDatalogPeriod, 0); }},
        {"NBX2: the time assignment's bits",
         FrameEdition::NBX2,
         "",
         "",
         "GetTimeAffectation",
         [&](const std::shared_ptr<clsModuleFinal>& module, clsRivlo& reader) {
             module->strOperationMode = bits;
             SetRaw(reader, QStringLiteral("OperationMode"), QStringLiteral("0003"));
             // 2D is 0010 1101. The record keeps the leading zeros, because a bit is found by its
             // position in the text of eight digits.
             SetRaw(reader, QStringLiteral("TimeAffectation"), QStringLiteral("2D"));
         },
         {},
         {},
         true,
         [&](const std::shared_ptr<clsModuleFinal>& module) {
             EXPECT_EQ(module->strAlarmsTimeAffectation, QStringLiteral("00101101"));
         }},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString address = c.edition == FrameEdition::KEPL ? kKEPL2 : kNBX2;
        const auto module = Module(address);
        // Has to come before the reader is built, since the reader's fields depend on the stored
        // profile. NBX2 cases leave the module's profile as it is.
        if (c.edition == FrameEdition::KEPL) module->strProfile = QLatin1String(c.profile);
        Meter(module, QStringLiteral("A"));
        Meter(module, QStringLiteral("B"));
        // Known types for the two unusual indexes: 0 is what the c case must replace, and 4 is
        // what E must still hold after it.
        Meter(module, QStringLiteral("c"))->lngTypeEncoderID = 0;
        Meter(module, QStringLiteral("E"))->lngTypeEncoderID = 4;
        auto reader = Reader(address);
        c.prepare(module, *reader);
        // A name the database does not hold yet tells whether the module was saved.
        const QString unsaved = QLatin1String(c.what);
        module->strFriendlyName = unsaved;
        mdlPulseWeight::strPulseMeterCommand = QLatin1String(c.pulseCommand);
        // The prompt fake is shared by the cases of the loop. Without clearing it, messages from
        // an earlier case would be compared with this one's list.
        testsupport::prompts().clear();
        for (int answer : c.answers)
            testsupport::prompts().answerMsgBox(answer);
        // The call reports success in each case, also when a question is answered No or a pulse
        // value is turned down. False is left for a real failure, as with a missing field.
        EXPECT_TRUE(programEditions.UpdateDBValuesFromFieldsCollection(c.edition, QLatin1String(c.command),
                                                                       *reader, reader->Fields()));
        EXPECT_EQ(testsupport::prompts().messages(), c.prompts);
        EXPECT_EQ(StoredModule(module, "MFX_FRIENDLY_NAME") == unsaved, c.saved);
        c.check(module);
        if (c.saved) {
            // When a save took place, the operation mode column must agree with the object,
            // including the case where No kept the older mode.
            EXPECT_EQ(StoredModule(module, "MFX_OP_MODE"), module->strOperationMode);
        }
        if (c.edition == FrameEdition::NBX2) {
            EXPECT_EQ(mdlPulseWeight::strPulseMeterCommand, QString());
        }
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
}

// The NBX2 pulse-weight step: the module's mantissa and exponent against the stored weight, or
// against the open profile editor's choice after a write.
// Keeps how many message boxes had been shown when each statement came.
class OrderedPulseWeightDatabase : public testsupport::FakePulseWeightDatabase
{
public:
    // Takes the count before handing the statement on. The base class still records the statement,
    // so entry i of the counts belongs to statement i of the base's list.
    bool ExecuteQueryString(const QString& sql, const QList<TextParameter>& parameters,
                            colErreurs& errors) override
    {
        promptsBefore.append(int(testsupport::prompts().shown().size()));
        return FakePulseWeightDatabase::ExecuteQueryString(sql, parameters, errors);
    }
    QList<int> promptsBefore;
};

TEST_F(EditionMapping, Nbx2PulseWeightsAgainstTheStoredOrChosenOnes)
{
    OrderedPulseWeightDatabase database;
    const auto module = Module(kNBX2);
    // Equals the field's 0203, so the operation mode brings up no question of its own and the
    // messages counted below come from the pulse weight alone.
    module->strOperationMode = QStringLiteral("0000001000000011");
    auto reader = Reader(kNBX2);
    SetRaw(*reader, QStringLiteral("OperationMode"), QStringLiteral("0203"));
    const auto a = Meter(module, QStringLiteral("A"));
    // A prefixed index is no longer an input letter, which takes the other meters out of the step
    // and leaves A as the one that can cause messages or inserts.
    for (const auto& meter : module->Materiels->NewEnum())
        if (meter->Index != QLatin1String("A")) meter->Index = QStringLiteral("X") + meter->Index;
    auto answer = [&](const char* unit, const char* value) {
        SetRaw(*reader, QStringLiteral("UnitA"), QLatin1String(unit));
        SetRaw(*reader, QStringLiteral("ValueA"), QLatin1String(value));
    };
    // The command handled is GetIndex each time. What changes is the pending pulse command, so the
    // argument alone decides whether the step runs and in which variant.
    auto run = [&](const char* pulseCommand) {
        mdlPulseWeight::strPulseMeterCommand = QLatin1String(pulseCommand);
        return programEditions.UpdateDBValuesFromFieldsCollection(
            FrameEdition::NBX2, QStringLiteral("GetIndex"), *reader, reader->Fields());
    };

    // 5 x 10^(3 - 2) = 50 against 50 under 2002: nothing asked, nothing stored.
    Weigh(a, 0, 2002, 50);
    answer("03", "05");
    EXPECT_TRUE(run("GetPulseWeight"));
    EXPECT_EQ(testsupport::prompts().messages(), QStringList());
    EXPECT_EQ(a->PoidsImpulsion, 50);
    EXPECT_TRUE(database.statements.isEmpty());

    // Mantissa 7 is not in the list: inserted first, then the question; Yes stores it.
    Weigh(a, 0, 2002, 5);
    // 7 x 10^(2 - 2) is 7 against a stored 5, so the weight differs as well as being new to the
    // list.
    answer("02", "07");
    testsupport::prompts().answerMsgBox(platform::vbYes);
    EXPECT_TRUE(run("GetPulseWeight"));
    ASSERT_EQ(database.statements.size(), 1);
    EXPECT_TRUE(database.statements.at(0).sql.contains(QStringLiteral("POIDS_IMPULSION")));
    // A zero means that no box had been shown when the insert ran. Had the question come first,
    // the entry would be 1.
    EXPECT_EQ(database.promptsBefore, QList<int>{0});
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{QStringLiteral("Index A: ") + Text(30238)});
    EXPECT_EQ(a->lngEncoderUnitID, 2002);
    EXPECT_EQ(a->PoidsImpulsion, 7);
    EXPECT_EQ(StoredMeter(module, "A", "MTS_POIDS_IMPULSION"), QStringLiteral("7"));

    // The next command does not run the step again.
    testsupport::prompts().clear();
    // The fields still hold a weight of 7, so a step that ran again would find a difference from 1
    // and ask. An unchanged weight therefore means that it did not run.
    Weigh(a, 0, 2002, 1);
    EXPECT_TRUE(run(""));
    EXPECT_EQ(a->PoidsImpulsion, 1);

    // The write variant: the editor's exponent 3 and 0.5 against mantissa 5, exponent 2.
    testsupport::FakePulseWeightForm form;
    form.select(0, 3, QStringLiteral("0.5"));
    Weigh(a, 0, 2002, 1);
    // The chosen exponent 3 means unit 2003, under which the module's fields give 5 x 10^(2 - 3) =
    // 0.5. That equals the choice, so the choice goes into the record without a question.
    answer("02", "05");
    EXPECT_TRUE(run("SetPulseWeight"));
    EXPECT_EQ(testsupport::prompts().messages(), QStringList());
    EXPECT_EQ(a->lngEncoderUnitID, 2003);
    EXPECT_EQ(a->PoidsImpulsion, 0.5);
    // With exponent 3 the module holds 5: nothing stored, nothing shown.
    Weigh(a, 0, 2002, 1);
    // Under the chosen unit the fields now give 5 x 10^(3 - 3) = 5, which is not the chosen 0.5.
    // The record keeps 2002 and 1.
    answer("03", "05");
    EXPECT_TRUE(run("SetPulseWeight"));
    EXPECT_EQ(a->lngEncoderUnitID, 2002);
    EXPECT_EQ(a->PoidsImpulsion, 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList());
}

TEST_F(EditionMapping, AMissingFieldIsShownAndNothingIsSaved)
{
    const auto module = Module(kNBX2);
    auto reader = Reader(kNBX2);
    // Removing one field makes the mapping fail while it runs, after the reader itself was built
    // normally.
    reader->Fields()->Remove(QStringLiteral("Status"));
    module->strFriendlyName = kUnsaved;
    module->strOperationMode = QStringLiteral("0000001000000011");
    SetRaw(*reader, QStringLiteral("OperationMode"), QStringLiteral("0203"));
    // A pending command is needed here to show that the NBX2 mapping clears it on the failing path
    // too, not just after success.
    mdlPulseWeight::strPulseMeterCommand = QStringLiteral("GetPulseWeight");
    Weigh(Meter(module, QStringLiteral("A")), 0, 2002, 50);
    // 5 x 10^(3 - 2) is 50, the weight stored for A, so the pulse-weight step has nothing to ask
    // and the missing field is the one problem in the run.
    SetRaw(*reader, QStringLiteral("UnitA"), QStringLiteral("03"));
    SetRaw(*reader, QStringLiteral("ValueA"), QStringLiteral("05"));
    for (const auto& meter : module->Materiels->NewEnum())
        if (meter->Index != QLatin1String("A")) meter->Index = QStringLiteral("X") + meter->Index;
    EXPECT_FALSE(programEditions.UpdateDBValuesFromFieldsCollection(
        FrameEdition::NBX2, QStringLiteral("GetStatus"), *reader, reader->Fields()));
    ASSERT_EQ(shownErrors.records().size(), 1);
    EXPECT_EQ(shownErrors.records().at(0).module, QStringLiteral("mdlNBX2"));
    EXPECT_EQ(shownErrors.records().at(0).procedure, QStringLiteral("UpdateDBValuesFromFieldsCollection"));
    EXPECT_NE(StoredModule(module, "MFX_FRIENDLY_NAME"), kUnsaved);
    EXPECT_EQ(mdlPulseWeight::strPulseMeterCommand, QString());
}

} // namespace
} // namespace frametest
