#include "profiles/TriStateCheckBox.h"

namespace profiles {

TriStateCheckBox::TriStateCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
}

QString TriStateCheckBox::FlagText() const
{
    switch (checkState()) {
    case Qt::Checked:
        return QStringLiteral("True");
    case Qt::Unchecked:
        return QStringLiteral("False");
    default:
        return QString();
    }
}

void TriStateCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace profiles
