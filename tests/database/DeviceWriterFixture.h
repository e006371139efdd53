/*
 * Base for the tests that store, change and remove concentrators, hubs and repeaters. A test takes
 * a filled device from one of the New builders, hands it to a writer, fetches the stored row with
 * Row and passes it to ExpectWholeRow, together with NewDeviceDefaults where the table fills
 * columns itself. ExpectFailuresWriteNothing covers the other outcome: it makes one statement fail
 * at a time and compares the whole database before and after the writer ran. The remaining helpers
 * make related rows and paths, and count what is left of them.
 */
#pragma once
// The concentrator, hub and repeater writers' tests: devices with every member of their own
// table set to a value of its own, whole rows compared column by column (a column the writer
// must not write keeps its default), and snapshots of every table of the database.
#include "WriterFixture.h"

#include "database/mdlDatabaseFunctions.h"

#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"

#include <QMap>

namespace dbtest {

// The class adds no data members, so whatever the tests share comes from WriterTest.
class DeviceWriterTest : public WriterTest
{
protected:
    // FillEquipment sets the part common to all devices. The number passed to it goes with the
    // kind of device: 1 here, 4 for a hub and 3 for a repeater.
    static std::shared_ptr<clsConcentrateur> NewConcentrator(const QString& address)
    {
        auto c = std::make_shared<clsConcentrateur>();
        FillEquipment(*c, 1, address);
        c->FamilleHardware =
            Ref<clsFamilleConcentrateur>([](clsFamilleConcentrateur& f) { f.lngFamilleID = 3; });
        // Built from the address, so two concentrators with different addresses also have
        // different GSM numbers.
        c->strNumeroGsm = QStringLiteral("GSM ") + address;
        c->strCodePin = QStringLiteral("1234");
        c->strNumeroTel1 = QStringLiteral("tel1");
        c->strNumeroTel2 = QStringLiteral("tel2");
        c->strNumeroTel3 = QStringLiteral("tel3");
        c->strNumeroTel4 = QStringLiteral("tel4");
        c->strNumeroTel5 = QStringLiteral("tel5");
        c->strNumeroTel6 = QStringLiteral("tel6");
        c->strNumeroTel7 = QStringLiteral("tel7");
        c->strNumeroTel8 = QStringLiteral("tel8");
        c->intNumeroClient = 77;
        c->strDescription = QStringLiteral("gateway");
        c->blnMisAJour = true;
        c->strDateDerniereConfig = QStringLiteral("3/4/2010 5:06:00 AM");
        c->blnRemonteAutomatiqueAlarme = true;
        c->setStrAccessPointSS(QStringLiteral("apn.ss"));
        c->setStrIPAddressSS(QStringLiteral("10.1.2.3"));
        c->setStrIPPortSS(QStringLiteral("8080"));
        c->strUserIDSS = QStringLiteral("user ss");
        c->strPasswordSS = QStringLiteral("pass ss");
        c->setStrAccessPointSM(QStringLiteral("apn.sm"));
        c->setStrIPAddressSM(QStringLiteral("10.4.5.6"));
        c->setStrIPPortSM(QStringLiteral("9090"));
        c->strUserIDSM = QStringLiteral("user sm");
        c->strPasswordSM = QStringLiteral("pass sm");
        // Unlike the GSM number, this does not depend on the address. A test that needs two
        // concentrators with different identifiers has to change one itself.
        c->setStrIDTeloma(QStringLiteral("TQ42"));
        c->setStrMode(QStringLiteral("GPRS"));
        return c;
    }

    // A hub keeps its common part in a separate object reached through Equipement(), so that
    // object is filled here, where the other builders pass the device itself.
    static std::shared_ptr<clsNodarraDB> NewHub(quint8 role, const QString& address)
    {
        auto h = clsNodarraDB::Create();
        FillEquipment(*h->Equipement(), 4, address);
        h->FamilleHardware = Ref<clsFamilleNodarra>([](clsFamilleNodarra& f) { f.lngFamilleID = 2; });
        h->strCodeEntree = QStringLiteral("hub code");
        h->strCour = QStringLiteral("hub court");
        h->strNiveau = QStringLiteral("hub level");
        h->strPorte = QStringLiteral("hub door");
        h->strPorteInterieure = QStringLiteral("hub inner door");
        // This and the other fractions are sums of powers of two, such as 3.75 = 2 + 1 + 0.5 +
        // 0.25. They pass from float to double without a rounding difference and can be compared
        // exactly.
        h->sinInterRSSI = 20.5f;
        h->blnIntRSSIMaj = true;
        h->strDateRSSIMAJ = QStringLiteral("4/5/2011 6:07:00 AM");
        h->blnConfMaj = true;
        h->strDateConfMaj = QStringLiteral("4/6/2011 7:08:00 AM");
        h->strOperationMode = QStringLiteral("0110");
        h->lngTypePeriodeID = 8;
        h->lngTypeCommandID = 9;
        h->strFriendlyName = QStringLiteral("hub friendly");
        h->sinLecturePeriode = 1.5f;
        h->sinLectureHeure = 2.25f;
        h->sinLectureJour = 3.75f;
        h->strStartLectureDate = QStringLiteral("4/7/2011 8:09:00 AM");
        h->strDescription = QStringLiteral("hub description");
        h->blnMisAJour = true;
        h->strDateDerniereConfig = QStringLiteral("4/8/2011 9:10:00 AM");
        h->intRole = role;
        // Set beforehand so that a test can see whether a writer clears the flag or leaves it.
        h->blnHasChanged = true;
        return h;
    }

