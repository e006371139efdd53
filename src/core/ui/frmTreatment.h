#pragma once
// The progress window of one treatment: its message, a progress bar and a Stop button that lies
// below the visible area until the window is made taller.
#include "platform/OrderedDictionary.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class frmTreatment : public QWidget
{
    Q_OBJECT

public:
    explicit frmTreatment(QWidget* parent = nullptr);
    ~frmTreatment() override;

    // The window's outer height in twips.
    int FormHeight() const;
    void SetFormHeight(int height);

    QLabel* lblMessage;
    QProgressBar* PrgBar;
    QPushButton* cmdStop;

private:
    void cmdStop_Click();

    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
