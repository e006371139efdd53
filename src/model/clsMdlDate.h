#pragma once
// The clock section of an end-module profile: the last "Date" answer split into its parts, and the
// weekday named from the module's day number.
#include "model/ProfileDocument.h"
#include "platform/VbError.h"
#include "platform/XmlDom.h"

#include <QDateTime>
#include <QString>

class clsMdlDate
{
public:
    clsMdlDate();

    QString sDate() const { return m_strDate; }
    QDateTime dtDate() const { return m_dtDate; }
    quint8 DayNumber() const { return m_bytDayNumber; }
    QString DayOfWeek() const { return m_strDayOfWeek; }
    QString XML() const { return m_document.xml(); }
    bool isUpdated() const { return m_blnIsUpdated; }
    QString sDay() const { return m_strDay; }
    QString sMonth() const { return m_strMonth; }
    QString sYear() const { return m_strYear; }
    QString sHour() const { return m_strHour; }
    QString sMinute() const { return m_strMinute; }
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }
    // True: day and month are the first two "/"-separated pieces of the text as the module wrote
    // them; False: they are read as the system's date settings read the text.
    bool Delocalized() const { return m_blnDelocalized; }
    void setDelocalized(bool value) { m_blnDelocalized = value; }

    // A "Date" answer replaces the section's element; any other root changes nothing.
    void UpdateDates(const platform::XmlDocument& answer);

private:
    void UpdateInternalFields();
    bool readDate(const QString& text, vb::Err& err);

    ProfileDocument m_document;
    QString m_strDate;
    QDateTime m_dtDate;
    quint8 m_bytDayNumber = 0;
    QString m_strDayOfWeek;
    QString m_strDay;
    QString m_strMonth;
    QString m_strYear;
    QString m_strHour;
    QString m_strMinute;
    bool m_blnIsUpdated = false;
    bool m_blnDelocalized = false;
};
