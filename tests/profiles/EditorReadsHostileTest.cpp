// Every read button of the eight profile editors (a button is one when its press sends the module
// a read, whatever its name) against answers that do not hold what the read takes. The field's own
// answer to each exchange of a read is taken first; then each exchange in turn is answered by a
// hostile text made from it: empty, not XML (or not a frame), its end cut, the root alone, an RSSI
// answer, another root, 20 KB, 1 MB, and each value attribute given a value no field holds; a frame also
// one byte short or long, with a digit dropped or not hexadecimal, or twice.
// Each row must give one error window naming the read, and leave the boxes, the stored record and
// the thresholds as they were; the field's own answers read again after them.
#include "EditionEditorFixture.h"

#include "profiles/frmDQXProfile.h"
#include "profiles/frmPZQ05Profile.h"
#include "profiles/frmPZQ420Profile.h"
#include "profiles/frmRZQProfileKEPL.h"
#include "profiles/frmVQKProfile.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsVasko.h"

#include <QRegularExpression>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace profilestest {
namespace {

const QString kParkKepl = QStringLiteral("00512A10000F"); // KEPL, pulse profile, two inputs
const QString kLogger = QStringLiteral("001E2A100005");   // data logger, two relays

// One exchange of a read as the field answered it: a driver request or a raw frame of the modem.
struct Exchanged
{
    bool frame = false;
    QString request; // the driver operation's name, or the frame sent
    QString answer;
};

// A read asks the module for what it holds: a driver operation named for it, or a frame the
// module answers with more than it was sent (a write's frame carries more than its acknowledgement).
bool IsRead(const Exchanged& exchange)
{
    if (exchange.frame) return exchange.answer.size() > exchange.request.size();
    static const QRegularExpression reading(QStringLiteral("^(Get|Read)"));
    return reading.match(exchange.request).hasMatch();
}

// A hostile answer made from the exchange's own one.
struct Hostile
{
    QString what;
    QString answer;
};

QString padded(const QString& answer, qsizetype size)
{
    const qsizetype blank = answer.indexOf(QLatin1Char(' '));
    if (blank < 0) return answer + QStringLiteral(" Pad='") + QString(size, u'x') + QStringLiteral("' />");
    return QString(answer).insert(blank, QStringLiteral(" Pad='") + QString(size, u'x') + QLatin1Char('\''));
}

// Every attribute name with a value in the answer, each once, in document order.
QStringList valueNames(const QString& answer)
{
    QStringList names;
    static const QRegularExpression attribute(QStringLiteral(R"(\s([A-Za-z_][\w.-]*)\s*=\s*'[^']*')"));
    for (const QRegularExpressionMatch& match : attribute.globalMatch(answer))
        if (!names.contains(match.captured(1))) names.append(match.captured(1));
    return names;
}

// The answer with the first value of that attribute replaced.
QString withValue(const QString& answer, const QString& name, const QString& value)
{
    const QRegularExpression attribute(
        QStringLiteral(R"((\s%1\s*=\s*')[^']*')").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = attribute.match(answer);
    QString changed = answer;
    return changed.replace(match.capturedStart(), match.capturedLength(),
                           match.captured(1) + value + QLatin1Char('\''));
}

// The answer with its root element (and its end tag, where it has one) renamed.
QString withRoot(const QString& answer, const QString& root)
{
    static const QRegularExpression start(QStringLiteral(R"(^(\s*(?:<\?[^>]*\?>\s*)?<)([A-Za-z_][\w.-]*))"));
    const QRegularExpressionMatch match = start.match(answer);
    if (!match.hasMatch()) return answer;
    QString renamed = answer;
    renamed.replace(match.capturedStart(2), match.capturedLength(2), root);
    return renamed.replace(QStringLiteral("</") + match.captured(2) + QLatin1Char('>'),
                           QStringLiteral("</") + root + QLatin1Char('>'));
}

// Whether the answer is well-formed XML within the answer bound, only not what the read takes.
bool WellFormed(const QString& answer)
{
    if (answer.isEmpty() || answer.contains(QLatin1String(" Pad='"))) return false;
    QXmlStreamReader reader(answer);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QList<Hostile> XmlAnswers(const QString& good)
{
    const qsizetype blank = good.indexOf(QLatin1Char(' '));
    QList<Hostile> rows = {
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("not XML"), good.left(good.size() / 2)},
        {QStringLiteral("its end cut"), good.left(good.size() - 3)},
        {QStringLiteral("root only"),
         (blank < 0 ? good.left(good.indexOf(QLatin1Char('>'))) : good.left(blank)) + QStringLiteral(" />")},
        {QStringLiteral("an RSSI answer"), QStringLiteral("<RSSI Value='-72' />")},
        {QStringLiteral("wrong root"), QStringLiteral("<Inventory Count='3' Value='1' />")},
        {QStringLiteral("its values under another root"), withRoot(good, QStringLiteral("Inventory"))},
        {QStringLiteral("20 KB"), padded(good, 20 * 1024)},
        {QStringLiteral("1 MB"), padded(good, 1024 * 1024)},
    };
    // Another read's answer whole, but for the data-log reads, which take it.
    if (withRoot(good, QStringLiteral("Datalog")).compare(good, Qt::CaseInsensitive) != 0)
        rows.append(
            {QStringLiteral("a data log's answer"), QStringLiteral("<Datalog Count='3' Value='1' />")});
    // The roots other reads of the families answer with: one of them is no answer of this read.
    for (const char* root : {"Status", "OperationModes", "OperatingMode", "PulseWeight",
                             "FourInputsPulseWeight", "Index", "Date", "AlarmConfiguration", "DatalogPeriod",
                             "HighLevelSensor", "LowLevelSensor", "InputParameters", "OutputPulseDuration",
                             "Datalog", "ExtendedDatalog", "DeadBatteryDate", "DatalogCount"})
        if (withRoot(good, QLatin1String(root)).compare(good, Qt::CaseInsensitive) != 0)
            rows.append({QStringLiteral("its values under the root <%1>").arg(QLatin1String(root)),
                         withRoot(good, QLatin1String(root))});
    for (const QString& name : valueNames(good))
        for (const char* bad : {"NaN", "12abc", "1e400", "-99999999999", ""})
            // An empty value where the module gave one empty is no hostile answer.
            if (withValue(good, name, QLatin1String(bad)) != good)
                rows.append({name + QStringLiteral("='") + QLatin1String(bad) + QLatin1Char('\''),
                             withValue(good, name, QLatin1String(bad))});
    return rows;
}

// A frame is hexadecimal text, its first byte the answer's code.
QList<Hostile> FrameAnswers(const QString& good)
{
    return {
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("not a frame"), QStringLiteral("<Status BatteryLife='True' />")},
        {QStringLiteral("code only"), good.left(2)},
        {QStringLiteral("an RSSI answer"), QStringLiteral("<RSSI Value='-72' />")},
        {QStringLiteral("wrong code"), QStringLiteral("FF") + good.mid(2)},
        {QStringLiteral("cut"), good.left(qMax<qsizetype>(4, good.size() / 2) & ~qsizetype(1))},
        {QStringLiteral("one byte short"), good.left(good.size() - 2)},
        {QStringLiteral("one byte long"), good + QStringLiteral("00")},
        {QStringLiteral("a dropped digit"), good.left(good.size() - 1)},
        {QStringLiteral("a non-hex digit"), good.left(good.size() - 1) + QLatin1Char('G')},
        {QStringLiteral("the frame twice"), good + good},
        {QStringLiteral("20 KB"), good + QString(20 * 1024, u'0')},
        {QStringLiteral("1 MB"), good + QString(1024 * 1024, u'0')},
    };
}

// Rows whose answer a read takes by design, or that a lower layer still answers in its own way:
// the editor, the read's handler, the start of the rows' text ("" for all of them) and why.
struct LeftOut
{
    const char* editor;
    const char* handler;
    const char* rows;
    const char* why;
};

const LeftOut kLeftOut[] = {
    {"frmDQXProfile", "cmd_GetInputParameters_Click", "Log", "a flag neither true nor false is shown greyed"},
    {"frmDQXProfile", "cmd_GetInputParameters_Click", "Alarm",
     "a flag neither true nor false is shown greyed"},
    {"frmCQZProfile", "cmdGetSpecificParameter_Click", "Parameter", "an empty parameter is shown empty"},
    {"frmPZQ05Profile", "cmd_GetBatteryLifeDate_Click", "BatteryLifeEndDetect=''", "no date: no end of life"},
    {"frmVQKProfile", "cmd_GetBatteryLifeDate_Click", "DeadBatteryDate=''", "no date: no end of life"},
    // The demo module answers it, but the answer goes to the results box alone.
    {"frmCQZProfile", "cmd_GetResistorSensor_Click", "", "its answer is only logged: nothing to refuse"},
};

// The handler a button runs: its own, but for the pulse meters' data-logging "Read", which runs the
// operating-mode read.
QString HandlerOf(const char* editor, const QPushButton& button)
{
    if (button.objectName() == QLatin1String("cmd_ActivateDatalogParams") &&
        QLatin1String(editor).startsWith(QLatin1String("frmRZQProfile")))
        return QStringLiteral("cmd_GET_OPERATING_MODE_Click");
    return button.objectName() + QStringLiteral("_Click");
}

bool leftOut(const char* editor, const QString& handler, const QString& row)
{
    for (const LeftOut& out : kLeftOut)
        if (QLatin1String(out.editor) == QLatin1String(editor) && handler == QLatin1String(out.handler) &&
            (!*out.rows || row.startsWith(QLatin1String(out.rows))))
            return true;
    return false;
}

// An editor of the eight on its demo module: the window, and the reader it is bound to.
struct OpenedEditor
{
    std::unique_ptr<QWidget> window;
    std::shared_ptr<EndModuleReader> reader;
};

class EditorReadsHostile : public EditionEditorTest
{
protected:
    using Opener = std::function<OpenedEditor()>;

