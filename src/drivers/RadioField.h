#pragma once
// The simulated radio field: the PC modem and the devices around it as an XML field file
// describes them. It answers the modem's reads and every device operation as the device would,
// keeps what is written to each device, and lets its values move with the clock service, so the
// same calls on the same file and clock give the same answers.
//
// A device that is absent, silent or out of reach fails after the time-out with "radio
// communication error"; every call while the port is closed fails with "rs232 communication
// error". Latency sleeps on the clock service: realistic unless set (tests set 0).
#include "drivers/FieldDevice.h"
#include "drivers/FieldOperations.h"
#include "drivers/ModariAlarm.h"
#include "drivers/ModariSDPEvent.h"
#include "drivers/ModemLink.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

namespace drivers {

class RadioField : public ModemLink, private FieldNeighbours
{
public:
    RadioField();
    ~RadioField() override;

    // The field file's name in the installation folder.
    static constexpr const char* kFileName = "RadioField.xml";

    // The process's field, which DefaultLink() gives every modem driver.
    static std::shared_ptr<RadioField> Instance();

    // The field file; a new file is read when the port next opens (devices lose what they held).
    void SetFile(const QString& path);
    QString File() const { return m_file; }
    // Reads the file now; false with the problem (naming the file) when it is missing or malformed,
    // and the field then holds no device at all.
    bool Load(QString& problem);
    bool IsLoaded() const { return m_loaded; }

    // Latency per exchange in milliseconds; -1 (the default) is the realistic one: the modem's
    // own reads take a little, radio exchanges more with each relay.
    void SetLatency(qint32 milliseconds) { m_latency = milliseconds; }
    qint32 Latency() const { return m_latency; }
    // How long a call waits for a device that does not answer; the field file gives it.
    void SetTimeout(qint32 milliseconds) { m_timeout = milliseconds; }
    qint32 Timeout() const { return m_timeout; }

    // ModemLink
    void SetPortNumber(qint32 port) override;
    bool OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits,
                  qint32 flowControl) override;
    void ClosePort() override;
    bool IsPortOpen() const override { return m_open; }
    // The last load's problem while the file is not loaded.
    QString LinkProblem() const override { return m_loaded ? QString() : m_problem; }
    bool ReadModem(const QString& item, QString& value, QString& error) override;
    bool WriteModem(const QString& item, const QString& value, QString& error) override;
    bool Exchange(const DeviceRequest& request, QString& answer, QString& error) override;
    // A raw frame is answered by what the device was told to answer next (AnswerOnce), else by
    // the device itself when it understands the frame (FindFrameOperation: a gateway's mode and
    // clock, a pulse meter's frames of its edition); a frame the device refuses gets its error
    // text, a command it has no row for "function not implemented E_NOTIMPL", and a frame its row
    // cannot read waits for the call's time-out and fails with "radio communication error". A
    // frame of a direct row (a repeater's transmit mode) reaches its device only with an empty
    // repeater path, whatever relays lie before it.
    // Settings are kept by the modem ("ModemSwitch", "ModemTiming", "SDPOption").
    // SetSDPParameters local (False, an empty address) has the modem keep the eleven values under
    // SDPParameterNames() (FieldSDPEvents.h) and queue an SDPInit event answering True; remote, the
    // device of that address keeps them when it is reached along its route (otherwise the call
    // waits for the time-out and fails with "radio communication error"). StartSDPSearch (remote
    // only) queues an SDPSearch event: the device's concentrator, the class that one keeps, its level
    // and its relays when it is reached, a failed search otherwise. Both are refused with the
    // text of a refusal of the modem (local) or of the device (remote).
    bool CallModem(const ModemCall& call, QString& answer, QString& error) override;

    // Every call of the modem's own operations since the field was made or last cleared, with
    // its arguments, failed ones included.
    const QList<ModemCall>& ModemCalls() const { return m_modemCalls; }
    void ClearModemCalls() { m_modemCalls.clear(); }

    // What the file gives of the modem's line.
    qint32 ModemPort() const { return m_modemPort; }
    qint32 ModemBaudRate() const { return m_modemBaud; }
    QString ModemAddress() const;

