#pragma once
// What the editions' log readers (mdlKEPLReaders.h, mdlNBX2Readers.h, mdlNBX2Backflow.h) share:
// the editor they fill, the fields they read, the cells they write and the way a trapped error
// ends them. Every helper gives false with err set instead of raising.
#include "platform/VbError.h"

#include <QString>
#include <QStringList>

#include <memory>

class EditionList;
class EditionProfileEditor;
class QObject;
class QWidget;
class clsField;
class clsRivlo;
class colFields;
enum class EditionListKind;

namespace editionReaders {

// Text 30066 "Unexpected error" after a trapped error: the error shown as one record of a new
// list (module and procedure as given), errorText set to that text; always false.
bool ReportTrapped(const vb::Err& err, const QString& module, const QString& procedure, QString& errorText);

// The profile editor behind the window; error 91 without one.
EditionProfileEditor* EditorOf(QObject* window, vb::Err& err);
// The editor's list of that kind; error 91 when it has none.
EditionList* ListOf(EditionProfileEditor* editor, EditionListKind kind, vb::Err& err);
// Report view, with every item and column header removed.
void ResetList(EditionList& list);

// The field of that id; error 91 naming it when the collection has none (an error already set is
// kept).
std::shared_ptr<clsField> RequiredField(const std::shared_ptr<colFields>& fields, const QString& id,
                                        vb::Err& err);
// The field's normal value read as a number.
bool NormalNumber(const std::shared_ptr<colFields>& fields, const QString& id, double& value, vb::Err& err);
// The Size of the field's ArrayFieldItem entry; error 91 when it has none.
bool ArrayItemSize(const clsField& field, qint32& size, vb::Err& err);
// a / b rounded to the nearest integer, a half to the even one; error 11 for b = 0.
bool RoundedQuotient(double a, double b, qint32& quotient, vb::Err& err);

// An entry of hexadecimal digits as a number: 8 digits as a signed 32-bit integer, any other width
// unsigned. Error 13 for a digit that is not hexadecimal.
bool EntryValue(const QString& hex, double& value, vb::Err& err);
bool AllOf(const QString& text, QChar digit);
// A number in the regional format, its general (shortest) form.
QString NumberText(double value);
// The date text of a frame date: text 30240 for no date, the general date format otherwise.
bool DateText(const QString& frameDate, QString& text, vb::Err& err);

// A KEPL value by the answer's input kind: kind 01 times the normal value of "Value" + letter,
// kind 02 times 10^(normal value of "Unit" + letter - 6), read from the fields; any other kind
// leaves the cell empty.
bool ScaledCell(const QString& entry, const QString& inputKind, const std::shared_ptr<colFields>& fields,
                QChar letter, QString& cell, vb::Err& err);

// One described command of the module run by the frame engine, as the readers run it: no
// parameters, set flag 0, a command code of 1 byte and the module's own address and path.
bool RunCommand(clsRivlo& reader, const QString& command, std::shared_ptr<colFields>& fields,
                QString& errorText, QWidget* window);

// Column widths: the list's width divided by the divisor and multiplied by the factor.
struct ColumnLayout
{
    qint32 textId; // 0 for no header text
    double factor;
};
void AddColumns(EditionList& list, const ColumnLayout* columns, int count, double divisor);

// The window the frame engine logs in: the editor's, or the window itself when it is no editor.
QWidget* EngineWindow(QObject* window);
// The text of the field's "Enumeration" property under that key; empty for a key it does not
// hold, error 424 when the field has no such property.
bool EnumerationText(const clsField& field, const QString& key, QString& text, vb::Err& err);
// Binary digits written in hexadecimal, four to a digit, exactly at any length.
QString BitsToHex(const QString& bits);

// The message boxes of the readers: OK only, under the application title.
void ShowMessage(const QString& text);

} // namespace editionReaders
