/*
 * Builds device and meter objects with known values, states the column values they are expected to
 * come back as, and compares stored rows with them. FillEquipment sets the members every device
 * shares, and NewModule adds its own on top. InsertedDeviceColumns and ColumnsAnUpdateKeeps repeat
 * FillEquipment's values in column form for ExpectColumns, so a value changed on one side must be
 * changed on the other. Snapshot shows that a refused write left the tables as they were. Two
 * things outlive a single test, the list of module parents and the global unassigned concentrator,
 * and TearDown resets both.
 */
#pragma once
// The writers' tests: an open connection on a copy of the delivered database, devices with every
// member set to a value of its own, rows read back column by column, and statements made to fail
// by a trigger added to the copy.
#include "DatabaseFixture.h"

#include "database/WriterSupport.h"

#include "model/clsAccessLevel.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

namespace dbtest {

// One expected column value: Null, or a value compared after the storage conversion (Booleans as
// bool, dates as QDateTime, whole numbers as int, reals as double).
struct Column
{
    const char* name;
    QVariant value;
};

// Device and meter builders are static and need no connection. StoredConcentrator, InsertDevice,
// Count and Snapshot go through the open connection, so they work only after SetUp has succeeded.
class WriterTest : public DatabaseTest
{
protected:
    // The base prepares the database before Open connects to it. The unassigned concentrator is
    // remembered last, before a test can replace it through Unassigned.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_TRUE(Open());
        m_savedUnassigned = mdlFunctions::UnassignedConcentrator();
    }
    // The paths are emptied and the global is put back before the base tears down, so no device
    // graph of this test is carried into the next one.
    void TearDown() override
    {
        EmptyParentsPaths();
        mdlFunctions::UnassignedConcentrator = m_savedUnassigned;
        DatabaseTest::TearDown();
    }

    // Makes a referenced object with just the members the lambda sets, the rest keeping their
    // defaults. T has to be named by the caller because only the setter's type can be deduced.
    template <typename T, typename Setter> static std::shared_ptr<T> Ref(Setter set)
    {
        auto object = std::make_shared<T>();
        set(*object);
        return object;
    }

    // Every equipment member set, each to a value no other member has.
    static void FillEquipment(clsEquipement& e, qint32 kind, const QString& address)
    {
        // The ids run 11, kind, 13, 14, 15, so a writer that swapped two of these references would
        // store a visibly wrong number. The kind takes the second place because each device type
        // passes its own.
        e.Secteur = Ref<clsSecteur>([](clsSecteur& s) { s.lngSecteurId = 11; });
        e.TypeEquipement =
            Ref<clsTypeEquipement>([kind](clsTypeEquipement& t) { t.lngTypeEquipementId = kind; });
        e.Commune = Ref<clsCommune>([](clsCommune& c) { c.lngCommuneId = 13; });
        e.Statut = Ref<clsStatut>([](clsStatut& s) { s.lngStatutId = 14; });
        e.Tournee = Ref<clsTournee>([](clsTournee& t) { t.lngTrnId = 15; });
        e.setStrAdresseRadio(address);
        e.strNom = QStringLiteral("Name ") + address;
        e.strNumeroVoie = QStringLiteral("12 bis");
        e.strAdresse = QStringLiteral("rue des Lilas");
        e.strCodePostal = QStringLiteral("75011");
        e.setStrXGPS(QStringLiteral("2.35"));
        e.setStrYGPS(QStringLiteral("48.85"));
        e.strCommentaire = QStringLiteral("a comment");
        // Dates are given month first with AM or PM: this one is expected back as At(2008, 12, 15,
        // 10, 30), and the modification date below, 1/2/2009 11:45:00 PM, as 2 January 2009 at
        // 23:45.
        e.strDateCreation = QStringLiteral("12/15/2008 10:30:00 AM");
        e.strUserCreateur = QStringLiteral("creator");
        e.strDateModification = QStringLiteral("1/2/2009 11:45:00 PM");
        e.strUserModificateur = QStringLiteral("modifier");
        e.blnSdpInitSearch = true;
        e.intSdpFMinQoS = 21;
        e.intSdpFMaxTry = 22;
        e.intSdpFRssiStep = 23;
        e.intSdpUMinQoS = 24;
        e.intSdpUMaxTry = 25;
        e.intSdpURssiStep = 26;
        e.intSdpMaxHop = 27;
        e.intSdpMaxRoutDev = 28;
        e.intSdpChkAlivePer = 29;
        e.strSdpClsDevice = QStringLiteral("CLS");
        e.blnSdpMaJ = true;
        // This column holds text. A value that no date parser would accept whole shows that it is
        // stored as it stands.
        e.strSdpDateMaJ = QStringLiteral("not a date 12/15/2008");
    }

