#include "profiles/ControlFragments.h"

#include "core/ui/mdlScreenFunctions.h"

#include <QWidget>

namespace profiles {

namespace {

bool matches(const QObject* control, const ControlFragment& row)
{
    if (control->objectName() != QLatin1String(row.control)) return false;
    const QVariant index = control->property("Index");
    return row.index < 0 ? !index.isValid() : index.isValid() && index.toInt() == row.index;
}

QString rowName(const ControlFragment& row)
{
    const QString name = QString::fromLatin1(row.control);
    return row.index < 0 ? name : name + QLatin1Char('(') + QString::number(row.index) + QLatin1Char(')');
}

} // namespace

QStringList ApplyControlFragments(QWidget* window, const QList<ControlFragment>& table)
{
    const QList<QObject*> controls = mdlScreenFunctions::Controls(window);
    QStringList missing;
    for (const ControlFragment& row : table) {
        bool found = false;
        for (QObject* control : controls) {
            if (!matches(control, row)) continue;
            control->setProperty(mdlScreenFunctions::kTagProperty, QString::fromUtf8(row.fragment));
            found = true;
            break;
        }
        if (!found) missing.append(rowName(row));
    }
    return missing;
}

} // namespace profiles
