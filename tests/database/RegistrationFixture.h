#pragma once
// The registration tests: an open copy of the delivered database with two concentrators, the
// reference lists and the hardware families as the start-up loads them (the families are what
// tell a device's kind from its address), a fresh registration list, and the stored network
// read back as one line per path with the devices named by labels.
#include "NetworkFixture.h"

#include "database/mdlDatabaseFunctionsFamilies.h"
#include "database/mdlFinalModules2.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace dbtest {

// Addresses whose type byte (characters 3-4) selects the kind and family: 14 a cellular gateway,
// 15 a repeater, 1C a hub, 16 a pulse-meter module.
inline const QString kC1 = QStringLiteral("0A1400000001");
inline const QString kC2 = QStringLiteral("0A1400000002");
inline const QString kR1 = QStringLiteral("0A1500000011");
inline const QString kR2 = QStringLiteral("0A1500000012");
inline const QString kR3 = QStringLiteral("0A1500000013");
inline const QString kH1 = QStringLiteral("0A1C00000021");
inline const QString kM1 = QStringLiteral("0A1600000031");
inline const QString kM2 = QStringLiteral("0A1600000032");
inline const QString kM3 = QStringLiteral("0A1600000033");

class RegistrationTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        if (HasFatalFailure()) return;
        ReloadFamilies();
        mdlFinalModules2::InitAddedEntities();
        c1 = AddConcentrateur(kC1, QStringLiteral("C1"));
        c2 = AddConcentrateur(kC2, QStringLiteral("C2"));
        m_labels = {{kC1, "C1"}, {kC2, "C2"}, {kR1, "R1"}, {kR2, "R2"}, {kR3, "R3"},
                    {kH1, "H1"}, {kM1, "M1"}, {kM2, "M2"}, {kM3, "M3"}};
    }

    // The families with their byte tests, in place of the fixture's bare ones.
    static void ReloadFamilies()
    {
        mdlFunctions::FamillesConcentrateur()->RemoveAll();
        mdlFunctions::FamillesRepeteur()->RemoveAll();
        mdlFunctions::FamillesModFinaux()->RemoveAll();
        mdlFunctions::FamillesNodarras()->RemoveAll();
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::GetAllFamillesConcentrateur(errors) &&
                    mdlDatabaseFunctions::GetAllFamillesRepeteur(errors) &&
                    mdlDatabaseFunctions::GetAllFamillesModulesFinaux(errors) &&
                    mdlDatabaseFunctions::GetAllFamillesNodarras(errors))
            << errors.GetString().toStdString();
    }

    static mdlFinalModules2::RouteArray Route(const QStringList& relays)
    {
        mdlFinalModules2::RouteArray route{QString()};
        route.append(relays);
        return route;
    }

    // A report as a pairing hands it in (no equipment identifier, no relay role).
    bool Register(const QString& address, const QStringList& relays, const QString& parent,
                  const QString& identifier = QString(), ObjectRef* entity = nullptr)
    {
        ObjectRef out;
        const bool ok = mdlFinalModules2::AddEntityToNetwork(address, Route(relays), parent, out, identifier,
                                                             nullptr, false);
        if (entity) *entity = out;
        return ok;
    }

    QString Label(const QVariant& address) const
    {
        if (vb::IsNull(address)) return QStringLiteral("-");
        const QString text = address.toString();
        return m_labels.value(text, text);
    }
    void Name(const QString& address, const QString& label) { m_labels.insert(address, label); }

    // Every stored path: "parent: hop@level ... > end", sorted.
    QStringList Network()
    {
        QStringList lines;
        Recordset paths = Query(
            QStringLiteral("SELECT CR.CHR_ID, P.EQP_ADRESSE_RADIO AS PARENT, E.EQP_ADRESSE_RADIO AS "
                           "ENDDEVICE FROM CHEMIN_RESEAU CR "
                           "LEFT JOIN EQUIPEMENTS P ON P.EQP_ID=CR.CHR_CCR_EQP_ID LEFT JOIN EQUIPEMENTS E ON "
                           "E.EQP_ID=CR.CHR_MFX_EQP_ID"));
        for (; !paths.Eof(); paths.MoveNext()) {
            QString line = Label(paths.Fields(QStringLiteral("PARENT"))) + QLatin1Char(':');
            Recordset hops =
                Query(QStringLiteral("SELECT E.EQP_ADRESSE_RADIO, H.CRP_NIVEAU FROM CHEMIN_REPETEUR H "
                                     "LEFT JOIN EQUIPEMENTS E ON E.EQP_ID=H.CRP_EQP_ID WHERE "
                                     "H.CRP_CHR_ID=? ORDER BY H.CRP_NIVEAU, E.EQP_ADRESSE_RADIO"),
                      {Param(adInteger, paths.Fields(0))});
            for (; !hops.Eof(); hops.MoveNext())
                line +=
                    QLatin1Char(' ') + Label(hops.Fields(0)) + QLatin1Char('@') + hops.Fields(1).toString();
            line += QStringLiteral(" > ") + Label(paths.Fields(QStringLiteral("ENDDEVICE")));
            lines.append(line);
        }
        lines.sort();
        return lines;
    }

    qint32 Count(const QString& table, const QString& where = QString(),
                 const CommandParameters& parameters = {})
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        return Scalar(sql, parameters).toInt();
    }

    QVariant Column(const QString& sql, const QString& address)
    {
        return Scalar(sql, {Param(adChar, address)});
    }
    qint32 IdOf(const QString& address)
    {
        return Column(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"), address)
            .toInt();
    }
    qint32 KindOf(const QString& address)
    {
        const QVariant kind =
            Column(QStringLiteral("SELECT EQP_TEQ_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"), address);
        return vb::IsNull(kind) || !kind.isValid() ? 0 : kind.toInt();
    }

    // A statement that changes the table fails from now on. The trigger is added to the test's
    // copy through a connection of its own.
    void FailOn(const QString& name, const QString& event, const QString& table)
    {
        {
            QSqlDatabase side =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            side.setDatabaseName(path);
            ASSERT_TRUE(side.open());
            QSqlQuery q(side);
            const QString sql = QStringLiteral("CREATE TRIGGER ") + name + QLatin1Char(' ') + event +
                                QStringLiteral(" ON ") + table +
                                QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            q.finish();
            side.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
    }

    static QString Text(qint32 id) { return mdlResources::GetResString(id); }

    qint32 c1 = 0;
    qint32 c2 = 0;

private:
    QMap<QString, QString> m_labels;
};

} // namespace dbtest