    // The EQUIPEMENTS columns that the device-row insert writes, as FillEquipment set them.
    static QList<Column> InsertedDeviceColumns(qint32 kind, const QString& address)
    {
        // Columns written only by an update, such as EQP_DATE_MODIF and the SDP settings, are left
        // out here and listed in ColumnsAnUpdateKeeps.
        return {{"EQP_SCT_ID", 11},
                {"EQP_TEQ_ID", kind},
                {"EQP_COM_ID", 13},
                {"EQP_STA_ID", 14},
                {"EQP_TRN_ID", 15},
                {"EQP_ADRESSE_RADIO", address},
                {"EQP_NOM", QStringLiteral("Name ") + address},
                {"EQP_NUM_VOIE", QStringLiteral("12 bis")},
                {"EQP_ADRESSE", QStringLiteral("rue des Lilas")},
                {"EQP_CODE_POSTAL", QStringLiteral("75011")},
                {"EQP_X_GPS", QStringLiteral("2.35")},
                {"EQP_Y_GPS", QStringLiteral("48.85")},
                {"EQP_COMM", QStringLiteral("a comment")},
                {"EQP_DATE_CRE", At(2008, 12, 15, 10, 30)},
                {"EQP_USER_CRE", QStringLiteral("creator")}};
    }

    // The EQUIPEMENTS columns that keep FillEquipment's values through an update: the creation,
    // which the update never writes, then the modification and the SDP settings, written again
    // as they were.
    static QList<Column> ColumnsAnUpdateKeeps()
    {
        return {{"EQP_DATE_CRE", At(2008, 12, 15, 10, 30)},
                {"EQP_USER_CRE", QStringLiteral("creator")},
                {"EQP_DATE_MODIF", At(2009, 1, 2, 23, 45)},
                {"EQP_USER_MODIF", QStringLiteral("modifier")},
                {"EQP_SDP_INIT_SEARCH", true},
                {"EQP_SDP_F_MIN_QoS", 21},
                {"EQP_SDP_F_MAX_TRY", 22},
                {"EQP_SDP_F_RSSI_STEP", 23},
                {"EQP_SDP_U_MIN_QoS", 24},
                {"EQP_SDP_U_MAX_TRY", 25},
                {"EQP_SDP_U_RSSI_STEP", 26},
                {"EQP_SDP_MAX_HOP", 27},
                {"EQP_SDP_MAX_ROUT_DEV", 28},
                {"EQP_SDP_CHK_ALIVE_PER", 29},
                {"EQP_SDP_CLS_DEVICE", QStringLiteral("CLS")},
                {"EQP_SDP_MAJ", true},
                // a text, never read as a date
                {"EQP_SDP_DATE_MAJ", QStringLiteral("not a date 12/15/2008")}};
    }

    // The index also makes the label, so meters of one module can be told apart by either: index A
    // gives "label A". The other values are the same for every meter.
    static std::shared_ptr<clsMateriel> NewMeter(const QString& index, const QString& reference)
    {
        auto m = std::make_shared<clsMateriel>();
        m->Index = index;
        m->Reference = reference;
        m->Libelle = QStringLiteral("label ") + index;
        m->Appaire = true;
        m->Date_Appairage = QStringLiteral("03/04/2010");
        m->Statut = Ref<clsStatutMateriel>([](clsStatutMateriel& s) { s.Identifiant = 3; });
        m->lngTypeEnergie = 2;
        m->PoidsImpulsion = 2.5;
        m->TourneeID = 7;
        m->strElectrovanneEau = QStringLiteral("water");
        m->strElectrovanneGaz = QStringLiteral("gas");
        m->lngTypeEncoderID = 4;
        m->lngEncoderUnitID = 5;
        m->intOrderNumber = 40000; // above the 16-bit range
        m->intZentorNbRepeaters = 2;
        m->strZentorRadioAddress = QStringLiteral("0A1B2C3D4E5F");
        m->strZentorRepeater1 = QStringLiteral("R1");
        m->strZentorRepeater2 = QStringLiteral("R2");
        m->strZentorRepeater3 = QStringLiteral("R3");
        m->ZentorIndex = QStringLiteral("Z");
        return m;
    }

