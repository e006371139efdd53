#pragma once
// The pulse-weight section of an end-module profile: the last "PulseWeight" or
// "FourInputsPulseWeight" answer, its per-input pulse weights, and the reconciliation of the
// module's values with the meters' stored pulse weights that the awaited command asks for.
#include "model/ProfileDocument.h"
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

class clsModuleFinal;
class colMdlPulseWeight;

class clsMdlPulseWeight
{
public:
    clsMdlPulseWeight();
    ~clsMdlPulseWeight();
    clsMdlPulseWeight(const clsMdlPulseWeight&) = delete;
    clsMdlPulseWeight& operator=(const clsMdlPulseWeight&) = delete;

    // Stores a pulse-weight answer (another root is ignored), rebuilds the list and, by
    // mdlPulseWeight::strPulseMeterCommand, updates and writes the module's meters; the command
    // is empty afterwards. Failures are shown to the user; there is no result.
    void UpdateDates(const platform::XmlDocument& answer, const std::shared_ptr<clsModuleFinal>& module);

    std::shared_ptr<colMdlPulseWeight> PulseWeights() const { return m_pulseWeights; }
    void setPulseWeights(const std::shared_ptr<colMdlPulseWeight>& weights) { m_pulseWeights = weights; }
    bool isUpdated() const { return m_isUpdated; }
    void setIsUpdated(bool updated) { m_isUpdated = updated; }
    // The section document as text.
    QString XML() const { return m_document.xml(); }

private:
    void UpdateInternalFields(const std::shared_ptr<clsModuleFinal>& module);

    ProfileDocument m_document;
    std::shared_ptr<colMdlPulseWeight> m_pulseWeights;
    bool m_isUpdated = false;
};
