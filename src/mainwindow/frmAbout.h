#pragma once
// The about window of the Help menu: the title, the version, the product's description, its
// picture and the maker's notice, and a button that starts the system information tool that the
// machine's registry names. Its captions are fixed English texts; only the version line comes from
// the language module.
#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // A new window shown modally over its owner; it is unloaded when it closes.
    static void ShowModal(QWidget* owner);

    // The registry's roots as the key handles name them.
    static constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
    static constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

    // Reads a value of a key under the root: True with its text (a 32-bit number as "&h" and its
    // hexadecimal digits), False with an empty text when the key or the value cannot be read.
    static bool GetKeyValue(quint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                            QString& KeyVal);
    // Starts the system information tool, or says that it is unavailable.
    void StartSysInfo();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

private:
    void Form_Load();
};
