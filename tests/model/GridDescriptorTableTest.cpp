/*
 * Builds the application's grid descriptors through InitFlexGridsCollections and compares the
 * result with tables written out by hand. The fixture performs one build before a test body
 * starts, so the tests read the same starting state: twelve descriptors, their column sets and the
 * progress that was recorded meanwhile. Two tests build again, one into a new collection after a
 * language change and one into the filled collection, to show when captions are read and how a
 * duplicate key ends the build. The last test stands outside the fixture and checks the creation
 * and release of the global collection.
 */
#include "support/FakeProgressDisplay.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Holds one freshly built collection per test. GoogleTest constructs a new fixture object for each
// test, so a selection saved or a language changed in one body does not reach the descriptors of
// the next.
class GridDescriptorTable : public ::testing::Test
{
protected:
    // The assertions here are fatal: when the build fails or leaves an error behind, GoogleTest
    // skips the test body, so the bodies may rely on a complete collection.
    void SetUp() override
    {
        colErreurs errors;
        ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(grids, errors))
            << errors.GetString().toStdString();
        ASSERT_EQ(errors.Count(), 0);
    }
    // The language id is a static of mdlResources and outlives the fixture. A test that changes it
    // relies on this reset to keep the next build on the default captions.
    void TearDown() override { mdlResources::ResetState(); }

    // Gives the shared set itself, not a copy, so comparing two results with == tells whether two
    // grids use the same set. An unknown key gives null, and Names dereferences the result
    // unchecked, so it must be given a key that exists.
    std::shared_ptr<colFlexGridColumns> Columns(const char* key) const
    {
        const auto grid = grids.Item(QString::fromLatin1(key));
        return grid ? grid->colColumns : nullptr;
    }
    // The column names of a grid in their order, the selection column written "*".
    QString Names(const char* key) const
    {
        // The selection column has an empty name, which would vanish in the joined text; the "*"
        // makes its place visible. A grid with a selection column and two others reads "* A B".
        QStringList names;
        for (const auto& column : Columns(key)->NewEnum())
            names.append(column->blnIsSelectColumn ? QStringLiteral("*") : column->strColumnName);
        return names.join(QLatin1Char(' '));
    }

    // Being a member, it exists before SetUp runs and therefore records the fixture's own build as
    // its first treatment.
    testsupport::FakeProgressDisplay progress;
    colFlexGrids grids;
};

// The order matters: it is the order in which the build adds the grids. The descriptor at position
// i, counted from 1, must have the key at index i - 1 here, so a new grid has to be entered at its
// build position.
const QStringList kKeys = {
    QStringLiteral("msgConcentrateurs"),
    QStringLiteral("msgRepeteurs"),
    QStringLiteral("msgRepeteursNoAffected"),
    QStringLiteral("msgFlowMeters"),
    QStringLiteral("msgFlowMetersNoAffected"),
    QStringLiteral("msgFlowMetersAffectes"),
    QStringLiteral("msgNodarras"),
    QStringLiteral("msgNodarrasNoAffected"),
    QStringLiteral("msgNodarrasAffectes"),
    QStringLiteral("msgRepeteursAffectes"),
    QStringLiteral("msgInfoEquipement"),
    QStringLiteral("msgTester"),
};

} // namespace