    template <typename Window, typename ReaderClass> OpenedEditor Bound(const QString& address)
    {
        auto reader = ReaderOf<ReaderClass>(address);
        auto window = std::make_unique<Window>();
        window->setModule(reader);
        return {std::move(window), reader};
    }
    OpenedEditor Temperature()
    {
        auto reader = Reader(kColdRoom);
        return {Open(reader), reader};
    }
    OpenedEditor PlainPulseMeter()
    {
        auto reader = Meter(kChurch);
        return {OpenEditor(reader), reader};
    }
    OpenedEditor Nbx2Editor()
    {
        auto reader = Nbx2(kDune);
        return {OpenNbx2(reader), reader};
    }
    OpenedEditor KeplEditor()
    {
        auto reader = Nbx2(kParkKepl);
        auto window = std::make_unique<frmRZQProfileKEPL>();
        mdlPulseWeight::objActiveProfileForm = window.get();
        window->setRivloModule(reader);
        return {std::move(window), reader};
    }
    OpenedEditor DataLogger()
    {
        auto reader = ReaderOf<clsDatrix>(kLogger);
        auto window = std::make_unique<profiles::frmDQXProfile>();
        window->setDatrixModule(reader);
        return {std::move(window), reader};
    }

    template <typename ReaderClass> static QStringList ThresholdsOf(ReaderClass& reader)
    {
        QStringList texts;
        for (const auto& collection : {reader.HighThreshold(), reader.LowThreshold()})
            for (const char* key : {"A", "B", "C", "D"})
                texts.append(collection ? collection->Item(QLatin1String(key)).value_or(QStringLiteral("-"))
                                        : QStringLiteral("none"));
        return texts;
    }
    static QStringList Thresholds(EndModuleReader& reader)
    {
        if (auto* calden = dynamic_cast<clsCalden*>(&reader)) return ThresholdsOf(*calden);
        if (auto* voltage = dynamic_cast<clsPresko05*>(&reader)) return ThresholdsOf(*voltage);
        if (auto* current = dynamic_cast<clsPresko420*>(&reader)) return ThresholdsOf(*current);
        if (auto* meter = dynamic_cast<clsRivlo*>(&reader)) return ThresholdsOf(*meter);
        return {};
    }
    // What the window shows outside its results box, its lists' rows too.
    static QStringList Shown(const QWidget& window)
    {
        QStringList shown = ShownControls(window);
        for (const QTreeWidget* list : window.findChildren<QTreeWidget*>())
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells.append(list->topLevelItem(i)->text(c));
                shown.append(list->objectName() + QLatin1Char('=') + cells.join(QLatin1Char('|')));
            }
        return shown;
    }

