#pragma once
// mdlKEPL: the binding of the pulse-meter windows' controls to frame fields (see
// mdlKEPLDictionaries.h for the parts).
//
// A bound control carries in its "Tag" property one XML element named "id", for example
// <id pulse="UnitA" encoder="UnitA" forceVisibility="1" />: the attribute named by the module
// profile ("pulse", "encoder", "old") names its field; "forceVisibility" leaves the visibility as
// designed; "sensorID" picks one sensor element; a frame's "condition" and "conditionValue" gate
// the controls inside it on a field's raw value. A control of a control group carries its 0-based
// group index in its "Index" property. Kinds by class: QCheckBox check box, QLineEdit and
// QPlainTextEdit text box, QTextEdit rich-text box, QTreeWidget list view, QComboBox combo box,
// QGroupBox frame, QLabel label, QDateTimeEdit date picker; frames, tab controls and pictures
// (labels with a pixmap) are the containers walked for conditions.
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <memory>

class colFields;
class clsRivlo;
class QWidget;

namespace mdlKEPL {

// A copy of the fields with the values of the window's bound controls; nothing, after the error
// window, when a control fails.
std::shared_ptr<colFields> getFieldsValuesFromForm(QWidget* window, const std::shared_ptr<colFields>& fields,
                                                   const QString& profile);
// Shows the fields in the bound controls and enables or disables the conditional frames; False,
// after the error window, when a control fails.
bool UpdateFormFromFieldsCollection(QWidget* window, const std::shared_ptr<colFields>& fields,
                                    const QString& profile);
// One value in one control; a failure is shown at once.
void UpdateControlFromValue(QWidget* control, const QVariant& value, QWidget* window);
// Prepares the window for the reader's module: visibility, enumerated lists and captions, captions
// and tool tips from the field descriptions. False, after the error window, when a control fails.
bool SetInFormXMLValues(QWidget* window, clsRivlo& reader);
// The volume unit of the first input with a meter and a pulse weight, from the enumeration
// "VolumeUnit"; the default when there is none or it has no text. Failures reach the caller.
QString GetVolumeUnit(clsRivlo& reader, const QString& defaultText, vb::Err* err = nullptr);

// The value of a control by kind; null when it is not to be read.
QVariant GetControlValue(QWidget* control, QWidget* window, qint32 fieldType);
// A control value as a field type takes it (the sensor offset of 200 taken off first).
QVariant ConvertToFieldType(const QVariant& value, qint32 fieldType, vb::Err* err = nullptr);

} // namespace mdlKEPL
