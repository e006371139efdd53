#pragma once
// A small window that asks the PC radio modem to search the route of one device: its radio
// address (hexadecimal digits, at most 12) and whether the search is remote. The outcome of the
// search arrives later as an SDP search event; the window reports only whether the request was
// taken. Its captions are fixed texts; it is not translated.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSDPSearch : public QDialog
{
    Q_OBJECT
public:
    explicit frmSDPSearch(QWidget* parent = nullptr);
    ~frmSDPSearch() override;

    // The stored address, put into the field when written; reading gives what was last written,
    // not what has been typed since.
    void setDeviceAddress(const QString& address);
    QString DeviceAddress() const { return m_deviceAddress; }

    QLabel* lblTerminalDeviceAddress = nullptr;
    QLineEdit* tbxAddress = nullptr;
    QCheckBox* cbxRemote = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblError = nullptr;

private:
    void tbxAddress_KeyPress(qint16& keyAscii);
    void cmdSearch_Click();
    bool search();

    QString m_deviceAddress;
};
