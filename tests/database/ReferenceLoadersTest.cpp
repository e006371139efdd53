/*
 * Runs the start-up loaders against a copy of the delivered database and checks what they put into
 * the global collections, which errors they record and how they open and close their progress
 * windows. Loaders() pairs a loader with its collection count, table and window text; some tests
 * walk that list, others pick an entry through LoaderNamed(). A loader reports through the error
 * list passed to it and its return value, while the records land in collections shared by the
 * whole process. Tests that loop over scenarios therefore rebuild database, collections and
 * recorded windows on every pass.
 */
#include "ReferenceFixture.h"

#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "database/mdlDatabaseFunctionsFamilies.h"
#include "database/mdlDatabaseFunctionsReferenceLists.h"
#include "model/clsAccessLevel.h"
#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsPulseWeightValue.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/clsZentor.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colPulseWeightValues.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/colZentors.h"

using reftest::Loader;
using reftest::LoaderTest;
namespace db = mdlDatabaseFunctions;
namespace gs = mdlFunctions;

namespace {

// Every loader with the count of what its global collection holds.
struct NamedLoader
{
    // Must be spelled exactly like the function: LoaderNamed() searches by it, and it is compared
    // with the function name that the loader writes into its error record.
    const char* name;
    Loader load;
    // Asks for the global collection at the time of the call, so it still gives the right count
    // after CreateGlobalCollections() has run again.
    std::function<int()> count;
    // Dropping this table is enough to make the loader's query fail, also for the families, whose
    // parameters sit in further tables.
    const char* table;
    const char* progress; // empty: no window
};

// A missing collection gives -1, so it cannot pass for an empty one, which gives 0, and a test
// comparing counts fails instead of dereferencing null.
template <typename Collection> int CountOf(const std::shared_ptr<Collection>& collection)
{
    return collection ? collection->Count() : -1;
}

// The order matters: the first test runs the entries from top to bottom as the start-up does, and
// relies on GetAllAccessLevels standing before GetAllZentors. A window text does not identify its
// loader, because the two status loaders share one text, and so do the end-point and final module
// families.
const QList<NamedLoader>& Loaders()
{
    static const QList<NamedLoader> loaders = {
        {"GetAllStatutsEquipement", db::GetAllStatutsEquipement, [] { return CountOf(gs::Statuts()); },
         "STATUTS_EQUIPEMENT", "Initialize status collection!"},
        {"GetAllStatutsMateriel", db::GetAllStatutsMateriel, [] { return CountOf(gs::StatutsMateriel()); },
         "STATUTS_MATERIEL", "Initialize status collection!"},
        {"GetAllTypeEquipements", db::GetAllTypeEquipements, [] { return CountOf(gs::TypesEquipements()); },
         "TYPES_EQUIPEMENT", "Initialize device types for collection!"},
        {"GetAllEmplacements", db::GetAllEmplacements, [] { return CountOf(gs::Emplacements()); },
         "EMPLACEMENTS", "Initialize site for collection!"},
        {"GetAllPulseWeightValues", db::GetAllPulseWeightValues,
         [] { return CountOf(gs::PulseWeightValues()); }, "POIDS_IMPULSION", ""},
        {"GetAllSecteurs", db::GetAllSecteurs, [] { return CountOf(gs::Secteurs()); }, "SECTEURS",
         "Initialize sectors for collection!"},
        {"GetAllCommunes", db::GetAllCommunes, [] { return CountOf(gs::Communes()); }, "COMMUNES",
         "Initialize cities for collection!"},
        {"GetAllTournees", db::GetAllTournees, [] { return CountOf(gs::Tournees()); }, "TOURNEES",
         "Initialize round collection!"},
        {"GetAllFamillesConcentrateur", db::GetAllFamillesConcentrateur,
         [] { return CountOf(gs::FamillesConcentrateur()); }, "FAM_CONCENTRATEURS",
         "Initialize concentrator family collection!"},
        {"GetAllFamillesNodarras", db::GetAllFamillesNodarras, [] { return CountOf(gs::FamillesNodarras()); },
         "FAM_NODARRAS", "Initialize end-point families for collection!"},
        {"GetAllFamillesRepeteur", db::GetAllFamillesRepeteur, [] { return CountOf(gs::FamillesRepeteur()); },
         "FAM_REPETEURS", "Initialize repeater families for collection!"},
        {"GetAllFamillesModulesFinaux", db::GetAllFamillesModulesFinaux,
         [] { return CountOf(gs::FamillesModFinaux()); }, "FAM_MOD_FINAUX",
         "Initialize end-point families for collection!"},
        {"GetAllAccessLevels", db::GetAllAccessLevels, [] { return CountOf(gs::AccessLevels()); },
         "ACCESS_LEVELS", "Initialize access levels collection!"},
        {"GetAllZentors", db::GetAllZentors, [] { return CountOf(gs::Zentors()); }, "ZENTORS",
         "Initialize Zentor collection!"},
    };
    return loaders;
}

// An unknown name records a failure but does not stop the test. The first entry is returned just
// to have a valid reference, so whatever the caller checks afterwards concerns the wrong loader.
const NamedLoader& LoaderNamed(const char* name)
{
    for (const NamedLoader& loader : Loaders())
        if (qstrcmp(loader.name, name) == 0) return loader;
    ADD_FAILURE() << "no loader " << name;
    return Loaders().first();
}

} // namespace

