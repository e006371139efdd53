#include "drivers/Rivlo.h"

namespace Lorvane {

Rivlo::Rivlo() : FamilyDriver(QStringLiteral("Rivlo")) {}

bool Rivlo::GetIndex(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetIndex"), address, path, xml, error, success);
}

bool Rivlo::GetGlobalIndex(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success)
{
    return Call(QStringLiteral("GetGlobalIndex"), address, path, xml, error, success);
}

bool Rivlo::SetIndex(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("SetIndex"), address, path, xml, error, success);
}

bool Rivlo::GetOperationMode(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    return Call(QStringLiteral("GetOperationMode"), address, path, xml, error, success);
}

bool Rivlo::GetPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success)
{
    return Call(QStringLiteral("GetPulseWeight"), address, path, xml, error, success);
}

bool Rivlo::GetFourInputsPulseWeight(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetFourInputsPulseWeight"), address, path, xml, error, success);
}

bool Rivlo::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

void Rivlo::Close()
{
    dropModem();
}

} // namespace Lorvane
