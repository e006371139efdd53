#pragma once
// The network loaders' tests: an open copy of the delivered database, fresh global collections,
// devices and paths inserted as rows with bound values, and a progress display that records what
// the loaders show.
#include "DatabaseFixture.h"

#include "model/ProgressDisplay.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QStringList>

namespace dbtest {

// What the loaders did with their progress windows, one entry per window.
struct RecordedTreatment
{
    QString name;
    QList<qint32> ranges;
    int steps = 0;
    bool ended = false;
};

class RecordingProgressDisplay : public ProgressDisplay
{
public:
    std::unique_ptr<ProgressTreatment> NewTreatment() override;
    QList<std::shared_ptr<RecordedTreatment>> treatments;
};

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
    // A path of the parent (end equipment 0: none); returns its CHR_ID.
    qint32 AddPath(qint32 parent, qint32 endEquipment, double rssi = 0, bool measured = false);
    void AddHop(qint32 path, qint32 device, qint32 level, double rssi = 0);

    qint32 LastId(const QString& table, const QString& column);
    QStringList Descriptions(const colErreurs& errors) const;

    RecordingProgressDisplay progress;
};

} // namespace dbtest
