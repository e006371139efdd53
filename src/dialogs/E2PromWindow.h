#pragma once
// What the E2PROM read and write windows (frmReadE2Prom, frmWriteE2Prom) have in common: one
// concentrator given before the window opens; the start address in hexadecimal (4 characters, the
// keys filtered to hexadecimal digits), the E2PROM number chosen from "1" and "3", the
// fixed-width text box, the buttons Execute (default), Delete, Save and Cancel (Esc); opened
// modally with empty fields and "1", closed (and forgotten) by Cancel, Esc or the close box.
// Each handler keeps an error list of its own; Execute is each window's own.
#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class clsConcentrateur;
class colErreurs;

namespace platform {
class ImageCombo;
}

class E2PromWindow : public QDialog
{
    Q_OBJECT

public:
    ~E2PromWindow() override;

    void setConcentrateur(const std::shared_ptr<clsConcentrateur>& concentrator);
    // Prepares the controls and shows the window modally; returns once it has closed. False, the
    // window not shown, when the preparation failed (the records in errors).
    bool OpenWindow(colErreurs& errors);
    bool CloseWindow(colErreurs& errors);

    virtual void cmdExecuter_Click() = 0;
    void cmdEffacer_Click();
    void cmdSauver_Click();
    void cmdCancel_Click();
    // Only hexadecimal digits, backspace and 127 reach the start address.
    void txtAdresseDepart_KeyPress(qint16& keyAscii);

    QLabel* lblAdresseDepart;
    QLineEdit* txtAdresseDepart;
    QLabel* lblNumE2PROM;
    platform::ImageCombo* imgcboNumE2PROM;
    QTextEdit* rtfControl;
    QPushButton* cmdExecuter;
    QPushButton* cmdEffacer;
    QPushButton* cmdSauver;
    QPushButton* cmdCancel;

protected:
    // The texts of the window: its caption and the two labels it shares.
    struct Texts
    {
        qint32 caption;
        qint32 startAddress;
        qint32 e2promNumber;
    };
    E2PromWindow(const QString& name, const Texts& texts, QWidget* parent);

    // The window's own controls emptied, its own labels set.
    virtual void InitOwnControls() = 0;
    // How a handler's records are shown: the read window one warning box each, the write window
    // the error window.
    virtual void ShowRecords(colErreurs& errors) = 0;
    // Esc and the close box press Cancel.
    void reject() override;

    QString moduleName() const { return objectName(); }
    qint32 E2PromNumber() const;
    void SetPointerBusy(bool busy);

    std::shared_ptr<clsConcentrateur> m_concentrator;

private:
    bool InitControls(colErreurs& errors);

    Texts m_texts;
};
