#pragma once
// The value window: the text a radio read of a concentrator or hub gave (its parameters, or its
// error and statistics counters) in a fixed-width face, saved as a text file on demand. The main
// window keeps one instance; the caller sets the text, then opens the window modally with the
// kind that chooses its caption. While it is open the caller's command, and with it the radio-busy
// flag, waits inside OpenWindow.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;
class colErreurs;

class frmDisplayValues : public QDialog
{
    Q_OBJECT

public:
    explicit frmDisplayValues(QWidget* parent = nullptr);
    ~frmDisplayValues() override;

    // The text of the next opening.
    void setText(const QString& text);
    // kind True: the counters' caption (text 114), False: the parameters' (text 115). Returns
    // once the window has closed; False, the window not shown, when its preparation failed (the
    // records in errors).
    bool OpenWindow(bool kind, colErreurs& errors);
    bool CloseWindow(colErreurs& errors);

    void cmdSave_Click();
    void cmdQuit_Click();

    QTextEdit* rtfDisplay;
    QPushButton* cmdSave;
    QPushButton* cmdQuit;
    // Never shown: the standard button pictures of this window name it.
    QPushButton* cmdExecuter;
    QLabel* lblBackShapeButtonsStatistics;

protected:
    // Esc and the close box press Quit.
    void reject() override;

private:
    bool InitControls(colErreurs& errors);

    QString m_text;
    bool m_kind = false;
};