// Checks keys, positions and sharing together. Sharing is judged by pointer identity, since two
// sets with equal columns would still be separate objects.
TEST_F(GridDescriptorTable, TwelveDescriptorsInBuildOrderOverNineColumnSets)
{
    // Fatal because the loop below runs to grids.Count() and indexes kKeys with it; a thirteenth
    // grid would read past the end of the list.
    ASSERT_EQ(grids.Count(), 12);
    QSet<colFlexGridColumns*> sets;
    for (int i = 1; i <= grids.Count(); ++i) {
        const auto grid = grids.ItemAt(i);
        EXPECT_EQ(grids.Item(kKeys.at(i - 1)), grid) << kKeys.at(i - 1).toStdString();
        // The equipment information grid is the one descriptor built without a filter row.
        EXPECT_EQ(grid->HasFilterRow, kKeys.at(i - 1) != QStringLiteral("msgInfoEquipement"));
        sets.insert(grid->colColumns.get());
    }
    // Twelve grids less the three that borrow the set of their partner leaves 9 distinct pointers.
    EXPECT_EQ(sets.size(), 9);
    for (const char* shared : {"msgRepeteurs", "msgFlowMeters", "msgNodarras"}) {
        // The partner's key is formed by suffix: "msgRepeteurs" gives "msgRepeteursNoAffected".
        // The QByteArray is a named variable so that constData() stays valid during the lookup.
        const QByteArray pair = QByteArray(shared) + "NoAffected";
        EXPECT_EQ(Columns(shared), Columns(pair.constData())) << shared;
    }
    // Each descriptor keeps its own saved selection over a shared set.
    grids.Item(QStringLiteral("msgFlowMeters"))->AddSelectedRow(2, 17);
    // Row 2 was saved with id 17 on msgFlowMeters, and the question is asked by id. A true answer
    // here would mean the selection had moved into the shared column set.
    EXPECT_FALSE(grids.Item(QStringLiteral("msgFlowMetersNoAffected"))->IsSelectedRow(17));
}

