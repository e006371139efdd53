#pragma once
// Stand-ins for the database and the profile editor that the pulse-weight code reaches, each
// recording what it was asked. The database is installed for its own lifetime; the one installed
// before it comes back after it.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "model/PulseWeightDatabase.h"
#include "model/PulseWeightProfileForm.h"
#include "model/clsMateriel.h"
#include "model/mdlPulseWeight.h"

#include <QList>
#include <QMap>
#include <QString>

namespace testsupport {

class FakePulseWeightDatabase : public PulseWeightDatabase
{
public:
    FakePulseWeightDatabase() = default;
    FakePulseWeightDatabase(const FakePulseWeightDatabase&) = delete;
    FakePulseWeightDatabase& operator=(const FakePulseWeightDatabase&) = delete;

    struct Statement
    {
        QString sql;
        QList<TextParameter> parameters;
    };
    struct MeterWrite
    {
        qint32 moduleId;
        QString index;
        double weight;
        qint32 unitId;
    };

    bool ExecuteQueryString(const QString& sql, const QList<TextParameter>& parameters,
                            colErreurs& errors) override
    {
        statements.append({sql, parameters});
        if (failStatements)
            errors.AddBusiness(QStringLiteral("insert refused"), QStringLiteral("fake"),
                               QStringLiteral("Execute"));
        return !failStatements;
    }
    bool MaterielUpdate(qint32 moduleEquipmentId, clsMateriel& meter, colErreurs& errors) override
    {
        writes.append({moduleEquipmentId, meter.Index, meter.PoidsImpulsion, meter.lngEncoderUnitID});
        if (failWrites)
            errors.AddBusiness(QStringLiteral("write refused ") + meter.Index, QStringLiteral("fake"),
                               QStringLiteral("MaterielUpdate"));
        return !failWrites;
    }

    QList<Statement> statements;
    QList<MeterWrite> writes;
    bool failStatements = false;
    bool failWrites = false;

private:
    InstalledSeam<PulseWeightDatabase> m_installed{this};
};

// An editor whose per-input selections are set by the test; an input without one has no
// selected entry (error 381, as an empty control array slot gives).
class FakePulseWeightForm : public PulseWeightProfileForm
{
public:
    FakePulseWeightForm() { mdlPulseWeight::objActiveProfileForm = this; }
    ~FakePulseWeightForm() override { mdlPulseWeight::objActiveProfileForm = nullptr; }
    FakePulseWeightForm(const FakePulseWeightForm&) = delete;
    FakePulseWeightForm& operator=(const FakePulseWeightForm&) = delete;

    void select(int position, qint32 unitCode, const QString& coefficient)
    {
        units[position] = unitCode;
        coefficients[position] = coefficient;
    }
    bool SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err) override
    {
        if (!units.contains(position)) return noSelection(err);
        unitCode = units.value(position);
        return true;
    }
    bool SelectedCoefPulse(int position, QString& text, vb::Err* err) override
    {
        if (!coefficients.contains(position)) return noSelection(err);
        text = coefficients.value(position);
        return true;
    }

private:
    static bool noSelection(vb::Err* err)
    {
        if (err) err->raise(381, QStringLiteral("Invalid property array index"));
        return false;
    }
    QMap<int, qint32> units;
    QMap<int, QString> coefficients;
};

} // namespace testsupport
