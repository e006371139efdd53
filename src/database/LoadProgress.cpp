/*
 * Drives one progress window from construction to EndTreatment or destruction, passing on one step
 * per full group of rows.
 */
#include "database/LoadProgress.h"

#include "model/ProgressDisplay.h"

LoadProgress::LoadProgress(const QString& name) : m_treatment(NewProgressTreatment())
{
    m_treatment->StartTreatment(name);
}

LoadProgress::~LoadProgress()
{
    EndTreatment();
}

void LoadProgress::InitPrgBar(qint32 rows)
{
    if (!m_treatment) return;
    // Both divisions round up: 250 rows give groups of 3 and a bar of 84 steps; up to 100 rows
    // count singly.
    m_rowsPerStep = rows > kMaxSteps ? (rows + kMaxSteps - 1) / kMaxSteps : 1;
    m_pendingRows = 0;
    m_treatment->InitPrgBar(rows > kMaxSteps ? (rows + m_rowsPerStep - 1) / m_rowsPerStep : rows);
}

void LoadProgress::IncTreatment()
{
    if (!m_treatment || ++m_pendingRows < m_rowsPerStep) return;
    m_pendingRows = 0;
    m_treatment->IncTreatment();
}

void LoadProgress::EndTreatment()
{
    if (!m_treatment) return;
    m_treatment->EndTreatment();
    m_treatment.reset();
}
