#pragma once
// The driver holder: the PC radio modem's driver and the eight family drivers, owned here for the
// whole run and lent to every other part for one call at a time. It opens the modem's port by a
// baud-rate search, closes what the drivers hold open, and offers the cellular gateways'
// firmware, communication mode and network table size and the modem's wake-up settings.
//
// A family member sets its driver up anew on every access, with the modem and the family's
// configuration file in the installation folder; a set-up that fails shows a message naming the
// model and the file, and the object is served all the same. The family objects exist from the
// first InitPort with a port number on.
#include <QString>

#include <array>
#include <memory>

namespace drivers {
class ModemLink;
}

namespace vb {
struct Err;
}

namespace Lorvane {
class Calden;
class Datrix;
class FamilyDriver;
class Modari;
class Nodarra;
class Presko;
class Rivlo;
class Teloma;
class Vasko;
class Vocan;
} // namespace Lorvane

class clsLorvane
{
public:
    // The modem driver on the given link; the simulated radio field when none is given. A modem
    // driver that cannot be created is recorded (Class_Initialize) and shown at once.
    explicit clsLorvane(std::shared_ptr<drivers::ModemLink> link = nullptr);
    // Closes the connections, then drops the drivers.
    ~clsLorvane();
    clsLorvane(const clsLorvane&) = delete;
    clsLorvane& operator=(const clsLorvane&) = delete;

    // The families in the order of their members.
    enum class Family { Cell, Flow, Therm, Log, Tank, Sense, Talk, Hub };
    static constexpr int kFamilyCount = 8;

    std::shared_ptr<Lorvane::Modari> Port() const { return m_port; }
    // Nothing before the first InitPort with a port number.
    std::shared_ptr<Lorvane::Teloma> Cell();
    std::shared_ptr<Lorvane::Rivlo> Flow();
    std::shared_ptr<Lorvane::Calden> Therm();
    std::shared_ptr<Lorvane::Datrix> Log();
    std::shared_ptr<Lorvane::Vasko> Tank();
    std::shared_ptr<Lorvane::Presko> Sense();
    std::shared_ptr<Lorvane::Vocan> Talk();
    std::shared_ptr<Lorvane::Nodarra> Hub();
    // The same by family.
    std::shared_ptr<Lorvane::FamilyDriver> Driver(Family family);

    // Port 0: text 20107 and false, nothing else done. Otherwise searches the baud rate (two rounds
    // of five), tells the outcome in message, and creates and sets up the family drivers whether
    // the port opened or not. Without a modem driver: one record shown at once, and false.
    bool InitPort(qint32 port, QString& message);
    // Closes the pulse-meter, repeater and gateway drivers, then the modem's port.
    void CloseConnections();

    // The gateway operations: a failure of the driver comes back through the result and the error
    // text it filled; a call the driver rejects also sets err when one is given.
    QString GetTelomaFirmware(const QString& address, QString& error, vb::Err* err = nullptr);
    bool GetTelomaMode(const QString& address, QString& mode, QString& error, vb::Err* err = nullptr);
    bool SetTelomaMode(const QString& address, const QString& mode, QString& error, vb::Err* err = nullptr);
    bool GetTelomaTableCount(const QString& address, qint32& count, QString& error, vb::Err* err = nullptr);

    // The modem's wake-up settings; the address only names the modem in the failure messages.
    bool SetPortWakeUpKEPL(const QString& address);
    bool SetPortWakeParameter(const QString& address, qint32 number, const QString& value);
    bool SetDoubleWakeUp(const QString& address);

    // The installation folder and its separator; empty until the first InitPort with a port number.
    const QString& Folder() const { return m_folder; }

    // What makes a family's driver object; one that gives nothing fails the creation (error 429).
    using DriverCreator = std::shared_ptr<Lorvane::FamilyDriver> (*)();
    // Replaces the maker of one family's drivers (a component that cannot be created); nullptr
    // brings the built-in one back.
    static void SetDriverCreator(Family family, DriverCreator create);
    // The same for the modem's driver, made with the holder's link (nullptr for the default one).
    using ModemCreator = std::shared_ptr<Lorvane::Modari> (*)(std::shared_ptr<drivers::ModemLink> link);
    static void SetModemCreator(ModemCreator create);
    // The configuration file and the model word of a family's failure message.
    static QString ConfigurationFile(Family family);
    static QString ModelWord(Family family);

private:
    bool InitLorvaneObjects();
    bool WriteWakeParameter(const QString& address, qint32 number, const QString& value,
                            const QString& caption);

    std::shared_ptr<Lorvane::Modari> m_port;
    std::array<std::shared_ptr<Lorvane::FamilyDriver>, kFamilyCount> m_families;
    QString m_folder;
};

// The one holder, created on first use with its modem on the simulated radio field.
clsLorvane& gLorvane();
// Replaces the holder by one whose modem uses this link (another modem line, or a test's).
void CreateLorvane(std::shared_ptr<drivers::ModemLink> link);
// Releases the holder (the main window's unload); the next use creates a new one.
void ReleaseLorvane();
