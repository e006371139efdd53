#pragma once
// The network loaders' tests: an open copy of the delivered database, fresh global collections,
// devices and paths inserted as rows with bound values, and a progress display that records what
// the loaders show.
#include "DatabaseFixture.h"

#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "support/FakeProgressDisplay.h"

#include <QStringList>

class clsEquipement;

namespace dbtest {

class NetworkTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Reference lists as the start-up would load them from the delivered rows.
    static void LoadReferenceLists();

    // A device row (EQUIPEMENTS and the kind's own table); returns its EQP_ID.
    qint32 AddConcentrateur(const QString& address, const QString& name);
    qint32 AddHub(const QString& address, const QString& name, const QVariant& role);
    qint32 AddRepeater(const QString& address, const QString& name);
    qint32 AddModule(const QString& address, const QString& name);
    // An EQUIPEMENTS row of that kind alone.
    qint32 AddEquipement(qint32 kind, const QString& address, const QString& name);
    void AddMeter(qint32 module, const QString& index, const QString& reference,
                  const QString& viewer = QString());
    // The concentrators and hubs of the stored network, loaded as the start-up loads them.
    bool LoadParents();

    qint32 LastId(const QString& table, const QString& column);
    QStringList Descriptions(const colErreurs& errors) const;

    testsupport::FakeProgressDisplay progress;
};

// An object's identity as a text, "none" for none: two loads compare by it whom they refer to.
QString PointerText(const void* p);
// Every equipment member a device loader fills, its references by identity: two loads compare by it.
QStringList DescribeEquipement(const clsEquipement& e);

} // namespace dbtest
