/*
 * Builds the program's grid descriptors from constant tables: a ColumnRow array for each distinct
 * column set and a GridRow for each grid. InitFlexGridsCollections walks kGrids in order; for a
 * row with columns of its own, BuildColumns fills a new colFlexGridColumns, with headings from
 * Caption, and the set is added to the caller's colFlexGrids under the grid's key. A row without
 * columns reuses the set built last, so the order of kGrids is part of the data. Errors travel up
 * in one vb::Err, which ends the loop and becomes a single record in the caller's colErreurs.
 */
#include "model/mdlCollectionsFunctionsGrids.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/ProgressDisplay.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"

#include <cstddef>

namespace mdlCollectionsFunctions {

namespace {

constexpr qint32 kTextProgress = 4001;
// Its "%s%", where a language has one, names the concentrator and the hub.
// Twelve grids advance a bar of nine steps: the bar stays full for the last three.
constexpr qint32 kProgressSteps = 9;

constexpr const char* E = "EQUIPEMENTS";
constexpr const char* NoTable = "";
constexpr const char* C = "CONCENTRATEURS";
constexpr const char* SE = "STATUTS_EQUIPEMENT";
constexpr const char* CO = "COMMUNES";
constexpr const char* MA = "MATERIELS";
constexpr const char* MF = "MODULES_FINAUX";
constexpr const char* EE = "EQP_EQP";
constexpr const char* NQ = "NODARRAS";

constexpr qint32 kRight = 7;
constexpr qint32 kNumber = 2;

// One grid column as plain data. BuildColumns hands table, name, caption and width to Add, then
// sets alignment and dataType on the rows where one of them differs from its default. Those rows
// are found again by name, so their name must be unique within their table.
struct ColumnRow
{
    const char* table;
    const char* name;
    qint32 text;        // 0: no text of the language module
    const char* suffix; // after the text, or the whole caption without one
    qint16 width;
    // BuildColumns compares with the literals 1 and 8. A default changed here must be changed
    // there too, or rows that state nothing would go through its second pass.
    qint32 alignment = 1;
    qint32 dataType = 8;
};

// Every equipment grid carries its device's id, hidden, right after the selection column.
const ColumnRow kEqpId = {E, "EQP_ID", 0, "", 0};

// Rows stand in the order in which the columns are added. These 25 rows lead to 26 Add calls, as
// the grid also asks for a selection column.
const ColumnRow kConcentrateurs[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 310, "", 15},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "EQP_NOM", 311, "", 25},
    {E, "CCR_DESCRIPTION", 312, "", 50},
    {E, "EQP_NUM_VOIE", 319, "", 5},
    {E, "EQP_ADRESSE", 320, "", 50},
    {E, "EQP_CODE_POSTAL", 321, "", 5},
    {CO, "COM_LIBELLE", 322, "", 20},
    {E, "EQP_COMM", 334, "", 50},
    {C, "CCR_NUM_CLIENT", 333, "", 1},
    {C, "CCR_NUM_GSM", 323, "", 10},
    {C, "CCR_CODE_PIN", 324, "", 4},
    {C, "CCR_NUM_1", 325, "", 10},
    {C, "CCR_NUM_2", 326, "", 10},
    {C, "CCR_NUM_3", 327, "", 10},
    {C, "CCR_NUM_4", 328, "", 10},
    {C, "CCR_NUM_5", 329, "", 10},
    {C, "CCR_NUM_6", 330, "", 10},
    {C, "CCR_NUM_7", 331, "", 10},
    {C, "CCR_NUM_8", 332, "", 10},
    {E, "EQP_DATE_CRE", 336, "", 10},
    {E, "EQP_DATE_MODIF", 337, "", 10},
    {C, "CCR_MAJ", 335, "", 3},
    {C, "CCR_DATE_MAJ", 338, "", 10},
};

// msgRepeteursNoAffected takes this set too, so a row changed here changes both grids.
const ColumnRow kRepeteurs[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 340, "", 15},
    {E, "EQP_NOM", 341, "", 20},
    {E, "EQP_NUM_VOIE", 349, "", 12},
    {E, "EQP_ADRESSE", 350, "", 100},
    {E, "EQP_NIVEAU", 346, "", 12},
    {E, "EQP_PORTE", 347, "", 12},
    {E, "EQP_COUR", 345, "", 12},
    {E, "EQP_PORTE_INT", 348, "", 12},
    {E, "EPQ_CODE", 344, "", 12},
    {E, "EQP_CODE_POSTAL", 351, "", 10},
    {CO, "COM_LIBELLE", 352, "", 20},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "EQP_COMM", 353, "", 100},
    {"FAM_REPETEURS", "FMR_LIBELLE", 354, "", 50},
    {E, "EQP_DATE_CRE", 356, "", 10},
    {E, "EQP_DATE_MODIF", 357, "", 10},
};

