#pragma once
// The radio tests: the demo field (or a variant of it) behind a link that records what crosses
// it, the driver holder on that link, the driver configurations as the build installs them, the
// texts of the language modules, and the main window's side of the port and of the redraws as
// fakes. Tests that need the stored network open the copy of the delivered database with the
// demo field's devices in it and load the model as the start-up does.
#include "database/DatabaseFixture.h"

#include "drivers/ModemLink.h"
#include "drivers/RadioField.h"
#include "radio/clsLorvane.h"
#include "support/FakeMainWindowPort.h"
#include "support/FakeMemoryReload.h"
#include "support/FakeNetworkRedraw.h"
#include "support/FakeProgressDisplay.h"
#include "support/RadioFieldSupport.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>

namespace radiotest {

// The demo field's modem and gateways.
const QString kDemoModem = QStringLiteral("001B2A0C4D5E");
const QString kGatewayNorth = QStringLiteral("00143A000101");
const QString kGatewaySouth = QStringLiteral("00143A000102");
constexpr qint32 kDemoPort = 1;
constexpr qint32 kDemoBaud = 19200;

// Forwards to the field and keeps what crossed: the baud rates tried, every modem write as
// "item=value", every device operation (its name, and the whole request), every alarm
// acknowledgement, every call of the modem's own operations. Modem reads can be made to fail or to
// answer a text.
class RecordingLink : public drivers::ModemLink
{
public:
    explicit RecordingLink(std::shared_ptr<drivers::ModemLink> inner) : m_inner(std::move(inner)) {}

    void SetPortNumber(qint32 port) override { m_inner->SetPortNumber(port); }
    bool OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits,
                  qint32 flowControl) override
    {
        bauds.append(baudRate);
        return m_inner->OpenPort(baudRate, dataBits, parity, stopBits, flowControl);
    }
    void ClosePort() override
    {
        ++closes;
        m_inner->ClosePort();
    }
    bool IsPortOpen() const override { return m_inner->IsPortOpen(); }
    QString LinkProblem() const override { return m_inner->LinkProblem(); }
    bool ReadModem(const QString& item, QString& value, QString& error) override
    {
        if (failingReads.contains(item)) {
            error = QStringLiteral("rs232 communication error");
            return false;
        }
        if (answers.contains(item)) {
            value = answers.value(item);
            return true;
        }
        return m_inner->ReadModem(item, value, error);
    }
    bool WriteModem(const QString& item, const QString& value, QString& error) override
    {
        writes.append(item + QLatin1Char('=') + value);
        return m_inner->WriteModem(item, value, error);
    }
    bool Exchange(const drivers::DeviceRequest& request, QString& answer, QString& error) override
    {
        exchanges.append(request.operation);
        requests.append(request);
        if (failWhen && failWhen(request, error)) return false;
        if (answerWhen && answerWhen(request, answer)) return true;
        return m_inner->Exchange(request, answer, error);
    }
    bool CallModem(const drivers::ModemCall& call, QString& answer, QString& error) override
    {
        modemCalls.append(call);
        if (modemWhen && modemWhen(call, answer, error)) return error.isEmpty();
        return m_inner->CallModem(call, answer, error);
    }

    bool ReadAlarm(drivers::ModemAlarm& alarm, QString& error) override
    {
        return m_inner->ReadAlarm(alarm, error);
    }
    bool AcknowledgeAlarm(const QString& address, const QString& path, const QString& status, QString& answer,
                          QString& error) override
    {
        acknowledgements.append(address + QLatin1Char('|') + path + QLatin1Char('|') + status);
        return m_inner->AcknowledgeAlarm(address, path, status, answer, error);
    }

    QList<qint32> bauds;
    QStringList writes;
    QStringList exchanges;
    QList<drivers::DeviceRequest> requests;
    int closes = 0;
    // Every alarm acknowledgement asked of the modem, as "address|path|status".
    QStringList acknowledgements;
    QSet<QString> failingReads;
    // When set and true for a request, the exchange fails with the error text it gave (possibly
    // empty) without reaching the field.
    std::function<bool(const drivers::DeviceRequest&, QString& error)> failWhen;
    // When set and true for a request, the exchange succeeds with the answer it gave.
    std::function<bool(const drivers::DeviceRequest&, QString& answer)> answerWhen;
    QHash<QString, QString> answers;
    // Every call of the modem's own operations (raw frames, settings), the ones modemWhen took too.
    QList<drivers::ModemCall> modemCalls;
    // When set and true for a call, the call ends there without reaching the field: it fails with
    // the error text it gave, or succeeds with the answer when it gave no error text.
    std::function<bool(const drivers::ModemCall&, QString& answer, QString& error)> modemWhen;

private:
    std::shared_ptr<drivers::ModemLink> m_inner;
};

// The demo field with its modem given another address (the devices under it follow), line speed
// or modem values ("name" -> "value" of its Value elements, which must exist in the demo).
QByteArray FieldWithModem(const QString& address, qint32 baud = kDemoBaud,
                          const QHash<QString, QString>& values = {});

class RadioTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The field file laid in the installation folder, the holder on a recording link to it.
    void UseField(const QByteArray& text);
    // The demo field's devices in the database (the modem too, unless told), then the model loaded.
    // A test process writes them once for each start and lays the same database for later tests.
    void OpenNetwork(bool withModem = true);
    // The rows written on a new connection, left open.
    void WriteNetwork(bool withModem);
    // The model loaded anew from the database, as the main window's reload does.
    bool LoadModel(colErreurs& errors);

    // The driver configuration files the build installed, copied to this test's installation folder.
    static bool InstallDriverConfigurations();
    static bool InstallDriverConfiguration(const QString& file);
    static bool InstallDriverConfiguration(clsLorvane::Family family);
    static QString ConfigurationPath(const QString& file);

    // Opens the port of the holder on the demo line (the modem registration is not run).
    bool OpenHolderPort(qint32 port = kDemoPort);

    // Shows the window, lets it paint and saves what it shows as name.png beside the test
    // executable; the window is left visible.
    static bool SaveShot(QWidget* window, const QString& name);

    std::shared_ptr<drivers::RadioField> field;
    std::shared_ptr<RecordingLink> link;
    testsupport::FakeMainWindowPort mainWindow;
    testsupport::FakeNetworkRedraw redraw;
    testsupport::FakeMemoryReload reload;
    testsupport::FakeProgressDisplay progress;
};

} // namespace radiotest