    // Changing the field while it runs (tests). Addresses compare without letter case.
    QStringList Addresses() const; // every device but the modem, in file order
    bool HasDevice(const QString& address) const;
    bool RemoveDevice(const QString& address);
    bool SetSilent(const QString& address, bool silent);
    // The next exchange with the device answers this text as it stands (well-formed or not); with
    // a frame, the next raw frame that begins with those digits, the exchanges before it answered
    // as usual.
    bool AnswerOnce(const QString& address, const QString& answer, const QString& frame = QString());
    // What the device holds under a name (the same names as the field file's values; "1:1200" for
    // the E2PROM 1 byte at 1200); the modem's items under the modem's address. Empty when the
    // device or the value is unknown. SetHeld writes from that byte on for a memory name.
    QString Held(const QString& address, const QString& name) const;
    bool SetHeld(const QString& address, const QString& name, const QString& value);
    // The device's kind ("modem", "gateway", "hub", "repeater", "module") and its family word.
    QString KindOf(const QString& address) const;
    QString FamilyOf(const QString& address) const;
    // The concentrator the device belongs to (the modem, a gateway or a root hub), its name in the
    // file, whether a hub is a root.
    QString ParentOf(const QString& address) const;
    QString NameOf(const QString& address) const;
    bool IsRootHub(const QString& address) const;
    // The relays between the concentrator and the device, the one next to the concentrator first.
    QStringList RouteOf(const QString& address) const;
    // The radio level the device hears its upstream neighbour with (0 to 255): the live level a
    // direct reading measures.
    qint32 LevelOf(const QString& address) const;
    bool SetLevel(const QString& address, qint32 level);
    // The level a gateway or root hub answers for a device of its network: the one it last heard
    // the device with, which stays apart from the live level once set; the live level until then.
    qint32 HeardLevelOf(const QString& concentrator, const QString& device) const;
    bool SetHeardLevel(const QString& concentrator, const QString& device, qint32 level);
    // The gateway refuses the alarm relay route of the device from now on: the device is answered
    // as not paired and no route is kept for it.
    bool RefuseAlarmRoute(const QString& gateway, const QString& device);
    // A concentrator's network table (a gateway's or a root hub's) in the order it was entered;
    // empty for any other device.
    QList<NetworkTableEntry> NetworkTable(const QString& address) const;
    // The alarm relay route a gateway keeps for a device: the relays' addresses joined, the one next
    // to the gateway first; empty when it keeps none (or the device is reached directly).
    QString AlarmRouteOf(const QString& gateway, const QString& device) const;
    bool HasAlarmRoute(const QString& gateway, const QString& device) const;
    // The device (the modem included) refuses the driver or modem operation from now on with the
    // text given, the refused-value text when it is empty; false for an unknown device.
    bool Refuse(const QString& address, const QString& operation, const QString& error);
    // The problem of the last load ("" when it loaded).
    const QString& LoadProblem() const { return m_problem; }

    // --- Alarms ---
    // The modem holds the alarms of the field file from the load on, and those pushed after it, in
    // that order; each read hands the oldest one out and drops it. A module receives an
    // acknowledgement when it is reachable along the path given, with two status digits (none for
    // a data logger); the field keeps every acknowledgement a module received.
    bool ReadAlarm(ModemAlarm& alarm, QString& error) override;
    bool AcknowledgeAlarm(const QString& address, const QString& path, const QString& status, QString& answer,
                          QString& error) override;
    struct Acknowledgement
    {
        QString address; // upper case
        QString path;
        QString status;
    };
    // The alarm as the modem will hand it out, whatever it holds; false before the field is loaded
    // (the load would replace it).
    bool PushAlarm(const ModemAlarm& alarm);
    // The next read reports an alarm and hands out an empty object for it, ahead of the pending
    // ones; false before the field is loaded.
    bool EmptyNextAlarm();
    const QList<ModemAlarm>& PendingAlarms() const { return m_alarms; }
    const QList<Acknowledgement>& Acknowledgements() const { return m_acknowledgements; }

    // --- Events of the self-routing and pairing service ---
    // The modem holds the field file's events from the load on, then those the SDP calls queue and
    // those pushed, in that order; each read hands the oldest one out, drops it and tells whether
    // more wait.
    bool ReadSDPEvent(ModemSDPEvent& event, bool& more, QString& error) override;
    // The event as the modem will hand it out, whatever it holds; false before the field is loaded.
    bool PushSDPEvent(const ModemSDPEvent& event);
    const QList<ModemSDPEvent>& PendingSDPEvents() const { return m_sdpEvents; }

private:
    FieldDevice* find(const QString& address) const;
    FieldDevice* Reached(const QString& concentrator, const QString& address,
                         const QStringList& relays) const override;
    bool ensureLoaded();
    void wait(qint32 milliseconds);
    bool reachable(const FieldDevice& device, const QStringList& relays) const;
    bool exchangeFrame(const ModemCall& call, QString& answer, QString& error);
    // Frees every device whose master is that device, and those behind them.
    void releaseBehind(const QString& master, const QDateTime& now);
    bool writeSDPParameters(const ModemCall& call, QString& error);
    bool startSDPSearch(const ModemCall& call, QString& error);
    void queueSDPEvent(ModemSDPEvent event);

    QString m_file;
    bool m_loaded = false;
    bool m_loadTried = false;
    QString m_problem;
    QList<ModemAlarm> m_alarms;
    QList<Acknowledgement> m_acknowledgements;
    QList<ModemSDPEvent> m_sdpEvents;
    qint32 m_lastTransaction = 0; // the field's own events are numbered from 1 on after each load
    qint32 m_latency = -1;
    qint32 m_timeout = 3000;
    qint32 m_port = 0;
    bool m_open = false;
    qint32 m_modemPort = 0;
    qint32 m_modemBaud = 0;
    std::unique_ptr<FieldDevice> m_modem;
    QList<std::shared_ptr<FieldDevice>> m_devices;
    QHash<QString, QString> m_names;
    QList<ModemCall> m_modemCalls;
};

} // namespace drivers
