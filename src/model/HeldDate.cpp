/*
 * Holds a date as parts or as text, with m_held telling which; the text is made from the parts
 * once and kept, and comparisons go through it.
 */
#include "model/HeldDate.h"

#include "platform/Vb.h"

HeldDate& HeldDate::operator=(const QString& text)
{
    m_date = QDate();
    m_time = QTime();
    // From here Parts answers false, even if the text reads as a date.
    m_held = false;
    m_text = text;
    m_textMade = true;
    return *this;
}

HeldDate HeldDate::FromParts(const QDate& date, const QTime& time)
{
    HeldDate held;
    if (!date.isValid()) return held;
    held.m_date = date;
    // A day without a valid time counts as midnight.
    held.m_time = time.isValid() ? time : QTime(0, 0);
    held.m_held = true;
    return held;
}

const QString& HeldDate::Text() const
{
    if (!m_textMade) {
        m_text = vb::FormatGeneralDate(m_date, m_time);
        m_textMade = true;
    }
    return m_text;
}

bool HeldDate::Parts(QDate& date, QTime& time) const
{
    if (!m_held) return false;
    date = m_date;
    time = m_time;
    return true;
}

bool operator==(const HeldDate& a, const QString& b)
{
    return a.Text() == b;
}

bool operator==(const HeldDate& a, const HeldDate& b)
{
    return a.Text() == b.Text();
}
