/*
 * Registers a small set of devices for the grid tests and turns device ids into grid rows. SetUp
 * fills the model first; showRows then looks each id up in the global collections, so a row shows
 * the model as it is at the time of the call. clickRow and filterRowsByName work on a grid that
 * already has its rows, and they find the name column by its key EQP_NOM instead of a fixed index.
 */
#include "NetworkRows.h"

#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"

namespace gridtest {

void NetworkGridsTest::SetUp()
{
    GridsTest::SetUp();
    layOut();
    // The gateway is kept because Module 50 and the relay hub are attached to it below, so it has
    // to be added before both.
    const auto gateway =
        addConcentrateur(kGatewayA, QStringLiteral("0014AABBCC02"), QStringLiteral("Gateway A"));
    addConcentrateur(kModem, QStringLiteral("0012AABBCC01"), QStringLiteral("Modem"));
    addConcentrateur(kGatewayB, QStringLiteral("0014AABBCC03"), QStringLiteral("Gateway B"));
    addRepeteur(kRepeater50, QStringLiteral("0050AABBCC11"), QStringLiteral("Repeater 50"));
    addRepeteur(kRepeater52, QStringLiteral("0052AABBCC12"), QStringLiteral("Repeater 52"));
    addRepeteur(kRepeaterTemporary, QStringLiteral("011699CC1313"), QStringLiteral("Repeater new"));
    addRepeteur(kRepeater61, QStringLiteral("0061AABBCC14"), QStringLiteral("Repeater 61"));
    addRepeteur(kRepeater66, QStringLiteral("0066AABBCC15"), QStringLiteral("Repeater 66"));
    addModule(kModule50, QStringLiteral("0050AABBCC21"), QStringLiteral("Module 50"))->ParentConcentrateur =
        gateway;
    addModule(kModule70, QStringLiteral("0070AABBCC22"), QStringLiteral("Module 70"));
    addModule(kModule60, QStringLiteral("0060AABBCC23"), QStringLiteral("Module 60"));
    addHub(kRootHub, QStringLiteral("0090AABBCC31"), QStringLiteral("Root hub"), true);
    addHub(kRelayHub, QStringLiteral("0090AABBCC32"), QStringLiteral("Relay hub"), false)
        ->ParentConcentrateur = gateway;
}

void NetworkGridsTest::showRows(platform::FlexGrid* grid, const QList<qint32>& ids)
{
    QList<RowValues> rows;
    for (qint32 id : ids) {
        const QString key = QString::number(id);
        // The collections are asked in turn until one answers: id 21 misses the concentrators and
        // the repeaters before the end modules are tried. An id present in two collections would
        // give the first one's device, which is why the ids of the different kinds do not overlap.
        ObjectRef device = mdlFunctions::Concentrateurs()->Item(key);
        if (!device) device = mdlFunctions::Repeteurs()->Item(key);
        if (!device) device = mdlFunctions::ModulesFinaux()->Item(key);
        if (!device) device = mdlFunctions::Nodarras()->Item(key);
        if (!device) device = mdlFunctions::NodarrasRep()->Item(key);
        RowValues row{{QStringLiteral("EQP_ID"), key}};
        // An id found nowhere still gets a row: its id, the name "(none)" and no radio address
        // entry.
        if (const EquipementRef equipement = mdlLorvane::EquipementOf(device)) {
            row.insert(QStringLiteral("EQP_ADRESSE_RADIO"), equipement->strAdresseRadio());
            row.insert(QStringLiteral("EQP_NOM"), equipement->strNom);
        } else {
            row.insert(QStringLiteral("EQP_NOM"), QStringLiteral("(none)"));
        }
        rows.append(row);
    }
    fill(grid, rows);
}

void NetworkGridsTest::clickRow(platform::FlexGrid* grid, int row)
{
    click(grid, cellPoint(grid, row, columnOf(grid, QStringLiteral("EQP_NOM"))));
}

void NetworkGridsTest::filterRowsByName(platform::FlexGrid* grid, const QString& text)
{
    // Row 1 holds the filter cells, and the pattern follows the prefix: "Gate" is stored as
    // "Filter by:Gate".
    grid->SetTextMatrix(1, columnOf(grid, QStringLiteral("EQP_NOM")), QStringLiteral("Filter by:") + text);
    colErreurs errors;
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
    // failure recorded.
    ASSERT_TRUE(mdlFunctions::FlexGridDoColumnFilter(grid, errors));
}

} // namespace gridtest
