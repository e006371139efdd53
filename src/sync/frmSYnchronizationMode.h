#pragma once
// The power-mode dialog: whether the repeater about to be synchronized works at 25 mW or 500 mW.
// Display shows it modally over the owner and returns 1 when a mode was chosen, 2 when it was
// cancelled (Cancel, Esc or the close box); mode() is then the choice (True for 500 mW).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSYnchronizationMode : public QDialog
{
    Q_OBJECT
public:
    explicit frmSYnchronizationMode(QWidget* parent = nullptr);
    ~frmSYnchronizationMode() override;

    qint16 Display(const QString& address, bool default500mW, QWidget* owner);
    bool mode() const { return m_mode; }
    qint16 Result() const { return m_result; }

    QLabel* lblMsg = nullptr;
    QLineEdit* txtAddress = nullptr;
    QPushButton* btn25 = nullptr;
    QPushButton* btn500 = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void choose(bool mode500mW, qint16 result);

    bool m_mode = false;
    qint16 m_result = 2;
};
