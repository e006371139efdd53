#pragma once
// The threshold section of an end-module profile: the last high and the last low threshold
// answers, each in its own slot, decoded by attribute position into one threshold per input.
#include "model/ProfileDocument.h"
#include "platform/VbError.h"
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

class colThreshold;

class clsMdlThreshold
{
public:
    clsMdlThreshold();
    ~clsMdlThreshold();

    bool isUpdated() const { return m_blnIsUpdated; }
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }
    // Positions 1 to 4 are the inputs in order.
    std::shared_ptr<colThreshold> Thresholds() const { return m_thresholds; }
    void setThresholds(const std::shared_ptr<colThreshold>& value) { m_thresholds = value; }
    QString TimeBetweenMeasuresH() const { return m_strTimeBetweenMeasuresH; }
    QString TimeBetweenMeasuresL() const { return m_strTimeBetweenMeasuresL; }
    QString XML() const { return m_document.xml(); }

    // A high answer replaces the high slot, a low answer the low slot, and that slot is decoded;
    // any other root changes nothing.
    void UpdateDates(const platform::XmlDocument& answer);
    // Decodes the slot UpdateDates has just replaced; nothing outside it.
    void UpdateInternalFields();

private:
    bool decodeSlot(const platform::XmlNode& slot, bool high, vb::Err& err);

    ProfileDocument m_document;
    std::shared_ptr<colThreshold> m_thresholds;
    QString m_strTimeBetweenMeasuresH;
    QString m_strTimeBetweenMeasuresL;
    int m_intLevel = 0; // 1 high slot, -1 low slot, 0 outside UpdateDates
    bool m_blnIsUpdated = false;
};
