#pragma once
// The E2PROM write window: bytes typed in hexadecimal written over the radio into one
// concentrator's E2PROM 1 or 3 from a start address. Execute first cleans the typed text (Parse,
// and a "0" in front of an odd count of characters) and puts the cleaned text back into the box;
// any other character stays and goes to the concentrator as typed. Its records are shown in the
// error window.
#include "dialogs/E2PromWindow.h"

class frmWriteE2Prom : public E2PromWindow
{
    Q_OBJECT

public:
    explicit frmWriteE2Prom(QWidget* parent = nullptr);

    void cmdExecuter_Click() override;
    // The text without its blanks, carriage returns and line feeds, the rest in order.
    static QString Parse(const QString& text);

    QLabel* lblOctetAEcrire;

protected:
    void InitOwnControls() override;
    void ShowRecords(colErreurs& errors) override;
};