    // The texts start with "rep" where the hub's start with "hub", so a value that lands in the
    // wrong table shows where it came from.
    static std::shared_ptr<clsRepeteur> NewRepeater(const QString& address)
    {
        auto r = std::make_shared<clsRepeteur>();
        FillEquipment(*r, 3, address);
        r->FamilleHardware = Ref<clsFamilleRepeteur>([](clsFamilleRepeteur& f) { f.lngFamilleID = 4; });
        r->strCodeEntree = QStringLiteral("rep code");
        r->strCour = QStringLiteral("rep court");
        r->strNiveau = QStringLiteral("rep level");
        r->strPorte = QStringLiteral("rep door");
        r->strPorteInterieure = QStringLiteral("rep inner door");
        r->sinInterRSSI = 30.5f;
        r->blnIntRSSIMaj = true;
        r->strDateRSSIMAJ = QStringLiteral("5/6/2012 7:08:00 AM");
        r->strIdEquipement = QStringLiteral("R-ID");
        r->strFriendlyName = QStringLiteral("rep friendly");
        r->blnApere = true;
        r->strDateApere = QStringLiteral("5/7/2012 8:09:00 AM");
        r->blnHasChanged = true;
        return r;
    }

    // Table and column names cannot be bound as parameters, so they are joined into the statement
    // as they are and must be valid names. Just the id is bound. With no matching row the
    // recordset is at its end.
    Recordset Row(const QString& table, const QString& keyColumn, qint32 id)
    {
        return Query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn +
                         QStringLiteral("=?"),
                     {Param(adInteger, id)});
    }

    // Every column of the row: the listed ones hold their value, every other one its value in
    // `others` or else Null. So a writer that writes a column it must not is caught too.
    static void ExpectWholeRow(const Recordset& rs, const QList<Column>& expected, const char* what,
                               const QMap<QString, QVariant>& others = {})
    {
        // Leaves this function before any field of a missing row is read. The calling test goes
        // on, since a fatal check ends just the function it stands in.
        ASSERT_FALSE(rs.Eof()) << what << ": no row";
        ExpectColumns(rs, expected, what);
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString name = rs.FieldName(i);
            bool listed = false;
            for (const Column& c : expected)
                listed = listed || name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
            if (listed) continue;
            // The listed columns were compared without regard to case, but the lookup in `others`
            // needs the exact spelling the recordset reports.
            const QVariant actual = rs.Fields(i);
            if (others.contains(name))
                EXPECT_EQ(actual, others.value(name)) << what << ' ' << name.toStdString();
            else
                EXPECT_TRUE(vb::IsNull(actual))
                    << what << ' ' << name.toStdString() << " is " << actual.toString().toStdString();
        }
    }

    // The routing-service flags of a new device row: the table's defaults.
    static QMap<QString, QVariant> NewDeviceDefaults()
    {
        // These two columns are False and not Null in a new row, so ExpectWholeRow would report
        // them unless it is given this map.
        return {{QStringLiteral("EQP_SDP_INIT_SEARCH"), false}, {QStringLiteral("EQP_SDP_MAJ"), false}};
    }

    // The caller chooses the key of the history row, so a test knows it without reading it back.
    void AddHistory(qint32 device, qint32 key)
    {
        Exec(QStringLiteral(
                 "INSERT INTO HISTORIQUES (HIS_ID, HIS_EQP_ID, HIS_ADRESSE_RADIO) VALUES (?, ?, 'OLD')"),
             {Param(adInteger, key), Param(adInteger, device)});
    }
    qint32 CountWhere(const char* table, const char* column, qint32 id)
    {
        return Count(QLatin1String(table), QLatin1String(column) + QStringLiteral("=?"),
                     {Param(adInteger, id)});
    }

    // Each path carries its id and nothing else. An empty list gives an empty collection, not
    // null.
    static std::shared_ptr<colCheminReseaux> PathsWithIds(const QList<qint32>& ids)
    {
        auto paths = std::make_shared<colCheminReseaux>();
        for (qint32 id : ids) {
            auto path = std::make_shared<clsCheminReseau>();
            path->intChrId = id;
            paths->Insert(path);
        }
        return paths;
    }

    // The writers that fail part way: each case's trigger refuses one step of its table, run
    // calls the writer of the case's kind (and checks what it leaves in the objects); the
    // failure names the statement, every table is as before and no transaction is left open.
    enum class Writer { Add, Update, Remove };
    // The trigger name serves twice, to create the trigger and to drop it; the event is SQL text
    // such as BEFORE INSERT.
    struct FailureCase
    {
        const char* trigger;
        const char* event;
        const char* table;
        Writer writer;
    };
    template <typename Run> void ExpectFailuresWriteNothing(std::initializer_list<FailureCase> cases, Run run)
    {
        for (const FailureCase& c : cases) {
            FailOn(QLatin1String(c.trigger), QLatin1String(c.event), QLatin1String(c.table));
            // Taken once the trigger exists and just before the writer runs, so any difference
            // afterwards comes from the run.
            const QStringList before = FullSnapshot();
            colErreurs errors;
            run(c, errors);
            // The checks in this loop do not stop the function, so a case that fails still reaches
            // the DROP below, and the next case meets its own trigger alone.
            EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString"))) << c.trigger;
            EXPECT_EQ(FullSnapshot(), before) << c.trigger;
            EXPECT_FALSE(mdlDatabaseFunctions::InTransaction()) << c.trigger;
            Exec(QStringLiteral("DROP TRIGGER ") + QLatin1String(c.trigger));
        }
    }
};

} // namespace dbtest
