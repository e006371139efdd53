// frmParameters: the statistics commands, the handlers of the statistics page and the SQL script
// button.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/MemoryReload.h"
#include "database/NetworkStatistics.h"
#include "database/SqlScriptFile.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "radio/RadioCommandGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Runs the statistic chosen in cmbStatisticsList and adds its dated text to the result box, which
// can be cleared or saved; also switches between the two pages and runs an SQL script. The toolbar
// handler finds the command by the button's key and shows the errors of one that returns false.
// cmdStaticticsExecute shows a failed statistic itself and returns true, leaving only runtime
// errors to the handler. Statistics are chosen by position, so the combo's order,
// kThresholdPosition and kStatistics must change together.
const QString kStatisticsModule = QStringLiteral("frmParameters");

// This text is also the caption of lblParam1, so both threshold messages open with the name of the
// box they concern.
constexpr qint32 kTextMaxRssi = 402;
constexpr qint32 kTextSpecifyMaxRssi = 7011;
constexpr qint32 kTextIntegerRange = 20038;
constexpr double kThresholdMin = 1;
constexpr double kThresholdMax = 100;
constexpr int kThresholdPosition = 2;
constexpr qint32 kStatisticsHourglass = 11;
constexpr qint32 kStatisticsDefaultPointer = 0;

const QString kCrLf = QStringLiteral("\r\n");
const QString kTextExtension = QStringLiteral(".txt");
const QString kSaveFilter = QStringLiteral("Texte (*.txt)|*.txt");

// The statistics without parameter, by their position in cmbStatisticsList; the threshold
// statistic (position 2) reads txtParam1 first.
using Statistic = bool (*)(colErreurs&, QString&);
const struct
{
    int position;
    Statistic run;
} kStatistics[] = {
    {0, mdlDatabaseFunctions::NiveauRSSIMinimal},
    {1, mdlDatabaseFunctions::NbModulesReliesAuConcentrateur},
    {3, mdlDatabaseFunctions::NbModulesReliesADesRepeteurs},
    {4, mdlDatabaseFunctions::NbModulesReliesAuNodarra},
    {5, mdlDatabaseFunctions::NbModulesReliesADesNodarras},
};

void showThresholdMessage(qint32 textId)
{
    platform::prompts().MsgBox(mdlResources::GetResString(kTextMaxRssi) + QLatin1Char(' ') +
                                   mdlResources::GetResString(textId),
                               platform::vbExclamation, mdlMain::GetAppTitle());
}

// The threshold statistic: an empty box or a value outside 1 to 100 shows why and runs nothing.
bool runThresholdStatistic(QLineEdit* box, colErreurs& errors, QString& text, vb::Err* err)
{
    const QString value = box->text();
    if (value.isEmpty()) {
        showThresholdMessage(kTextSpecifyMaxRssi);
        // Only the empty box takes the focus back; a value out of range leaves it where it was.
        box->setFocus();
        return false;
    }
    bool tooHigh = false;
    if (!mdlFunctions::CheckValueLimits(value, kThresholdMin, kThresholdMax, tooHigh)) {
        showThresholdMessage(kTextIntegerRange);
        return false;
    }
    qint16 threshold = 0;
    // A failed conversion goes to err, not to errors. The caller needs the difference: false with
    // neither set means the user has already seen a message.
    if (!vb::CInt(QVariant(value), threshold, err)) return false;
    return mdlDatabaseFunctions::ListEuipementsParRSSI(threshold, errors, text);
}

// The rich-text box keeps its lines apart by paragraphs; the saved text has them as CR LF.
QString textWithCrLf(const QTextEdit* box)
{
    QString text = box->toPlainText();
    // Qt takes an inserted CR LF as one paragraph break and gives it back as a single LF, so no CR
    // is doubled: "a", LF, "b" becomes "a", CR LF, "b".
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

} // namespace

bool frmParameters::cmdStaticticsExecute(colErreurs& errors)
{
    // Declared outside the lambda so that it can still be turned into an error entry once Run has
    // returned.
    vb::Err err;
    const bool done = radioCommandGuard::Run([&] {
        // No return lies between this line and the reset below, so a refused or failed statistic
        // does not leave the busy pointer on.
        setMousePointer(kStatisticsHourglass);
        QString text;
        bool succeeded = false;
        const int position = cmbStatisticsList->currentIndex();
        if (position == kThresholdPosition) {
            succeeded = runThresholdStatistic(txtParam1, errors, text, &err);
        } else {
            // A position not in the table, such as -1 for no selection, runs nothing and reports
            // nothing.
            for (const auto& statistic : kStatistics) {
                if (statistic.position == position) succeeded = statistic.run(errors, text);
            }
        }
        setMousePointer(kStatisticsDefaultPointer);
        if (err.isSet()) return false;
        if (succeeded) {
            // A cursor of its own writes at the end, so earlier results and the user's selection
            // stay. Two runs give two dated blocks with an empty line after each.
            QTextCursor end(rtfQueryResult->document());
            end.movePosition(QTextCursor::End);
            end.insertText(vb::FormatGeneralDate(platform::clock().Now()) + kCrLf + text + kCrLf + kCrLf);
        } else if (errors.Count() > 0) {
            // Shown here, and true is returned below, so the toolbar handler does not show the
            // same errors twice.
            core::ShowErrors(errors);
        }
        return true;
    });
    if (!err.isSet()) return done;
    errors.AddRuntime(err, kStatisticsModule, QStringLiteral("cmdStaticticsExecute"));
    return false;
}