// Fixes the full column list of the nine distinct sets. The three NoAffected grids have no row
// because the sharing test already ties them to their partners.
TEST_F(GridDescriptorTable, ColumnsFollowTheTableInOrder)
{
    struct Expected
    {
        const char* key;
        const char* names;
    };
    // Adjacent literals are joined by the compiler without a separator, so the space at the end of
    // a piece is needed; without it two column names would merge into one.
    const Expected expected[] = {
        {"msgConcentrateurs",
         "* EQP_ID EQP_ADRESSE_RADIO STA_LIBELLE EQP_NOM CCR_DESCRIPTION EQP_NUM_VOIE EQP_ADRESSE "
         "EQP_CODE_POSTAL "
         "COM_LIBELLE EQP_COMM CCR_NUM_CLIENT CCR_NUM_GSM CCR_CODE_PIN CCR_NUM_1 CCR_NUM_2 CCR_NUM_3 "
         "CCR_NUM_4 "
         "CCR_NUM_5 CCR_NUM_6 CCR_NUM_7 CCR_NUM_8 EQP_DATE_CRE EQP_DATE_MODIF CCR_MAJ CCR_DATE_MAJ"},
        {"msgRepeteurs",
         "* EQP_ID EQP_ADRESSE_RADIO EQP_NOM EQP_NUM_VOIE EQP_ADRESSE EQP_NIVEAU EQP_PORTE EQP_COUR "
         "EQP_PORTE_INT "
         "EPQ_CODE EQP_CODE_POSTAL COM_LIBELLE STA_LIBELLE EQP_COMM FMR_LIBELLE EQP_DATE_CRE EQP_DATE_MODIF"},
        {"msgFlowMeters", "* EQP_ID EQP_ADRESSE_RADIO EQP_NOM EQP_NUM_VOIE EQP_ADRESSE EQP_NIVEAU EQP_PORTE "
                          "EQP_COUR EQP_PORTE_INT "
                          "EPQ_CODE EQP_CODE_POSTAL COM_LIBELLE EPL_LIBELLE MTS_REF_A MTS_REF_B MTS_REF_C "
                          "MTS_REF_D STA_LIBELLE "
                          "MODE_RELEVE MFX_APERE EQP_COMM FMF_LIBELLE EQP_DATE_CRE EQP_DATE_MODIF "
                          "MFX_CONF_MAJ MFX_DATE_CONF_MAJ "
                          "MFX_ID_EQUIPEMENT"},
        {"msgFlowMetersAffectes", "* EQP_ID EQP_ADRESSE_RADIO EQP_NOM REPETEUR1 REPETEUR2 REPETEUR3 EQP_RSSI "
                                  "EQP_RSSI_% EQP_RSSI_DATE NUMVOIE "
                                  "ADRESSE NIVEAU PORTE COUR PORTEINTERIEUR CODEENTREE CODEPOSTAL COMMUNE "
                                  "EMPLACEMENT MTS_REF_A MTS_REF_B "
                                  "MTS_REF_C MTS_REF_D STA_LIBELLE MODE_RELEVE MFX_APERE"},
        {"msgNodarras", "* EQP_ID EQP_ADRESSE_RADIO STA_LIBELLE EQP_NOM NQZ_DESCRIPTION EQP_NUM_VOIE "
                        "EQP_ADRESSE EQP_CODE_POSTAL "
                        "COM_LIBELLE NQZ_LECTURE_PERIODE NQZ_LECTURE_HEURE NQZ_LECTURE_JOUR "
                        "NQZ_START_LECTURE_DATE EQP_DATE_CRE "
                        "EQP_DATE_MODIF NQZ_MAJ NQZ_CONF_MAJ NQZ_DATE_CONF_MAJ NQZ_DATE_MAJ"},
        {"msgNodarrasAffectes",
         "* EQP_ID EQP_ADRESSE_RADIO STA_LIBELLE EQP_NOM REPETEUR1 REPETEUR2 REPETEUR3 EQP_RSSI EQP_RSSI_% "
         "EQP_RSSI_DATE NQZ_DESCRIPTION NUMVOIE ADRESSE CODEPOSTAL COMMUNE NQZ_LECTURE_PERIODE "
         "NQZ_LECTURE_HEURE "
         "NQZ_LECTURE_JOUR NQZ_START_LECTURE_DATE"},
        {"msgRepeteursAffectes",
         "* EQP_ID EQP_ADRESSE_RADIO EQP_NOM REPETEUR1 REPETEUR2 EQP_RSSI EQP_RSSI_% EQP_RSSI_DATE NUMVOIE "
         "ADRESSE "
         "NIVEAU PORTE COUR PORTEINTERIEUR CODEENTREE CODEPOSTAL COMMUNE STA_LIBELLE"},
        {"msgInfoEquipement", "PROPRIETES VALEURS"},
        {"msgTester", "* TESTER_INDEX TESTER_DATE TESTER_HOUR TESTER_TYPE TESTER_TRAME"},
    };
    for (const Expected& e : expected) {
        // Comparing the joined text catches a lacking, extra or misplaced column in one step and
        // prints both lists on failure.
        EXPECT_EQ(Names(e.key), QString::fromLatin1(e.names)) << e.key;
        const auto columns = Columns(e.key);
        // After a build the display position equals the place in the list, both counted from 1.
        // They can part later, when a column is moved or removed.
        for (int i = 1; i <= columns->Count(); ++i)
            EXPECT_EQ(columns->ItemAt(i)->intPosColumn, i) << e.key;
    }
}

