#pragma once
// The network-table, alarm-route and hub commands' tests: the holder's port open on the demo field,
// the network records built by hand with the demo field's addresses (or the stored network where
// a command writes the database), the main window, the error window and the wait window as fakes
// or the real frmTimer, message boxes accepted and kept.
#include "RadioFixture.h"

#include "core/mdlMain.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colModulesFinaux.h"
#include "model/mdlLorvane.h"
#include "platform/AnsiText.h"
#include "radio/ui/WaitWindowForm.h"
#include "support/FakeErrorDisplay.h"
#include "support/InstalledSeam.h"

#include <QDir>

namespace radiotest {

const QString kRootHub = QStringLiteral("001C3B000201");
const QString kRelayHub = QStringLiteral("00553B000202");
const QString kMill = QStringLiteral("00153C000301");
const QString kBridge = QStringLiteral("00563C000302");
const QString kTower = QStringLiteral("00613C000303");
const QString kRadioError = QStringLiteral("radio communication error");
// The same failure as the user reads it.
const QString kShownRadioError = QStringLiteral("Device is not responding or weak connection");

struct Record
{
    qint32 number;
    QString description;
    QString module;
    QString procedure;
};

inline QList<Record> Records(const colErreurs& errors)
{
    QList<Record> records;
    for (const auto& record : errors.NewEnum())
        records.append(
            {record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction()});
    return records;
}

// The records of the network, built by hand.
inline std::shared_ptr<clsModuleFinal> Module(const QString& address, qint32 id)
{
    auto module = std::make_shared<clsModuleFinal>();
    module->lngEquipementId = id;
    module->setStrAdresseRadio(address);
    return module;
}
inline std::shared_ptr<clsRepeteur> Repeater(const QString& address, qint32 id)
{
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->lngEquipementId = id;
    repeater->setStrAdresseRadio(address);
    return repeater;
}
inline std::shared_ptr<clsConcentrateur> Gateway(const QString& address, qint16 customer = 1)
{
    auto gateway = std::make_shared<clsConcentrateur>();
    gateway->lngEquipementId = 900;
    gateway->setStrAdresseRadio(address);
    gateway->intNumeroClient = customer;
    return gateway;
}
inline std::shared_ptr<clsNodarraDB> Hub(const QString& address)
{
    auto hub = clsNodarraDB::Create();
    hub->Equipement()->lngEquipementId = 901;
    hub->Equipement()->setStrAdresseRadio(address);
    hub->intRole = 1;
    return hub;
}
// A path to the end device (or none) through the relays, level 1 first.
inline CheminReseauRef Path(const ObjectRef& end, const QList<ObjectRef>& relays = {})
{
    auto path = std::make_shared<clsCheminReseau>();
    path->setEquipementFinal(end);
    if (!relays.isEmpty() || !end) path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    qint16 level = 0;
    for (const ObjectRef& relay : relays)
        EXPECT_TRUE(path->CheminRepeteurs->Add(++level, QString(), false, 0, relay));
    return path;
}
inline std::shared_ptr<colCheminReseaux> Paths(const QList<CheminReseauRef>& list)
{
    auto paths = std::make_shared<colCheminReseaux>();
    for (const auto& path : list)
        paths->InsertWithOutKey(path);
    return paths;
}
inline std::shared_ptr<colModulesFinaux> Modules(const QList<std::shared_ptr<clsModuleFinal>>& list)
{
    auto modules = std::make_shared<colModulesFinaux>();
    for (const auto& module : list)
        modules->InsertWithKey(module, QString());
    return modules;
}

class NetworkCommandsTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        ASSERT_TRUE(OpenHolderPort());
        link->modemCalls.clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    }

    // The frames the modem was asked to send, in order.
    QStringList Frames() const
    {
        QStringList frames;
        for (const drivers::ModemCall& call : link->modemCalls)
            if (call.operation.startsWith(QLatin1String("RadioExchange")))
                frames.append(call.arguments.value(1).toString());
        return frames;
    }
    // "index address relay..." of each entry the field's concentrator holds.
    QStringList Table(const QString& address) const
    {
        QStringList rows;
        for (const drivers::NetworkTableEntry& entry : field->NetworkTable(address))
            rows.append((QStringList{entry.index, entry.address} + entry.relays).join(QLatin1Char(' ')));
        return rows;
    }

    static QString TracePath()
    {
        return QDir(mdlMain::GetInstallFolder()).filePath(QStringLiteral("upload.txt"));
    }
    // The upload trace's lines; a missing trace reads "<none>".
    static QStringList Trace()
    {
        QFile file(TracePath());
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<none>")};
        QString text = platform::fromCodePage(file.readAll());
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QLatin1String("\r\n"))) << "every line ends with CR LF";
        text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    static QString Now() { return vb::FormatGeneralDate(testsupport::clock().Now()); }

    testsupport::FakeErrorDisplay errorWindow;
    WaitWindowForm waitForm;
    testsupport::InstalledSeam<WaitWindow> waitWindow{&waitForm};
};

} // namespace radiotest
