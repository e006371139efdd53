#pragma once
// What every family driver shares: the set-up with the modem object and the driver's
// configuration file, and the device call shape. A device operation takes the device's radio
// address (12 hexadecimal digits), the repeater path text, an XML text that carries the request
// in and the answer out, an error text filled on failure and the success flag out (returned as
// well). Before a successful set-up every operation fails.
//
// A configuration file is a well-formed XML document whose root element is named after the
// driver's model word ("<Teloma .../>", "<Rivlo .../>"; "<Vasko .../>" for the tank driver).
#include <QString>

#include <memory>

namespace Lorvane {

class Modari;

class FamilyDriver
{
public:
    virtual ~FamilyDriver();
    FamilyDriver(const FamilyDriver&) = delete;
    FamilyDriver& operator=(const FamilyDriver&) = delete;

    // The modem object and the full path of the configuration file. A missing or malformed file,
    // or no modem, fails; the driver then stays unusable until a set-up succeeds.
    bool Setup(const std::shared_ptr<Modari>& modem, const QString& configurationFile, bool& success);
    bool IsSetUp() const { return m_setUp; }
    // The driver's model word, also the root element of its configuration file.
    const QString& Driver() const { return m_driver; }

protected:
    explicit FamilyDriver(const QString& driver);
    // One device operation by name, in the call shape above.
    bool Call(const QString& operation, const QString& address, const QString& path, QString& xml,
              QString& error, bool& success);
    Modari* modem() const { return m_modem.get(); }
    void dropModem() { m_modem.reset(); }

private:
    QString m_driver;
    std::shared_ptr<Modari> m_modem;
    bool m_setUp = false;
};

} // namespace Lorvane
