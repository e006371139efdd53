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
#include <QVariant>

class QObject;
class QWidget;
class colErreurs;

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

// --- Error window and splash ---

// Shows a list that holds at least one record in a new error window, modally; returns once the
// user has closed it. An empty list shows nothing.
void DisplayErrors(colErreurs& errors);
// Closes the about window shown as the splash; nothing when it is not open.
void UnloadSplash();

// --- Controls by kind ---
//
// The kinds are told apart by the control's class:
// - text box: QLineEdit, QPlainTextEdit (a QTextEdit is a rich-text box, none of these kinds);
// - masked edit box: a QLineEdit with an input mask, or marked with kMaskedEditProperty; its
//   prompt character is the mask's blank character;
// - image combo box: a QComboBox marked with kImageComboProperty, each item's key in kItemKeyRole;
// - combo box: any other QComboBox, a non-editable one being the drop-down list style;
// - check box, option button (QRadioButton), label, date picker (QDateTimeEdit), frame
//   (QGroupBox), status bar.
// A control's Tag is its property "Tag"; a control array is the list of its elements in index order.

constexpr const char* kTagProperty = "Tag";
constexpr const char* kMaskedEditProperty = "MaskedEdit";
constexpr const char* kImageComboProperty = "ImageCombo";
constexpr int kItemKeyRole = Qt::UserRole;

// The elements of a control array: the controls of the window under that name, in control order.
QList<QWidget*> ControlArray(const QWidget* frm, const QString& name);

// Shows a value in a control by its kind (see the definition for each kind). False, with a record
// (module "mdlScreenFunctions", procedure "DisplayChamp") in errors, when the value does not suit
// the control, as a text that reads as no Boolean for a check box.
bool DisplayChamp(QWidget* ctl, const QString& strValue, colErreurs& errors);
// Each element of an array of more than one in turn; the result is the last element's.
bool DisplayChamp(const QList<QWidget*>& ctl, const QString& strValue, colErreurs& errors);
// The control's value by its kind; Empty when it has none.
QVariant GetChamp(QWidget* ctl);
// The last non-empty value of the elements of an array of more than one.
QVariant GetChamp(const QList<QWidget*>& ctl);
// True for an array of more than one element; a single control has no count.
bool IsControlArray(const QList<QWidget*>& obj);
bool IsControlArray(const QObject* obj);

// Dresses the standard buttons of the dialogs that have them with the button-image list's
// pictures; other windows are left alone. False, with a record, when a button is missing.
bool InitImageButtons(QWidget* frm, colErreurs& errors);

// The option buttons of a frame: the array of the first option button of the window whose
// container is the frame of that name, addressed by index from 0. A failure is shown at once in
// the error window and gives false.
bool SetFrameOptionButtonsCaptions(QWidget* frm, const QString& strFrameName,
                                   const platform::OrderedDictionary& dicCaptions);
bool SetFrameOptionButtonsValue(QWidget* frm, const QString& strFrameName, qint16 intIndex);
// The selected button's index; -1 and false when none is selected or there is no such array.
bool GetFrameOptionButtonsValue(QWidget* frm, const QString& strFrameName, qint16& intIndex);

// Whether an input control holds a value: a check box not grayed, a text box not empty, a combo
// box with a selection (an editable one first selects the entry its typed text names), a frame with
// a selected option button; labels and date pickers always; any other kind never.
bool ControlIsDefined(QWidget* ctl, QWidget* frm);

// Swallows (sets to 0) a typed character that is neither a digit nor one of strAllowed; the
// control keys (codes 0 to 29) always pass.
void KeyPressDigitsOnly(qint16& intKeyAscii, const QString& strAllowed);

} // namespace mdlScreenFunctions
