#pragma once
// The column filter window: asks the filter pattern of one grid column. The grid's filter handling
// opens a new window for each request with the column's header and its current pattern, and on
// OK shows the new pattern in the filter cell and filters again.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class colErreurs;

class frmColumnFilter : public QDialog
{
    Q_OBJECT

public:
    explicit frmColumnFilter(QWidget* parent = nullptr);
    ~frmColumnFilter() override;

    // Shows the window modally over the column's pattern. On OK, blnConfirmed is True and
    // strFilterValue the text typed (perhaps empty); on Cancel, Esc or the frame's close button,
    // blnConfirmed is False and strFilterValue as it was. False, with a record, on a failure.
    bool OpenWindow(const QString& strColumnName, QString& strFilterValue, bool& blnConfirmed,
                    colErreurs& errors);

    QLabel* lblColumnName;
    QLineEdit* txtColumnValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    bool m_confirmed = false;
    QString m_value;
};
