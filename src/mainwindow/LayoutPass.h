#pragma once
// One run of the main window's layout pass: rows of property settings applied in order, each
// value computed at the moment it is applied, so that a control placed earlier (or the row's own
// Left, Top or Width set just before) contributes its new value. A negative width or height is
// refused by the control: the pass stops there and counts as done; any other failure stops it
// with one record.
#include "mainwindow/ControlGeometry.h"

#include <functional>
#include <initializer_list>

class colErreurs;
class QWidget;

class LayoutPass
{
public:
    enum class Prop { Left, Top, Width, Height };
    struct Set
    {
        Prop prop;
        std::function<float()> value;
    };

    explicit LayoutPass(colErreurs& errors) : m_errors(errors) {}

    // False once the pass has stopped, for a rejected size or a failure.
    bool Row(QWidget* control, std::initializer_list<Set> sets);
    // The four values in one operation.
    bool Move(QWidget* control, float left, float top, float width, float height);
    // After the row: what the pass does to a control beyond its place.
    bool Apply(QWidget* control, const std::function<void(QWidget*)>& action);

    bool Running() const { return !m_stopped; }
    // True unless a failure other than a rejected size stopped the pass.
    bool Result() const { return !m_failed; }

private:
    bool outcome(bool ok, const vb::Err& err);

    colErreurs& m_errors;
    bool m_stopped = false;
    bool m_failed = false;
};

// Shorthands for the rows: L(...), T(...), W(...), H(...) with a value computed when applied.
namespace layout {

inline LayoutPass::Set L(std::function<float()> value)
{
    return {LayoutPass::Prop::Left, std::move(value)};
}
inline LayoutPass::Set T(std::function<float()> value)
{
    return {LayoutPass::Prop::Top, std::move(value)};
}
inline LayoutPass::Set W(std::function<float()> value)
{
    return {LayoutPass::Prop::Width, std::move(value)};
}
inline LayoutPass::Set H(std::function<float()> value)
{
    return {LayoutPass::Prop::Height, std::move(value)};
}

} // namespace layout