// All loaders run in sequence on the same collections, and contents are checked after the last
// one, so a loader that disturbed the collection of an earlier one would show up in the counts.
TEST_F(LoaderTest, AFreshInstallationLoadsEveryListAndFamilyInTheStartUpOrder)
{
    // The connection went through the data-source entry to the installed copy.
    EXPECT_EQ(db::GetDatabaseName() + QStringLiteral(".mdb"), path);

    // One list serves all the loaders, so the single check for zero records after the loop covers
    // the whole sequence.
    colErreurs errors;
    QStringList expectedWindows;
    for (const NamedLoader& loader : Loaders()) {
        if (QByteArray(loader.name) == "GetAllZentors") {
            // Before the viewers: the default levels go into the empty table, then it is read again.
            ASSERT_EQ(gs::AccessLevels()->Count(), 0);
            // The access levels were read in the pass before this one and gave nothing. The second
            // reading opens another window with the same text, hence the extra entry: 13 loaders
            // with a window plus this one make 14 expected windows.
            ASSERT_TRUE(db::InsertDefaultAccessLevels());
            ASSERT_TRUE(db::GetAllAccessLevels(errors)) << errors.GetString().toStdString();
            expectedWindows.append(QStringLiteral("Initialize access levels collection!"));
        }
        ASSERT_TRUE(loader.load(errors)) << loader.name << ": " << errors.GetString().toStdString();
        // Looks at the first character: an empty text means that no window is expected, as for the
        // pulse weights.
        if (*loader.progress) expectedWindows.append(QString::fromUtf8(loader.progress));
    }
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(display.shown.isEmpty());
    // Compares the whole list, so order and repetitions count as well as the texts.
    EXPECT_EQ(windows.Names(), expectedWindows);
    for (const auto& window : windows.treatments)
        EXPECT_TRUE(window->ended) << window->name.toStdString();

    struct Count
    {
        const char* name;
        int count;
    };
    // These are the row counts of the delivered database, except for the access levels, whose four
    // records come from InsertDefaultAccessLevels(). A change to the delivered data has to be
    // followed here.
    const Count counts[] = {
        {"GetAllStatutsEquipement", 3},
        {"GetAllStatutsMateriel", 2},
        {"GetAllTypeEquipements", 4},
        {"GetAllEmplacements", 2},
        {"GetAllPulseWeightValues", 16},
        {"GetAllSecteurs", 1},
        {"GetAllCommunes", 2},
        {"GetAllTournees", 1},
        {"GetAllFamillesConcentrateur", 13},
        {"GetAllFamillesNodarras", 2},
        {"GetAllFamillesRepeteur", 5},
        {"GetAllFamillesModulesFinaux", 21},
        {"GetAllAccessLevels", 4},
        {"GetAllZentors", 0},
    };
    for (const Count& c : counts)
        EXPECT_EQ(LoaderNamed(c.name).count(), c.count) << c.name;

    // Records are found by their id, as the device loaders look them up.
    EXPECT_EQ(gs::Statuts()->Item(QStringLiteral("2"))->strStatutLibelle, QStringLiteral("En maintenance"));
    EXPECT_EQ(gs::StatutsMateriel()->Item(QStringLiteral("2"))->Libelle, QStringLiteral("Hors service"));
    EXPECT_EQ(gs::TypesEquipements()->Item(QStringLiteral("3"))->strTypeEquipementLibelle,
              QStringLiteral("R\u00e9p\u00e9teur"));
    EXPECT_EQ(gs::Emplacements()->Item(QStringLiteral("1"))->strEmplacementLibelle,
              QStringLiteral("Emplacement 1"));
    // Pulse weights are keyed by their id with "pw" in front, so row 2 is found as "pw2" and not
    // as "2" like the other lists.
    const auto weight = gs::PulseWeightValues()->Item(QStringLiteral("pw2"));
    ASSERT_TRUE(weight);
    // An exact comparison: the stored value has to come back as the same double that the literal
    // gives, without a rounding step on the way.
    EXPECT_EQ(weight->Value, 0.00025);
    EXPECT_EQ(weight->PWType, 1);
    EXPECT_EQ(gs::Secteurs()->Item(QStringLiteral("1"))->strSecteurLibelle, QStringLiteral("Default Sector"));
    EXPECT_EQ(gs::Communes()->Item(QStringLiteral("1"))->strCommuneLibelle, QStringLiteral("Commune 1"));
    EXPECT_EQ(gs::Tournees()->Item(QStringLiteral("1"))->strTrnLibelle, QStringLiteral("Tournee par defaut"));
    const auto usbModem = gs::FamillesConcentrateur()->Item(QStringLiteral("2"));
    ASSERT_TRUE(usbModem);
    EXPECT_EQ(usbModem->strFamilleLibelle, QStringLiteral("Modari_USB"));
    // A family arrives with its parameters already attached, and a parameter is looked up by its
    // code. The value is held as text here, not turned into a number.
    EXPECT_EQ(usbModem->colParams->GetParamFromCode(QStringLiteral("valoctet"))->vrtParamValue(),
              QVariant(QStringLiteral("1B")));
    EXPECT_EQ(gs::FamillesModFinaux()->Item(QStringLiteral("7"))->colParams->Count(), 5);
    const auto shaft = gs::AccessLevels()->Item(QStringLiteral("4"));
    ASSERT_TRUE(shaft);
    EXPECT_EQ(shaft->strAccessLevelLibelle, QStringLiteral("Service Shaft (from low to best radio signal)"));
    // Four rows in the table as well as in the collection: reading the levels a second time
    // neither stored the defaults twice nor added records twice.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_LEVELS")), QVariant(4));
    // The first reading found the table empty: its window never sized a bar.
    const auto firstLevels =
        windows.treatments.at(windows.Names().indexOf("Initialize access levels collection!"));
    // Two windows carry this text and indexOf() gives the earlier one, opened before the defaults
    // were inserted. Without rows there is nothing to size a bar with, so neither a range nor a
    // step is recorded.
    EXPECT_TRUE(firstLevels->ranges.isEmpty());
    EXPECT_EQ(firstLevels->steps, 0);
}

