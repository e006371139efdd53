/*
 * Lists the stored readings of one module between two moments, one row per reading with time,
 * device and value, and offers the same period for a graph. Date and time are picked in separate
 * controls; CombineDateAndTime merges them into the two time pickers, which reload and
 * btnShowGraph_Click then read as the full period. reload fetches the readings, has fillRows build
 * the rows input by input, and hands them to the list together through addRows, which also applies
 * the chosen sorting again. ShownTimes travels through that loop so that times shared by several
 * inputs need not be converted again.
 */
#include "views/uclLog.h"

#include "core/ErrorDisplay.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "platform/Clock.h"
#include "platform/OrderedDictionary.h"
#include "platform/PlainNumberText.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"
#include "radio/clsRivlo.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVarLengthArray>

#include <utility>

namespace {

using mdlGlobalVars::PollFamily;

const QString kUclLogModule = QStringLiteral("uclLog");
const QString kInputOutput = QStringLiteral(" (I/O)");
const QString kUclLogLetters = QStringLiteral("ABCDEFGH");
constexpr qint32 kTextDateAndTime = 20580;
constexpr qint32 kTextDeviceName = 253;
constexpr qint32 kTextValues = 241;
constexpr qint32 kTextNoValues = 20837;
constexpr int kWidth = 7890;
constexpr int kHeight = 7395;
constexpr int kListMargin = 120;
constexpr int kColumnAllowance = 400;
constexpr int kColumns = 3;
constexpr int kMinimumSize = 10;

QDateTimeEdit* picker(QWidget* parent, const char* name, const QString& format, int left, int top, int width)
{
    auto* p = new QDateTimeEdit(parent);
    p->setObjectName(QLatin1String(name));
    p->setDisplayFormat(format);
    twips::Move(p, left, top, width, 315);
    return p;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    twips::Move(l, left, top, 615, 255);
    return l;
}

QDateTime withTime(const QDateTime& moment, int hour, int minute)
{
    return QDateTime(moment.date(), QTime(hour, minute));
}

// "yyyy/mm/dd  hh:nn": the date sorts as text in time order.
QString readingTime(const QDate& d, const QTime& t)
{
    // The separators are already in place and put fills the zero slots. 7 March 2024 at 9:05
    // becomes "2024/03/07  09:05". The array has no terminator, so the length of 17 must be given
    // when the string is made.
    char16_t text[17] = {0, 0, 0, 0, u'/', 0, 0, u'/', 0, 0, u' ', u' ', 0, 0, u':', 0, 0};
    // Writes the digits from the right, so short numbers get leading zeros: 5 in two digits
    // becomes 05.
    const auto put = [&text](int at, int digits, int value) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    put(0, 4, year);
    put(5, 2, month);
    put(8, 2, day);
    put(12, 2, t.hour());
    put(15, 2, t.minute());
    return QString(reinterpret_cast<const QChar*>(text), 17);
}

} // namespace

