#pragma once
// The pulse-meter reader's tests against the simulated field: the demo network stored and loaded,
// the port open on the demo field, the frame engine and the PC modem over the modem driver
// installed as the program installs them, the delivered edition files in the program folder, and
// the editions' mappings recording what they were asked. Every frame the engine sends reaches the
// field's modules, which answer from their memory maps; the field records each modem call.
#include "database/DatabaseFixture.h"

#include "database/DatabaseCheminRepeteurs.h"
#include "database/DatabaseModuleFinalWriter.h"
#include "drivers/ModemLink.h"
#include "drivers/RadioField.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterFrameEngine.h"
#include "radio/clsRivlo.h"
#include "support/FakeFrameEditions.h"
#include "support/FakeMainWindowPort.h"
#include "support/FakeProgressDisplay.h"
#include "support/ForwardingLink.h"
#include "support/InstalledSeam.h"

#include <QList>
#include <QStringList>

#include <memory>

class QWidget;

namespace frametest {

// The demo field's pulse meters the tests use.
const QString kKEPL1 = QStringLiteral("00502A10000E");  // KEPL, one input, one relay
const QString kKEPL2 = QStringLiteral("00512A10000F");  // KEPL, two inputs, three relays
const QString kNBX2 = QStringLiteral("00602A100013");   // NBX2, four inputs, no relay
const QString kPlain1 = QStringLiteral("00052A100007"); // plain, one input, no relay
const QString kPlain2 = QStringLiteral("00162A100001"); // plain, two inputs, no relay
const QString kPlain4 = QStringLiteral("00302A100009"); // plain, four inputs, one relay

// Forwards to the field and keeps each device request the drivers sent.
class RequestLink : public testsupport::ForwardingLink
{
public:
    using ForwardingLink::ForwardingLink;

    bool Exchange(const drivers::DeviceRequest& request, QString& answer, QString& error) override
    {
        requests.append(request);
        return ForwardingLink::Exchange(request, answer, error);
    }

    QList<drivers::DeviceRequest> requests;
};

class PulseMeterTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The stored record of a module of the demo field.
    static std::shared_ptr<clsModuleFinal> Module(const QString& address);
    // A reader as the main window's panel makes it: the stored record, its fields, its path.
    std::unique_ptr<clsRivlo> Reader(const QString& address);

    // The modem calls the field recorded, in order: "RadioExchangeDirect(path='')" for an
    // exchange, "SetModemTiming(5200)" for a setting.
    QStringList ModemCalls() const;
    // The frames of the exchanges only.
    QStringList Frames() const;
    // The channels as "name=value", in their order.
    static QStringList Channels(const std::shared_ptr<colSensors>& sensors);
    void Hold(const QString& address, const char* name, const QString& value);
    QString Held(const QString& address, const char* name) const;
    static QString Text(qint32 id);

    std::shared_ptr<drivers::RadioField> field;
    std::shared_ptr<RequestLink> link;
    testsupport::FakeMainWindowPort mainWindow;
    testsupport::FakeProgressDisplay progress;
    DatabaseCheminRepeteurs paths;
    DatabaseModuleFinalWriter writer;
    testsupport::InstalledSeam<CheminRepeteursSource> installedPaths{&paths};
    testsupport::InstalledSeam<ModuleFinalWriter> installedWriter{&writer};
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine{&engine};
    ModariFrameModem modem;
    testsupport::InstalledSeam<FrameModem> installedModem{&modem};
    testsupport::FakeFrameEditions editions;
};

} // namespace frametest