    // Every exchange of the next click answered by the field, each one kept; exchange number
    // `hostileAt` (from 0) answered by `hostile` instead.
    void Arm(int hostileAt = -1, const QString& hostile = QString())
    {
        exchanged.clear();
        hostileGiven = false;
        m_hostileAt = hostileAt;
        m_hostile = hostile;
        m_next.reset();
        scripted->failWhen = [this](const drivers::DeviceRequest& request, QString& error) {
            const int index = int(exchanged.size());
            exchanged.append({false, request.operation, QString()});
            if (index == m_hostileAt) {
                m_next = m_hostile;
                return false;
            }
            QString answer;
            const bool ok = field->Exchange(request, answer, error);
            exchanged.last().answer = answer;
            if (ok) m_next = answer;
            return !ok;
        };
        scripted->answerWhen = [this](const drivers::DeviceRequest&, QString& answer) {
            if (int(exchanged.size()) - 1 == m_hostileAt) hostileGiven = true;
            if (!m_next) return false;
            answer = *m_next;
            m_next.reset();
            return true;
        };
        scripted->modemWhen = [this](const drivers::ModemCall& call, QString& answer, QString& error) {
            if (!call.operation.startsWith(QLatin1String("RadioExchange"))) return false;
            const int index = int(exchanged.size());
            exchanged.append({true, call.arguments.value(1).toString(), QString()});
            if (index == m_hostileAt) {
                hostileGiven = true;
                answer = m_hostile;
                return true;
            }
            field->CallModem(call, answer, error);
            exchanged.last().answer = answer;
            return true;
        };
    }
    void Disarm()
    {
        scripted->failWhen = nullptr;
        scripted->answerWhen = nullptr;
        scripted->modemWhen = nullptr;
    }

