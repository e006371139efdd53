/*
 * Applies control geometry through the controlgeometry setters and passes each result to outcome,
 * which decides whether the pass goes on. The first failure sets m_stopped, and from then on Row,
 * Move and Apply return False without touching a control. Callers can therefore issue their rows
 * in sequence without testing each one.
 */
#include "mainwindow/LayoutPass.h"

#include "core/colErreurs.h"

namespace {

const QString kLayoutModule = QStringLiteral("mdlScreenFunctions");
const QString kLayoutProcedure = QStringLiteral("InitControlPositions");

} // namespace

bool LayoutPass::outcome(bool ok, const vb::Err& err)
{
    if (ok) return true;
    m_stopped = true;
    // A rejected size sets m_stopped but not m_failed, so Result() stays True and no record is
    // added.
    if (err.number != vb::errInvalidPropertyValue) {
        m_failed = true;
        m_errors.AddRuntime(err, kLayoutModule, kLayoutProcedure);
    }
    return false;
}

bool LayoutPass::Row(QWidget* control, std::initializer_list<Set> sets)
{
    if (m_stopped) return false;
    for (const Set& set : sets) {
        vb::Err err;
        bool ok = false;
        const float value = set.value();
        switch (set.prop) {
        case Prop::Left:
            ok = controlgeometry::SetLeft(control, value, &err);
            break;
        case Prop::Top:
            ok = controlgeometry::SetTop(control, value, &err);
            break;
        case Prop::Width:
            ok = controlgeometry::SetWidth(control, value, &err);
            break;
        case Prop::Height:
            ok = controlgeometry::SetHeight(control, value, &err);
            break;
        }
        // Settings applied earlier in the row stay in place; nothing is rolled back.
        if (!outcome(ok, err)) return false;
    }
    return true;
}

bool LayoutPass::Move(QWidget* control, float left, float top, float width, float height)
{
    if (m_stopped) return false;
    vb::Err err;
    return outcome(controlgeometry::Move(control, left, top, width, height, &err), err);
}

bool LayoutPass::Apply(QWidget* control, const std::function<void(QWidget*)>& action)
{
    if (m_stopped) return false;
    // A null control stops the pass with a record, and the action is not run.
    if (!control) return outcome(false, vb::makeErr(vb::errObjectNotSet));
    action(control);
    return true;
}
