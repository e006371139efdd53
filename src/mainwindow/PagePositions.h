#pragma once
// The layout pass goes on, after the network page, with the pages of the other modes, in this
// order. Each page is skipped once the pass has stopped.
class LayoutPass;
class frmParameters;

namespace pagepositions {

void UpdatePage(LayoutPass& pass, frmParameters* frm);
void StatisticsPage(LayoutPass& pass, frmParameters* frm);
void DataPage(LayoutPass& pass, frmParameters* frm);
void TesterPage(LayoutPass& pass, frmParameters* frm);

} // namespace pagepositions