// Apart from msgInfoEquipement, a grid starts with one selection column of width 2 and no caption.
// Equipment grids follow it with EQP_ID at position 2, which has width 0 and no caption.
TEST_F(GridDescriptorTable, SelectionAndHiddenIdColumnsFollowTheConventions)
{
    for (const QString& key : kKeys) {
        const auto columns = grids.Item(key)->colColumns;
        int selectionColumns = 0;
        for (const auto& column : columns->NewEnum())
            selectionColumns += column->blnIsSelectColumn ? 1 : 0;
        // This grid is a plain two-column list of properties and values, so the checks for
        // selection and id columns do not apply and the loop moves on.
        if (key == QStringLiteral("msgInfoEquipement")) {
            EXPECT_EQ(selectionColumns, 0);
            EXPECT_EQ(columns->ItemAt(1)->strColumnName, QStringLiteral("PROPRIETES"));
            EXPECT_EQ(columns->ItemAt(1)->strTableName, QString());
            EXPECT_EQ(columns->ItemAt(1)->intDisplayWidth, 50);
            continue;
        }
        ASSERT_EQ(selectionColumns, 1) << key.toStdString();
        // The selection column is stored under the empty name, so looking up an empty string must
        // lead to the first column.
        const auto selection = columns->Item(QString());
        EXPECT_EQ(selection, columns->ItemAt(1)) << key.toStdString();
        EXPECT_EQ(selection->strTableName, QString());
        EXPECT_EQ(selection->strColumnDisplay, QString());
        EXPECT_EQ(selection->intDisplayWidth, 2);
        // The tester grid has a selection column but no EQP_ID; TESTER_INDEX stands in second
        // place there.
        if (key == QStringLiteral("msgTester")) continue;
        // Asked in lower case on purpose: the stored name is EQP_ID, and the lookup must ignore
        // letter case.
        const auto id = columns->Item(QStringLiteral("eqp_id"));
        ASSERT_TRUE(id) << key.toStdString();
        EXPECT_EQ(id->intPosColumn, 2);
        EXPECT_EQ(id->strTableName, QStringLiteral("EQUIPEMENTS"));
        EXPECT_EQ(id->strColumnDisplay, QString());
        EXPECT_EQ(id->intDisplayWidth, 0);
    }
}

// Gathers the exceptions over the distinct sets and compares them with complete lists, so a column
// that changes type or alignment shows up whichever way it changes.
TEST_F(GridDescriptorTable, OnlyTheListedColumnsSortAsNumbersOrAlignRight)
{
    // Names are collected in kKeys order and then in column order. The expected lists below must
    // follow that order, which is why the msgNodarrasAffectes entries precede those of
    // msgRepeteursAffectes.
    QStringList numeric;
    QStringList right;
    for (const QString& key : kKeys) {
        if (key.endsWith(QStringLiteral("NoAffected"))) continue; // the same sets again
        for (const auto& column : grids.Item(key)->colColumns->NewEnum()) {
            const QString name = key + QLatin1Char('.') + column->strColumnName;
            // The else branch matters as much as the list: a column that is not of type 2 must be
            // of type 8, so a third value cannot pass unnoticed.
            if (column->DataType == 2)
                numeric.append(name);
            else
                EXPECT_EQ(column->DataType, 8) << name.toStdString();
            // Alignment is tested apart from the type, with 7 for the listed columns and 1 for the
            // rest.
            if (column->Alignment == 7)
                right.append(name);
            else
                EXPECT_EQ(column->Alignment, 1) << name.toStdString();
        }
    }
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ(numeric, (QStringList{"msgFlowMetersAffectes.EQP_RSSI", "msgFlowMetersAffectes.EQP_RSSI_%",
                                    "msgFlowMetersAffectes.NUMVOIE", "msgNodarrasAffectes.EQP_RSSI",
                                    "msgNodarrasAffectes.EQP_RSSI_%", "msgNodarrasAffectes.NUMVOIE",
                                    "msgRepeteursAffectes.EQP_RSSI", "msgRepeteursAffectes.EQP_RSSI_%",
                                    "msgRepeteursAffectes.NUMVOIE", "msgTester.TESTER_INDEX"}));
    // The two properties are independent: TESTER_DATE aligns right without being numeric, while
    // the RSSI columns are numeric without aligning right.
    EXPECT_EQ(right, (QStringList{"msgTester.TESTER_INDEX", "msgTester.TESTER_DATE"}));
}