    // The results box's text, its line breaks as the box shows them.
    static QString Results(const QWidget& window)
    {
        const auto* box = window.findChild<QTextEdit*>(QStringLiteral("txt_DSP_RESULTS"));
        return box ? box->toPlainText() : QString();
    }
    // Whether what a read added to the results box ends with the answer in one of the forms of a
    // taken answer: after a line break, with one after it, after two, or with one after it alone.
    // An empty answer so logged leaves line breaks alone.
    static bool LoggedAsTaken(const QString& added, const QString& answer)
    {
        const QString line = QStringLiteral("\n");
        if (answer.isEmpty()) return !added.isEmpty() && added.trimmed().isEmpty();
        for (const QString& form : {line + answer, line + answer + line, line + line + answer, answer + line})
            if (added.endsWith(form)) return true;
        return false;
    }

    // The error windows and message boxes shown since the last call, the first one's procedure.
    int Windows(QString& procedure) { return Windows(procedure, m_firstShown); }
    // The same, with the first error window's records.
    int Windows(QString& procedure, QList<testsupport::ShownError>& first)
    {
        int windows = int(display.shown.size());
        procedure = display.records().value(0).procedure;
        first = display.shown.value(0);
        for (const auto& prompt : testsupport::prompts().shown())
            if (prompt.kind == QLatin1String("MsgBox")) {
                if (!windows) procedure = QStringLiteral("message: ") + prompt.text;
                ++windows;
            }
        display.shown.clear();
        testsupport::prompts().clear();
        return windows;
    }

    // What a row did, "one clear error" when it did what it must.
    QString Outcome(const QString& handler, int windows, const QString& procedure, bool shown,
                    bool stored) const
    {
        if (stored) return QStringLiteral("stored");
        if (shown) return windows ? QStringLiteral("shown with an error") : QStringLiteral("shown");
        if (!windows) return QStringLiteral("silent");
        if (windows > 1) return QStringLiteral("several windows");
        if (procedure != handler) return QStringLiteral("one error naming ") + procedure;
        return QStringLiteral("one clear error");
    }

