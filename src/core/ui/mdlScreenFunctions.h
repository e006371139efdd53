#pragma once
// Screen and control helpers shared by every window. Translation: windows and composite controls
// are designed with text ids in their captions and tool tips; the translator replaces each id by
// its text in the current language and remembers the ids in two id stores (captions, tool tips)
// that the window keeps, so that a language switch can write the ids back and translate again.
//
// The controls of a window are its named descendants in creation order (an object name is the
// control's Name; unnamed and "qt_" objects are Qt's own parts), not crossing into other windows
// (a menu is part of its window) nor into composite controls, which translate their own controls.
// Controls that share a name form a control array: the first is stored under the name, the k-th
// after it under "name(k)", so that each shows its own text again after a switch.
#include "platform/VbError.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace platform {
class OrderedDictionary;
}

namespace mdlScreenFunctions {

// Font adaptation, then the window's caption and its controls. Hands back two new stores; false
// (err set) only when the fonts or the window's own caption fail, each later step being skipped
// alone when it fails. A window caption that is no number reads as 0 and shows the marker text.
bool TranslateForm(QWidget* frm, platform::OrderedDictionary& dicCaptions,
                   platform::OrderedDictionary& dicToolTips, vb::Err* err = nullptr);
// The same over the controls of a composite control: no fonts, no window caption, and the
// status bar's message and tool tip as well.
void TranslateControls(QWidget* ctl, platform::OrderedDictionary& dicCaptions,
                       platform::OrderedDictionary& dicToolTips);
// Writes the designed ids kept by the first translation back into the properties (the stores
// are not changed); the caller then translates anew with throw-away stores.
void RetranslateForm(QWidget* obj, const platform::OrderedDictionary& dicCaptions,
                     const platform::OrderedDictionary& dicToolTips);

// The program's own composite controls (device views, data-log list, scroller) mark themselves:
// windows do not translate or re-font what lies inside them.
void SetCompositeControl(QWidget* ctl, bool composite = true);
bool IsCompositeControl(const QObject* object);

// The controls of a window or composite control, in control order (see above).
QList<QObject*> Controls(const QObject* container);
// The store key of each control of Controls(container), in the same order.
QStringList ControlKeys(const QObject* container);

} // namespace mdlScreenFunctions
