#include "views/GraphMachinery.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "frames/mdlKEPLBinding.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "platform/PlainNumberText.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Strip.h"
#include "platform/ui/Twips.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>
#include <limits>

namespace {

using mdlGlobalVars::PollFamily;
using ThresholdRef = std::shared_ptr<EndModuleReader::ThresholdTexts>;

constexpr qint32 kFirstColour = 20000;
constexpr qint32 kThresholdColourStep = 10000;
constexpr qint32 kGroupColourStep = 30001;
constexpr int kValueStyle = 2;
constexpr qint32 kHiddenColour = 0xC0C0C0; // RGB 192, 192, 192
constexpr int kLabelOffsetLeft = 480;
constexpr int kLabelOffsetTop = 120;
constexpr int kRowGap = 30;
// The legend's design (twips): the row of trace 0, and the frame's width.
constexpr int kLegendLeft = 120;
constexpr int kLegendTop = 120;
constexpr int kLegendButtonSize = 360;
constexpr int kLegendLabelWidth = 3000;
constexpr int kLegendLabelHeight = 255;
constexpr int kLegendFrameWidth = 4200;
constexpr int kGap = 120;
constexpr int kGroupGap = 200;
constexpr int kMaxLetters = 8;
constexpr int kPulseInputs = 4;
constexpr qint32 kTextLogGraph = 20110;
constexpr int errObjectAlreadyLoaded = 360;
const char* const kButtonName = "btnLegend";
const char* const kLabelName = "lblModuleName";
const char* const kIndexProperty = "Index";
const char* const kBackColorProperty = "BackColor";

template <typename Reader> ThresholdRef highOf(EndModuleReader& reader)
{
    return static_cast<Reader&>(reader).HighThreshold();
}
template <typename Reader> ThresholdRef lowOf(EndModuleReader& reader)
{
    return static_cast<Reader&>(reader).LowThreshold();
}

// How the families differ in the graphs. A pulse meter plots the inputs up to its counters (4
// while it reports fewer than 1), each only with a meter and a pulse weight; its readings come
// from its LoadResults already in the meter's unit, so they are drawn as loaded.
struct FamilyRow
{
    PollFamily family;
    int curveLetters; // inputs with a curve, from A
    bool curveNeedsMeter;
    bool logic; // logic levels on -1 to 2, no thresholds
    const char* unit;
    ThresholdRef (*high)(EndModuleReader&);
    ThresholdRef (*low)(EndModuleReader&);
};

const FamilyRow kGraphMachineryFamilies[] = {
    {PollFamily::Rivlo, kPulseInputs, true, false, "M\u00B3", highOf<clsRivlo>, lowOf<clsRivlo>},
    {PollFamily::Calden, 2, true, false, "\u00B0C", highOf<clsCalden>, lowOf<clsCalden>},
    {PollFamily::Presko05, 1, false, false, "V", highOf<clsPresko05>, lowOf<clsPresko05>},
    {PollFamily::Presko420, 1, false, false, "mA", highOf<clsPresko420>, lowOf<clsPresko420>},
    {PollFamily::Vasko, 1, false, false, "%", highOf<clsVasko>, lowOf<clsVasko>},
    {PollFamily::Datrix, kMaxLetters, true, true, "Bits", nullptr, nullptr},
};

// The row of the reader's family (each family has its one reader class); null for none.
const FamilyRow* rowOf(const EndModuleReader& reader)
{
    for (const FamilyRow& row : kGraphMachineryFamilies)
        if (row.family == reader.Family()) return &row;
    return nullptr;
}

clsRivlo* pulseMeter(EndModuleReader& reader)
{
    return reader.Family() == PollFamily::Rivlo ? static_cast<clsRivlo*>(&reader) : nullptr;
}

// The inputs a pulse meter graphs: its counters, 4 while it reports fewer than 1.
int pulseInputs(const clsRivlo& reader)
{
    const int counters = reader.NbCounters();
    return counters < 1 ? kPulseInputs : counters;
}

QString letterText(int i)
{
    return QString(QChar(u'A' + i));
}

// The module's meter on the input; a module or meter list that is not there is error 91.
bool meterOn(const EndModuleReader& reader, const QString& letter, std::shared_ptr<clsMateriel>& meter,
             vb::Err& err)
{
    const auto module = reader.ModuleFinal();
    if (!module || !module->Materiels) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    meter = module->Materiels->Item(letter);
    return true;
}

// The value drawn: a number passes through the "General Number" text and back, which rounds it to
// 15 significant digits; a text (a logic level) is read as a number; anything else is a type
// mismatch. A number whose shortest exact text has no more digits comes back unchanged, so that
// only the others take the way through the text.
bool pointValue(const QVariant& y, double& value, vb::Err& err)
{
    constexpr int kDigits = 15;
    if (!vb::IsNumberType(y)) return vb::CDbl(y, value, &err);
    double number = 0;
    if (!vb::CDbl(y, number, &err)) return false;
    // A whole number below 10^15 has no more digits (the stored counts nearly always are).
    if (std::abs(number) < 1e15 && number == std::trunc(number)) {
        value = number;
        return true;
    }
    if (std::isfinite(number) && std::abs(number) >= std::numeric_limits<double>::min()) {
        const QString shortest = QString::number(number, 'e', QLocale::FloatingPointShortest);
        int digits = 0;
        for (const QChar c : shortest) {
            if (c == QLatin1Char('e')) break;
            if (c.isDigit()) ++digits;
        }
        if (digits <= kDigits) {
            value = number;
            return true;
        }
    }
    return vb::CDbl(QVariant(vb::FormatGeneralNumber(number)), value, &err);
}

// The local offset from UTC of each day met, looked up once a day: a day whose first and last
// moments share their offset has it all day long.
class DayOffsets
{
public:
    static constexpr int kMixed = std::numeric_limits<int>::min(); // the offset changes that day