uclLog::uclLog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uclLog"));
    mdlScreenFunctions::SetCompositeControl(this);
    const QString dateFormat = mdlLanguageForms::ShortDatePattern();
    Label14 = label(this, "Label14", QStringLiteral("20823"), 120, 210);
    DTPFromDate = picker(this, "DTPFromDate", dateFormat, 780, 180, 2775);
    DTPFromDate->setCalendarPopup(true);
    DTPFromTime = picker(this, "DTPFromTime", QStringLiteral("HH:mm"), 3660, 180, 855);
    Label15 = label(this, "Label15", QStringLiteral("20785"), 120, 570);
    DTPToDate = picker(this, "DTPToDate", dateFormat, 780, 540, 2775);
    DTPToDate->setCalendarPopup(true);
    DTPToTime = picker(this, "DTPToTime", QStringLiteral("HH:mm"), 3660, 540, 855);
    cbxFullDay = new QCheckBox(QStringLiteral("20603"), this);
    cbxFullDay->setObjectName(QStringLiteral("cbxFullDay"));
    // Wider than designed: the caption takes two lines of the design font, one of ours.
    twips::Move(cbxFullDay, 4980, 120, 2800, 495);
    btnRefresh = new QPushButton(QStringLiteral("20511"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    twips::Move(btnRefresh, 420, 1020, 1455, 375);
    btnShowGraph = new QPushButton(QStringLiteral("20758"), this);
    btnShowGraph->setObjectName(QStringLiteral("btnShowGraph"));
    twips::Move(btnShowGraph, 1980, 1020, 1980, 375);
    lstvwLog = new QTreeWidget(this);
    lstvwLog->setObjectName(QStringLiteral("lstvwLog"));
    lstvwLog->setRootIsDecorated(false);
    lstvwLog->setUniformRowHeights(true);
    lstvwLog->header()->setSectionsClickable(true);
    lstvwLog->header()->setSortIndicatorShown(false);
    twips::Move(lstvwLog, 60, 1500, 7695, 5775);
    twips::Move(this, 0, 0, kWidth, kHeight);

    // The dictionaries the translation fills are not kept: the control offers no later change of
    // language.
    platform::OrderedDictionary captions, toolTips;
    // Comes after the last control is made: one added later would be missed and keep its numeric
    // caption.
    mdlScreenFunctions::TranslateControls(this, captions, toolTips);

    // All four pickers start at midnight today; with the end time then set to 23:59, the period
    // offered at first is the whole current day.
    const QDateTime today(platform::clock().Now().date(), QTime(0, 0));
    for (QDateTimeEdit* p : {DTPFromDate, DTPFromTime, DTPToDate, DTPToTime})
        p->setDateTime(today);
    DTPToTime->setDateTime(withTime(DTPToTime->dateTime(), 23, 59));
    // Keeps the end date from being set before the start date; DTPFromDate_Change moves this limit
    // along with the start.
    DTPToDate->setMinimumDateTime(DTPFromDate->dateTime());

    // With the designed list width of 7695, (7695 - 400) / 3 gives 2431 twips for each column.
    const int w = (twips::Width(lstvwLog) - kColumnAllowance) / kColumns;
    lstvwLog->setColumnCount(kColumns);
    lstvwLog->setHeaderLabels({mdlResources::GetResString(kTextDateAndTime),
                               mdlResources::GetResString(kTextDeviceName),
                               mdlResources::GetResString(kTextValues)});
    for (int c = 0; c < kColumns; ++c)
        lstvwLog->setColumnWidth(c, twips::ToPixels(w));

    // Connected last, so that the dates set above do not run the handlers. The clicked signal
    // comes from a user's click and not from a setChecked in code.
    connect(cbxFullDay, &QCheckBox::clicked, this, &uclLog::cbxFullDay_Click);
    connect(DTPFromDate, &QDateTimeEdit::dateChanged, this, &uclLog::DTPFromDate_Change);
    connect(btnRefresh, &QPushButton::clicked, this, &uclLog::Refresh);
    connect(btnShowGraph, &QPushButton::clicked, this, &uclLog::btnShowGraph_Click);
    connect(lstvwLog->header(), &QHeaderView::sectionClicked, this, &uclLog::lstvwLog_ColumnClick);
}

uclLog::~uclLog() = default;

QList<QObject*> uclLog::Controls() const
{
    return mdlScreenFunctions::Controls(this);
}

void uclLog::setModule(const std::shared_ptr<EndModuleReader>& module)
{
    // The new module is read at once. A null module is accepted here, but the refresh then empties
    // the list and reports an error.
    m_module = module;
    Refresh();
}

void uclLog::setShowGraphVisible(bool visible)
{
    btnShowGraph->setVisible(visible);
}

void uclLog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int left = twips::Left(lstvwLog);
    const int top = twips::Top(lstvwLog);
    // The list keeps its top left corner and follows the right and bottom edges at 120 twips. In a
    // very small control the result would be negative, so it stops at 10.
    const int width = qMax(kMinimumSize, twips::FromPixels(event->size().width()) - kListMargin - left);
    const int height = qMax(kMinimumSize, twips::FromPixels(event->size().height()) - kListMargin - top);
    twips::Move(lstvwLog, left, top, width, height);
}

void uclLog::cbxFullDay_Click()
{
    const bool fullDay = cbxFullDay->isChecked();
    // In full-day mode the start date is the only picker left to the user; the other three are
    // derived from it.
    for (QDateTimeEdit* p : {DTPFromTime, DTPToDate, DTPToTime})
        p->setEnabled(!fullDay);
    // Clearing the box only enables the pickers again; they keep the values of the full day.
    if (!fullDay) return;
    const QDateTime start = DTPFromDate->dateTime();
    DTPToDate->setDateTime(start);
    DTPFromTime->setDateTime(start);
    DTPToTime->setDateTime(withTime(start, 23, 59));
}

