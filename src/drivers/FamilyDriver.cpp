/*
 * Keeps the set-up state that guards the device calls and packs each call for the modem's link.
 * Setup may be repeated: each try replaces the modem and decides anew whether calls are let
 * through.
 */
#include "drivers/FamilyDriver.h"

#include "drivers/Modari.h"
#include "drivers/ModemLink.h"
#include "platform/XmlDom.h"

#include <QFileInfo>

namespace Lorvane {

FamilyDriver::FamilyDriver(const QString& driver) : m_driver(driver) {}

FamilyDriver::~FamilyDriver() = default;

bool FamilyDriver::Setup(const std::shared_ptr<Modari>& modem, const QString& configurationFile,
                         bool& success)
{
    m_setUp = false;
    m_modem = modem;
    platform::XmlDocument configuration;
    // The checks stop at the first failure, so the root element is looked at only once the
    // document has loaded.
    success = modem && QFileInfo(configurationFile).isFile() && configuration.load(configurationFile) &&
              configuration.documentElement().baseName() == m_driver;
    m_setUp = success;
    return success;
}

bool FamilyDriver::Call(const QString& operation, const QString& address, const QString& path, QString& xml,
                        QString& error, bool& success)
{
    success = false;
    // The flag alone is not enough: dropModem empties the pointer and leaves m_setUp true.
    if (!m_setUp || !m_modem) {
        error = m_driver + QStringLiteral(" driver not initialized");
        return false;
    }
    QString answer;
    QString failure;
    if (!m_modem->Link().Exchange({m_driver, operation, address, path, xml}, answer, failure)) {
        error = failure;
        return false;
    }
    xml = answer;
    success = true;
    return true;
}

} // namespace Lorvane