// Samples columns from the nine distinct sets. The grid key is part of a row because one column
// name may be set up differently per grid: MFX_APERE has width 3 in msgFlowMeters and 10 in
// msgFlowMetersAffectes.
TEST_F(GridDescriptorTable, TablesWidthsAndCaptionsInEnglish)
{
    struct Expected
    {
        const char* key;
        const char* column;
        const char* table;
        int width;
        const char* caption;
    };
    // Captions are compared exactly, so the space at the end of "Alarm Activation " belongs to the
    // expected text.
    const Expected expected[] = {
        {"msgConcentrateurs", "CCR_DESCRIPTION", "EQUIPEMENTS", 50, "Description"},
        {"msgConcentrateurs", "CCR_NUM_CLIENT", "CONCENTRATEURS", 1, "Client number"},
        {"msgConcentrateurs", "CCR_NUM_8", "CONCENTRATEURS", 10, "Allowed number 8"},
        {"msgConcentrateurs", "STA_LIBELLE", "STATUTS_EQUIPEMENT", 15, "Status"},
        {"msgRepeteurs", "FMR_LIBELLE", "FAM_REPETEURS", 50, "Hardware family"},
        {"msgRepeteurs", "EPQ_CODE", "EQUIPEMENTS", 12, "Code"},
        {"msgFlowMeters", "MTS_REF_C", "MATERIELS", 15, "Device C"},
        {"msgFlowMeters", "MFX_APERE", "MODULES_FINAUX", 3, "Alarm Activation "},
        {"msgFlowMeters", "MFX_CONF_MAJ", "MODULES_FINAUX", 3,
         "Updated on Current Concentrator/Nodarra Equipment"},
        {"msgFlowMeters", "EPL_LIBELLE", "EMPLACEMENTS", 20, "Site"},
        {"msgFlowMetersAffectes", "REPETEUR3", "EQUIPEMENTS", 15, "Repeater 3"},
        {"msgFlowMetersAffectes", "EQP_RSSI_%", "EQP_EQP", 5, "RSSI (%)"},
        {"msgFlowMetersAffectes", "EQP_RSSI_DATE", "EQP_EQP", 20, "Time"},
        {"msgFlowMetersAffectes", "MTS_REF_A", "MATERIELS", 15, "Device name A"},
        {"msgFlowMetersAffectes", "MFX_APERE", "MODULES_FINAUX", 10, "Alarm Activation "},
        {"msgNodarras", "NQZ_START_LECTURE_DATE", "NODARRAS", 3, "SCHEDULER - START LECTURE DATE"},
        {"msgNodarras", "NQZ_CONF_MAJ", "NODARRAS", 10, "Updated on Current Concentrator/Nodarra Equipment"},
        {"msgNodarrasAffectes", "EQP_RSSI_%", "EQP_EQP", 5, "RSSI (%)"},
        {"msgNodarrasAffectes", "NQZ_LECTURE_JOUR", "NODARRAS", 20, "SCHEDULER - LECTURE JOUR"},
        {"msgRepeteursAffectes", "NUMVOIE", "EQUIPEMENTS", 15, "Street number"},
        {"msgRepeteursAffectes", "PORTEINTERIEUR", "EQUIPEMENTS", 15, "Subscriber name"},
        {"msgInfoEquipement", "VALEURS", "", 50, "Values"},
        {"msgTester", "TESTER_TRAME", "", 100, "Frame value"},
        {"msgTester", "TESTER_INDEX", "", 10, "No"},
    };
    for (const Expected& e : expected) {
        const auto column = Columns(e.key)->Item(QString::fromLatin1(e.column));
        // Fatal, since the checks that follow dereference the column.
        ASSERT_TRUE(column) << e.key << "." << e.column;
        EXPECT_EQ(column->strTableName, QString::fromLatin1(e.table)) << e.key << "." << e.column;
        EXPECT_EQ(column->intDisplayWidth, e.width) << e.key << "." << e.column;
        EXPECT_EQ(column->strColumnDisplay, QString::fromUtf8(e.caption)) << e.key << "." << e.column;
    }
}

