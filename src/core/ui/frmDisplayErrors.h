#pragma once
// The error window: the first record's description and a Quit button, and on demand a details
// box with every record in full. Opened modally by mdlScreenFunctions::DisplayErrors.
#include "platform/OrderedDictionary.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class colErreurs;

class frmDisplayErrors : public QDialog
{
    Q_OBJECT

public:
    explicit frmDisplayErrors(QWidget* parent = nullptr);
    ~frmDisplayErrors() override;

    // Fills and lays out the window, then shows it modally; returns once it is closed. A list
    // that cannot be shown ends it quietly, without a window.
    void OpenWindow(colErreurs& errors);

    // The window's outer height in twips; folded it hides the details box.
    int FormHeight() const;

    QLabel* lblErrors;
    QPushButton* cmdCancel;
    QPushButton* CmdDetails;
    QPlainTextEdit* txtDetails;

protected:
    // Esc and the window's close box press Quit.
    void reject() override;

private:
    void CmdDetails_Click();
    void cmdCancel_Click();
    bool fill(colErreurs& errors);
    void layOut();
    int foldedHeight() const;

    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