// Also the set of msgFlowMetersNoAffected. The four MTS_REF rows share text 375 and are told apart
// by their suffix: the first heading is that text followed by " A".
const ColumnRow kFlowMeters[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 360, "", 15},
    {E, "EQP_NOM", 361, "", 20},
    {E, "EQP_NUM_VOIE", 369, "", 12},
    {E, "EQP_ADRESSE", 370, "", 100},
    {E, "EQP_NIVEAU", 366, "", 12},
    {E, "EQP_PORTE", 367, "", 12},
    {E, "EQP_COUR", 365, "", 12},
    {E, "EQP_PORTE_INT", 368, "", 12},
    {E, "EPQ_CODE", 364, "", 12},
    {E, "EQP_CODE_POSTAL", 371, "", 10},
    {CO, "COM_LIBELLE", 372, "", 20},
    {"EMPLACEMENTS", "EPL_LIBELLE", 363, "", 20},
    {MA, "MTS_REF_A", 375, " A", 15},
    {MA, "MTS_REF_B", 375, " B", 15},
    {MA, "MTS_REF_C", 375, " C", 15},
    {MA, "MTS_REF_D", 375, " D", 15},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "MODE_RELEVE", 386, "", 15},
    {MF, "MFX_APERE", 391, "", 3},
    {E, "EQP_COMM", 373, "", 100},
    {"FAM_MOD_FINAUX", "FMF_LIBELLE", 374, "", 50},
    {E, "EQP_DATE_CRE", 378, "", 10},
    {E, "EQP_DATE_MODIF", 379, "", 10},
    {MF, "MFX_CONF_MAJ", sharedtexts::kUpdatedOnParent, "", 3},
    {MF, "MFX_DATE_CONF_MAJ", 383, "", 10},
    {MF, "MFX_ID_EQUIPEMENT", 384, "", 4},
};

// EQP_RSSI_% has text 0, so its suffix alone is the heading, the same in each language. The three
// REPETEUR rows share text 252 and take their number from the suffix.
const ColumnRow kFlowMetersAffectes[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 250, "", 15},
    {E, "EQP_NOM", 251, "", 20},
    {E, "REPETEUR1", 252, " 1", 15},
    {E, "REPETEUR2", 252, " 2", 15},
    {E, "REPETEUR3", 252, " 3", 15},
    {EE, "EQP_RSSI", 257, "", 5, 1, kNumber},
    {EE, "EQP_RSSI_%", 0, "RSSI (%)", 5, 1, kNumber},
    {EE, "EQP_RSSI_DATE", 2137, "", 20},
    {E, "NUMVOIE", 369, "", 15, 1, kNumber},
    {E, "ADRESSE", 370, "", 50},
    {E, "NIVEAU", 366, "", 15},
    {E, "PORTE", 367, "", 15},
    {E, "COUR", 365, "", 15},
    {E, "PORTEINTERIEUR", 368, "", 15},
    {E, "CODEENTREE", 364, "", 15},
    {E, "CODEPOSTAL", 371, "", 15},
    {E, "COMMUNE", 372, "", 20},
    {E, "EMPLACEMENT", 258, "", 50},
    {MA, "MTS_REF_A", 253, " A", 15},
    {MA, "MTS_REF_B", 253, " B", 15},
    {MA, "MTS_REF_C", 253, " C", 15},
    {MA, "MTS_REF_D", 253, " D", 15},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "MODE_RELEVE", 386, "", 15},
    {MF, "MFX_APERE", 391, "", 10},
};

// Also the set of msgNodarrasNoAffected. NQZ_CONF_MAJ carries kUpdatedOnParent, the text whose
// marker Caption fills in.
const ColumnRow kNodarras[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 360, "", 15},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "EQP_NOM", 361, "", 20},
    {NQ, "NQZ_DESCRIPTION", 30081, "", 20},
    {E, "EQP_NUM_VOIE", 369, "", 12},
    {E, "EQP_ADRESSE", 370, "", 100},
    {E, "EQP_CODE_POSTAL", 371, "", 10},
    {CO, "COM_LIBELLE", 372, "", 20},
    {NQ, "NQZ_LECTURE_PERIODE", 30083, "", 3},
    {NQ, "NQZ_LECTURE_HEURE", 30084, "", 3},
    {NQ, "NQZ_LECTURE_JOUR", 30085, "", 3},
    {NQ, "NQZ_START_LECTURE_DATE", 30086, "", 3},
    {E, "EQP_DATE_CRE", 378, "", 10},
    {E, "EQP_DATE_MODIF", 379, "", 10},
    {NQ, "NQZ_MAJ", 335, "", 3},
    {NQ, "NQZ_CONF_MAJ", sharedtexts::kUpdatedOnParent, "", 10},
    {NQ, "NQZ_DATE_CONF_MAJ", 383, "", 10},
    {NQ, "NQZ_DATE_MAJ", 338, "", 10},
};

