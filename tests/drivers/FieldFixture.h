#pragma once
// Driver tests run against the demo field laid in the test's installation folder, through the
// modem driver on the process's field and family drivers set up with configuration files of
// their own.
#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/DriverReport.h"
#include "drivers/Modari.h"
#include "drivers/Nodarra.h"
#include "drivers/Presko.h"
#include "drivers/RadioField.h"
#include "drivers/Rivlo.h"
#include "drivers/Teloma.h"
#include "drivers/Vasko.h"
#include "drivers/Vocan.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace drvtest {

struct ReportedRecord
{
    qint32 number;
    QString description;
    QString module;
    QString procedure;
};

class RecordingReport : public drivers::DriverReport
{
public:
    void AddRecord(qint32 number, const QString& description, const QString& module,
                   const QString& procedure) override
    {
        records.append({number, description, module, procedure});
    }
    QList<ReportedRecord> records;
};

// The demo field's modem line.
constexpr qint32 kPort = 1;
constexpr qint32 kBaud = 19200;
const QString kModem = QStringLiteral("001B2A0C4D5E");
const QString kGateway = QStringLiteral("00143A000101");
const QString kRivlo = QStringLiteral("00162A100001");  // two inputs, no relay
const QString kRivlo4 = QStringLiteral("00302A100009"); // four inputs, one relay
const QString kRepeater1 = QStringLiteral("00153C000301");
const QString kRepeater2 = QStringLiteral("00563C000302");
const QString kRepeater3 = QStringLiteral("00613C000303");
const QString kTank = QStringLiteral("003A2A100006"); // one relay
const QString kSouth = QStringLiteral("00143A000102");
const QString kSchool = QStringLiteral("00052A100007"); // under Gateway North, direct
const QString kRootHub = QStringLiteral("001C3B000201");
const QString kRelayHub = QStringLiteral("00553B000202");

// The repeater path text of a route.
inline QString pathText(const QStringList& relays)
{
    return relays.isEmpty() ? QString() : QStringLiteral("0%1").arg(relays.size()) + relays.join(QString());
}

class FieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        drivers::DriverReportSeam::install(&report);
        field = testsupport::installDemoField();
        modem = std::make_shared<Lorvane::Modari>();
    }
    void TearDown() override
    {
        modem->ClosePort();
        drivers::DriverReportSeam::install(nullptr);
    }

    bool Open()
    {
        bool ok = false;
        modem->SetPortNumber(kPort);
        modem->OpenPort(kBaud, 8, 0, 1, 0, ok);
        return ok;
    }

    // A configuration file named after the driver, in the test's folder.
    QString Configuration(const QString& driver)
    {
        return testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/config/") + driver.toLower() +
                                          QStringLiteral(".xml"),
                                      (QStringLiteral("<") + driver + QStringLiteral(" />")).toUtf8());
    }

    template <typename Driver> std::unique_ptr<Driver> SetUpDriver()
    {
        auto driver = std::make_unique<Driver>();
        bool ok = false;
        driver->Setup(modem, Configuration(driver->Driver()), ok);
        EXPECT_TRUE(ok) << driver->Driver().toStdString();
        return driver;
    }

    RecordingReport report;
    std::shared_ptr<drivers::RadioField> field;
    std::shared_ptr<Lorvane::Modari> modem;
};

// The port open and the cellular gateways' driver set up on it.
class GatewayFieldTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
        cell = SetUpDriver<Lorvane::Teloma>();
    }

    std::unique_ptr<Lorvane::Teloma> cell;
};

} // namespace drvtest
