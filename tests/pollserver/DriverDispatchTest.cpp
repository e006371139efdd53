/*
 * Calls drivers and the modem through CallByName, which takes the operation as a string and its
 * arguments as a list of variants. Two outcomes are kept apart: the function's own return says
 * whether the call could be made, with the reason in the error object, while the result variant
 * holds what the called object returned. The argument list works in both directions, so answers
 * and error texts are read back from it. The fixture supplies the drivers, the modem and the
 * simulated field that answers them and records the modem's calls.
 */
#include "ServerFixture.h"

#include "pollserver/client/DriverDispatch.h"

#include <gtest/gtest.h>

using pollclient::CallByName;
using pollclient::DriverTarget;

namespace pstest {
namespace {

using DriverDispatch = ServerTest;

const QString kTemperature = QStringLiteral("00192A100002");
const QString kMeter = QStringLiteral("00162A100001");
const QString kLogger = QStringLiteral("001E2A100005");
const QString kSensor = QStringLiteral("00222A100003");
const QString kTank = QStringLiteral("003A2A100006");

} // namespace

TEST_F(DriverDispatch, EachOperationByNameIsTheDriversOwnCall)
{
    struct Case
    {
        Lorvane::FamilyDriver* driver;
        const char* operation;
        QString address;
        QString request;
    };
    // GetValue appears for three different drivers, so the name alone does not settle the call;
    // the driver in the target does.
    const Case cases[] = {
        {therm.get(), "GetTemperature", kTemperature, QStringLiteral("<Temperature Accuracy='0' />")},
        {flow.get(), "GetIndex", kMeter, QString()},
        {flow.get(), "GetGlobalIndex", kMeter, QString()},
        {log.get(), "GetValue", kLogger, QString()},
        {sense.get(), "GetValue", kSensor, QString()},
        {tank.get(), "GetValue", kTank, QString()},
    };
    for (const Case& c : cases) {
        // The order is address, path, XML and error text. The list is built anew for each case
        // because the call overwrites the last two: the request gives way to the answer, and the
        // error text stays empty on success.
        QVariantList arguments = {c.address, PathOf(*field, c.address), c.request, QString()};
        QVariant result;
        vb::Err err;
        ASSERT_TRUE(
            CallByName(DriverTarget{c.driver, nullptr}, QLatin1String(c.operation), arguments, result, err))
            << c.operation << " " << err.description.toStdString();
        EXPECT_EQ(result, QVariant(true)) << c.operation;
        EXPECT_TRUE(arguments[3].toString().isEmpty());
        EXPECT_NE(arguments[2].toString(), c.request) << "the answer comes back in the XML argument";
        EXPECT_TRUE(arguments[2].toString().startsWith(QLatin1Char('<')))
            << arguments[2].toString().toStdString();
    }
    // a failed read: False, with the driver's text
    QVariantList arguments = {QStringLiteral("00192A1000FF"), QString(), QString(), QString()};
    QVariant result;
    vb::Err err;
    // The call itself still succeeds here, since the driver was reached and ran. The failed read
    // shows only in the result and in the fourth argument.
    ASSERT_TRUE(CallByName(DriverTarget{therm.get(), nullptr}, QStringLiteral("GetTemperature"), arguments,
                           result, err));
    EXPECT_EQ(result, QVariant(false));
    EXPECT_EQ(arguments[3], QStringLiteral("radio communication error"));
}

TEST_F(DriverDispatch, TheModemExchangesARawFrame)
{
    // The answer has to be in place before the exchange, which asks for it at once.
    ASSERT_TRUE(field->AnswerOnce(kMeter, QStringLiteral("8A01")));
    // The modem takes five arguments, with the time-out fourth and the error text last.
    QVariantList arguments = {kMeter, QStringLiteral("0A01"), QString(), QVariant::fromValue(qint16(6100)),
                              QString()};
    QVariant result;
    vb::Err err;
    ASSERT_TRUE(CallByName(DriverTarget{nullptr, modem.get()}, QStringLiteral("RadioExchange"), arguments,
                           result, err));
    EXPECT_EQ(result, QStringLiteral("8A01"));
    EXPECT_EQ(arguments[4], QString());
    ASSERT_EQ(field->ModemCalls().size(), 1);
    // The field's record has the four inputs without the error text. The time-out went in as a
    // qint16 and still compares equal to the int 6100.
    EXPECT_EQ(field->ModemCalls()[0].arguments,
              QVariantList({kMeter, QStringLiteral("0A01"), QString(), 6100}));
}

TEST_F(DriverDispatch, ACallTheObjectCannotTakeIsARunTimeError)
{
    // Both lists are well formed for their kind of object, so where a case uses one unchanged, the
    // error comes from the target or the operation's name.
    const QVariantList read = {kMeter, QString(), QString(), QString()};
    const QVariantList exchange = {kMeter, QStringLiteral("0A"), QString(), 6100, QString()};
    struct Case
    {
        const char* what;
        // The first pointer is a driver, the second the modem; with both null there is no object
        // to call.
        DriverTarget target;
        const char* operation;
        QVariantList arguments;
        int number;
    };
    // The numbers are Visual Basic's run-time errors: 438 for an operation the object does not
    // support, 91 for no object, 450 for a wrong number of arguments and 13 for a type mismatch.
    const Case cases[] = {
        {"another family's operation", {therm.get(), nullptr}, "GetIndex", read, 438},
        {"GetValue of the temperature driver", {therm.get(), nullptr}, "GetValue", read, 438},
        {"an operation the server never calls", {flow.get(), nullptr}, "SetIndex", read, 438},
        {"a driver's operation on the modem", {nullptr, modem.get()}, "GetIndex", read, 438},
        {"the modem's operation on a driver", {flow.get(), nullptr}, "RadioExchange", exchange, 438},
        {"no object", {}, "GetIndex", read, 91},
        {"too few arguments", {flow.get(), nullptr}, "GetIndex", {kMeter, QString()}, 450},
        {"too many arguments", {nullptr, modem.get()}, "RadioExchange", exchange + QVariantList{1}, 450},
        {"a time-out that is no number",
         {nullptr, modem.get()},
         "RadioExchange",
         {kMeter, QStringLiteral("0A"), QString(), QStringLiteral("soon"), QString()},
         13},
    };
    for (const Case& c : cases) {
        // A copy, so that the case's own list is left to compare with after the refused call.
        QVariantList arguments = c.arguments;
        QVariant result;
        vb::Err err;
        EXPECT_FALSE(CallByName(c.target, QLatin1String(c.operation), arguments, result, err)) << c.what;
        EXPECT_EQ(err.number, c.number) << c.what;
        EXPECT_EQ(arguments, c.arguments) << c.what << ": nothing changed";
    }
    // The refusals come before anything is sent: even the exchange with the unusable time-out left
    // no call on record.
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

} // namespace pstest
