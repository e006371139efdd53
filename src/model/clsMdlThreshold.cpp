/*
 * Keeps the latest high and low threshold answers in two fixed slots of one document and decodes
 * them into a shared list with one threshold per input. UpdateDates picks the slot from the root
 * name, replaces it and sets m_intLevel, which tells UpdateInternalFields which slot to decode.
 * Each answer fills only its own half of a threshold, so the high and low values of an input meet
 * in the same list entry whichever arrives first.
 */
#include "model/clsMdlThreshold.h"

#include "core/ErrorDisplay.h"
#include "core/mdlFunctions.h"
#include "model/colThreshold.h"
#include "platform/Vb.h"

#include <QStringList>

namespace {

const QString kThresholdClass = QStringLiteral("clsMdlThreshold");
// The slots are found by position, first child high and last child low, because a replaced slot
// takes the name of the answer's root. Whitespace between them could become a child and upset
// this.
const QString kThresholdTemplate =
    QStringLiteral("<Threshold><HighLevel></HighLevel><LowLevel></LowLevel></Threshold>");
const QStringList kHighRoots = {QStringLiteral("HighLevelSensor"), QStringLiteral("HighLeak"),
                                QStringLiteral("FourInputsHighLeak"), QStringLiteral("HighLeakFlowmeter")};
const QStringList kLowRoots = {QStringLiteral("LowLevelSensor"), QStringLiteral("LowLeak"),
                               QStringLiteral("FourInputsLowLeak"), QStringLiteral("LowLeakFlowmeter")};
constexpr int kMaxAttributes = 255; // the count is a byte
constexpr int kUnset = -1;          // what a threshold no answer has given yet reads

} // namespace

clsMdlThreshold::clsMdlThreshold()
    : m_document(kThresholdTemplate), m_thresholds(std::make_shared<colThreshold>())
{
}

clsMdlThreshold::~clsMdlThreshold() = default;

void clsMdlThreshold::UpdateDates(const platform::XmlDocument& answer)
{
    const platform::XmlNode root = answer.documentElement();
    const QString name = root.baseName();
    const bool high = kHighRoots.contains(name);
    if (!high && !kLowRoots.contains(name)) return;
    platform::XmlNode section = m_document.Edit().documentElement();
    const platform::XmlNode slot = high ? section.firstChild() : section.lastChild();
    if (!section.replaceChild(root, slot)) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kThresholdClass,
                               QStringLiteral("UpdateDates"));
        return;
    }
    m_intLevel = high ? 1 : -1;
    UpdateInternalFields();
    // Back to 0, so that a call to UpdateInternalFields from outside does nothing.
    m_intLevel = 0;
    m_blnIsUpdated = true;
}

void clsMdlThreshold::UpdateInternalFields()
{
    if (m_intLevel == 0) return;
    const platform::XmlNode section = m_document.Read().documentElement();
    const bool high = m_intLevel > 0;
    vb::Err err;
    if (!decodeSlot(high ? section.firstChild() : section.lastChild(), high, err))
        core::ShowRuntimeError(err, kThresholdClass, QStringLiteral("UpdateInternalFields"));
}

bool clsMdlThreshold::decodeSlot(const platform::XmlNode& slot, bool high, vb::Err& err)
{
    // The attribute names are not looked at: the elements list one value-and-time pair per input,
    // in input order, then the measuring interval.
    const QList<platform::XmlNode> attributes = slot.attributes();
    const int count = int(attributes.size());
    if (count > kMaxAttributes) {
        err.raise(vb::errOverflow);
        return false;
    }
    // An answer without attributes leaves the thresholds and the interval as they were.
    if (count == 0) return true;
    const QString interval =
        mdlFunctions::GetAttributeValueFromXML(slot.xml(), QStringLiteral("TimeBetweenMeasures"));
    (high ? m_strTimeBetweenMeasuresH : m_strTimeBetweenMeasuresL) = interval;

    // One, two or four pairs plus the interval make 3, 5 or 9 attributes. A count in between is
    // taken as the larger layout: 6 attributes mean four inputs, and reading stops with an error
    // at position 6, after three inputs are stored.
    const int inputs = count > 5 ? 4 : count > 3 ? 2 : 1;
    const auto valueAt = [&attributes, &err](int position, double& value) {
        if (position >= attributes.size()) {
            err.raise(vb::errObjectNotSet); // a pair cut short
            return false;
        }
        return vb::CDbl(attributes.at(position).nodeValue(), value, &err);
    };
    if (!m_thresholds) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    for (int k = 1; k <= inputs; ++k) {
        // An existing entry is reused so that the other side's values survive. A new one starts at
        // -1 throughout, which the side not yet answered goes on showing.
        std::shared_ptr<clsThreshold> threshold =
            m_thresholds->Count() < k ? m_thresholds->Add(kUnset, kUnset, kUnset, kUnset, QString(), &err)
                                      : m_thresholds->ItemAt(k, &err);
        if (!threshold) return false;
        double level = 0, beyondTime = 0;
        // Input 1 reads positions 0 and 1, input 2 positions 2 and 3. The level is stored before
        // the time is read, so a pair cut short still changes the level.
        if (!valueAt(2 * (k - 1), level)) return false;
        (high ? threshold->HighLevel : threshold->LowLevel) = level;
        if (!valueAt(2 * (k - 1) + 1, beyondTime)) return false;
        (high ? threshold->BeyondTimeHighLevel : threshold->BeyondTimeLowLevel) = beyondTime;
    }
    return true;
}
