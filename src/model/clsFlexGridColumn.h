#pragma once
#include <QString>

// One column of a grid descriptor: which database column it shows, under which header, how wide
// and where. Grid code finds the cell of a value by strColumnName and reads intPosColumn for its
// grid column index, which the column chooser may change.
class clsFlexGridColumn
{
public:
    QString strColumnName;      // the key in its column set; empty for the selection column
    QString strColumnDisplay;   // the header, translated when the descriptor was built
    QString strTableName;       // empty where the column is not a database column
    qint16 intDisplayWidth = 0; // in capital "X" of the main window's font; 0 hides the column
    qint16 intPosColumn = 0;
    bool blnIsSelectColumn = false;
    qint32 Alignment = 1; // the grid's alignment codes: 1 left and 7 right, vertically centred
    qint32 DataType = 8;  // sort kind: 2 numeric, 8 text without letter case
};