// Captions are copied into the columns while a collection is built. A language change therefore
// shows in a new build, while the fixture's collection keeps the texts it was built with.
TEST_F(GridDescriptorTable, ARebuildOnANewCollectionTakesTheNewLanguage)
{
    // Has to be set before the build below, and it stays in force for the GetResString calls
    // further down, so the expected texts come from the same language.
    mdlResources::lngLanguageID = 1036;
    colFlexGrids french;
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(french, errors));
    const auto fresh = [&](const char* key, const char* column) {
        return french.Item(QString::fromLatin1(key))
            ->colColumns->Item(QString::fromLatin1(column))
            ->strColumnDisplay;
    };
    const auto old = [&](const char* key, const char* column) {
        return Columns(key)->Item(QString::fromLatin1(column))->strColumnDisplay;
    };
    EXPECT_EQ(fresh("msgInfoEquipement", "PROPRIETES"), mdlResources::GetResString(240));
    // Without this check the test would also pass if the language setting had no effect.
    EXPECT_NE(fresh("msgInfoEquipement", "PROPRIETES"), old("msgInfoEquipement", "PROPRIETES"));
    // The caption is put together from a resource text and a letter, so only the first part is
    // translated.
    EXPECT_EQ(fresh("msgFlowMeters", "MTS_REF_A"), mdlResources::GetResString(375) + QStringLiteral(" A"));
    EXPECT_EQ(fresh("msgFlowMeters", "MFX_CONF_MAJ"), mdlResources::GetResString(382));
    // This caption reads the same in both languages; the English table expects the same text for
    // this column.
    EXPECT_EQ(fresh("msgNodarrasAffectes", "EQP_RSSI_%"), QStringLiteral("RSSI (%)"));
    EXPECT_EQ(fresh("msgRepeteursAffectes", "EQP_RSSI_%"), QStringLiteral("RSSI (%)"));
}

// Twelve grids advance a range of nine: the bar stops full at its maximum for the last three
// (the display's own rule, ProgressDisplayTest).
TEST_F(GridDescriptorTable, ItRunsUnderOneProgressWindowOfNineStepsAdvancedOnceAGrid)
{
    ASSERT_EQ(progress.treatments.size(), 1);
    const auto& treatment = *progress.treatments.first();
    EXPECT_EQ(treatment.name, QStringLiteral("Initialize FlexGrid collection!"));
    // A list with the single value 9 also says that the range was set once and not adjusted during
    // the build.
    EXPECT_EQ(treatment.ranges, QList<qint32>{9});
    EXPECT_EQ(treatment.steps, 12);
    EXPECT_TRUE(treatment.ended);
}

// The collection already holds the first key, so the first Add fails with 457 and the build stops
// there. The twelve descriptors from the first build must remain.
TEST_F(GridDescriptorTable, ASecondBuildOnTheSameCollectionFailsAtTheFirstGrid)
{
    colErreurs errors;
    EXPECT_FALSE(mdlCollectionsFunctions::InitFlexGridsCollections(grids, errors));
    // One entry means the failure is recorded once and the remaining grids are not tried.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 457);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlCollectionsFunctions"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitFlexGridsCollections"));
    EXPECT_EQ(grids.Count(), 12);
    // The first treatment is the one from SetUp, the last belongs to the failed build. It has no
    // steps because no grid was added, yet it must be ended, or the progress window would stay
    // open.
    ASSERT_EQ(progress.treatments.size(), 2);
    EXPECT_EQ(progress.treatments.last()->steps, 0);
    EXPECT_TRUE(progress.treatments.last()->ended);
}

// Uses TEST without the fixture because nothing is to be built: creating the global collections
// gives an empty grid collection, and releasing them leaves a null pointer. The resource state is
// reset by hand, as no TearDown does it here.
TEST(GridDescriptorCollection, TheGlobalStateCreatesItEmptyAndReleasesIt)
{
    mdlFunctions::CreateGlobalCollections();
    ASSERT_TRUE(mdlFunctions::FlexGrids());
    EXPECT_EQ(mdlFunctions::FlexGrids()->Count(), 0);
    mdlFunctions::ReleaseGlobalCollections();
    EXPECT_FALSE(mdlFunctions::FlexGrids());
    mdlResources::ResetState();
}