// The heading of EQP_RSSI_% comes from text 30087 here, whereas kFlowMetersAffectes and
// kRepeteursAffectes write it out in the suffix.
const ColumnRow kNodarrasAffectes[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 250, "", 15},
    {SE, "STA_LIBELLE", 339, "", 15},
    {E, "EQP_NOM", 251, "", 20},
    {E, "REPETEUR1", 252, " 1", 15},
    {E, "REPETEUR2", 252, " 2", 15},
    {E, "REPETEUR3", 252, " 3", 15},
    {EE, "EQP_RSSI", 257, "", 5, 1, kNumber},
    {EE, "EQP_RSSI_%", 30087, "", 5, 1, kNumber},
    {EE, "EQP_RSSI_DATE", 2137, "", 20},
    {NQ, "NQZ_DESCRIPTION", 30081, "", 20},
    {E, "NUMVOIE", 369, "", 15, 1, kNumber},
    {E, "ADRESSE", 370, "", 50},
    {E, "CODEPOSTAL", 371, "", 15},
    {E, "COMMUNE", 372, "", 20},
    {NQ, "NQZ_LECTURE_PERIODE", 30083, "", 20},
    {NQ, "NQZ_LECTURE_HEURE", 30084, "", 20},
    {NQ, "NQZ_LECTURE_JOUR", 30085, "", 20},
    {NQ, "NQZ_START_LECTURE_DATE", 30086, "", 20},
};

// Two REPETEUR columns, against three in kFlowMetersAffectes and kNodarrasAffectes.
const ColumnRow kRepeteursAffectes[] = {
    kEqpId,
    {E, "EQP_ADRESSE_RADIO", 250, "", 15},
    {E, "EQP_NOM", 251, "", 20},
    {E, "REPETEUR1", 252, " 1", 15},
    {E, "REPETEUR2", 252, " 2", 15},
    {EE, "EQP_RSSI", 257, "", 5, 1, kNumber},
    {EE, "EQP_RSSI_%", 0, "RSSI (%)", 5, 1, kNumber},
    {EE, "EQP_RSSI_DATE", 2137, "", 20},
    {E, "NUMVOIE", 349, "", 15, 1, kNumber},
    {E, "ADRESSE", 350, "", 50},
    {E, "NIVEAU", 346, "", 15},
    {E, "PORTE", 347, "", 15},
    {E, "COUR", 345, "", 15},
    {E, "PORTEINTERIEUR", 348, "", 15},
    {E, "CODEENTREE", 344, "", 15},
    {E, "CODEPOSTAL", 351, "", 15},
    {E, "COMMUNE", 352, "", 20},
    {SE, "STA_LIBELLE", 339, "", 15},
};

// There is no kEqpId row, and kGrids enters this grid without a selection column, so PROPRIETES is
// its first column.
const ColumnRow kInfoEquipement[] = {
    {NoTable, "PROPRIETES", 240, "", 50},
    {NoTable, "VALEURS", 241, "", 50},
};

// TESTER_DATE differs from the defaults by its alignment alone, which is enough to send it through
// the second pass of BuildColumns.
const ColumnRow kTester[] = {
    {NoTable, "TESTER_INDEX", 20968, "", 10, kRight, kNumber},
    {NoTable, "TESTER_DATE", 20969, "", 10, kRight},
    {NoTable, "TESTER_HOUR", 20970, "", 10},
    {NoTable, "TESTER_TYPE", 20971, "", 20},
    {NoTable, "TESTER_TRAME", 20972, "", 100},
};

struct GridRow
{
    const char* key;
    bool filterRow;
    bool selectionColumn;
    const ColumnRow* columns; // null: the column set of the grid before
    int columnCount;
};

// N is deduced from the array, so the count follows when rows are added or removed:
// kInfoEquipement gives 2.
template <std::size_t N>
constexpr GridRow Grid(const char* key, bool filterRow, bool selection, const ColumnRow (&columns)[N])
{
    return {key, filterRow, selection, columns, int(N)};
}
// The false selection flag does not take the selection column away: BuildColumns, which reads the
// flag, is not run for such a row, and the column comes with the reused set.
constexpr GridRow SharedGrid(const char* key)
{
    return {key, true, false, nullptr, 0};
}

