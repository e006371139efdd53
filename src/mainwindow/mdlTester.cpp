#include "mainwindow/mdlTester.h"

#include <QComboBox>

namespace mdlTester {

void SelectComboItemData(QComboBox* combo, qint32 value)
{
    if (!combo) return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace mdlTester
