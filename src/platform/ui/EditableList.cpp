/*
 * Sets a combo box up for free typing and marks it with a dynamic property; a box without the mark
 * reads as false.
 */
#include "platform/ui/EditableList.h"

#include <QComboBox>
#include <QVariant>

namespace platform {

QComboBox* MakeEditableList(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Has to follow setEditable, which creates the line edit together with a completer of its own.
    box->setCompleter(nullptr);
    box->setProperty(kEditableListProperty, true);
    return box;
}

bool IsEditableList(const QComboBox* box)
{
    return box->property(kEditableListProperty).toBool();
}

} // namespace platform
