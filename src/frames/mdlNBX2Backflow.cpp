/*
 * Reads the backflow records of a module through the radio reader and shows them in the editor's
 * backflow list, one row per event or per month. Both public functions go through startReader,
 * which reads the parameters, checks that backflow can be and was detected, reads the records and
 * only then empties the list for the new rows. The values are cut by position out of the texts in
 * the reader's own fields. One vb::Err is handed down through the steps and reported by the public
 * function, while a plain false without it means a failed command or a check that stopped the
 * reading.
 */
#include "frames/mdlNBX2Backflow.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlResources.h"
#include "frames/EditionProfileEditor.h"
#include "frames/EditionReaderSupport.h"
#include "frames/mdlKEPLDictionaries.h"
#include "model/colFields.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <QDate>

namespace mdlNBX2 {

namespace {

using namespace editionReaders;

const QString kMdlNBX2Module = QStringLiteral("mdlNBX2");
constexpr qint32 kNoBackflowSensing = 30230;
constexpr qint32 kNoBackflow = 20889;
constexpr qint32 kDetected = 20588;
constexpr qint32 kNotDetected = 20690;
// A sensor type below this cannot detect backflow.
constexpr double kFirstSensingType = 2;

// Entries stand in the order in which eventRow fills a row: input, rate, start and end date here;
// input, rate, detection period, duration and end date in kByDurations. A column moved in one
// place has to move in the other.
constexpr ColumnLayout kByDates[] = {{30057, 1}, {20890, 2}, {20891, 3}, {20892, 3}};
constexpr double kByDatesDivisor = 9.1;
constexpr ColumnLayout kByDurations[] = {{30057, 1}, {20890, 2}, {20893, 2}, {20894, 2}, {20892, 3}};
constexpr double kByDurationsDivisor = 10.1;
constexpr ColumnLayout kMonthly[] = {{30057, 4.5}, {20679, 2}, {20736, 2}};
constexpr double kMonthlyDivisor = 9.1;
// Binary digit 15 of a flag field is the current month, digit 3 twelve months before.
constexpr int kCurrentMonthDigit = 15;
// The current month and the twelve before it, which takes the digits from 15 down to 15 + 1 - 13 =
// 3.
constexpr int kMonths = 13;

// The common start: the parameters read and checked, the records read, then the list emptied.
// False when a read failed (the list as it was, the failure the caller's to say), a check stopped
// the reader (the list emptied, its message shown) or an error was trapped.
bool startReader(clsRivlo& reader, const QString& records, std::shared_ptr<colFields>& fields,
                 QString& errorText, QObject* window, EditionList*& list, vb::Err& err)
{
    EditionProfileEditor* editor = EditorOf(window, err);
    list = ListOf(editor, EditionListKind::Backflow, err);
    if (!list) return false;
    if (!RunCommand(reader, QStringLiteral("GetReverseLeakParams"), fields, errorText, editor->Window()))
        return false;
    double sensors = 0;
    if (!NormalNumber(reader.Fields(), QStringLiteral("BackflowSensorsType"), sensors, err)) return false;
    // A check that stops the reading empties the list, since old rows would contradict the
    // message, but leaves err unset, so the caller gets false with no error report.
    if (sensors < kFirstSensingType) {
        list->ClearItems();
        list->ClearColumnHeaders();
        ShowMessage(mdlResources::GetResString(kNoBackflowSensing));
        return false;
    }
    const FieldRef detected = RequiredField(reader.Fields(), QStringLiteral("ReverseLeak"), err);
    bool backflow = false;
    if (!detected || !vb::CBool(detected->NormalValue(&err), backflow, &err)) return false;
    if (!backflow) {
        list->ClearItems();
        list->ClearColumnHeaders();
        ShowMessage(mdlResources::GetResString(kNoBackflow));
        return false;
    }
    // The list is emptied after this command, so that a failed read leaves the rows already shown.
    if (!RunCommand(reader, records, fields, errorText, editor->Window())) return false;
    list->ClearItems();
    list->ClearColumnHeaders();
    return true;
}

// The item of event i of a per-event field: Size bytes from byte Size x i on.
bool eventItem(const std::shared_ptr<colFields>& own, const QString& id, qint32 i, QString& item,
               vb::Err& err)
{
    const FieldRef field = RequiredField(own, id, err);
    if (!field) return false;
    const QString value = field->Value(&err);
    // Two hex digits a byte: with Size 2, event 3 takes 4 characters from 2 x 2 x 3 = 12 on. Past
    // the end of the value, mid gives a short or empty text, not an error.
    item = value.mid(qsizetype(2) * field->Size * i, qsizetype(2) * field->Size);
    return !err;
}

// Turns the hex item into decimal text: "1F" gives "31".
bool decimalItem(const std::shared_ptr<colFields>& own, const QString& id, qint32 i, QString& text,
                 vb::Err& err)
{
    if (!eventItem(own, id, i, text, err)) return false;
    text = mdlConversionFunctions::ConvertBase(text, 16, 10);
    return true;
}

bool dateItem(const std::shared_ptr<colFields>& own, const QString& id, qint32 i, QString& text, vb::Err& err)
{
    QString item;
    return eventItem(own, id, i, item, err) && DateText(item, text, err);
}

// One event's row; false with nothing added for an event whose end date is all "0".
bool eventRow(const std::shared_ptr<colFields>& own, const clsField& input, qint32 i, bool byDates,
              QString& text, QStringList& subItems, vb::Err& err)
{
    QString end, code, rate, date;
    // The end date comes first because it decides whether the event gets a row at all. False here
    // can also mean an error, so readEvents looks at err after each row.
    if (!eventItem(own, QStringLiteral("EndBackflowEventDate"), i, end, err) || AllOf(end, QLatin1Char('0')))
        return false;
    if (!decimalItem(own, QStringLiteral("BackflowInput"), i, code, err) ||
        !EnumerationText(input, code, text, err) ||
        !decimalItem(own, QStringLiteral("BackflowConsumptionRate"), i, rate, err))
        return false;
    subItems = {rate};
    if (byDates) {
        if (!dateItem(own, QStringLiteral("StartBackflowEventDate"), i, date, err)) return false;
        subItems.append(date);
    } else {
        QString detection, duration;
        if (!decimalItem(own, QStringLiteral("BackflowDetectionPeriod"), i, detection, err) ||
            !decimalItem(own, QStringLiteral("BackflowDurationPeriod"), i, duration, err))
            return false;
        subItems << detection << duration;
    }
    if (!dateItem(own, QStringLiteral("EndBackflowEventDate"), i, date, err)) return false;
    subItems.append(date);
    return true;
}

bool readEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window,
                vb::Err& err)
{
    EditionList* list = nullptr;
    if (!startReader(reader, QStringLiteral("GetReverseLeakByEvents"), fields, errorText, window, list, err))
        return false;
    // Taken after startReader, when the records command has run; the fields of the parameters
    // command serve only the checks there.
    const std::shared_ptr<colFields> own = reader.Fields();
    const FieldRef input = RequiredField(own, QStringLiteral("BackflowInput"), err);
    const FieldRef method = RequiredField(own, QStringLiteral("BackflowDetectionMethod"), err);
    if (err) return false;
    const QString inputs = input->Value(&err);
    const bool byDates = method->Value(&err) == QLatin1String("0");
    qint32 count = 0;
    // The number of events follows from the length of the input field: 20 hex digits at Size 1 are
    // 20 / 2 = 10 events. The other event fields are read with the same index, so they are
    // expected to hold as many items.
    if (err || !RoundedQuotient(inputs.size(), 2.0 * input->Size, count, err)) return false;
    list->SetReportView();
    if (byDates)
        AddColumns(*list, kByDates, int(std::size(kByDates)), kByDatesDivisor);
    else
        AddColumns(*list, kByDurations, int(std::size(kByDurations)), kByDurationsDivisor);
    for (qint32 i = 0; i < count; ++i) {
        QString text;
        QStringList subItems;
        if (eventRow(own, *input, i, byDates, text, subItems, err)) list->AddRow(text, subItems);
        // An error stops the loop but leaves the rows added so far in the list.
        if (err) return false;
    }
    return true;
}

QString monthText(const QDate& date)
{
    return platform::systemLocale().monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(date.year());
}

// Digits count from 1 at the left, hence the - 1: in "0000000000000010" digit 15 is the "1", so
// the current month is detected. A text too short to hold the digit counts as not detected.
QString flagText(const QString& digits, int digit)
{
    const bool detected = digits.size() >= digit && digits.at(digit - 1) == QLatin1Char('1');
    return mdlResources::GetResString(detected ? kDetected : kNotDetected);
}

bool addFlagRows(EditionList& list, const std::shared_ptr<colFields>& own, const QString& id,
                 const QDate& today, vb::Err& err)
{
    const FieldRef field = RequiredField(own, id, err);
    if (!field) return false;
    const QString digits = mdlKEPL::HexToBinaryText(field->Value(&err));
    if (err) return false;
    for (int m = 1; m <= kMonths; ++m) {
        // addMonths falls back to the last valid day when needed, so 31 March less one month is
        // still in February and no month is skipped or doubled.
        const QDate month = today.addMonths(-(m - 1));
        list.AddRow(m == 1 ? field->Description : QString(),
                    {monthText(month), flagText(digits, kCurrentMonthDigit + 1 - m)});
    }
    list.AddRow(QString(), {QString(), QString()});
    return true;
}

bool readMonthlyFlags(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                      QObject* window, vb::Err& err)
{
    EditionList* list = nullptr;
    if (!startReader(reader, QStringLiteral("GetReverseLeakByMonthlyFlag"), fields, errorText, window, list,
                     err))
        return false;
    list->SetReportView();
    list->SetFullRowSelect(false);
    AddColumns(*list, kMonthly, int(std::size(kMonthly)), kMonthlyDivisor);
    // Read once for both inputs, so that A and B list the same months even if the month changes
    // meanwhile. B is left out when A fails.
    const QDate today = platform::clock().Now().date();
    return addFlagRows(*list, reader.Fields(), QStringLiteral("MonthlyFlagsOnReverseFlowA"), today, err) &&
           addFlagRows(*list, reader.Fields(), QStringLiteral("MonthlyFlagsOnReverseFlowB"), today, err);
}

} // namespace

bool GetReverseLeakByEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                            QObject* window)
{
    vb::Err err;
    const bool read = readEvents(reader, fields, errorText, window, err);
    if (err) return ReportTrapped(err, kMdlNBX2Module, QStringLiteral("GetReverseLeakByEvents"), errorText);
    return read;
}

bool GetReverseLeakByMonthlyFlag(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                                 QObject* window)
{
    vb::Err err;
    const bool read = readMonthlyFlags(reader, fields, errorText, window, err);
    if (err)
        return ReportTrapped(err, kMdlNBX2Module, QStringLiteral("GetReverseLeakByMonthlyFlag"), errorText);
    return read;
}

} // namespace mdlNBX2
