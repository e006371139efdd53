/*
 * Turns each pulse-meter operation into one run of the inherited Call, which gets the operation's
 * name as text and the caller's arguments unchanged. The xml argument serves both ways: the caller
 * puts the request in it and finds the answer there afterwards. Nothing is checked, parsed or
 * remembered here, so the content of xml, error and success is settled between the caller and
 * Call. Close stands apart, since it runs no operation.
 */
#include "drivers/Rivlo.h"

namespace Lorvane {

// The name handed to the base is all this constructor sets; the class adds no fields of its own.
Rivlo::Rivlo() : ProfileDriver(QStringLiteral("Rivlo")) {}

// The operation name is plain text, so the compiler cannot notice one that differs from what Call
// expects. Renaming a method must leave its string alone.
bool Rivlo::GetIndex(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetIndex"), address, path, xml, error, success);
}

bool Rivlo::GetGlobalIndex(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success)
{
    return Call(QStringLiteral("GetGlobalIndex"), address, path, xml, error, success);
}

// The new indexes travel inside xml, so the request has to be complete before the call; there is
// no separate argument for them.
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

// Two-input and four-input modules have separate operations, and nothing here picks between them.
// The caller has to know the module and choose.
bool Rivlo::GetFourInputsPulseWeight(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetFourInputsPulseWeight"), address, path, xml, error, success);
}

// Reads and writes share one signature, so only the operation name tells them apart; a mixed-up
// string would still compile.
bool Rivlo::SetPulseWeight(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success)
{
    return Call(QStringLiteral("SetPulseWeight"), address, path, xml, error, success);
}

bool Rivlo::SetFourInputsPulseWeight(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("SetFourInputsPulseWeight"), address, path, xml, error, success);
}

bool Rivlo::GetDataLog(const QString& address, const QString& path, QString& xml, QString& error,
                       bool& success)
{
    return Call(QStringLiteral("GetDataLog"), address, path, xml, error, success);
}

bool Rivlo::GetExtendedIndex(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    return Call(QStringLiteral("GetExtendedIndex"), address, path, xml, error, success);
}

bool Rivlo::GetLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                       bool& success)
{
    return Call(QStringLiteral("GetLowLeak"), address, path, xml, error, success);
}

bool Rivlo::GetFourInputsLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                                 bool& success)
{
    return Call(QStringLiteral("GetFourInputsLowLeak"), address, path, xml, error, success);
}

// The thresholds to write are taken from xml as given, with no range check before Call.
bool Rivlo::SetLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                       bool& success)
{
    return Call(QStringLiteral("SetLowLeak"), address, path, xml, error, success);
}

bool Rivlo::SetFourInputsLowLeak(const QString& address, const QString& path, QString& xml, QString& error,
                                 bool& success)
{
    return Call(QStringLiteral("SetFourInputsLowLeak"), address, path, xml, error, success);
}

bool Rivlo::GetHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success)
{
    return Call(QStringLiteral("GetHighLeak"), address, path, xml, error, success);
}

bool Rivlo::GetFourInputsHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success)
{
    return Call(QStringLiteral("GetFourInputsHighLeak"), address, path, xml, error, success);
}

bool Rivlo::SetHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success)
{
    return Call(QStringLiteral("SetHighLeak"), address, path, xml, error, success);
}

bool Rivlo::SetFourInputsHighLeak(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success)
{
    return Call(QStringLiteral("SetFourInputsHighLeak"), address, path, xml, error, success);
}

bool Rivlo::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

// The operations above do not call this themselves, so the caller decides when the modem is let
// go.
void Rivlo::Close()
{
    dropModem();
}

} // namespace Lorvane
