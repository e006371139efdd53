/*
 * A check box whose greyed state means "not known", converted to and from flag text. setFlag() and
 * Flag() agree, so text taken from one box gives another the same state.
 */
#include "profiles/TriStateCheckBox.h"

#include "platform/ui/Twips.h"

namespace profiles {

TriStateCheckBox::TriStateCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
}

void TriStateCheckBox::setFlag(const QString& value)
{
    const QString upper = value.toUpper();
    setCheckState(upper == QLatin1String("TRUE")    ? Qt::Checked
                  : upper == QLatin1String("FALSE") ? Qt::Unchecked
                                                    : Qt::PartiallyChecked);
}

QString TriStateCheckBox::Flag() const
{
    // The empty text lets callers tell an unknown value from "False".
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
    // Qt calls this on a click, while the program sets states directly through setCheckState();
    // that is why greying stays possible from code but not by clicking.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

TriStateCheckBox* FlagBox(QWidget* container, const char* name, const QString& caption, int left, int top,
                          int width)
{
    auto* box = new TriStateCheckBox(caption, container);
    box->setObjectName(QString::fromLatin1(name));
    box->setCheckState(Qt::PartiallyChecked);
    twips::Move(box, left, top, width, 255);
    return box;
}

} // namespace profiles
