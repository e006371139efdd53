/*
 * Drives exports and imports for the interchange tests on a database set up by NetworkTest. An
 * export calls the writer directly, while an import goes through the window: path typed, answer
 * queued, button clicked. The held dates and the state of mdlGlobalVars outlive a test, so they
 * are reset on both sides of it. The remaining helpers read back rows and messages or fill the
 * database with text that is hard to encode.
 */
#include "InterchangeFixture.h"

#include "core/mdlMain.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/mdlImportExportXML.h"
#include "platform/PromptService.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakePromptService.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace ietest {

void InterchangeTest::SetUp()
{
    dbtest::NetworkTest::SetUp();
    mdlImportExportXML::ResetHeldDates();
    mdlGlobalVars::ResetState();
}

void InterchangeTest::TearDown()
{
    // The window goes first, while the database and the state it worked with are still there.
    window.reset();
    mdlImportExportXML::ResetHeldDates();
    mdlGlobalVars::ResetState();
    dbtest::NetworkTest::TearDown();
}

frmImportExportXML& InterchangeTest::Window()
{
    // Made on first use and then kept, so several imports in one test share one window.
    if (!window) window = std::make_unique<frmImportExportXML>();
    return *window;
}

void InterchangeTest::ExportTo(const QString& target, const QString& encoding)
{
    colErreurs errors;
    EXPECT_TRUE(mdlImportExportXML::WriteXMLData(target, errors, encoding))
        << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

// The click returns no result, so success is read from the reload counter: it must have risen. The
// answer is queued beforehand because click() runs the import before it returns.
bool InterchangeTest::ImportFrom(const QString& source)
{
    const int reloads = reload.reloads;
    Window().txtImportPath->setText(source);
    // The user goes on past the question what the import removes.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Window().cmdImport->click();
    return reload.reloads > reloads;
}

QStringList InterchangeTest::MessagesAfterTheQuestion()
{
    QStringList messages = testsupport::prompts().messages();
    // Matches the English wording only.
    messages.removeIf([](const QString& message) {
        return message.startsWith(QLatin1String("The import replaces the whole database"));
    });
    return messages;
}

void InterchangeTest::FreshInstallation()
{
    colErreurs errors;
    // Closed before the delivered file takes the database's place, and opened again at the end.
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    QFile::remove(mdlImportExportXML::GetDtdPath());
    ASSERT_TRUE(Open());
}

QString InterchangeTest::File(const QString& name) const
{
    return testsupport::tempDir() + QLatin1Char('/') + name;
}

QStringList InterchangeTest::ShownDescriptions() const
{
    QStringList texts;
    for (const auto& record : display.records())
        texts.append(record.description);
    return texts;
}

qint32 InterchangeTest::Count(const QString& table)
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

QStringList InterchangeTest::Rows()
{
    QStringList rows = FullSnapshot();
    // SQLite reserves the prefix sqlite_ for its own tables, such as sqlite_sequence, whose
    // content is not the user's data.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const QString& row) { return row.startsWith(QLatin1String("sqlite_")); }),
               rows.end());
    return rows;
}

// The names mix markup characters, accents, the euro sign and Chinese, so no export in ISO-8859-1
// can hold them all directly. The equipment comes first because later rows refer to its numbers.
void InterchangeTest::AddLabelledNetwork()
{
    const qint32 gateway =
        AddConcentrateur(QStringLiteral("00C8000000A1"), QStringLiteral("Passerelle <nord> & \"sud\""));
    const qint32 repeater = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("Répéteur l'été €"));
    const qint32 module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("水表 école"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("Compteur Ωmega ç"));
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_COMM = ?, EQP_DATE_CRE = ? WHERE EQP_ID = ?"),
         {Param(adChar, QStringLiteral("a <b> & 'c' \"d\"")),
          Param(adDBTimeStamp, QDateTime(QDate(2009, 1, 1), QTime(0, 0))), Param(adInteger, gateway)});
    Exec(QStringLiteral("INSERT INTO HISTORIQUES (HIS_EQP_ID, HIS_ADRESSE_RADIO, HIS_DATE) VALUES (?, ?, ?)"),
         {Param(adInteger, repeater), Param(adChar, QStringLiteral("0A15000000F4")),
          Param(adDBTimeStamp, QDateTime(QDate(2008, 3, 5), QTime(14, 7, 9)))});
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_LIBELLE) VALUES (?)"),
         {Param(adChar, QStringLiteral("Besançon 中文"))});
    // This local number hides the path that tests use for the database file.
    const qint32 path = AddPath(gateway, module, -61, true);
    AddHop(path, repeater, 1, -70);
}

} // namespace ietest
