#pragma once
// The network analysis: every stored network path read as one tree (the parents at the top, the
// relays of each path below them in level order, the path's end module below its last relay) and
// written as a plain-text report, one line a node in fixed columns: address with the number of
// nodes below it, name, model name, radio level in percent. The tree, the names and the levels
// are rebuilt by each analysis; the name column's width only grows for the whole run.
#include <QString>

class QTextEdit;

namespace mdlAnalyseNetwork {

// Set by the operations that change the network; cleared by a successful analysis and by the
// answer No to the reload question. The program's one copy of the flag.
extern bool NetworkChanged;

// Reads every path that has a parent and builds the tree. A failing query leaves the tree empty
// and reaches only the log; a run-time failure is shown at once and gives false.
bool ReadNetwork();
// The report of the tree the last ReadNetwork built, each line ended by CR LF.
QString NetworkReport();
// ReadNetwork, then the report as the box's text and the flag cleared; on failure the box and
// the flag stay as they were.
bool AnalyseNetwork(QTextEdit* box);
// When the box shows a report and the flag is set, asks whether to draw it again: Yes analyses
// anew, No only clears the flag.
void AnalyseIfChanged(QTextEdit* box);

// The width of the name column: the longest name any analysis of this run has met.
qint16 NameWidth();

// The tree, the dictionaries, the width and the flag as at the start of the program (tests).
void ResetState();

} // namespace mdlAnalyseNetwork
