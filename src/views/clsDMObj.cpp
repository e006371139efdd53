/*
 * Carries one module's reading from the radio reader to the database and keeps what its panel
 * shows of it: a message, the polled and stored marks, and which counters are visible. Init ties
 * the object to its reader and has to come before any reading. Poll and Query both go through
 * Read, which either stores a finished reading at once or leaves it pending; a pending one is
 * finished by GetPollResult, which ends with a signal to the listeners. StoreReadings serves both
 * ways and sets the message and marks.
 */
#include "views/clsDMObj.h"

#include "core/ErrorDisplay.h"
#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colSensors.h"
#include "platform/Clock.h"
#include "platform/Vb.h"
#include "radio/EndModuleReader.h"
#include "views/PolledReadingStore.h"
#include "views/ViewTexts.h"

namespace {

const QString kModule = QStringLiteral("clsDMObj");
// Above a band's top the view is loaded that much early, so scrolling up shows no empty band.
constexpr double kMarginAbove = 300;

// The counter inputs of each family with counters; the others have none.
struct CounterFamily
{
    const char* className;
    int count;
};
const CounterFamily kCounterFamilies[] = {{"clsRivlo", 4}, {"clsDatrix", 8}, {"clsCalden", 2}};

// Zero for a family not in the table, which leaves the object without counter flags.
int counterCount(const QString& className)
{
    for (const CounterFamily& family : kCounterFamilies)
        if (className.compare(QLatin1String(family.className), Qt::CaseInsensitive) == 0) return family.count;
    return 0;
}

} // namespace

// The time is the platform clock's at the moment of the call.
QString clsDMObj::LastReadingText()
{
    return mdlResources::GetResString(viewtexts::kLastReadingAt) +
           mdlLanguageForms::DateText(platform::clock().Now());
}

clsDMObj::~clsDMObj()
{
    // The reader is shared and may outlive this object, so it must not keep a pointer to it.
    if (m_reader) m_reader->setPollMaster(nullptr);
}

void clsDMObj::Init(const std::shared_ptr<EndModuleReader>& reader, qint32 controlIndex)
{
    if (m_reader) m_reader->setPollMaster(nullptr);
    m_reader = reader;
    m_controlIndex = controlIndex;
    // The earlier reader was released above before the new one was taken. The counters come last
    // because they depend on the new reader's class and module.
    if (m_reader) m_reader->setPollMaster(this);
    CreateCounters();
}

std::shared_ptr<clsModuleFinal> clsDMObj::ModuleFinal() const
{
    return m_reader ? m_reader->ModuleFinal() : nullptr;
}

QString clsDMObj::AdresseRadio() const
{
    const auto module = ModuleFinal();
    return module ? module->strAdresseRadio() : QString();
}

bool clsDMObj::ControlIsVisible(double scrollTop, double windowHeight) const
{
    // The control with index 0 counts as visible wherever the view is scrolled. For others the
    // margin applies only above: a band from 1000 to 1200 still counts at scroll position 1400,
    // since 1200 is not below 1100.
    if (m_controlIndex == 0) return true;
    return m_top + m_height >= scrollTop - kMarginAbove && m_top <= scrollTop + windowHeight;
}

bool clsDMObj::ControlTopIsVisible(double scrollTop, double windowHeight) const
{
    // Only the top edge counts here, without margin; both ends of the window belong to it.
    return scrollTop <= m_top && m_top <= scrollTop + windowHeight;
}

void clsDMObj::ShowCounters()
{
    m_visible.fill(true);
}

void clsDMObj::HideSelectedCounters()
{
    // CreateCounters gives both lists the same length, so one index serves both.
    for (int i = 0; i < m_visible.size(); ++i)
        if (m_checked[i]) m_visible[i] = false;
}

QString clsDMObj::flagText(const QVector<bool>& flags)
{
    QString text;
    for (bool flag : flags)
        text.append(flag ? QLatin1Char('1') : QLatin1Char('0'));
    return text;
}

// Reads back what flagText writes without changing the number of flags: "101" read into four flags
// gives true, false, true, false. Any character other than 1 also gives false.
void clsDMObj::readFlags(const QString& text, QVector<bool>& flags)
{
    for (int i = 0; i < flags.size(); ++i)
        flags[i] = i < text.size() && vb::Val(text.mid(i, 1)) == 1;
}

