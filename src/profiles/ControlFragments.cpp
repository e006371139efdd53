/*
 * Joins the rows of a fragment table to the live controls of a window. Both public functions fetch
 * the window's controls once and then look up each row by name and index; one writes the Tags, the
 * other gathers the controls whose field is shown but not written. Neither keeps any state between
 * calls.
 */
#include "profiles/ControlFragments.h"

#include "core/ui/mdlScreenFunctions.h"

#include <QWidget>

namespace profiles {

namespace {

bool matches(const QObject* control, const ControlFragment& row)
{
    if (control->objectName() != QLatin1String(row.control)) return false;
    const QVariant index = control->property("Index");
    // The property's presence is tested before its value because a missing one converts to 0 and
    // would pass for array element 0. A row with a negative index takes just a control without the
    // property.
    return row.index < 0 ? !index.isValid() : index.isValid() && index.toInt() == row.index;
}

QString rowName(const ControlFragment& row)
{
    const QString name = QString::fromLatin1(row.control);
    return row.index < 0 ? name : name + QLatin1Char('(') + QString::number(row.index) + QLatin1Char(')');
}

QWidget* controlOf(const QList<QObject*>& controls, const ControlFragment& row)
{
    // The first match decides. If it is not a widget the result is null, and ApplyControlFragments
    // reports the row as missing.
    for (QObject* control : controls)
        if (matches(control, row)) return qobject_cast<QWidget*>(control);
    return nullptr;
}

} // namespace

QStringList ApplyControlFragments(QWidget* window, const QList<ControlFragment>& table)
{
    const QList<QObject*> controls = mdlScreenFunctions::Controls(window);
    QStringList missing;
    for (const ControlFragment& row : table) {
        if (QWidget* control = controlOf(controls, row))
            control->setProperty(mdlScreenFunctions::kTagProperty, QString::fromUtf8(row.fragment));
        else
            missing.append(rowName(row));
    }
    return missing;
}

QList<QWidget*> ShowingOnlyControls(QWidget* window, const QList<ControlFragment>& table)
{
    const QList<QObject*> controls = mdlScreenFunctions::Controls(window);
    QList<QWidget*> showing;
    for (const ControlFragment& row : table)
        if (row.use == FragmentUse::ShowsOnly)
            if (QWidget* control = controlOf(controls, row)) showing.append(control);
    return showing;
}

} // namespace profiles
