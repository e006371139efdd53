#pragma once
// The data-log section of an end-module profile: the last "DatalogPeriod", "WeeklyDatalog" and
// "MonthlyDatalog" answers, each in its own slot, and the settings read from them.
#include "model/ProfileDocument.h"
#include "platform/XmlDom.h"

#include <QString>

class clsMdlDatalogSettings
{
public:
    clsMdlDatalogSettings();

    qint16 DatalogStart() const { return m_intDatalogStart; }
    qint16 Unit() const { return m_intUnit; }
    qint16 Coef() const { return m_intCoef; }
    // From the weekly slot when it holds a value, else from the monthly one.
    qint16 TimeOfDatalogIf1PerMonthOrWeek() const { return m_intTimeOfDatalogIf1PerMonthOrWeek; }
    qint16 DayOfWeekOrMonth() const { return m_intDayOfWeekOrMonth; }
    QString XML() const { return m_document.xml(); }
    bool isUpdated() const { return m_blnIsUpdated; }
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }

    // The answer's root element replaces the slot of its name; any other root changes nothing.
    void UpdateDates(const platform::XmlDocument& answer);

private:
    void UpdateInternalFields();

    ProfileDocument m_document;
    qint16 m_intDatalogStart = 0;
    qint16 m_intUnit = 0;
    qint16 m_intCoef = 0;
    qint16 m_intTimeOfDatalogIf1PerMonthOrWeek = 0;
    qint16 m_intDayOfWeekOrMonth = 0;
    bool m_blnIsUpdated = false;
};