void uclLog::DTPFromDate_Change()
{
    const QDateTime start = DTPFromDate->dateTime();
    // Whether the end lies before the new start is asked before the earliest accepted end date
    // moves up to the start, which would move the end date itself.
    const bool endBefore = DTPToDate->date() < start.date();
    // Holds back the end picker's change signals while its limit and its value are adjusted in two
    // steps.
    const QSignalBlocker blocker(DTPToDate);
    DTPToDate->setMinimumDateTime(start);
    // A full day ends on its start date. Otherwise the end moves only if it was overtaken: with a
    // start of 7 March, an end of 5 March becomes 8 March, while 10 March stays.
    if (cbxFullDay->isChecked())
        DTPToDate->setDateTime(start);
    else if (endBefore)
        DTPToDate->setDateTime(start.addDays(1));
}

void uclLog::CombineDateAndTime()
{
    // The time pickers hold a date of their own that is not displayed and may be out of date, so
    // it is replaced by the date picker's. Seconds are dropped.
    const auto combined = [](const QDateTimeEdit* day, const QDateTimeEdit* time) {
        const QTime t = time->time();
        return QDateTime(day->date(), QTime(t.hour(), t.minute()));
    };
    DTPFromTime->setDateTime(combined(DTPFromDate, DTPFromTime));
    DTPToTime->setDateTime(combined(DTPToDate, DTPToTime));
}

void uclLog::Refresh()
{
    vb::Err err;
    if (!reload(err)) core::ShowRuntimeError(err, kUclLogModule, QStringLiteral("Refresh"));
}

// The inputs read at one time share the date of their lists, at the same place of each input's
// rows: a date text is read once, where the input before had another one there; else that row's
// shown time serves.
struct uclLog::ShownTimes
{
    // The results of the input before and of this one, in their order, and where their rows begin.
    QVarLengthArray<const ResultCollection*, 2> previous, current;
    qsizetype previousStart = 0;
    qsizetype currentStart = 0;
    qsizetype at = 0; // the place of the next row in this input

    void beginInput(qsizetype rowsBefore)
    {
        currentStart = rowsBefore;
        at = 0;
    }
    // Called after an input has been filled completely. Inputs that are skipped do not get here,
    // so the comparison is with the last input that was listed.
    void nextInput()
    {
        previous = current;
        current.clear();
        previousStart = currentStart;
    }

    // Treats the lists of the previous input as one sequence. With lists of 3 and 2 results, place
    // 4 leaves 1 after the first list and is read as at(2) of the second, since at counts from 1.
    // Past the end, and for the first input, the answer is null.
    const QString* previousText(qsizetype place) const
    {
        for (const ResultCollection* results : previous) {
            if (place < results->Count()) return &results->at(int(place) + 1)->RES_SUFFIXE;
            place -= results->Count();
        }
        return nullptr;
    }

    // Compares the stored date texts and, if they are equal, copies the finished time from the
    // matching row. That row is found by position in rows, so rows must not be emptied or
    // reordered while inputs are still being read.
    bool shown(const QString& text, const QList<QTreeWidgetItem*>& rows, QString& time, vb::Err& err)
    {
        const QString* before = previousText(at);
        if (before && *before == text) {
            time = rows.at(previousStart + at)->text(0);
        } else {
            QDate day;
            QTime clock;
            if (!vb::CDateText(text, day, clock, &err)) return false;
            time = readingTime(day, clock);
        }
        // Moves on only after a success and must run once per row, or later places would no longer
        // match.
        ++at;
        return true;
    }
};

