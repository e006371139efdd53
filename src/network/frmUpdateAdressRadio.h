#pragma once
// The radio address editor: the user types a device's new radio address as 12 hexadecimal digits
// or in the decimal form of 17 characters (5, 2 and 8 digits joined by "-"), seeing the checksum
// of whatever is complete, so that it can be compared with the code printed on the device. OK
// accepts only an address that a hardware family of the device's kind recognises and that is not
// the PC radio modem's, and gives it as 12 upper-case hexadecimal digits. Every device window
// edits an address through ChangeAdressRadio, on a new editor each time.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class colErreurs;

class frmUpdateAdressRadio : public QDialog
{
    Q_OBJECT
public:
    explicit frmUpdateAdressRadio(QWidget* parent = nullptr);
    ~frmUpdateAdressRadio() override;

    // Shows the editor modally over the address (12 hexadecimal digits, or empty) for a device of
    // the kind (1 concentrator, 2 end module, 3 repeater, 4 hub). True when it was shown: changed
    // then says whether OK accepted newAddress. False, the editor not shown, when no checksum
    // could be had for the address (its record is in errors).
    bool ChangeAdressRadio(QString& address, qint32& kind, QString& newAddress, bool& changed,
                           colErreurs& errors);

    QLabel* lblTitle = nullptr;
    QGroupBox* fraAdressRadioHexa = nullptr;
    QLineEdit* txtAdressRadioHexa = nullptr;
    QLabel* lblCRCHexa = nullptr;
    QGroupBox* fraAdressRadioDeci = nullptr;
    QLineEdit* txtAdressRadioDeci = nullptr;
    QLabel* lblCRCDeci = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Esc is Cancel; every way of closing unloads the editor.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void txtAdressRadioHexa_KeyPress(qint16& KeyAscii);
    void txtAdressRadioHexa_Change();
    void txtAdressRadioDeci_KeyPress(qint16& KeyAscii);
    void txtAdressRadioDeci_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_Activate();
    void Form_Unload();
    // Which box OK reads and what it makes of it: False when the address cannot be had (the
    // records are in errors).
    bool takeNewAddress(bool& changedNow, colErreurs& errors);
    bool recognised(const QString& address) const;

    QString m_initialHexa;
    QString m_initialDeci;
    qint32 m_kind = 0;
    QString m_newAddress;
    bool m_changed = false;
};