// Each case plants one row that makes the loader fail, or calls the loader twice. The loader must
// return false, add a single record under its own name and keep what it had stored up to then.
TEST_F(LoaderTest, EachLoaderRecordsTheRowThatCannotBeReadOrStoredUnderItsOwnName)
{
    // The numbers are those of the classic Visual Basic run-time errors for the conditions that
    // the constants name. A loader reports a bad row with them instead of a database error.
    constexpr int kNull = 94;
    constexpr int kOverflow = 6;
    constexpr int kMismatch = 13;
    constexpr int kDuplicate = 457;
    struct Case
    {
        const char* loader;
        QStringList prepare;
        int number;
        // How many records the collection holds after the failure. The loader stops at the bad row
        // and does not roll back: four delivered device types followed by a fifth without label
        // leave 4.
        int storedBefore; // -1: the join gives no fixed order
        // Makes a successful call first, so that the checked call meets ids which the collection
        // already holds.
        bool loadFirst = false;
    };
    // Some cases traced: sector id 3000000000 is above 2147483647, so it overflows after the one
    // delivered sector was stored. The access levels start from an empty table; level 1 with range
    // 10 is stored, then 40000 does not fit the range member, leaving 1. For the viewers the index
    // is dropped first so that two rows can share an address; the first is stored and the second
    // collides on the key, leaving 1 again.
    const QList<Case> cases = {
        {"GetAllTypeEquipements",
         {"INSERT INTO TYPES_EQUIPEMENT (TEQ_ID, TEQ_LIBELLE) VALUES (5, NULL)"},
         kNull,
         4},
        {"GetAllEmplacements", {"INSERT INTO EMPLACEMENTS (EPL_ID, EPL_LIBELLE) VALUES (2, NULL)"}, kNull, 2},
        {"GetAllPulseWeightValues",
         {"INSERT INTO POIDS_IMPULSION (POI_ID, POI_VALEUR, POI_TYPE) VALUES (17, NULL, 1)"},
         kNull,
         16},
        // An id beyond the 32-bit range overflows its member.
        {"GetAllSecteurs",
         {"INSERT INTO SECTEURS (SCT_ID, SCT_LIBELLE) VALUES (3000000000, 'Far')"},
         kOverflow,
         1},
        {"GetAllSecteurs", {}, kDuplicate, 1, true}, // a second call on a collection not emptied
        {"GetAllStatutsEquipement",
         {"INSERT INTO STATUTS_EQUIPEMENT (STA_ID, STA_LIBELLE) VALUES (4, NULL)"},
         kNull,
         3},
        {"GetAllTournees",
         {"INSERT INTO TOURNEES (TRN_ID, TRN_LIBELLE, TRN_DATE_EXPORT) VALUES (2, 'Second', 'not a date')"},
         kMismatch,
         1},
        {"GetAllStatutsMateriel",
         {"INSERT INTO STATUTS_MATERIEL (STM_ID, STM_LIBELLE) VALUES (3, NULL)"},
         kNull,
         2},
        {"GetAllCommunes", {"INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (2, NULL)"}, kNull, 2},
        {"GetAllCommunes", {}, kDuplicate, 2, true},
        {"GetAllAccessLevels",
         {"INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE, RADIO_RANGE) VALUES (1, 'Near', "
          "10)",
          "INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE, RADIO_RANGE) VALUES (2, 'Far', "
          "40000)"},
         kOverflow,
         1},
        {"GetAllZentors",
         {"DROP INDEX IDX_ZQK_RADIO_ADDRESS",
          "INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES ('013912345678', 'first')",
          "INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES ('013912345678', 'second')"},
         kDuplicate,
         1},
        {"GetAllFamillesConcentrateur",
         {"INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE) VALUES (14, NULL)"},
         kNull,
         -1},
        {"GetAllFamillesRepeteur",
         {"INSERT INTO PARAM_FAM_REPETEURS (PFR_ID, PFR_FMR_ID, PFR_CODE, PFR_LIBELLE, PFR_TYPE, PFR_VALUE) "
          "VALUES (16, 1, NULL, 'No code', 'Entier', '1')"},
         kNull,
         -1},
        {"GetAllFamillesModulesFinaux",
         {"INSERT INTO FAM_MOD_FINAUX (FMF_ID, FMF_LIBELLE) VALUES (22, NULL)"},
         kNull,
         21},
        {"GetAllFamillesNodarras",
         {"INSERT INTO PARAM_FAM_NODARRAS (QFX_ID, QFX_FMN_ID, QFX_CODE, QFX_LIBELLE, QFX_TYPE, QFX_VALUE) "
          "VALUES (7, 2, 'EXTRA', 'No type', NULL, '1')"},
         kNull,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        // A full restart for the case: new copy, new connection, new collections. Rows planted by
        // an earlier case or ids still held from it would otherwise change the error number or the
        // count.
        db::ResetState();
        path = testsupport::installDeliveredDatabase();
        ASSERT_TRUE(Open());
        gs::CreateGlobalCollections();
        // The window checks at the end of the pass must see this case's windows alone.
        windows.treatments.clear();
        Prepare(c.prepare);
        const NamedLoader& loader = LoaderNamed(c.loader);
        colErreurs errors;
        // Uses the same error list as the checked call. This load has to succeed, so the single
        // record expected below can come from the second call alone.
        if (c.loadFirst) {
            ASSERT_TRUE(loader.load(errors));
        }
        EXPECT_FALSE(loader.load(errors));
        // Stops the test when the count is wrong, because the lines below read the first record.
        // The list counts from 1, not from 0.
        ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Item(1)->lNumErreur(), c.number);
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlDatabaseFunctions"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QString::fromLatin1(c.loader));
        // Families are read through a join with their parameters. Where the row order is not
        // fixed, the bad row may come early or late, so the count is left unchecked.
        if (c.storedBefore >= 0) {
            EXPECT_EQ(loader.count(), c.storedBefore);
        }
        // The window has to be closed on the failing way out too. For the pulse weights the list
        // is empty and the loop checks nothing.
        for (const auto& window : windows.treatments)
            EXPECT_TRUE(window->ended);
        // Nothing is shown here: the start-up loading's caller shows the list.
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// The counterpart of the test before: here the query itself fails, not the handling of a row. The
// record then carries the executor's name, and the loader returns false without adding one of its
// own.
TEST_F(LoaderTest, AFailedQueryLeavesTheExecutorsRecordOnlyAndClosesTheWindow)
{
    for (const NamedLoader& loader : Loaders()) {
        SCOPED_TRACE(loader.name);
        db::ResetState();
        path = testsupport::installDeliveredDatabase();
        ASSERT_TRUE(Open());
        gs::CreateGlobalCollections();
        windows.treatments.clear();
        // The table name is joined into the text because SQL takes bound parameters for values,
        // not for identifiers. The names come from the fixed list above.
        Exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(loader.table));
        colErreurs errors;
        EXPECT_FALSE(loader.load(errors));
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
        // Zero, not -1: the collection still exists and is empty, because the failure came before
        // the first row.
        EXPECT_EQ(loader.count(), 0);
        // The window opens before the query runs, so one is recorded even though no row was read,
        // and it must have been ended.
        if (*loader.progress) {
            ASSERT_EQ(windows.treatments.size(), 1);
            EXPECT_TRUE(windows.treatments.first()->ended);
        } else {
            EXPECT_TRUE(windows.treatments.isEmpty());
        }
    }
}

// Labels that look like SQL, hold quotes or accents, or have blanks at both ends must survive
// writing and reading character by character. No trimming, escaping or change of encoding may
// show.
TEST_F(LoaderTest, LabelsComeBackExactlyAsStored)
{
    // Taken before the inserts, so that the final count does not depend on how many communes are
    // delivered.
    const int delivered = Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES")).toInt();
    const QStringList labels = {
        QStringLiteral("O'Brien"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("a;b; DROP TABLE COMMUNES; --"),
        QStringLiteral("SELECT * FROM COMMUNES WHERE 1=1"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("Saint-\u00c9tienne \u2013 l\u00e0-bas"),
        QStringLiteral("  padded  "),
    };
    // Ids run from 10 to 16 for the seven labels, which keeps them clear of the delivered rows; a
    // shared id would make the loading fail as a duplicate.
    for (int i = 0; i < labels.size(); ++i) {
        // The label is bound as a parameter, so a quote inside it cannot end the SQL text.
        Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (?, ?)"),
             {Param(adInteger, 10 + i), Param(adChar, labels.at(i))});
        // The same label also goes through the module's own insert function, which covers its
        // writing side; the commune is written by the test itself.
        auto level = std::make_shared<clsAccessLevel>();
        level->lngAccessLevelId = 10 + i;
        level->strAccessLevelLibelle = labels.at(i);
        colErreurs errors;
        ASSERT_TRUE(db::AccessLevelAddNew(level, errors)) << errors.GetString().toStdString();
    }
    colErreurs errors;
    ASSERT_TRUE(db::GetAllCommunes(errors));
    ASSERT_TRUE(db::GetAllAccessLevels(errors));
    for (int i = 0; i < labels.size(); ++i) {
        const QString id = QString::number(10 + i);
        EXPECT_EQ(gs::Communes()->Item(id)->strCommuneLibelle, labels.at(i));
        EXPECT_EQ(gs::AccessLevels()->Item(id)->strAccessLevelLibelle, labels.at(i));
    }
    // Two delivered communes and seven new ones make 9. The label that contains DROP TABLE was
    // stored as plain text, so the table is still there and complete.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES")),
              QVariant(delivered + int(labels.size())));
}

// An empty table is no error: the loader returns true, and its window opens and ends without a
// range having been set.
TEST_F(LoaderTest, AnEmptyTableIsReadWithoutBar)
{
    Exec(QStringLiteral("DELETE FROM COMMUNES"));
    colErreurs errors;
    EXPECT_TRUE(db::GetAllCommunes(errors));
    EXPECT_EQ(gs::Communes()->Count(), 0);
    ASSERT_EQ(windows.treatments.size(), 1);
    EXPECT_EQ(windows.treatments.first()->name, QStringLiteral("Initialize cities for collection!"));
    EXPECT_TRUE(windows.treatments.first()->ranges.isEmpty());
    EXPECT_TRUE(windows.treatments.first()->ended);
}

// The columns left Null here are ones the loaders test before they assign them, so the new
// record's initial value remains. Columns without that test end in the Null error instead, such as
// a commune's label.
TEST_F(LoaderTest, TestedColumnsThatAreNullKeepTheNewRecordsValues)
{
    Prepare({QStringLiteral("INSERT INTO SECTEURS (SCT_ID, SCT_LIBELLE, SCT_COMM) VALUES (2, NULL, NULL)"),
             QStringLiteral(
                 "INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES ('01390a0b0c0d', NULL)"),
             QStringLiteral("INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID) VALUES (7)")});
    // The null strings stand for the export date and the import user, which the checks below
    // expect to find unset; the other values must arrive in their members.
    Exec(QStringLiteral(
             "INSERT INTO TOURNEES (TRN_ID, TRN_LIBELLE, TRN_EXPORT, TRN_USER_EXPORT, TRN_DATE_EXPORT, "
             "TRN_USER_IMPORT, TRN_DATE_IMPORT) VALUES (2, ?, ?, ?, ?, ?, ?)"),
         {Param(adChar, QStringLiteral("North")), Param(adBoolean, true),
          Param(adChar, QStringLiteral("ann")), Param(adDBTimeStamp, QString()), Param(adChar, QString()),
          Param(adDBTimeStamp, QStringLiteral("7/5/2009 8:03:09 AM"))});
    colErreurs errors;
    ASSERT_TRUE(db::GetAllSecteurs(errors));
    ASSERT_TRUE(db::GetAllTournees(errors));
    ASSERT_TRUE(db::GetAllZentors(errors));
    ASSERT_TRUE(db::GetAllAccessLevels(errors));

    const auto sector = gs::Secteurs()->Item(QStringLiteral("2"));
    ASSERT_TRUE(sector);
    // Qt treats a null and an empty QString as equal, so this check and those like it accept
    // either.
    EXPECT_EQ(sector->strSecteurLibelle, QString());
    EXPECT_EQ(sector->strSecteurCommentaire, QString());

    const auto round = gs::Tournees()->Item(QStringLiteral("2"));
    ASSERT_TRUE(round);
    EXPECT_EQ(round->strTrnLibelle, QStringLiteral("North"));
    EXPECT_TRUE(round->blnTrnExport);
    EXPECT_EQ(round->strTrnUserExport, QStringLiteral("ann"));
    // 30 December 1899 at midnight is day zero of the OLE Automation date, the value of a date
    // that was not assigned.
    EXPECT_EQ(round->datTrnDateExport, QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        << "a Null date stays the zero date";
    EXPECT_EQ(round->strTrnUserImport, QString());
    // The stored text is read month first: 7/5/2009 becomes 5 July, not 7 May.
    EXPECT_EQ(round->datTrnDateImport, QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)));

    // The viewer is keyed by its address exactly as read.
    const auto viewer = gs::Zentors()->Item(QStringLiteral("01390a0b0c0d"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->strZentorRadioAddress, QStringLiteral("01390a0b0c0d"));
    EXPECT_EQ(viewer->strZentorReference, QString());

    const auto level = gs::AccessLevels()->Item(QStringLiteral("7"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->strAccessLevelLibelle, QString());
    // The row was inserted with its id alone, so range and attenuation keep the zeros of a new
    // record.
    EXPECT_EQ(level->intRadioRange, 0);
    EXPECT_EQ(level->dblSignalAttenuation, 0.0);
}

// Access levels differ from the other lists: an id already held is skipped, where sectors or
// communes report a duplicate. The start-up depends on this, since it reads the levels twice.
TEST_F(LoaderTest, AccessLevelsAlreadyHeldAreLeftAsTheyAre)
{
    Prepare({QStringLiteral("INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE, RADIO_RANGE, "
                            "SIGNAL_ATTENUATION) VALUES (1, 'Stored', 3, 1.5)"),
             QStringLiteral("INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE, RADIO_RANGE, "
                            "SIGNAL_ATTENUATION) VALUES (2, 'Second', -12, 0.25)")});
    // Puts level 1 into the collection ahead of the loading, with values unlike those of the
    // stored row, so an overwrite would be noticed.
    const auto held = gs::AccessLevels()->Add(1, QStringLiteral("In memory"), 0, 0);
    colErreurs errors;
    ASSERT_TRUE(db::GetAllAccessLevels(errors));
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(gs::AccessLevels()->Count(), 2);
    // Compares the pointers: the collection must still hold the same object, because other code
    // may keep a reference to it.
    EXPECT_EQ(gs::AccessLevels()->Item(QStringLiteral("1")), held);
    EXPECT_EQ(held->strAccessLevelLibelle, QStringLiteral("In memory"));
    const auto second = gs::AccessLevels()->Item(QStringLiteral("2"));
    // Negative ranges are valid and keep their sign.
    EXPECT_EQ(second->intRadioRange, -12);
    EXPECT_EQ(second->dblSignalAttenuation, 0.25);
    // The second reading of the start-up adds nothing more.
    ASSERT_TRUE(db::GetAllAccessLevels(errors));
    EXPECT_EQ(gs::AccessLevels()->Count(), 2);
}
