/*
 * Runs a driver operation given by name on the modem or family driver a target holds. CallByName
 * picks the object, and callFamily or callModem then checks the argument count, turns the
 * arguments into typed values, makes the call and writes the changed texts back into the same
 * list. A false return means that no operation was carried out and err says why; an operation that
 * ran and failed still returns true, with its outcome in result and the error text.
 */
#include "pollserver/client/DriverDispatch.h"

#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Modari.h"
#include "drivers/Presko.h"
#include "drivers/Rivlo.h"
#include "drivers/Vasko.h"
#include "platform/Vb.h"

namespace pollclient {

namespace {

constexpr int kWrongArguments = 450;

bool wrongArguments(vb::Err& err)
{
    err.raise(kWrongArguments, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    return false;
}

// Appends in the order of positions, so an index into out is not always the argument's own index.
// The positions must exist in the list, which is why callers check its size first.
bool texts(const QVariantList& arguments, std::initializer_list<int> positions, QStringList& out,
           vb::Err& err)
{
    for (const int position : positions) {
        QString text;
        if (!vb::CStrChecked(arguments.at(position), text, &err)) return false;
        out.append(text);
    }
    return true;
}

using DriverMethod = bool (*)(Lorvane::FamilyDriver& object, bool& applies, const QString& address,
                              const QString& path, QString& xml, QString& error);

// The driver call shape on one driver class; applies is false for an object of another class.
template <typename Driver, bool (Driver::*Method)(const QString&, const QString&, QString&, QString&, bool&)>
bool callDriver(Lorvane::FamilyDriver& object, bool& applies, const QString& address, const QString& path,
                QString& xml, QString& error)
{
    auto* driver = dynamic_cast<Driver*>(&object);
    applies = driver != nullptr;
    bool success = false;
    // The null test comes first, so a driver of another class is never called and xml and error
    // stay as they were.
    return driver && (driver->*Method)(address, path, xml, error, success);
}

struct DriverOperation
{
    const char* name;
    DriverMethod call;
};

// A name may stand in several rows, one for each driver class that has the operation; the object's
// class decides between them.
const DriverOperation kDriverOperations[] = {
    {"GetIndex", &callDriver<Lorvane::Rivlo, &Lorvane::Rivlo::GetIndex>},
    {"GetGlobalIndex", &callDriver<Lorvane::Rivlo, &Lorvane::Rivlo::GetGlobalIndex>},
    {"GetValue", &callDriver<Lorvane::Datrix, &Lorvane::Datrix::GetValue>},
    {"GetValue", &callDriver<Lorvane::Presko, &Lorvane::Presko::GetValue>},
    {"GetValue", &callDriver<Lorvane::Vasko, &Lorvane::Vasko::GetValue>},
    {"GetTemperature", &callDriver<Lorvane::Calden, &Lorvane::Calden::GetTemperature>},
};

// Address, path, XML in and out, error text out; the result is the operation's success.
bool callFamily(Lorvane::FamilyDriver& driver, const QString& operation, QVariantList& arguments,
                QVariant& result, vb::Err& err)
{
    for (const DriverOperation& row : kDriverOperations) {
        if (operation != QLatin1String(row.name)) continue;
        // The count is checked before the class is known, so a wrong count under a listed name
        // gives 450 even for an object without that operation.
        if (arguments.size() != 4) return wrongArguments(err);
        QStringList in;
        if (!texts(arguments, {0, 1, 2, 3}, in, err)) return false;
        bool applies = false;
        QString xml = in.at(2);
        QString error = in.at(3);
        const bool success = row.call(driver, applies, in.at(0), in.at(1), xml, error);
        // Another class's row: the search goes on. GetValue on a Vasko passes the Datrix and
        // Presko rows before its own is called.
        if (!applies) continue;
        arguments[2] = xml;
        arguments[3] = error;
        result = success;
        return true;
    }
    err.raise(vb::errNoSuchMember);
    return false;
}

// Address, frame, path, time-out, error text out; the result is the answer frame.
bool callModem(Lorvane::Modari& modem, const QString& operation, QVariantList& arguments, QVariant& result,
               vb::Err& err)
{
    if (operation != QLatin1String("RadioExchange")) {
        err.raise(vb::errNoSuchMember);
        return false;
    }
    if (arguments.size() != 5) return wrongArguments(err);
    QStringList in;
    if (!texts(arguments, {0, 1, 2, 4}, in, err)) return false;
    bool isNumber = false;
    const qint32 timeout = arguments.at(3).toInt(&isNumber);
    if (!isNumber) {
        err.raise(vb::errTypeMismatch);
        return false;
    }
    // Argument 3 is the number and was left out of the texts, so index 3 here holds argument 4,
    // the error text.
    QString error = in.at(3);
    result = modem.RadioExchange(in.at(0), in.at(1), in.at(2), timeout, error);
    arguments[4] = error;
    return true;
}

} // namespace

bool CallByName(const DriverTarget& target, const QString& operation, QVariantList& arguments,
                QVariant& result, vb::Err& err)
{
    if (target.modem) return callModem(*target.modem, operation, arguments, result, err);
    if (target.driver) return callFamily(*target.driver, operation, arguments, result, err);
    err.raise(vb::errObjectNotSet);
    return false;
}

} // namespace pollclient