    int on(const QDate& day)
    {
        const qint64 number = day.toJulianDay();
        auto found = m_offsets.constFind(number);
        if (found == m_offsets.cend()) found = m_offsets.insert(number, offsetOn(day));
        return *found;
    }
    // A local day and time as the moment it is, without a look-up of the time zone on most days:
    // the moment of the day's start, kept for the readings of the same day that follow, and the
    // time of day after it.
    QDateTime local(const QDate& day, const QTime& clock)
    {
        const qint64 number = day.toJulianDay();
        if (number != m_startDay) {
            m_startDay = number;
            m_startOffset = on(day);
            m_start = (number - kEpochDay) * kMsecsPerDay - qint64(m_startOffset) * 1000;
        }
        if (m_startOffset == kMixed) return QDateTime(day, clock);
        return QDateTime::fromMSecsSinceEpoch(m_start + clock.msecsSinceStartOfDay(), Qt::OffsetFromUTC,
                                              m_startOffset);
    }
    QDateTime utc(const QDate& day, const QTime& clock)
    {
        const int offset = on(day);
        if (offset == kMixed) return QDateTime(day, clock).toUTC();
        return QDateTime(day, clock, Qt::UTC).addSecs(-offset);
    }

private:
    static int offsetOn(const QDate& day)
    {
        const int first = QDateTime(day, QTime(0, 0)).offsetFromUtc();
        const int last = QDateTime(day, QTime(23, 59, 59, 999)).offsetFromUtc();
        return first == last ? first : kMixed;
    }

    static constexpr qint64 kEpochDay = 2440588; // 1 January 1970
    static constexpr qint64 kMsecsPerDay = 86400000;

    QHash<qint64, int> m_offsets;
    qint64 m_startDay = std::numeric_limits<qint64>::min();
    int m_startOffset = 0;
    qint64 m_start = 0;
};

// The curves of one module's stored readings, built as they are read: per input A to D its
// points, X the reading's time (its list's date in its stored parts, or the date as it is stored
// otherwise), Y the leading number of its value (a scaled reading's number). A data logger's
// input carries the state's first character, and the output four letters later its last one.
class ModuleCurves
{
public:
    explicit ModuleCurves(bool logic) : m_logic(logic) {}

