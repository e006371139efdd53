#pragma once
// The six reports of the main window's statistics tab, built from the stored network: lines of
// columns separated by tabs, each line ended by CR LF. Each takes the report text (passed empty)
// and returns false with a record in errors when it cannot be built.
#include <QString>

class colErreurs;

namespace mdlDatabaseFunctions {

// The lowest measured radio level of the end modules, in percent.
bool NiveauRSSIMinimal(colErreurs& errors, QString& text);
// The number of end modules joined to a concentrator without relay.
bool NbModulesReliesAuConcentrateur(colErreurs& errors, QString& text);
// Per root hub, the end modules joined to it without relay (the hubs are named from Nodarras).
bool NbModulesReliesAuNodarra(colErreurs& errors, QString& text);
// The end modules whose measured level, as a whole percentage, is at most the threshold.
bool ListEuipementsParRSSI(qint16& threshold, colErreurs& errors, QString& text);
// The number of paths to an end equipment per number of relays in them.
bool NbModulesReliesADesRepeteurs(colErreurs& errors, QString& text);
// The number of end modules per depth of hubs above them.
bool NbModulesReliesADesNodarras(colErreurs& errors, QString& text);

} // namespace mdlDatabaseFunctions
