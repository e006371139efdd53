// The stored results as tab-separated text: the header, one line per result in result order,
// the meter reference, the binary states of type 30 and the numbers as the system writes them.
#include "InterchangeFixture.h"

#include "interchange/mdlExportTSV.h"
#include "platform/SystemLocale.h"

namespace ietest {
namespace {

// Fills a database row by row, runs the tab-separated export on it and compares the file byte for
// byte with literals. AddResult stores a list row and then the result that points to it, so the
// order of its calls is the order of the expected lines. Write runs the export once, checks its
// return value, keeps the error count and the first record in the fixture, and returns the bytes
// the file holds afterwards, whether the export succeeded or not.
const QByteArray kHeader = "N\tDate\tReference\tRadio Address\tIndex\tValue\r\n";

class TsvExport : public InterchangeTest
{
protected:
    // A result of the device's list for that meter index; Null fields stay Null.
    void AddResult(qint32 device, const QVariant& index, const QVariant& suffix, const QVariant& value)
    {
        // Every call makes a list of its own, even for a meter index used before. It has to come
        // first: the result's insert takes its parent key from LastId.
        Exec(QStringLiteral(
                 "INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) VALUES (?, ?)"),
             {Param(adInteger, device), Text(index)});
        Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_SUFFIXE, RES_VALEUR) VALUES (?, ?, ?)"),
             {Param(adInteger, LastId(QStringLiteral("LISTES_DE_RESULTATS"), QStringLiteral("LRS_ID"))),
              Text(suffix), Text(value)});
    }
    // A text, or Null as it is.
    static CommandParameter Text(const QVariant& value)
    {
        // A Null has no text to send, so it goes out under the integer type; any other value is
        // sent as characters.
        return Param(vb::IsNull(value) ? adInteger : adChar, value);
    }
    QByteArray Write(bool expected = true)
    {
        // A new collection per call, so lastErrors counts the failures of this export alone.
        colErreurs errors;
        EXPECT_EQ(mdlExportTSV::WriteTSVData(File(QStringLiteral("results.tsv")), errors), expected)
            << errors.GetString().toStdString();
        lastErrors = errors.Count();
        // The record is copied because the collection ends with this call. Items count from 1.
        // After a call without errors lastRecord still holds the older record, so check lastErrors
        // first.
        if (errors.Count() > 0) lastRecord = *errors.Item(1);
        return testsupport::readFile(File(QStringLiteral("results.tsv")));
    }
    int lastErrors = 0;
    clsErreur lastRecord;
};

// The locale in force at the start writes a point as decimal sign. 3.14159 is rounded to four
// decimals, 3.1416, and the stored "12,5" is read as the number 12.5 despite its comma. In the L_
// values each hexadecimal digit becomes four bits: a5 gives 1010-0101. Of the three digits of 1F0
// the last two are kept, 1111-0000.
TEST_F(TsvExport, OneLinePerResultInResultOrderWithTheMetersReference)
{
    const qint32 module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("m"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("Réf €"));
    // The second byte of this address, 1E, is 30 in decimal. No meter is added to this module, so
    // its lines read "missing meter", as does index B of the first module.
    const qint32 states = AddModule(QStringLiteral("001E2A100009"), QStringLiteral("states"));
    AddResult(module, QStringLiteral("A"), QStringLiteral("2009-07-01 06:12"), QStringLiteral("3.14159"));
    AddResult(module, QStringLiteral("B"), QStringLiteral("d2"), QStringLiteral("2"));
    AddResult(states, QStringLiteral("A"), QStringLiteral("d3"), QStringLiteral("L_FF"));
    AddResult(states, QStringLiteral("A"), QStringLiteral("d4"), QStringLiteral("L_a5"));
    AddResult(states, QStringLiteral("A"), QStringLiteral("d5"), QStringLiteral("L_1F0"));
    AddResult(module, QStringLiteral("A"), QStringLiteral("d6"), QStringLiteral("12,5"));
    // The literal is split after \xE9 because the next letter, f, is a hexadecimal digit and would
    // be read as part of the escape.
    const QByteArray expected = kHeader + "1\t2009-07-01 06:12\tR\xE9"
                                          "f \x80\t00052A100007\tA\t3.1416\r\n"
                                          "2\td2\tmissing meter\t00052A100007\tB\t2\r\n"
                                          "3\td3\tmissing meter\t001E2A100009\tA\t1111-1111\r\n"
                                          "4\td4\tmissing meter\t001E2A100009\tA\t1010-0101\r\n"
                                          "5\td5\tmissing meter\t001E2A100009\tA\t1111-0000\r\n"
                                          "6\td6\tR\xE9"
                                          "f \x80\t00052A100007\tA\t12.5\r\n";
    EXPECT_EQ(Write(), expected);

    // The same rows are exported again with only the locale changed, so the decimal signs are the
    // one difference allowed.
    platform::pinLocale(QStringLiteral("fr_FR"));
    QByteArray french = expected;
    french.replace("3.1416", "3,1416").replace("12.5", "12,5");
    EXPECT_EQ(Write(), french);
}

TEST_F(TsvExport, AnEmptyResultsTableGivesTheHeaderAloneAndAnExistingFileIsReplaced)
{
    // The old file is longer than the header, so bytes left over from it would show in the
    // comparison.
    testsupport::writeFile(File(QStringLiteral("results.tsv")), QByteArray(5000, 'x'));
    EXPECT_EQ(Write(), kHeader);
}

TEST_F(TsvExport, ANullFieldStopsAtItsLineWithOneRecordAndLeavesTheEarlierFileWhole)
{
    const qint32 module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("m"));
    AddResult(module, QStringLiteral("A"), QStringLiteral("d1"), QStringLiteral("1"));
    // The Null sits in the second of three rows: one good line precedes it, so the export has work
    // behind it when it fails with 94, the Basic number for an invalid use of Null.
    AddResult(module, QStringLiteral("A"), vb::Null(), QStringLiteral("2"));
    AddResult(module, QStringLiteral("A"), QStringLiteral("d3"), QStringLiteral("3"));
    testsupport::writeFile(File(QStringLiteral("results.tsv")), "the earlier export\r\n");
    EXPECT_EQ(Write(false), QByteArray("the earlier export\r\n"));
    ASSERT_EQ(lastErrors, 1);
    EXPECT_EQ(lastRecord.lNumErreur(), 94);
    EXPECT_EQ(lastRecord.szModule(), QStringLiteral("mdlExportTSV"));
    EXPECT_EQ(lastRecord.szFonction(), QStringLiteral("WriteTSVData"));
}

TEST_F(TsvExport, AFileThatCannotBeCreatedIsRecorded)
{
    // A folder that already has the export's name makes it impossible to create the file.
    QDir().mkpath(File(QStringLiteral("results.tsv")));
    Write(false);
    ASSERT_EQ(lastErrors, 1);
    EXPECT_EQ(lastRecord.szFonction(), QStringLiteral("WriteTSVData"));
}

} // namespace
} // namespace ietest