    bool add(const mdlDatabaseFunctions::StoredReading& reading, vb::Err& err)
    {
        const QVariant x = reading.day.isValid() ? QVariant(m_days.local(reading.day, reading.time))
                                                 : QVariant(reading.dateText);
        if (m_logic) {
            append(reading.channel, x, reading.value.left(1));
            append(reading.channel + kInputs, x, reading.value.right(1));
            return true;
        }
        double value = 0;
        if (reading.scaled) {
            // As the scaled value's text gives it back: at most 15 significant digits.
            if (!pointValue(QVariant(reading.number), value, err)) return false;
        } else if (!platform::ReadPlainWhole(reading.value, value)) {
            value = vb::Val(reading.value);
        }
        append(reading.channel, x, QVariant(value));
        return true;
    }
    bool any() const { return m_any; }
    // The curve of input i (0 for A), empty when it has no reading.
    CurveRef take(int i)
    {
        CurveRef curve = std::move(m_curves[i]);
        return curve ? curve : std::make_shared<colPoints>();
    }

private:
    static constexpr int kInputs = 4;

    void append(int i, const QVariant& x, const QVariant& y)
    {
        CurveRef& curve = m_curves[i];
        if (!curve) curve = std::make_shared<colPoints>();
        curve->Insert(std::make_shared<clsPoint>(x, y));
        m_any = true;
    }

    bool m_logic;
    bool m_any = false;
    CurveRef m_curves[2 * kInputs];
    DayOffsets m_days;
};

// The time axis in the language's date and time forms ("7/5/2009" and "4:53 PM", "05/07/2009"
// and "16:53"); seconds follow the minutes where the ticks are that close.
QString timeText(const QDateTime& time, platform::Strip::TimeText text)
{
    switch (text) {
    case platform::Strip::TimeText::Date:
        return mdlLanguageForms::ShortDateText(time.date());
    case platform::Strip::TimeText::Minutes:
        return mdlLanguageForms::MinutesTimeText(time.time());
    case platform::Strip::TimeText::Seconds:
        break;
    }
    return mdlLanguageForms::LongTimeText(time.time());
}

void paintButton(QPushButton* button, quint32 colorRef)
{
    button->setProperty(kBackColorProperty, colorRef);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid palette(dark); }")
            .arg(colorref::ToQColor(colorRef).name()));
}

} // namespace

GraphControls GraphControls::Design(QWidget* window)
{
    GraphControls c;
    c.grpGraphic = new platform::Strip(window);
    c.grpGraphic->setObjectName(QStringLiteral("grpGraphic"));
    c.grpGraphic->SetTimeLabelFormat(timeText);
    c.grpGraphic->SetValueLocale(mdlLanguageForms::Locale);
    c.fraLegends = new QGroupBox(QStringLiteral("20646"), window);
    c.fraLegends->setObjectName(QStringLiteral("fraLegends"));
    c.legendScroller = new QScrollArea(c.fraLegends);
    c.legendScroller->setFrameShape(QFrame::NoFrame);
    c.legendScroller->setWidgetResizable(true);
    c.legendScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* area = new QWidget;
    c.legendScroller->setWidget(area);
    c.btnLegend0 = new QPushButton(area);
    c.btnLegend0->setObjectName(QLatin1String(kButtonName));
    twips::Move(c.btnLegend0, kLegendLeft, kLegendTop, kLegendButtonSize, kLegendButtonSize);
    c.lblModuleName0 = new QLabel(QStringLiteral("20677"), area);
    c.lblModuleName0->setObjectName(QLatin1String(kLabelName));
    twips::Move(c.lblModuleName0, kLegendLeft + kLabelOffsetLeft, kLegendTop + kLabelOffsetTop,
                kLegendLabelWidth, kLegendLabelHeight);
    return c;
}

void GraphControls::Arrange(int left, int top, int width, int height) const
{
    const int chartWidth = qMax(kLegendFrameWidth, width - kLegendFrameWidth - kGap);
    twips::Move(grpGraphic, left, top, chartWidth, height);
    twips::Move(fraLegends, left + chartWidth + kGap, top, kLegendFrameWidth, height);
    // Below the frame's caption.
    twips::Move(legendScroller, 60, 300, kLegendFrameWidth - 120, qMax(kGap, height - 360));
}