void clsDMObj::CreateCounters()
{
    // Emptied first, so a reader without counters keeps none from the reader before it.
    m_checked.clear();
    m_visible.clear();
    const int count = m_reader ? counterCount(m_reader->ClassName()) : 0;
    if (count == 0) return;
    m_checked.fill(false, count);
    m_visible.fill(false, count);
    const auto module = m_reader->ModuleFinal();
    if (!module || !module->Materiels) return;
    // Every panel's monitoring object does this at the build: the meters in place, no text made.
    bool refused = false;
    module->Materiels->ForEach([&](const std::shared_ptr<clsMateriel>& meter) {
        const QStringView letter = QStringView(meter->Index).trimmed();
        // ForEach goes on through the remaining meters after an error; this flag makes those calls
        // do nothing, so the error is shown once.
        if (refused || letter.size() != 1) return;
        const QChar upper = letter.front().toUpper();
        if (upper < QLatin1Char('A') || upper > QLatin1Char('H')) return;
        // The letter gives the place, A as 1 up to H as 8. With four counters, "c" sets the third
        // flag, while "F" is 6 and raises the subscript error.
        const int index = upper.unicode() - 'A' + 1;
        if (index > count) {
            core::ShowRuntimeError(vb::makeErr(vb::errSubscript), kModule, QStringLiteral("CreateCounters"));
            refused = true;
            return;
        }
        m_visible[index - 1] = meter->Appaire;
    });
}

// Stores the reader's current reading. Only the background way can supply a refusal text; a failed
// store in the foreground therefore leaves m_polled false and the message untouched.
bool clsDMObj::StoreReadings(bool background)
{
    QString refusal;
    const bool stored = background ? polledstore::StoreInPass(*m_reader, refusal)
                                   : mdlDatabaseFunctions::SaveDeviceResultsToDB(m_reader.get());
    if (!stored) {
        // what kept the reading out, said in the view as a failed poll is
        m_polled = !refusal.isEmpty();
        if (m_polled) m_pollMessage = refusal;
        return false;
    }
    m_sensors = m_reader->SensorList();
    m_stored = true;
    // A module that read no sensor gave no reading: its view says so, not the time of one.
    m_pollMessage = m_sensors && m_sensors->Count() > 0 ? LastReadingText()
                                                        : mdlResources::GetResString(viewtexts::kNoSensors);
    m_polled = true;
    return true;
}

// True means stored or still pending, so callers check m_stored to tell the two apart. An empty
// answer from the reader is a finished reading, kPending one that is still running, and any other
// text an error, which stays in m_pollMessage.
bool clsDMObj::Read(ActivityBar* bar, bool asynchronous, ReadingWindow* window)
{
    if (!m_reader) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("Poll"));
        return false;
    }
    // Cleared before anything can fail, so an earlier success is not taken for this one.
    m_stored = false;
    if (!m_reader->ReadCheminsRepeteurIfLeft()) return false;
    m_pollMessage = m_reader->ReadDataFromEquipement(bar, asynchronous, window);
    if (m_pollMessage.isEmpty()) return StoreReadings(false);
    if (m_pollMessage != EndModuleReader::kPending) return false;
    m_polled = false;
    return true;
}

bool clsDMObj::Poll(bool asynchronous)
{
    if (!Read(nullptr, asynchronous, nullptr)) return false;
    const int inputs = m_reader->KnownInputs();
    // A negative number or one that covers all the counters changes nothing. With eight counters
    // and four known inputs, the flags at 4 to 7 are cleared and the listeners told.
    if (inputs < 0 || inputs >= m_visible.size()) return true;
    for (int i = inputs; i < m_visible.size(); ++i)
        m_visible[i] = false;
    emit ShowCountersEvent();
    return true;
}

// Waits for the reading, unlike an asynchronous Poll, and leaves the counters' visibility alone.
bool clsDMObj::Query(ActivityBar* bar, ReadingWindow* window)
{
    return Read(bar, false, window);
}

void clsDMObj::GetPollResult(const QString& strError)
{
    m_stored = false;
    if (!strError.isEmpty()) {
        m_pollMessage = strError;
        m_polled = true;
    } else if (!m_reader) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("GetPollResult"));
        m_polled = false;
    } else {
        // The result is not needed here: the marks and the message already hold the outcome.
        StoreReadings(true);
    }
    // Sent in all three cases and last, so listeners find the final state, whether the reading
    // succeeded or not.
    emit GotPollResult();
}
