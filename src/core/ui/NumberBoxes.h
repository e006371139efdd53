#pragma once
// The number boxes of the editors and views as a write takes them: each box with the name a refusal
// gives it and the numbers it takes. A box keeps what the user typed or pasted; the write that
// reads it refuses a text it cannot send, saying which box and which numbers it takes, and sends
// nothing.
#include <QList>
#include <QString>

class QLineEdit;

namespace numberboxes {

// What a box takes: a number from minimum to maximum, both included, whole (digits, a "-" before
// them where the minimum is below 0) or with a fraction ("." or "," as separator). Without bounds
// any number.
struct NumberRule
{
    double minimum = 0;
    double maximum = 0;
    bool whole = true;
    bool bounded = true;
};

constexpr NumberRule WholeIn(double minimum, double maximum)
{
    return {minimum, maximum, true, true};
}
constexpr NumberRule DecimalIn(double minimum, double maximum)
{
    return {minimum, maximum, false, true};
}
constexpr NumberRule AnyNumber()
{
    return {0, 0, false, false};
}

// One box of a write: the name a refusal gives it (NumberBoxName of its captions) and its rule.
struct NumberBox
{
    QLineEdit* box;
    QString name;
    NumberRule rule;
};

// Whether the text is a number the rule takes.
bool NumberFits(const QString& text, const NumberRule& rule);

// The captions of the text ids, outermost first (frame, row, column), in the user's language,
// each without its access key and closing colon, joined by ", ".
QString NumberBoxName(const QList<qint32>& captions);

// The refusal of a box: its name and the numbers it takes.
QString NumberRefusal(const QString& name, const NumberRule& rule);

// The boxes in order: the first whose text does not fit is refused out loud (exclamation icon,
// title "Error") and takes the focus with its text selected; false then, true when all fit.
bool NumberBoxesFit(const QList<NumberBox>& boxes);

} // namespace numberboxes