GraphMachinery::GraphMachinery(const QString& windowName, const GraphControls& controls)
    : QObject(controls.grpGraphic), m_windowName(windowName),
      m_chart(controls.grpGraphic), m_buttons{controls.btnLegend0}, m_labels{controls.lblModuleName0}
{
    QPushButton* button0 = controls.btnLegend0;
    button0->setProperty(kIndexProperty, 0);
    controls.lblModuleName0->setProperty(kIndexProperty, 0);
    connect(button0, &QPushButton::clicked, this, [this] { LegendClick(0); });
}

GraphMachinery::~GraphMachinery() = default;

void GraphMachinery::ResetLegend()
{
    QPushButton* button0 = m_buttons.at(0);
    m_legendLeft = twips::Left(button0);
    m_legendNextTop = twips::Top(button0) + twips::Height(button0) + kRowGap;
    m_groups.clear();
}

bool GraphMachinery::SetUpTraces(vb::Err& err)
{
    // Trace count 1, trace 0 current: the first value trace takes the chart's own trace.
    if (!m_chart->SetTraceCount(1, &err) || !m_chart->SetCurrentTrace(0, &err)) return false;
    int trace = 0;
    qint32 colour = kFirstColour;
    if (!m_readers) return true;
    for (int i = 1; i <= m_readers->Count(); ++i) {
        const auto& reader = m_readers->at(i);
        if (!reader) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        if (!setUpModule(*reader, trace, colour, err)) return false;
    }
    return true;
}

bool GraphMachinery::setUpModule(EndModuleReader& reader, int& trace, qint32& colour, vb::Err& err)
{
    // The same inputs as the curves: a trace without a curve would be a legend of nothing.
    const FamilyRow* row = rowOf(reader);
    if (!row) return true;
    clsRivlo* rivlo = pulseMeter(reader);
    const int letters = rivlo ? qMin(pulseInputs(*rivlo), kMaxLetters) : row->curveLetters;
    const bool logic = row->logic;
    for (int i = 0; i < letters; ++i) {
        const QString letter = letterText(i);
        std::shared_ptr<clsMateriel> meter;
        if (!meterOn(reader, letter, meter, err)) return false;
        if (!meter) continue;
        Group group;
        group.reader = &reader;
        group.letter = letter.at(0);
        group.valueTrace = trace;
        if (!addTrace(trace, colour, true, kValueStyle, err) ||
            !AddLegend(trace, colour, meter->Reference, &err))
            return false;
        if (logic) {
            // Logic levels: the value axis of the set-up; the limits come back with UpdateLimits.
            m_chart->SetValueMax(2);
            m_chart->SetValueMin(-1);
        } else {
            const double factor = rivlo ? meter->PoidsImpulsion : 1;
            group.highTrace = ++trace;
            colour += kThresholdColourStep;
            if (!setUpThreshold(reader, group.letter, true, factor, trace, colour, group.high, err))
                return false;
            group.lowTrace = ++trace;
            colour += kThresholdColourStep;
            if (!setUpThreshold(reader, group.letter, false, factor, trace, colour, group.low, err))
                return false;
        }
        m_groups.append(group);
        colour += kGroupColourStep;
        ++trace;
        m_legendNextTop += kGroupGap;
    }
    return true;
}

bool GraphMachinery::setUpThreshold(EndModuleReader& reader, QChar letter, bool high, double factor,
                                    int trace, qint32 colour, QVariant& entry, vb::Err& err)
{
    if (!addTrace(trace, colour, false, platform::Strip::kThresholdStyle, err)) return false;
    const FamilyRow* row = rowOf(reader);
    const auto accessor = row ? (high ? row->high : row->low) : nullptr;
    const ThresholdRef list = accessor ? accessor(reader) : nullptr;
    const std::optional<QString> text = list ? list->Item(QString(letter)) : std::nullopt;
    if (!text || text->isEmpty()) return true;
    double value = 0;
    if (!vb::CDbl(QVariant(*text), value, &err)) return false;
    entry = value * factor;
    m_chart->SetTraceVisible(true);
    std::shared_ptr<clsMateriel> meter;
    if (!meterOn(reader, QString(letter), meter, err)) return false;
    const QString caption = (high ? m_highLabel : m_lowLabel) + QLatin1Char(' ') +
                            mdlResources::GetResString(sharedtexts::kFor) + QStringLiteral(": ") +
                            meter->Reference;
    return AddLegend(trace, colour, caption, &err);
}