    // A logging schedule is read in its own mode only, and a data log once logging is on: the module
    // is given it, then the window reads it.
    void PrepareFor(QWidget& window, const char* editor, const QString& address, const QString& button)
    {
        static const QHash<QString, int> kModes = {{QStringLiteral("cmd_Get_Datalog_Period"), 1},
                                                   {QStringLiteral("cmd_Get_Weekly_Datalog"), 2},
                                                   {QStringLiteral("cmd_Get_Monthly_Datalog"), 3},
                                                   {QStringLiteral("cmd_GET_Datalog"), 1}};
        if (!kModes.contains(button)) return;
        const int mode = kModes.value(button);
        if (QLatin1String(editor).startsWith(QLatin1String("frmRZQProfile")) &&
            QLatin1String(editor) != QLatin1String("frmRZQProfile")) {
            // The editions hold it in bits 2 and 3 of their operating mode; the field puts the
            // input count in bits 0 and 1. The mode is put back once the read's rows are done.
            m_heldMode = field->Held(address, QStringLiteral("OperationMode"));
            ASSERT_TRUE(
                field->SetHeld(address, QStringLiteral("OperationMode"),
                               QStringLiteral("%1").arg(mode << 2, 4, 16, QLatin1Char('0')).toUpper()));
        } else {
            // The sensor modules hold it under their record's name, the pulse meters under its own.
            for (const char* name : {"OperationModes.DatalogMode", "DatalogMode"})
                ASSERT_TRUE(field->SetHeld(address, QLatin1String(name), QString::number(mode)));
        }
        auto* read = window.findChild<QPushButton*>(QStringLiteral("cmd_ActivateDatalogParams"));
        if (!read) read = window.findChild<QPushButton*>(QStringLiteral("cmd_GET_OPERATING_MODE"));
        ASSERT_TRUE(read);
        Click(read);
        QString procedure;
        Windows(procedure);
    }

    // The module's operating mode as it was before the last logging read's preparation.
    void PutBackMode(const QString& address)
    {
        if (!m_heldMode) return;
        ASSERT_TRUE(field->SetHeld(address, QStringLiteral("OperationMode"), *m_heldMode));
        m_heldMode.reset();
    }

    // A button is a read when its name says so or when its press sends the module a read,
    // whatever its name.
    bool SendsRead(QWidget& window, QPushButton& button)
    {
        static const QRegularExpression readButton(QStringLiteral("^cmd_?(get|read)"),
                                                   QRegularExpression::CaseInsensitiveOption);
        if (readButton.match(button.objectName()).hasMatch()) return true;
        EnableUpTo(window, button);
        Arm();
        Click(&button);
        Disarm();
        QString procedure;
        Windows(procedure);
        const bool reads = std::any_of(exchanged.cbegin(), exchanged.cend(), IsRead);
        return reads;
    }
    // A frame its mode left greyed is taken as the mode's read would leave it.
    static void EnableUpTo(QWidget& window, QWidget& button)
    {
        for (QWidget* w = &button; w && w != &window; w = w->parentWidget())
            w->setEnabled(true);
    }