bool frmParameters::cmdStatisticsClearResult(colErreurs& errors)
{
    if (!rtfQueryResult) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kStatisticsModule,
                          QStringLiteral("cmdStatisticsClearResult"));
        return false;
    }
    rtfQueryResult->clear();
    return true;
}

bool frmParameters::cmdStatisticsSaveResultClick(colErreurs& errors)
{
    platform::FileDialogRequest request;
    request.filter = kSaveFilter;
    QString fileName;
    // A cancelled dialog or an empty name is no failure: nothing is written and no error is added.
    if (!platform::prompts().GetSaveFileName(request, fileName) || fileName.isEmpty()) return true;
    // Only the extension in small letters counts as given.
    if (!fileName.endsWith(kTextExtension, Qt::CaseSensitive)) fileName += kTextExtension;
    // The name now ends in .txt: "report" has become "report.txt", and "report.TXT" has become
    // "report.TXT.txt".
    if (platform::writeAnsiFile(platform::nativePath(fileName), textWithCrLf(rtfQueryResult))) return true;
    errors.AddRuntime(vb::makeErr(vb::errPathFileAccess,
                                  QStringLiteral("Path/File access error '") + fileName + QLatin1Char('\'')),
                      kStatisticsModule, QStringLiteral("cmdStatisticsSaveResultClick"));
    return false;
}

void frmParameters::cmbStatisticsList_Click()
{
    // Without a selection the index is -1, which hides both controls as well.
    const bool threshold = cmbStatisticsList->currentIndex() == kThresholdPosition;
    txtParam1->setVisible(threshold);
    lblParam1->setVisible(threshold);
}

void frmParameters::cmdSQL_Click()
{
    // A false result leaves the model in memory as it is.
    if (!mdlDatabaseFunctions::ImportSQLFile()) return;
    // The model follows the script; a failed reload is not shown.
    colErreurs reloadErrors;
    mdlDatabaseFunctions::ReloadMemory(reloadErrors, QStringLiteral("cmdSQL_Click"));
}

void frmParameters::SSTabStatistics_Click(int previousTab)
{
    // Both frames lie at the same place, so only one may be visible. Hiding comes first: if both
    // indexes are equal, the frame still ends up shown. An index out of range gives null and is
    // skipped.
    if (QGroupBox* shown = fraStatistics.value(previousTab)) shown->setVisible(false);
    if (QGroupBox* selected = fraStatistics.value(SSTabStatistics->Tab())) selected->setVisible(true);
    // Page 0 was shown before: the analysis page has just been entered.
    if (previousTab == 0) mdlAnalyseNetwork::AnalyseIfChanged(rtbNetworkAnalyseResults);
}

void frmParameters::tlbModeStatistics_ButtonClick(platform::ToolbarButton* button)
{
    const struct
    {
        // Keys must match those given in buildStatisticsPage letter for letter, odd spelling
        // included; an unknown key does nothing.
        const char* key;
        bool (frmParameters::*command)(colErreurs&);
    } kCommands[] = {
        {"cmdStaticticsExecute", &frmParameters::cmdStaticticsExecute},
        {"cmdStatisticsClearResult", &frmParameters::cmdStatisticsClearResult},
        {"cmdStatisticsSaveResult", &frmParameters::cmdStatisticsSaveResultClick},
    };
    if (!button) return;
    for (const auto& c : kCommands) {
        if (button->Key() != QLatin1String(c.key)) continue;
        colErreurs errors;
        // A command that returns false without an entry stays silent, as there is nothing to show.
        if (!(this->*c.command)(errors) && errors.Count() > 0) core::ShowErrors(errors);
        return;
    }
}

void frmParameters::tlbNetworkAnalyse_ButtonClick(platform::ToolbarButton* button)
{
    // The button calls AnalyseNetwork itself, whereas entering the page goes through
    // AnalyseIfChanged.
    if (button && button->Key() == QLatin1String("btnRefresh"))
        mdlAnalyseNetwork::AnalyseNetwork(rtbNetworkAnalyseResults);
}