bool GraphMachinery::addTrace(int trace, qint32 colour, bool visible, int style, vb::Err& err)
{
    if (trace > 0 && !m_chart->SetTraceCount(m_chart->TraceCount() + 1, &err)) return false;
    if (!m_chart->SetCurrentTrace(trace, &err)) return false;
    m_chart->SetTraceVisible(visible);
    m_chart->SetTraceStyle(style);
    m_chart->SetTraceColor(quint32(colour));
    return true;
}

bool GraphMachinery::AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err)
{
    if (index < 0) {
        if (err) err->raise(vb::errInvalidPropertyIndex);
        return false;
    }
    if (index > 0) {
        if (index < m_buttons.size() && m_buttons.at(index)) {
            if (err) err->raise(errObjectAlreadyLoaded, QStringLiteral("Object already loaded"));
            return false;
        }
        QPushButton* button0 = m_buttons.at(0);
        QLabel* label0 = m_labels.at(0);
        QWidget* area = button0->parentWidget();
        auto* button = new QPushButton(area);
        button->setObjectName(QLatin1String(kButtonName));
        button->setProperty(kIndexProperty, index);
        twips::Move(button, m_legendLeft, m_legendNextTop, twips::Width(button0), twips::Height(button0));
        connect(button, &QPushButton::clicked, this, [this, index] { LegendClick(index); });
        auto* label = new QLabel(area);
        label->setObjectName(QLatin1String(kLabelName));
        label->setProperty(kIndexProperty, index);
        twips::Move(label, m_legendLeft + kLabelOffsetLeft, m_legendNextTop + kLabelOffsetTop,
                    twips::Width(label0), twips::Height(label0));
        m_legendNextTop += twips::Height(button0) + kRowGap;
        while (m_buttons.size() <= index) {
            m_buttons.append(nullptr);
            m_labels.append(nullptr);
        }
        m_buttons[index] = button;
        m_labels[index] = label;
        // The area grows with the rows, so that its scroller reaches the last one.
        area->setMinimumHeight(twips::ToPixels(m_legendNextTop + kGroupGap));
    }
    QPushButton* button = m_buttons.at(index);
    QLabel* label = m_labels.at(index);
    button->setVisible(true);
    label->setVisible(true);
    paintButton(button, quint32(colour));
    label->setText(caption);
    return true;
}

void GraphMachinery::LegendClick(int index)
{
    vb::Err err;
    if (!m_chart->SetCurrentTrace(index, &err)) {
        core::ShowRuntimeError(err, m_windowName, QStringLiteral("btnLegend_Click"));
        return;
    }
    QPushButton* button = LegendButton(index);
    if (m_chart->TraceVisible()) {
        m_chart->SetTraceVisible(false);
        if (button) paintButton(button, kHiddenColour);
    } else {
        m_chart->SetTraceVisible(true);
        if (button) paintButton(button, m_chart->TraceColor());
    }
}

QPushButton* GraphMachinery::LegendButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QLabel* GraphMachinery::LegendLabel(int index) const
{
    return index >= 0 && index < m_labels.size() ? m_labels.at(index) : nullptr;
}

void GraphMachinery::SetTimeWindow(const QDateTime& from, const QDateTime& to)
{
    constexpr double kMsecsPerDay = 86400000.0;
    m_chart->SetTimeEnd(to);
    // Written whatever its sign: an end before the start shows an empty axis, not the last period.
    if (from.isValid() && to.isValid()) m_chart->SetTimeSpan(from.msecsTo(to) / kMsecsPerDay);
}

