/*
 * Gives the log readers their common steps: finding the editor and its lists behind a window,
 * fetching required fields, turning frame digits into numbers, dates and scaled cells, and running
 * commands. Most helpers report a failure by filling the caller's err and returning false or null,
 * so a reader can stop at the first fault and pass err to ReportTrapped for display. No state is
 * kept between calls.
 */
#include "frames/EditionReaderSupport.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "frames/EditionProfileEditor.h"
#include "frames/FrameTexts.h"
#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <QObject>
#include <QWidget>

#include <cmath>

namespace editionReaders {

namespace {

constexpr int kDivisionByZero = 11;
constexpr int kSignedDigits = 8;
constexpr int kObjectRequired = 424;
const QString kPulseInputs = QStringLiteral("01");
const QString kEncoderInputs = QStringLiteral("02");

} // namespace

// The details go to the error display, while errorText gets only the general message. The result
// is false in every case, so a reader can return this call directly.
bool ReportTrapped(const vb::Err& err, const QString& module, const QString& procedure, QString& errorText)
{
    colErreurs errors;
    errors.AddRuntime(err, module, procedure);
    core::ShowErrors(errors);
    errorText = mdlResources::GetResString(frametexts::kUnexpectedError);
    return false;
}

EditionProfileEditor* EditorOf(QObject* window, vb::Err& err)
{
    // The editor interface is not a QObject, so qobject_cast cannot find it; dynamic_cast crosses
    // over to it from the window object. A null window ends in the same error as one of another
    // kind.
    auto* editor = dynamic_cast<EditionProfileEditor*>(window);
    if (!editor) err.raise(vb::errObjectNotSet);
    return editor;
}

EditionList* ListOf(EditionProfileEditor* editor, EditionListKind kind, vb::Err& err)
{
    // A null editor is accepted, so the result of EditorOf can be passed straight in; it ends in
    // the same error as a missing list.
    EditionList* list = editor ? editor->List(kind) : nullptr;
    if (!list) err.raise(vb::errObjectNotSet);
    return list;
}

void ResetList(EditionList& list)
{
    list.SetReportView();
    list.ClearItems();
    list.ClearColumnHeaders();
}

std::shared_ptr<clsField> RequiredField(const std::shared_ptr<colFields>& fields, const QString& id,
                                        vb::Err& err)
{
    FieldRef field = fields ? fields->Item(id) : nullptr;
    // The first missing field of a series is the one reported.
    if (!field && !err)
        err.raise(vb::errObjectNotSet, QStringLiteral("Object variable not set (") + id + QLatin1Char(')'));
    return field;
}

bool NormalNumber(const std::shared_ptr<colFields>& fields, const QString& id, double& value, vb::Err& err)
{
    const FieldRef field = RequiredField(fields, id, err);
    if (!field) return false;
    const QVariant normal = field->NormalValue(&err);
    // Failure is read from err and not from the value, so err should be clear on entry.
    if (err) return false;
    return vb::CDbl(normal, value, &err);
}

bool ArrayItemSize(const clsField& field, qint32& size, vb::Err& err)
{
    // A field without properties and one whose entry yields no field end in the same error, and
    // size is then left alone.
    const FieldRef item = field.Properties
                              ? field.Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>()
                              : nullptr;
    if (!item) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    size = item->Size;
    return true;
}

bool RoundedQuotient(double a, double b, qint32& quotient, vb::Err& err)
{
    if (b == 0) {
        err.raise(kDivisionByZero, QStringLiteral("Division by zero"));
        return false;
    }
    // The default rounding mode takes a half to the even integer.
    quotient = qint32(std::nearbyint(a / b));
    return true;
}

bool EntryValue(const QString& hex, double& value, vb::Err& err)
{
    bool ok = !hex.isEmpty();
    const quint64 raw = ok ? hex.toULongLong(&ok, 16) : 0;
    if (!ok) {
        err.raise(vb::errTypeMismatch);
        return false;
    }
    // Exactly eight digits are read as a signed 32-bit number, other lengths as unsigned: FFFFFFFF
    // becomes -1, but FFFF becomes 65535.
    value = hex.size() == kSignedDigits ? double(qint32(quint32(raw))) : double(raw);
    return true;
}

// Only the text is upper-cased, so a letter must be passed as a capital. An empty text counts as a
// match.
bool AllOf(const QString& text, QChar digit)
{
    for (const QChar c : text)
        if (c.toUpper() != digit) return false;
    return true;
}

QString NumberText(double value)
{
    return vb::CStr(QVariant(value));
}

bool DateText(const QString& frameDate, QString& text, vb::Err& err)
{
    const QDateTime date = mdlKEPL::HexToDate(frameDate, &err);
    if (err) return false;
    text = mdlKEPL::DateToDisplayText(date);
    return true;
}

bool ScaledCell(const QString& entry, const QString& inputKind, const std::shared_ptr<colFields>& fields,
                QChar letter, QString& cell, vb::Err& err)
{
    cell.clear();
    const bool pulses = inputKind == kPulseInputs;
    // Any other input kind is no error: the cell stays blank and the call succeeds.
    if (!pulses && inputKind != kEncoderInputs) return true;
    double count = 0, factor = 0;
    if (!EntryValue(entry, count, err)) return false;
    const QString id = (pulses ? QStringLiteral("Value") : QStringLiteral("Unit")) + letter;
    if (!NormalNumber(fields, id, factor, err)) return false;
    // Pulses are multiplied by their weight. For encoders the factor is a power of ten offset by
    // 6: a count of 12345 with factor 3 is scaled by 10 to the power -3 and gives 12.345.
    cell = NumberText(pulses ? count * factor : count * std::pow(10.0, factor - 6));
    return true;
}

bool RunCommand(clsRivlo& reader, const QString& command, std::shared_ptr<colFields>& fields,
                QString& errorText, QWidget* window)
{
    // The engine's values list: what the answer's Value elements carry, not read here.
    FrameValueList values;
    return mdlKEPL::Execute(reader, command, fields, nullptr, errorText, 0, values, window, 1, QString(),
                            QString());
}

void AddColumns(EditionList& list, const ColumnLayout* columns, int count, double divisor)
{
    const double width = list.Width();
    for (int i = 0; i < count; ++i) {
        // A textId of zero makes a column with an empty header, and its key is then empty too.
        const QString text = columns[i].textId ? mdlResources::GetResString(columns[i].textId) : QString();
        // Widths are shares of the list's width: with a width of 9000, a divisor of 100 and a
        // factor of 20, the column gets 1800. The divisor must not be zero.
        list.AddColumnHeader(text, text, width / divisor * columns[i].factor);
    }
}

// An editor names its own window; any other object is used itself if it is a widget, and otherwise
// the result is null.
QWidget* EngineWindow(QObject* window)
{
    if (auto* editor = dynamic_cast<EditionProfileEditor*>(window)) return editor->Window();
    return qobject_cast<QWidget*>(window);
}

bool EnumerationText(const clsField& field, const QString& key, QString& text, vb::Err& err)
{
    const auto enumeration =
        field.Properties ? field.Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>()
                         : nullptr;
    if (!enumeration) {
        err.raise(kObjectRequired, QStringLiteral("Object required"));
        return false;
    }
    // Only a missing enumeration is an error; the key's lookup result is converted to text without
    // a check.
    text = enumeration->value(key).toString();
    return true;
}

QString BitsToHex(const QString& bits)
{
    // Zeros are added on the left up to whole groups of four, which keeps the value: 10110 becomes
    // 00010110 and gives 16. An empty text gives an empty result.
    const qsizetype padded = (bits.size() + 3) / 4 * 4;
    const QString text = QString(padded - bits.size(), QLatin1Char('0')) + bits;
    QString hex;
    for (qsizetype i = 0; i < padded; i += 4) {
        int nibble = 0;
        for (qsizetype j = i; j < i + 4; ++j)
            nibble = 2 * nibble + (text.at(j) == QLatin1Char('1') ? 1 : 0);
        hex.append(QString::number(nibble, 16).toUpper());
    }
    return hex;
}

void ShowMessage(const QString& text)
{
    platform::prompts().MsgBox(text, platform::vbOKOnly, mdlMain::GetAppTitle());
}

} // namespace editionReaders
