#pragma once
// The E2PROM read window: any byte range of one concentrator's E2PROM 1 or 3 read over the radio
// and appended to the box as a hexadecimal dump, 16 digits (8 bytes) a line, the rest on a line of
// its own and one empty line after each read. Its records are shown one warning box each.
#include "dialogs/E2PromWindow.h"

class frmReadE2Prom : public E2PromWindow
{
    Q_OBJECT

public:
    explicit frmReadE2Prom(QWidget* parent = nullptr);

    // The byte count is checked first (checkInt), a start address of 0 becomes "0000", then the
    // range is read; the dump grows only when nothing was recorded.
    void cmdExecuter_Click() override;
    // False with one record (number 0, the label directly followed by text 20074 for an empty
    // value, by text 5019 for one that is no number).
    bool checkInt(const QString& value, const QString& label, colErreurs& errors);

    QLabel* lblNbOctet;
    QLineEdit* txtNbOctet;

protected:
    void InitOwnControls() override;
    void ShowRecords(colErreurs& errors) override;
};
