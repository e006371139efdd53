#pragma once
// The progress window of a piece of work measured in free units: the caller declares amounts of
// work and reports the work done; the gauge shows done / total as a percentage, capped at 100.
#include "platform/OrderedDictionary.h"

#include <QWidget>

class QLabel;

namespace platform {
class Percent;
}

class frmProgressForm : public QWidget
{
    Q_OBJECT

public:
    explicit frmProgressForm(QWidget* parent = nullptr);
    ~frmProgressForm() override;

    // Work done; at or beyond the total it is the total and the gauge shows 100.
    void addReadyTask(double amount);
    // More work to do; the gauge is left as it is.
    void addTask(double amount);
    // 100 units more to do.
    void addStandardTask();
    // Total 100, nothing done, gauge 0.
    void Reset();
    // The gauge itself, for callers that set it directly.
    platform::Percent* ProgressBar() const { return Percent1; }

    platform::Percent* Percent1;
    QLabel* lblStatus;

private:
    void showPercent(double percent);

    double m_total = 0;
    double m_done = 0;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
