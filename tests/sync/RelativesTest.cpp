// The master and the slaves of a device, as the concentrator's network paths give them.
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "sync/SynchronizationStatus.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Devices by one-letter names: C the concentrator, R1.. repeaters, E1.. end modules.
class Network
{
public:
    // The concentrator gets a real address and an empty path collection, which Path then fills.
    Network()
    {
        concentrator = std::make_shared<clsConcentrateur>();
        concentrator->lngEquipementId = 1;
        concentrator->setStrAdresseRadio(QStringLiteral("00543A000103"));
        concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    }
    // Returns the device of that name and makes it on first use, so paths that share a name share
    // one object. A name in E gives an end module, any other a repeater.
    ObjectRef Device(const QString& name)
    {
        if (!m_devices.contains(name)) {
            std::shared_ptr<clsEquipement> device;
            if (name.startsWith(QLatin1Char('E')))
                device = std::make_shared<clsModuleFinal>();
            else
                device = std::make_shared<clsRepeteur>();
            // The size is read before the insert: the first device gets 10, the second 11, clear
            // of the concentrator's 1. The name doubles as the radio address, which lets the
            // tables below state masters and slaves by name.
            device->lngEquipementId = 10 + qint32(m_devices.size());
            device->setStrAdresseRadio(name);
            m_devices.insert(name, device);
        }
        return m_devices.value(name);
    }
    // "R1 R2 E1": the hops, then the end equipment when the last name is an end module ("-" for none).
    void Path(const QString& route)
    {
        QStringList names = route.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ObjectRef end;
        // "R1 R2 E1" gives the end E1 and the hops R1, R2. "R2 R3 -" gives the same two-hop shape
        // with no end, and so does "R1 R2", whose last name is a repeater and stays a hop.
        if (!names.isEmpty() && !names.last().startsWith(QLatin1Char('R'))) {
            const QString last = names.takeLast();
            if (last != QLatin1String("-")) end = Device(last);
        }
        // Stays null for a route such as "E1", where the module is reached without a hop.
        std::shared_ptr<ColCheminRepeteurs> hops;
        if (!names.isEmpty()) {
            hops = std::make_shared<ColCheminRepeteurs>();
            // Levels count from 1 at the concentrator's side, so in "R1 R2 E1" R1 is level 1 and
            // R2 level 2.
            qint16 level = 1;
            for (const QString& name : names)
                EXPECT_NE(hops->Add(level++, QString(), false, 0, Device(name)), nullptr);
        }
        EXPECT_NE(concentrator->CheminsReseaux->Add(end, hops, QString(), false, 0, ++m_paths), nullptr);
    }

    std::shared_ptr<clsConcentrateur> concentrator;

private:
    QMap<QString, std::shared_ptr<clsEquipement>> m_devices;
    // Raised before use, so the first path is number 1.
    qint32 m_paths = 0;
};

TEST(Relatives, TheHopBeforeIsTheMasterAndTheHopsAfterAreTheSlaves)
{
    const QString c = QStringLiteral("00543A000103");
    // Each row builds its paths in order and asks for the relatives of one device. In the row of
    // three paths R1 is the first hop each time, so its master is the concentrator; the hops after
    // it are R2, R3 and R2 again, and R2 is listed once.
    const struct
    {
        const char* what;
        QStringList paths;
        const char* device;
        QString master;
        QStringList slaves;
    } rows[] = {
        {"a repeater at level 2", {"R1 R2 R3 E1"}, "R2", "R1", {"R3"}},
        {"the last relay of its path", {"R1 E1"}, "R1", c, {"E1"}},
        {"the end module of that path", {"R1 E1"}, "E1", "R1", {}},
        {"a repeater relaying two paths", {"R1 R2 E1", "R1 R3 E2", "R1 R2 E3"}, "R1", c, {"R2", "R3"}},
        {"a relay's own path ends at the relay", {"R1 R2"}, "R2", "R1", {}},
        {"a path without end equipment after one ending at the device", {"R1 E1", "R2 R3 -"}, "E1", "R1", {}},
        {"a module reached directly", {"E1"}, "E1", c, {}},
        {"a device in no path keeps the master given", {"R1 E1"}, "R9", "given", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Network network;
        for (const QString& path : row.paths)
            network.Path(path);
        // A master set beforehand shows whether GetRelatives wrote to it: R9 stands in no path and
        // must leave "given" as it is.
        QString master = QStringLiteral("given");
        QStringList slaves;
        SynchronizationStatus::GetRelatives(*network.concentrator, network.Device(QLatin1String(row.device)),
                                            master, slaves);
        EXPECT_EQ(master, row.master);
        // The lists are compared in order, so slaves must come in the order in which the paths
        // name them.
        EXPECT_EQ(slaves, row.slaves);
    }
}

// The second "A" is dropped while "a" is added, so addresses are compared with regard to case.
TEST(Relatives, AnAddressIsAddedOnce)
{
    QStringList addresses{QStringLiteral("A")};
    SynchronizationStatus::AddUniqueAddress(QStringLiteral("A"), addresses);
    SynchronizationStatus::AddUniqueAddress(QStringLiteral("B"), addresses);
    SynchronizationStatus::AddUniqueAddress(QStringLiteral("a"), addresses);
    EXPECT_EQ(addresses, QStringList({"A", "B", "a"}));
}

} // namespace