    // The kind passed on is 2, so a module's device row is expected with EQP_TEQ_ID 2. A null
    // parent is allowed and is simply not recorded.
    static std::shared_ptr<clsModuleFinal> NewModule(const ObjectRef& parent, const QString& address)
    {
        auto m = std::make_shared<clsModuleFinal>();
        FillEquipment(*m, 2, address);
        m->ParentConcentrateur = parent;
        // The parent is remembered because its paths may come to hold this module, which holds the
        // parent in turn. Without the emptying at TearDown that ring of shared pointers would keep
        // both alive.
        if (parent) s_parents.append(parent);
        m->FamilleHardware = Ref<clsFamilleModFinaux>([](clsFamilleModFinaux& f) { f.lngFamilleID = 31; });
        m->emplacement = Ref<clsEmplacement>([](clsEmplacement& e) { e.lngEmplacementId = 32; });
        m->AccessLevel = Ref<clsAccessLevel>([](clsAccessLevel& a) { a.lngAccessLevelId = 3; });
        m->strCodeEntree = QStringLiteral("code");
        m->strCour = QStringLiteral("court");
        m->strNiveau = QStringLiteral("level");
        m->strPorte = QStringLiteral("door");
        m->strPorteInterieure = QStringLiteral("inner door");
        // 61.5 and 62.25 are exact in binary, so widening from float to double on the way to the
        // database and back loses nothing.
        m->sinRSSI = 61.5f;
        m->sinInterRSSI = 62.25f;
        m->blnIntRSSIMaj = true;
        m->strDateRSSIMAJ = QStringLiteral("2/3/2009 8:00:00 AM");
        m->blnConfMaj = true;
        m->strDateConfMaj = QStringLiteral("2/4/2009 9:00:00 AM");
        m->strIdEquipement = QStringLiteral("00A1");
        m->blnApere = true;
        m->strDateApere = QStringLiteral("2/5/2009 10:00:00 AM");
        m->strOperationMode = QStringLiteral("0101");
        // The bucket count matches the loop below, which numbers buckets from 1 and sets 41 to 46,
        // so a shifted or swapped bucket shows in its value.
        m->intTOUBucketsNr = 6;
        for (int i = 1; i <= 6; ++i)
            m->setIntTOUBucket(i, qint16(40 + i));
        m->strProfile = QStringLiteral("01");
        m->strAlarmsTimeAffectation = QStringLiteral("alarm times");
        m->strFriendlyName = QStringLiteral("friendly");
        m->strAlarmStatus = QStringLiteral("status");
        m->intDatalogPeriod = 51;
        m->intDatalogStartHour = 52;
        m->intDatalogStartMinute = 53;
        m->intDatalogDay = 54;
        m->intDatalogTime = 55;
        m->blnHasChanged = true;
        return m;
    }

    // A concentrator record stored as a bare EQUIPEMENTS row of kind 1.
    std::shared_ptr<clsConcentrateur> StoredConcentrator(const QString& address)
    {
        // The id comes from the row just inserted, so modules and paths can refer to this object
        // as to a stored concentrator. Only the address, also used as the name, ties the object to
        // its row.
        auto c = std::make_shared<clsConcentrateur>();
        c->lngEquipementId = InsertDevice(1, address);
        c->strNom = address;
        return c;
    }

    // Replaces the global with a fresh object that has no row in the database, and returns the
    // same object for comparison. The one saved in SetUp comes back at TearDown.
    static std::shared_ptr<clsConcentrateur> Unassigned()
    {
        auto pseudo = std::make_shared<clsConcentrateur>();
        mdlFunctions::UnassignedConcentrator = pseudo;
        return pseudo;
    }

