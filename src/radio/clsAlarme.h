#pragma once
// One alarm an end module sent, as the alarm timer fetched it from the PC radio modem: the module
// it comes from, its status bits and value items decoded by the module's family into a result
// list of kind 5, stored, shown to the user and acknowledged to the module. Init comes first; the
// other operations rely on what it found. Each operation shows its own failure at once and gives
// False or nothing.
#include <QString>

#include <memory>

class clsModuleFinal;
class clsResultList;

namespace Lorvane {
class ModariAlarm;
}

class clsAlarme
{
public:
    // True when an end module has the alarm's address (letter case ignored) and the address's
    // type has a model name; otherwise "Unknown end-point type!" is shown.
    bool Init(const std::shared_ptr<const Lorvane::ModariAlarm>& alarm);
    // The module's list of kind 5 dated by the alarm, one result per signal its family decodes
    // (none for a type of no family); nothing after a shown failure.
    std::shared_ptr<clsResultList> GetResultList();
    // The list and its results in one transaction; the store shows its own failures. False only
    // without a list.
    bool SaveToDB(const std::shared_ptr<clsResultList>& list);
    // The alarm in a message box; True when the user closes it with OK.
    bool UserMsg();
    // The model name, then the address, status, date, weekday, sensor and value, each after its
    // label, joined by the separator.
    QString Message(const QString& separator);
    // The acknowledgement to the module along its repeater path; True once the driver was called,
    // whatever the module answered.
    bool Acknowledge();

private:
    std::shared_ptr<const Lorvane::ModariAlarm> m_alarm;
    std::shared_ptr<clsModuleFinal> m_module;
    qint32 m_typeCode = 0;
    QString m_statusBits; // at least 8 characters, the highest bit first
};
