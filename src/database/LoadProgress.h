#pragma once
// The progress window of one load (a treatment of the installed progress display). A load of
// many rows would repaint and let the window messages through at every row; beyond kMaxSteps
// rows the bar counts groups of rows instead, so that a large network repaints about a hundred
// times whatever its size.
#include <QString>

#include <memory>

class ProgressTreatment;

class LoadProgress
{
public:
    static constexpr qint32 kMaxSteps = 100;

    explicit LoadProgress(const QString& name);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void InitPrgBar(qint32 rows);
    // One row done.
    void IncTreatment();
    // Closes the window; later calls do nothing.
    void EndTreatment();

private:
    std::unique_ptr<ProgressTreatment> m_treatment;
    qint32 m_rowsPerStep = 1;
    qint32 m_pendingRows = 0;
};
