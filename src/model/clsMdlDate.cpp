#include "model/clsMdlDate.h"

#include "core/ErrorDisplay.h"
#include "model/ProfileFieldReader.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QStringList>

namespace {

const QString kDateClass = QStringLiteral("clsMdlDate");
const QString kDateTemplate = QStringLiteral("<Date Date='' DayOfWeek='' DayNumber='' />");
constexpr int kDaysInWeek = 7;

// The date of a year, month and day where a month or day out of range rolls over into the next
// (or back into the previous) month or year.
QDate serialDate(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

} // namespace

clsMdlDate::clsMdlDate() : m_document(kDateTemplate), m_dtDate(vb::ZeroDateTime()) {}

void clsMdlDate::UpdateDates(const platform::XmlDocument& answer)
{
    const platform::XmlNode root = answer.documentElement();
    if (root.baseName() != QLatin1String("Date")) return;
    // Root for root: a declaration in front of the answer's element must not take the element's place.
    const platform::XmlNode current = m_document.Edit().documentElement();
    if (!current.parentNode().replaceChild(root, current)) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kDateClass, QStringLiteral("UpdateDates"));
        return;
    }
    UpdateInternalFields();
    m_blnIsUpdated = true;
}

bool clsMdlDate::readDate(const QString& text, vb::Err& err)
{
    QDateTime read;
    if (m_blnDelocalized) {
        // the module writes day/month/year whatever the system's settings say
        const QStringList pieces = text.split(QLatin1Char('/'));
        if (pieces.size() < 3) {
            err.raise(vb::errInvalidCall);
            return false;
        }
        m_strDay = pieces.at(0);
        m_strMonth = pieces.at(1);
        if (!vb::CDate(text, read, &err)) return false;
    } else {
        if (!vb::CDate(text, read, &err)) return false;
        m_strDay = QString::number(read.date().day());
        m_strMonth = QString::number(read.date().month());
    }
    m_strYear = QString::number(read.date().year());
    m_strHour = QString::number(read.time().hour());
    m_strMinute = QString::number(read.time().minute());
    m_strDate = text;
    qint16 year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!vb::CInt(m_strYear, year, &err) || !vb::CInt(m_strMonth, month, &err) ||
        !vb::CInt(m_strDay, day, &err) || !vb::CInt(m_strHour, hour, &err) ||
        !vb::CInt(m_strMinute, minute, &err))
        return false;
    m_dtDate = QDateTime(serialDate(year, month, day), QTime(hour, minute, 0));
    return true;
}

void clsMdlDate::UpdateInternalFields()
{
    ProfileFieldReader read(m_document.Read().documentElement());
    vb::Err err;
    const QString date = read.Attribute(QStringLiteral("Date"));
    const QString dayNumber = read.Attribute(QStringLiteral("DayNumber"));
    bool ok = date.isEmpty() || readDate(date, err);
    if (ok && vb::IsNumeric(dayNumber)) {
        quint8 number = 0;
        ok = vb::CByte(dayNumber, number, &err);
        if (ok) m_bytDayNumber = number;
    }
    if (ok) {
        // the module counts 0 (or 7) for Sunday, 1 for Monday
        const int day = m_bytDayNumber == 0 ? kDaysInWeek : m_bytDayNumber;
        if (day > kDaysInWeek)
            err.raise(vb::errInvalidCall);
        else
            m_strDayOfWeek = platform::systemLocale().dayName(day, QLocale::LongFormat);
    }
    if (err) core::ShowRuntimeError(err, kDateClass, QStringLiteral("UpdateInternalFields"));
}