// A SharedGrid row must follow the grid whose columns it takes, with no other column set between
// them: msgRepeteursNoAffected gets what was just built for msgRepeteurs. The first row needs
// columns of its own, as no set exists before it.
const GridRow kGrids[] = {
    Grid("msgConcentrateurs", true, true, kConcentrateurs),
    Grid("msgRepeteurs", true, true, kRepeteurs),
    SharedGrid("msgRepeteursNoAffected"),
    Grid("msgFlowMeters", true, true, kFlowMeters),
    SharedGrid("msgFlowMetersNoAffected"),
    Grid("msgFlowMetersAffectes", true, true, kFlowMetersAffectes),
    Grid("msgNodarras", true, true, kNodarras),
    SharedGrid("msgNodarrasNoAffected"),
    Grid("msgNodarrasAffectes", true, true, kNodarrasAffectes),
    Grid("msgRepeteursAffectes", true, true, kRepeteursAffectes),
    Grid("msgInfoEquipement", false, false, kInfoEquipement),
    Grid("msgTester", true, true, kTester),
};

// Text 0 gives the suffix alone, kUpdatedOnParent has its marker replaced by the two parent types,
// and another number gives its text followed by the suffix. Text 252 with " 2" is thus text 252
// ending in " 2".
QString Caption(const ColumnRow& column)
{
    const QString suffix = QString::fromUtf8(column.suffix);
    if (column.text == 0) return suffix;
    if (column.text == sharedtexts::kUpdatedOnParent) {
        // The first type is lower-cased and the second keeps the case of its own text.
        const QString parents = mdlResources::GetResString(sharedtexts::kConcentratorType).toLower() +
                                QLatin1Char('/') + mdlResources::GetResString(sharedtexts::kNodarraType);
        return mdlResources::GetResString(column.text, {QStringLiteral("%s%")}, {parents}) + suffix;
    }
    return mdlResources::GetResString(column.text) + suffix;
}

// Fills an empty column set in two passes and stops at the first failure, leaving the columns
// added so far. kTester, for example, makes six Add calls, one of them for the selection column,
// then adjusts TESTER_INDEX and TESTER_DATE.
bool BuildColumns(const GridRow& grid, colFlexGridColumns& columns, vb::Err* err)
{
    // Added before the data columns, so that the hidden device id comes right after it.
    if (grid.selectionColumn && !columns.Add(QString(), QString(), QString(), 2, true, err)) return false;
    for (int i = 0; i < grid.columnCount; ++i) {
        const ColumnRow& row = grid.columns[i];
        if (!columns.Add(QString::fromUtf8(row.table), QString::fromUtf8(row.name), Caption(row), row.width,
                         false, err))
            return false;
    }
    // Add takes neither alignment nor data type, so these are set on the stored columns once all
    // of them are in.
    for (int i = 0; i < grid.columnCount; ++i) {
        const ColumnRow& row = grid.columns[i];
        if (row.alignment == 1 && row.dataType == 8) continue;
        const auto column = columns.Item(QString::fromUtf8(row.name), err);
        if (!column) return false;
        column->Alignment = row.alignment;
        column->DataType = row.dataType;
    }
    return true;
}

} // namespace

// Captions are resolved while the descriptors are built, so a change of language shows in them
// after a new build, not by itself.
bool InitFlexGridsCollections(colFlexGrids& grids, colErreurs& errors)
{
    bool result = true;
    auto progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextProgress));
    progress->InitPrgBar(kProgressSteps);

    vb::Err err;
    // Declared outside the loop so that the set outlives its own turn: a SharedGrid row passes
    // this same pointer to Add again.
    std::shared_ptr<colFlexGridColumns> columns;
    for (const GridRow& grid : kGrids) {
        if (grid.columns) {
            columns = std::make_shared<colFlexGridColumns>();
            if (!BuildColumns(grid, *columns, &err)) break;
        }
        if (!grids.Add(columns, grid.filterRow, QString::fromUtf8(grid.key), &err)) break;
        progress->IncTreatment();
    }
    // Both breaks above are told from a normal end by err alone, so BuildColumns and Add must fill
    // it when they return false.
    if (err) {
        errors.AddRuntime(err, QStringLiteral("mdlCollectionsFunctions"),
                          QStringLiteral("InitFlexGridsCollections"));
        result = false;
    }
    // Reached after a failure as well, since the loop is left by break and not by return; the
    // progress window is therefore ended on both paths.
    progress->EndTreatment();
    return result;
}

} // namespace mdlCollectionsFunctions