void GraphMachinery::InitializeFunctions(const QDateTime& from, const QDateTime& to)
{
    m_curves.clear();
    m_curveGroups.clear();
    if (!m_readers) return;
    for (int i = 1; i <= m_readers->Count(); ++i)
        AddPointsFromModuleToGraphic(m_readers->at(i), from, to);
}

void GraphMachinery::AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader,
                                                  const QDateTime& from, const QDateTime& to)
{
    vb::Err err;
    if (!addCurves(reader, from, to, err)) record(err, QStringLiteral("AddPointsFromModuleToGraphic"));
}

bool GraphMachinery::addCurves(const std::shared_ptr<EndModuleReader>& reader, const QDateTime& from,
                               const QDateTime& to, vb::Err& err)
{
    if (!reader) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    if (!from.isValid() || !to.isValid() || to < from) return true;
    const FamilyRow* row = rowOf(*reader);
    if (!row) return true;
    ModuleCurves curves(row->logic);
    // A failure was shown where it happened; a reading that is no number ends the module's curves.
    if (!reader->LoadReadings(from, to, 3,
                              [&](mdlDatabaseFunctions::StoredReading& r) { return curves.add(r, err); }))
        return !err;
    if (!curves.any()) return true;
    clsRivlo* rivlo = pulseMeter(*reader);
    const int letters = rivlo ? qMin(pulseInputs(*rivlo), kMaxLetters) : row->curveLetters;
    const auto weights = rivlo ? rivlo->PulseWeights() : nullptr;
    for (int i = 0; i < letters; ++i) {
        const QString letter = letterText(i);
        if (row->curveNeedsMeter) {
            std::shared_ptr<clsMateriel> meter;
            if (!meterOn(*reader, letter, meter, err)) return false;
            if (!meter) continue;
        }
        if (weights && !weights->Item(letter, &err)) {
            if (err) return false;
            continue;
        }
        appendCurve(reader.get(), letter.at(0), curves.take(i));
    }
    return true;
}

void GraphMachinery::appendCurve(const EndModuleReader* reader, QChar letter, const CurveRef& curve)
{
    int found = -1;
    for (int g = 0; g < m_groups.size() && found < 0; ++g)
        if (m_groups.at(g).reader == reader && m_groups.at(g).letter == letter && !m_curveGroups.contains(g))
            found = g;
    m_curves.append(curve);
    m_curveGroups.append(found);
}

// The points' times as the chart takes them, in UTC, which it places without a time-zone look-up.
// A time held as the moment it is passes as it is. The inputs read together share the date text
// of their lists at the same places of their curves: a text is read where the curve before had
// another one there, as its day and time of day without building a local time.
struct GraphMachinery::PointTimes
{
    DayOffsets days;
    // The texts and times of the curve before, by point: the inputs of a module read together
    // have their readings at the same places.
    QList<std::pair<QString, QDateTime>> previous;
    QList<std::pair<QString, QDateTime>> current;

    void nextCurve()
    {
        previous.swap(current);
        current.clear();
    }

    bool read(const QVariant& x, int at, QDateTime& time, vb::Err& err)
    {
        if (x.typeId() != QMetaType::QString) return readWhole(x, time, err);
        const QString& text = *static_cast<const QString*>(x.constData());
        if (at < previous.size() && previous.at(at).first == text) {
            time = previous.at(at).second;
        } else if (!readText(x, text, time, err)) {
            return false;
        }
        current.append({text, time});
        return true;
    }

    bool readText(const QVariant& x, const QString& text, QDateTime& time, vb::Err& err)
    {
        QDate day;
        QTime clock;
        if (vb::CDateText(text, day, clock, nullptr)) {
            time = days.utc(day, clock);
            return true;
        }
        return readWhole(x, time, err);
    }

    bool readWhole(const QVariant& x, QDateTime& time, vb::Err& err)
    {
        if (x.typeId() == QMetaType::QDateTime) {
            const QDateTime& held = *static_cast<const QDateTime*>(x.constData());
            if (held.timeSpec() != Qt::LocalTime) {
                time = held.toUTC();
                return true;
            }
        }
        QDateTime read;
        if (!vb::CDate(x, read, &err)) return false;
        time = read.timeSpec() == Qt::LocalTime ? days.utc(read.date(), read.time()) : read.toUTC();
        return true;
    }
};