    // Each read button of the window against each hostile answer on each of its exchanges.
    void CheckEveryRead(const char* editor, const QString& address, const Opener& open)
    {
        OpenedEditor opened = open();
        QWidget& window = *opened.window;
        QList<QPushButton*> reads;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (SendsRead(window, *button)) reads.append(button);
        ASSERT_FALSE(reads.isEmpty()) << editor;
        auto* clear = window.findChild<QPushButton*>(QStringLiteral("cmd_CLEAR_DISPLAY_RESULTS"));
        for (QPushButton* button : reads) {
            const QString handler = HandlerOf(editor, *button);
            SCOPED_TRACE(std::string(editor) + " " + handler.toStdString());
            PutBackMode(address);
            PrepareFor(window, editor, address, button->objectName());
            EnableUpTo(window, *button);
            // The field's own answers, the window showing them.
            Arm();
            Click(button);
            Disarm();
            QString procedure;
            const bool goodIsClean = Windows(procedure) == 0;
            const QList<Exchanged> good = exchanged;
            if (leftOut(editor, handler, QString())) continue;
            EXPECT_FALSE(good.isEmpty()) << "no exchange";
            int reached = 0;
            for (int k = 0; k < good.size(); ++k) {
                const QList<Hostile> rows =
                    good.at(k).frame ? FrameAnswers(good.at(k).answer) : XmlAnswers(good.at(k).answer);
                for (const Hostile& row : rows) {
                    if (leftOut(editor, handler, row.what)) {
                        ++reached;
                        continue;
                    }
                    SCOPED_TRACE("exchange " + std::to_string(k + 1) + " / " + row.what.toStdString());
                    // The results box is emptied as a user would, so the log of the large answers
                    // does not pile up.
                    if (clear) Click(clear);
                    const QStringList before = Shown(window), stored = StoredRow(address),
                                      thresholds = Thresholds(*opened.reader);
                    const qsizetype logged = Results(window).size();
                    Arm(k, row.answer);
                    Click(button);
                    Disarm();
                    QList<testsupport::ShownError> records;
                    const int windows = Windows(procedure, records);
                    // An exchange a read makes only while the profile lacks its answer (the
                    // leak reads' pulse weights) is not made again once the first pass gave it.
                    if (!hostileGiven) continue;
                    ++reached;
                    const bool storedChanged =
                        StoredRow(address) != stored || Thresholds(*opened.reader) != thresholds;
                    const QStringList after = Shown(window);
                    EXPECT_EQ(Outcome(handler, windows, procedure, after != before, storedChanged),
                              QStringLiteral("one clear error"));
                    EXPECT_EQ(after, before);
                    // A refused answer is not logged as if taken.
                    EXPECT_FALSE(LoggedAsTaken(Results(window).mid(logged), row.answer))
                        << Results(window).mid(logged).toStdString();
                    // One record says it, and an answer that is XML is not said to be none.
                    if (windows == 1 && !records.isEmpty()) {
                        EXPECT_EQ(records.size(), 1) << records.at(1).description.toStdString();
                        if (!good.at(k).frame && WellFormed(row.answer)) {
                            EXPECT_NE(records.first().number, 20098)
                                << records.first().description.toStdString();
                        }
                    }
                    // The good answer again, so the next row starts from what the module said.
                    if (after != before || storedChanged) {
                        Arm();
                        Click(button);
                        Disarm();
                        Windows(procedure);
                    }
                }
            }
            EXPECT_TRUE(good.isEmpty() || reached > 0) << "no hostile answer reached the read";
            // The field's own answers still read after every refusal.
            if (goodIsClean) {
                Arm();
                Click(button);
                Disarm();
                EXPECT_EQ(Windows(procedure), 0)
                    << "the good answers no longer read: " << procedure.toStdString();
            }
        }
        PutBackMode(address);
    }

    QList<Exchanged> exchanged;
    bool hostileGiven = false;

private:
    int m_hostileAt = -1;
    std::optional<QString> m_heldMode; // the operating mode a logging read's preparation replaced
    QList<testsupport::ShownError> m_firstShown;
    QString m_hostile;
    std::optional<QString> m_next;
};

TEST_F(EditorReadsHostile, TheTemperatureEditor)
{
    CheckEveryRead("frmCQZProfile", kColdRoom, [this] { return Temperature(); });
}

TEST_F(EditorReadsHostile, TheSensorEditors)
{
    CheckEveryRead("frmPZQ05Profile", kPressurePump,
                   [this] { return Bound<profiles::frmPZQ05Profile, clsPresko05>(kPressurePump); });
    CheckEveryRead("frmPZQ420Profile", kFlowProbe,
                   [this] { return Bound<profiles::frmPZQ420Profile, clsPresko420>(kFlowProbe); });
}

TEST_F(EditorReadsHostile, TheTankEditor)
{
    CheckEveryRead("frmVQKProfile", kTankHill,
                   [this] { return Bound<profiles::frmVQKProfile, clsVasko>(kTankHill); });
}

TEST_F(EditorReadsHostile, ThePlainPulseMeterEditor)
{
    CheckEveryRead("frmRZQProfile", kChurch, [this] { return PlainPulseMeter(); });
}

TEST_F(EditorReadsHostile, TheNbx2Editor)
{
    CheckEveryRead("frmRZQProfileNBX2", kDune, [this] { return Nbx2Editor(); });
}

TEST_F(EditorReadsHostile, TheKeplEditor)
{
    CheckEveryRead("frmRZQProfileKEPL", kParkKepl, [this] { return KeplEditor(); });
}

TEST_F(EditorReadsHostile, TheDataLoggerEditor)
{
    CheckEveryRead("frmDQXProfile", kLogger, [this] { return DataLogger(); });
}

} // namespace
} // namespace profilestest