bool uclLog::reload(vb::Err& err)
{
    CombineDateAndTime();
    lstvwLog->clear();
    const bool dataLogger = m_module && m_module->Family() == PollFamily::Datrix;
    if (dataLogger) {
        QTreeWidgetItem* header = lstvwLog->headerItem();
        // The header keeps its text between refreshes, so the ending is checked first and added
        // only once.
        if (!header->text(2).endsWith(kInputOutput)) header->setText(2, header->text(2) + kInputOutput);
    }
    // Tested after the list has been cleared, so the rows of an earlier module do not stay visible
    // beside the error.
    if (!m_module) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const std::shared_ptr<colSensors> sensors =
        m_module->LoadResults(DTPFromTime->dateTime(), DTPToTime->dateTime());
    // Without a result set the list stays empty, and this counts as success.
    if (!sensors) return true;
    const auto module = m_module->ModuleFinal();
    if (!module) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // A pulse meter's LoadResults gives its readings already multiplied by the pulse weight; only
    // the inputs with a pulse weight are listed.
    const auto* rivlo =
        m_module->Family() == PollFamily::Rivlo ? static_cast<const clsRivlo*>(m_module.get()) : nullptr;
    const auto weights = rivlo ? rivlo->PulseWeights() : nullptr;
    QList<QTreeWidgetItem*> rows;
    ShownTimes times;
    for (const QChar c : kUclLogLetters) {
        const QString letter(c);
        const auto meter = module->Materiels ? module->Materiels->Item(letter) : nullptr;
        if (!meter) continue;
        // With weights null, as for modules of other families, no input is filtered out. Otherwise
        // a missing weight skips the input, while an error during the lookup ends the reload.
        if (weights && !weights->Item(letter, &err)) {
            if (err) return false;
            continue;
        }
        if (!fillRows(*sensors, letter, meter->Reference, times, rows, err)) {
            // The rows read before the failure stay listed.
            addRows(rows);
            return false;
        }
        times.nextInput();
        // The placeholder makes rows non-empty, so it is added at most once. beginInput counts it
        // as a row, which keeps the positions of the next input right.
        if (rows.isEmpty())
            rows.append(new QTreeWidgetItem(QStringList{mdlResources::GetResString(kTextNoValues)}));
    }
    // Every input's rows go in at once: the list lays out and sorts them once.
    addRows(rows);
    return true;
}

bool uclLog::fillRows(const colSensors& sensors, const QString& letter, const QString& reference,
                      ShownTimes& times, QList<QTreeWidgetItem*>& rows, vb::Err& err) const
{
    const QString device = letter + QStringLiteral(" - ") + reference;
    const QChar separator = platform::decimalSeparator();
    // One list of texts for every row: an item copies its texts.
    QStringList texts(3);
    texts[1] = device;
    // Must come before the first row is appended, because it records where this input's rows
    // begin.
    times.beginInput(rows.size());
    for (const SensorRef& sensor : sensors.NewEnum()) {
        if (sensor->Name != letter) continue;
        const ResultCollection& results = *sensor->LoggedResultates;
        // Only the address is kept, for comparison with the next input; the results stay alive
        // because reload holds the sensors until it ends.
        times.current.append(&results);
        rows.reserve(rows.size() + results.Count());
        for (int i = 1; i <= results.Count(); ++i) {
            const clsResult& result = *results.at(i);
            if (!times.shown(result.RES_SUFFIXE, rows, texts[0], err)) return false;
            // Values that the plain conversion does not accept are read as a number and turned
            // back into text instead.
            if (!platform::ShowPlainDecimal(result.RES_VALEUR, separator, texts[2]))
                texts[2] = vb::CStr(QVariant(vb::Val(result.RES_VALEUR)));
            rows.append(new QTreeWidgetItem(texts));
        }
    }
    return true;
}

void uclLog::addRows(QList<QTreeWidgetItem*>& rows)
{
    if (rows.isEmpty()) return;
    // The tree takes ownership of the items here. Clearing rows afterwards drops the pointers
    // without deleting the items and prevents a second insertion.
    lstvwLog->addTopLevelItems(rows);
    rows.clear();
    applySort();
}

void uclLog::lstvwLog_ColumnClick(int column)
{
    // A second click on the same column reverses the order; another column starts ascending.
    if (m_sortColumn == column) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = column;
        m_descending = false;
    }
    applySort();
}

void uclLog::applySort()
{
    // A negative column means that no sorting is chosen, and the rows keep the order in which they
    // were added.
    if (m_sortColumn < 0) return;
    lstvwLog->sortItems(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void uclLog::btnShowGraph_Click()
{
    const bool fullDay = cbxFullDay->isChecked();
    // The signal carries the period now in the pickers, which can differ from the listed one if
    // they were changed since the last refresh.
    CombineDateAndTime();
    emit ShowGraph(fullDay, DTPFromTime->dateTime(), DTPToTime->dateTime());
}
