// The plain pulse-meter editor's log pages: the data log and the extended index, each read into
// its page's box laid out as indented text.
#include "profiles/frmRZQProfile.h"

#include "core/mdlFunctions.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "profiles/ReadShapes.h"

#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

// What the driver says of a module whose logging has not started.
const QString kFrmRZQProfileLogsNotStarted = QStringLiteral("invalid parameter value : Date");

} // namespace

// Builds the log page and the extended index page from one table, then hands the third page to
// BuildDatalogParameters. Row i of the table goes to page i, so the order of the rows matters.
void frmRZQProfile::BuildDataLogging()
{
    // Holds the addresses of the member pointers, so the loop can create the controls and store
    // them in the form's own fields.
    const struct
    {
        QPushButton** read;
        const char* readName;
        int caption;
        QTextEdit** box;
        const char* boxName;
        QPushButton** clear;
        const char* clearName;
        bool extended;
    } pages[] = {{&cmd_GET_Datalog, "cmd_GET_Datalog", 20610, &tbxDatalogResults, "tbxDatalogResults",
                  &cmdClearResults, "cmdClearResults", false},
                 {&cmd_Get_Extended_Index, "cmd_Get_Extended_Index", 20613, &tbxExtendedIndexResults,
                  "tbxExtendedIndexResults", &cmd_ClearExtDatalog, "cmd_ClearExtDatalog", true}};
    for (int i = 0; i < 2; ++i) {
        const auto& p = pages[i];
        QWidget* page = dataLoggingPages.at(i);
        *p.read =
            design::Button(page, QString::fromLatin1(p.readName), design::Id(p.caption), 120, 120, 4200, 375);
        *p.box = design::RichText(page, QString::fromLatin1(p.boxName), 120, 600, 7440 + kPageExtra, 2880);
        (*p.box)->setAcceptRichText(false);
        *p.clear = design::Button(page, QString::fromLatin1(p.clearName), design::Id(20501), 120, 3540,
                                  7440 + kPageExtra, 375);
        // Copied out of the table for the handlers below. The table is gone when this method
        // returns, so a click must not reach back into it; the same holds for the procedure name
        // and the extended flag.
        QTextEdit* box = *p.box;
        connect(*p.clear, &QPushButton::clicked, this, [box] { box->setPlainText(QString()); });
        const QString procedure = QString::fromLatin1(p.readName) + QStringLiteral("_Click");
        const bool extended = p.extended;
        connect(*p.read, &QPushButton::clicked, this,
                [this, procedure, extended] { ReadLog(procedure, extended); });
    }
    BuildDatalogParameters(dataLoggingPages.at(2));
}

// Reads one of the two logs, checks the answer and lays it out in its box. The procedure name is
// the one Trap runs the body under.
void frmRZQProfile::ReadLog(const QString& procedure, bool extended)
{
    Trap(procedure, [this, extended](vb::Err& err) {
        QString xml, error;
        const bool ok = extended ? Call(Flow(), &Lorvane::Rivlo::GetExtendedIndex, xml, error, err)
                                 : Call(Flow(), &Lorvane::Rivlo::GetDataLog, xml, error, err);
        // A raised error is left to Trap; a plain refusal by the driver comes back as ok being
        // false and is handled next.
        if (err) return;
        // The driver's text for logging not yet started is matched exactly and replaced by a text
        // in the user's language. Other refusals appear in the driver's own words.
        if (!ok)
            return AppendResult(ResultForm::F2, xml,
                                error == kFrmRZQProfileLogsNotStarted ? Text(30252) : error);
        // A log is shown only whole: each entry's date, input and index.
        static const QList<AnswerRule> kEntries = {
            {QStringLiteral("Count"), AnswerRule::Whole, 0, 2147483647.0, {}, false},
            {QStringLiteral("Date"), AnswerRule::Date, 0, 0, {}, false},
            {QStringLiteral("Input"),
             AnswerRule::Choice,
             0,
             0,
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
             false},
            {QStringLiteral("Index"), AnswerRule::Whole, 0, 4294967295.0, {}, false}};
        // The root element differs between the two logs while the entries follow the same rules,
        // with an input from A to D and an index up to 4294967295, the largest unsigned 32-bit
        // number. If the check fails, the box keeps its earlier text.
        if (!CheckAnswer(xml,
                         {{extended ? QStringLiteral("ExtendedIndex") : QStringLiteral("DataLog")}, kEntries},
                         err))
            return;
        AppendResult(ResultForm::S1, xml);
        (extended ? tbxExtendedIndexResults : tbxDatalogResults)
            ->setPlainText(mdlFunctions::GetFormattedXMLString(xml, true, false));
    });
}

} // namespace profiles