void GraphMachinery::ShowGraphic()
{
    m_chart->Clear();
    vb::Err err;
    PointTimes times;
    for (int i = 0; i < m_curves.size(); ++i) {
        const int group = m_curveGroups.at(i);
        if (group < 0) continue;
        if (!drawCurve(*m_curves.at(i), m_groups.at(group), times, err)) {
            record(err, QStringLiteral("ShowGraphic"));
            return;
        }
        times.nextCurve();
    }
    UpdateLimits();
}

bool GraphMachinery::drawCurve(const colPoints& curve, const Group& group, PointTimes& times, vb::Err& err)
{
    const colPoints::Points& points = curve.points();
    for (int i = 0; i < points.size(); ++i) {
        const clsPoint& point = *points.at(i);
        double y = 0;
        if (!pointValue(point.Y(), y, err)) return false;
        if (m_firstPoint) {
            m_highLimit = y > 0 ? y * 1.1 : y * 0.9;
            m_lowLimit = y > 0 ? y * 0.9 : y * 1.1;
            m_firstPoint = false;
            if (m_highLimit == m_lowLimit) {
                m_highLimit += 1;
                m_lowLimit -= 1;
            }
        }
        QDateTime time;
        if (!times.read(point.X(), i, time, err) || !drawPoint(group.valueTrace, time, y, err)) return false;
        if (group.highTrace >= 0 && group.high.isValid() &&
            !drawPoint(group.highTrace, time, group.high.toDouble(), err))
            return false;
        if (group.lowTrace >= 0 && group.low.isValid() &&
            !drawPoint(group.lowTrace, time, group.low.toDouble(), err))
            return false;
    }
    return true;
}

bool GraphMachinery::drawPoint(int trace, const QDateTime& time, double value, vb::Err& err)
{
    if (!m_chart->AddPoint(trace, time, value, &err)) return false;
    ExtendLimits(value);
    return true;
}

void GraphMachinery::ExtendLimits(double value)
{
    if (firstIsDataLogger()) {
        m_highLimit = 2;
        m_lowLimit = -1;
        return;
    }
    // The range only grows, and a value on a limit moves it outwards.
    if (value >= m_highLimit) m_highLimit = value == 0 ? 0.1 : value > 0 ? value * 1.1 : value * 0.9;
    if (value <= m_lowLimit) m_lowLimit = value == 0 ? -0.1 : value > 0 ? value * 0.9 : value * 1.1;
}

bool GraphMachinery::firstIsDataLogger() const
{
    return m_readers && m_readers->Count() > 0 && m_readers->at(1) &&
           m_readers->at(1)->Family() == PollFamily::Datrix;
}

void GraphMachinery::UpdateLimits()
{
    m_chart->SetValueMax(m_highLimit);
    m_chart->SetValueMin(m_lowLimit);
}

void GraphMachinery::UpdateLabels(const QString& typeModuleName, const QString& unit)
{
    m_chart->SetCaptionSelector(0);
    m_chart->SetCaption(typeModuleName + QLatin1Char(' ') + mdlResources::GetResString(kTextLogGraph));
    m_chart->SetCaptionSelector(1);
    m_chart->SetCaption(unit);
}

bool GraphMachinery::FamilyUnit(EndModuleReader& reader, QString& unit, vb::Err& err)
{
    const FamilyRow* row = rowOf(reader);
    if (!row) return false;
    unit = QString::fromUtf8(row->unit);
    clsRivlo* rivlo = pulseMeter(reader);
    if (rivlo && rivlo->SupportsTraming()) {
        unit = mdlKEPL::GetVolumeUnit(*rivlo, unit, &err);
        if (err) {
            unit.clear();
            return false;
        }
    }
    return true;
}

void GraphMachinery::record(const vb::Err& err, const QString& procedure) const
{
    core::ShowRuntimeError(err, m_windowName, procedure);
}
