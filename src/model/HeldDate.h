#pragma once
// A date member: the date a load read (its stored parts) or the text a caller gave it. The text of
// a held date, in the general date format, is made only when one is asked for; a writer takes the
// date itself, so a date never goes through its text between the database and the database.
#include <QDate>
#include <QString>
#include <QTime>

class HeldDate
{
public:
    HeldDate() = default;
    // A text as the callers give it (a general date, a language's form, any text typed).
    HeldDate(const QString& text) : m_text(text), m_textMade(true) {}
    HeldDate& operator=(const QString& text);

    // The date itself, from its stored parts; an invalid day holds nothing.
    static HeldDate FromParts(const QDate& date, const QTime& time);

    // The text: a held date in the general date format of the locale it is first asked in.
    const QString& Text() const;
    operator const QString&() const { return Text(); }

    // True with the parts when it holds a date read as one, not a text.
    bool Parts(QDate& date, QTime& time) const;
    bool isEmpty() const { return !m_held && m_text.isEmpty(); }
    void clear() { *this = HeldDate(); }

private:
    QDate m_date;
    QTime m_time;
    mutable QString m_text;
    bool m_held = false;             // m_date and m_time are the value
    mutable bool m_textMade = false; // m_text is the value's text
};

// Dates compare by their texts, as the members they stand for did.
bool operator==(const HeldDate& a, const HeldDate& b);
bool operator==(const HeldDate& a, const QString& b);
inline bool operator==(const QString& a, const HeldDate& b)
{
    return b == a;
}
inline bool operator!=(const HeldDate& a, const HeldDate& b)
{
    return !(a == b);
}
inline bool operator!=(const HeldDate& a, const QString& b)
{
    return !(a == b);
}
inline bool operator!=(const QString& a, const HeldDate& b)
{
    return !(b == a);
}
