/*
 * Converts field values between the text of device frames and typed values, in both directions,
 * sorts addresses into model groups and copies whole field collections. A numeric type code picks
 * the conversion: GetNormalValueFromFrame decodes and GetFrameFromNormalValue encodes. Dates go
 * through HexToDate and DateToFrame, which share one byte order: day, month, two-digit year,
 * weekday, hour, minute and an optional second. The zero date stands for no date, and
 * DateToDisplayText shows it as the text that GetFrameFromNormalValue turns back into it.
 */
#include "model/mdlKEPL.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlDate.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "model/FieldValue.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <algorithm>
#include <initializer_list>

namespace mdlKEPL {

namespace {

const QString kMdlKEPLModule = QStringLiteral("mdlKEPL");
constexpr qint32 kUnknownNumericBase = 30080;

QString padded(const QString& text, int length)
{
    return mdlFunctionsStrings::PadLeft(text, qint16(length), QStringLiteral("0"));
}

// One part of a frame date; a part the text is too short for reads as 0.
bool datePart(const QString& text, int position, qint32& value, vb::Err* err)
{
    const QString part = text.mid(position, 2);
    if (part.isEmpty()) {
        value = 0;
        return true;
    }
    quint32 v = 0;
    if (!vb::HexValue(part, v)) {
        if (err) err->raise(vb::errTypeMismatch);
        return false;
    }
    value = qint32(v);
    return true;
}

// The platform's two-digit-year window.
int fullYear(int year)
{
    // 24 becomes 2024 and 85 becomes 1985; a year outside 0 to 99, such as 1899, passes unchanged.
    if (year >= 0 && year < 30) return 2000 + year;
    if (year >= 30 && year < 100) return 1900 + year;
    return year;
}

// Year, month and day with calendar arithmetic: month 13 is January of the next year, day 0 the
// last day of the month before.
QDate dateSerial(int year, int month, int day)
{
    // The months are added while the day is still 1, so no short month can clip the date; the days
    // then run on, and 31 February 2023 becomes 3 March.
    return QDate(fullYear(year), 1, 1).addMonths(month - 1).addDays(day - 1);
}

bool toInt(const QString& text, qint32& value, vb::Err* err)
{
    return vb::CLng(text, value, err);
}

// A failed conversion fills err and gives an empty value. An unknown type also gives an empty
// value but leaves err clear, so no message is shown for it.
QVariant normalValue(const QString& raw, qint32 type, quint8 size, qint16 base, qint32 itemType, vb::Err& err)
{
    switch (type) {
    case -1:
    case 100:
        return raw;
    case 1: {
        double number = 0;
        if (!vb::CDbl(raw, number, &err)) return {};
        return number != 0;
    }
    case 2: {
        const QString decimal = mdlConversionFunctions::ConvertBase(raw, base, 10);
        if (size == 1) {
            quint8 b = 0;
            if (!vb::CByte(decimal, b, &err)) return {};
            return QVariant::fromValue<quint8>(b);
        }
        // The size decides the type of the result: quint8 for one byte, qint32 for two or three,
        // double for the rest, since four bytes reach 4294967295 and would not fit a qint32.
        if (size == 2 || size == 3) {
            qint32 l = 0;
            if (!vb::CLng(decimal, l, &err)) return {};
            return QVariant::fromValue<qint32>(l);
        }
        double d = 0;
        if (!vb::CDbl(decimal, d, &err)) return {};
        return d;
    }
    case 3: {
        const QDateTime date = HexToDate(raw, &err);
        if (err) return {};
        return date;
    }
    case 4: {
        qint16 code = 0;
        // The text is read as binary digits whatever base was passed: "101" gives 5.
        if (!vb::CInt(mdlConversionFunctions::ConvertBase(raw, 2, 10), code, &err)) return {};
        return QVariant::fromValue<qint16>(code);
    }
    case 5: {
        // The size is that of one element, at two digits a byte: with size 2, "00010002" splits
        // into "0001" and "0002".
        const QStringList pieces = mdlFunctions::SplitStringBySize(raw, qint16(2 * size));
        // No piece at all is no array: the run time's bound check fails on it.
        if (pieces.isEmpty()) {
            err.raise(vb::errSubscript);
            return {};
        }
        auto items = std::make_shared<FieldValueList>();
        // Elements go back through the public function, so one that fails shows its own message
        // and leaves an empty value in its place while the list goes on. The keys count from 1.
        // The final -1 keeps the pieces of a nested list as raw text.
        for (int i = 0; i < pieces.size(); ++i)
            items->Add(GetNormalValueFromFrame(pieces.at(i), itemType, size, 16, -1), QString::number(i + 1));
        return fieldvalue::FromList(items);
    }
    default:
        return {};
    }
}

// The codes are the decimal form of those in the device type table: 80 is 0x50 and 102 is 0x66.
bool typeCodeIn(const QString& address, std::initializer_list<qint32> codes)
{
    const qint32 code = mdlFunctions::GetTypeFromRadioAddress(address);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// The Plakon models 0x52 and 0x53 have KEPL in their names but are not in this set.
bool isKEPL(const QString& address)
{
    return typeCodeIn(address, {80, 81, 86});
}

bool isNBX2(const QString& address)
{
    return typeCodeIn(address, {96, 97, 101, 102});
}

// These are the same nine codes that the device type table puts on the PulseMeters panel, so a new
// pulse meter there needs checking here too.
bool isRivlo(const QString& address)
{
    return typeCodeIn(address, {5, 22, 48, 52, 75, 80, 81, 96, 103});
}

QVariant GetNormalValueFromFrame(const QString& strRaw, qint32 lngType, quint8 bytSize, qint16 intBase,
                                 qint32 lngItemType)
{
    vb::Err err;
    QVariant value = normalValue(strRaw, lngType, bytSize, intBase, lngItemType, err);
    if (err) {
        core::ShowRuntimeError(err, kMdlKEPLModule, QStringLiteral("GetNormalValueFromFrame"));
        return {};
    }
    return value;
}

// An empty string can mean two things. A failed conversion is reported through err; an unsupported
// type (lists of type 5 among them), date size or numeric base leaves err untouched.
QString GetFrameFromNormalValue(const QVariant& vrtValue, qint32 lngType, quint8 bytSize, qint16 intBase,
                                vb::Err* err)
{
    QString text;
    switch (lngType) {
    case -1:
    case 100:
        vb::CStrChecked(vrtValue, text, err);
        return text;
    case 1: {
        bool flag = false;
        if (!vb::CBool(vrtValue, flag, err)) return QString();
        return flag ? QStringLiteral("1") : QStringLiteral("0");
    }
    case 2:
        if (intBase != 16 && intBase != 2) {
            platform::prompts().MsgBox(mdlResources::GetResString(kUnknownNumericBase), platform::vbCritical,
                                       mdlMain::GetAppTitle());
            return QString();
        }
        if (!vb::CStrChecked(vrtValue, text, err)) return QString();
        // The size counts bytes in base 16 but digits in base 2: 300 with size 2 gives "012C", and
        // 5 with size 8 gives "00000101".
        if (intBase == 16) return padded(mdlConversionFunctions::ConvertBase(text, 10, 16), 2 * bytSize);
        return padded(mdlConversionFunctions::ConvertBase(text, 10, 2), bytSize);
    case 3: {
        if (bytSize != 6 && bytSize != 7) return QString();
        QDateTime date;
        // Compared before CDate is tried, because this text is a message and not a date that could
        // be parsed.
        if (vb::CStr(vrtValue) == mdlResources::GetResString(sharedtexts::kDateNotInitialized))
            date = mdlDate::ZeroDate();
        else if (!vb::CDate(vrtValue, date, err))
            return QString();
        return DateToFrame(date, bytSize == 7);
    }
    case 4:
        if (!vb::CStrChecked(vrtValue, text, err)) return QString();
        return padded(mdlConversionFunctions::ConvertBase(text, 10, 2), bytSize);
    default:
        return QString();
    }
}

// "0F0318050E1E" reads as 15 March 2024, 14:30. The weekday at digits 6 and 7 is skipped, as the
// date itself determines it. A part that is not hexadecimal reports through err and gives the zero
// date.
QDateTime HexToDate(const QString& strFrameDate, vb::Err* err)
{
    if (strFrameDate.contains(QLatin1String("00000000")) || strFrameDate.contains(QLatin1String("FF")))
        return mdlDate::ZeroDate();
    // The zero date's own frame, a Saturday that no date of 1999 falls on, is no date either.
    if (strFrameDate == DateToFrame(mdlDate::ZeroDate(), strFrameDate.size() == 14))
        return mdlDate::ZeroDate();
    qint32 day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!datePart(strFrameDate, 0, day, err) || !datePart(strFrameDate, 2, month, err) ||
        !datePart(strFrameDate, 4, year, err) || !datePart(strFrameDate, 8, hour, err) ||
        !datePart(strFrameDate, 10, minute, err))
        return mdlDate::ZeroDate();
    if (strFrameDate.size() == 14 && !datePart(strFrameDate, 12, second, err)) return mdlDate::ZeroDate();
    const QDate date = dateSerial(year, month, day);
    // Adding seconds to midnight lets an hour of 24 run on into the next day, where a QTime made
    // from it would be invalid.
    return QDateTime(date, QTime(0, 0)).addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

// Gives 12 digits, or 14 when strSecond is not empty. The weekday is worked out from the full
// year, but only the year's last two digits are written, so 1899 and 1999 both give 63.
QString DatePartsToFrame(const QString& strDay, const QString& strMonth, const QString& strYear,
                         const QString& strHour, const QString& strMinute, const QString& strSecond,
                         vb::Err* err)
{
    qint32 day = 0, month = 0, year = 0, hour = 0, minute = 0, shortYear = 0;
    if (!toInt(strDay, day, err) || !toInt(strMonth, month, err) || !toInt(strYear, year, err) ||
        !toInt(strHour, hour, err) || !toInt(strMinute, minute, err) ||
        !toInt(strYear.right(2), shortYear, err))
        return QString();
    // Qt counts Monday 1 to Sunday 7; the frame counts Sunday 0 to Saturday 6.
    const qint32 weekDay = dateSerial(year, month, day).dayOfWeek() % 7;
    QString frame = vb::HexByte(day) + vb::HexByte(month) + vb::HexByte(shortYear) + vb::HexByte(weekDay) +
                    vb::HexByte(hour) + vb::HexByte(minute);
    if (!strSecond.isEmpty()) {
        qint32 second = 0;
        if (!toInt(strSecond, second, err)) return QString();
        frame += vb::HexByte(second);
    }
    return frame;
}

QString DateToFrame(const QDateTime& datDate, bool blnWithSeconds)
{
    // An invalid date has no parts to write, so the zero date is encoded in its place.
    const QDateTime date = datDate.isValid() ? datDate : mdlDate::ZeroDate();
    const QDate d = date.date();
    const QTime t = date.time();
    return DatePartsToFrame(QString::number(d.day()), QString::number(d.month()), QString::number(d.year()),
                            QString::number(t.hour()), QString::number(t.minute()),
                            blnWithSeconds ? QString::number(t.second()) : QString());
}

QString DateToDisplayText(const QDateTime& datDate)
{
    if (datDate == mdlDate::ZeroDate()) return mdlResources::GetResString(sharedtexts::kDateNotInitialized);
    return mdlLanguageForms::DateText(datDate);
}

// A null collection gives null without a message; a recorded error drops the whole clone, shows
// the error and gives null.
std::shared_ptr<colFields> CloneFieldsCollection(const std::shared_ptr<colFields>& fields)
{
    if (!fields) return nullptr;
    vb::Err err;
    auto clone = std::make_shared<colFields>();
    clone->ModuleType = fields->ModuleType;
    for (const FieldRef& source : fields->NewEnum()) {
        // Only a bit group gets sub-fields rebuilt one by one; for the other types the source's
        // own list is handed on.
        std::shared_ptr<colByteFields> subFields = source->ByteDescription();
        if (source->fType == FieldTypeCode::BitGroup) {
            subFields = std::make_shared<colByteFields>();
            if (const auto sourceSubFields = source->ByteDescription()) {
                for (const ByteFieldRef& sub : sourceSubFields->NewEnum()) {
                    const ByteFieldRef copy =
                        subFields->Add(sub->Offset, sub->XmlID, sub->Size, sub->Description, sub->Value(&err),
                                       sub->fType, &err);
                    if (!copy) break;
                    copy->Properties = sub->Properties;
                }
            }
        }
        // A break in the sub-field loop leaves that loop alone, so this test is what carries its
        // error out of the outer one.
        if (err) break;
        // Read on its own and checked, so that a value whose reading failed is never added to the
        // clone.
        const QString value = source->Value(&err);
        if (err) break;
        const FieldRef copy = clone->Add(source->Offset, source->XmlID, source->Size, source->Description,
                                         value, source->fType, subFields, source->LsbFilter, &err);
        if (!copy) break;
        copy->Properties = source->Properties;
    }
    if (err) {
        core::ShowRuntimeError(err, kMdlKEPLModule, QStringLiteral("CloneFieldsCollection"));
        return nullptr;
    }
    return clone;
}

} // namespace mdlKEPL