    // A bare device row, for paths and hops that name it.
    qint32 InsertDevice(qint32 kind, const QString& address)
    {
        Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_ADRESSE_RADIO) VALUES (?, ?)"),
             {Param(adInteger, kind), Param(adChar, address)});
        // Taking the highest id as the new row's own holds as long as the engine numbers rows
        // upwards and nothing else inserts in between.
        return Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt();
    }

    // The table and the condition are joined into the statement as text, while the values for the
    // condition's question marks go in parameters, in their order. Without a condition the whole
    // table is counted.
    qint32 Count(const QString& table, const QString& where = QString(),
                 const CommandParameters& parameters = {})
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        return Scalar(sql, parameters).toInt();
    }

    // Every row of every table the writers touch, as text: two equal snapshots mean nothing changed.
    QStringList Snapshot()
    {
        // sqlite_sequence is among the tables so that a used-up automatic id also counts as a
        // change, even when the row itself is gone.
        QStringList lines;
        for (const char* table :
             {"EQUIPEMENTS", "MODULES_FINAUX", "MATERIELS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR", "HISTORIQUES",
              "LISTES_DE_RESULTATS", "sqlite_sequence"}) {
            Recordset rs = Query(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            const QList<QVariantList> fields = rs.GetRows(); // field first, row second
            for (int row = 0; row < rs.RecordCount(); ++row) {
                QStringList cells;
                for (const QVariantList& field : fields) {
                    const QVariant& v = field.at(row);
                    // A Null is written as a mark of its own, since its plain text would be empty
                    // and a change from Null to an empty string would go unnoticed.
                    cells.append(vb::IsNull(v) ? QStringLiteral("<Null>") : v.toString());
                }
                lines.append(QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|')));
            }
        }
        return lines;
    }

    // Looks only at the columns listed, so others may hold anything. The failed assertion on an
    // empty recordset leaves this helper alone: the calling test goes on.
    static void ExpectColumns(const Recordset& rs, const QList<Column>& expected, const char* what = "")
    {
        ASSERT_FALSE(rs.Eof()) << what << ": no row";
        for (const Column& c : expected) {
            const QVariant actual = rs.Fields(QLatin1String(c.name));
            if (vb::IsNull(c.value)) {
                EXPECT_TRUE(vb::IsNull(actual))
                    << what << ' ' << c.name << " is " << actual.toString().toStdString();
            } else if (c.value.userType() == QMetaType::Double) {
                // The Null check comes first because a Null converted to a number gives 0 and
                // would pass for an expected 0.0.
                EXPECT_FALSE(vb::IsNull(actual)) << what << ' ' << c.name;
                EXPECT_DOUBLE_EQ(actual.toDouble(), c.value.toDouble()) << what << ' ' << c.name;
            } else {
                EXPECT_EQ(actual, c.value) << what << ' ' << c.name;
            }
        }
    }

    // Lets a test expect a message by its resource number instead of spelling out its wording.
    static QString Text(qint32 id) { return mdlResources::GetResString(id); }

    // Whether the list holds a record with that number, description and procedure.
    static bool Has(const colErreurs& errors, qint32 number, const QString& description,
                    const QString& procedure)
    {
        // All the fields must match within one record, the module name included. A number from one
        // record and a procedure from another do not add up to a match.
        for (const auto& r : errors.NewEnum())
            if (r->lNumErreur() == number && r->szDescription() == description &&
                r->szFonction() == procedure && r->szModule() == QLatin1String("mdlDatabaseFunctions"))
                return true;
        return false;
    }
    // Looser than Has: number, text and module are ignored. This suits checks that a procedure
    // recorded nothing at all.
    static bool HasProcedure(const colErreurs& errors, const QString& procedure)
    {
        for (const auto& r : errors.NewEnum())
            if (r->szFonction() == procedure) return true;
        return false;
    }

    // Seconds are zero and the time is local, so values compared through this helper must fall on
    // a whole minute.
    static QDateTime At(int y, int mo, int d, int h, int mi)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi));
    }

private:
    // A parent's paths hold its devices and each module holds its parent: the parents the test
    // gave its modules have their paths emptied, as the program's collections are when released.
    static void EmptyParentsPaths()
    {
        // A parent shared by several modules is in the list once for each, and emptying its paths
        // again does no harm to the result. A parent that cannot be resolved, or has no path
        // collection yet, is passed over and its error dropped.
        for (const ObjectRef& parent : std::as_const(s_parents)) {
            dbwriter::PathParent paths;
            vb::Err err;
            if (dbwriter::ResolveParent(parent, paths, &err) && *paths.CheminsReseaux)
                (*paths.CheminsReseaux)->RemoveAll();
        }
        // The list is static and would otherwise hand this test's parents on to the next.
        s_parents.clear();
    }

    // Static because NewModule is, and inline so that all sources including this header share one
    // list.
    inline static QList<ObjectRef> s_parents;
    std::shared_ptr<clsConcentrateur> m_savedUnassigned;
};

} // namespace dbtest
