#pragma once
// One answer of a driver as the program reads it: its length bounded before anything parses it,
// parsed once, its root element the one its request answers with. A refusal is a value: 20098 for
// a text that is no XML or is longer than the bound, 20942 for a well-formed answer of another
// kind, one without the attributes its read takes or with a value its field cannot hold. The
// refusal's text names what was refused.
#include "platform/VbError.h"
#include "platform/XmlDom.h"

#include <QString>
#include <QStringList>

// What a read takes of one value attribute of its answer: its kind and, for a number, its range.
// The rule holds for every element of the answer that carries the attribute; "*" names every
// attribute no other rule names.
struct AnswerRule
{
    enum Kind {
        Whole,          // a whole number within low..high
        Number,         // a finite number within low..high
        NumberOrEmpty,  // the same, or empty where the module gives no value
        Flag,           // "True" or "False" in any letter case, "0" or "1"
        WholeOrFlag,    // a flag or a whole number within low..high
        Date,           // a date, day first, with its time or without
        DateOrEmpty,    // the same, or empty where the module holds none
        Text,           // any text that is not empty
        Word,           // a name: letters only, "NaN" not counting as one
        Choice,         // one of the choices, letter case not counting
        Address,        // a radio address: twelve hexadecimal digits
        AddressOrEmpty, // the same, or empty where a family sets no address
    };
    QString name;
    Kind kind = Text;
    double low = 0;
    double high = 0;
    QStringList choices;
    bool required = true; // absent from the whole answer, it is refused
};

// The answer a read takes: the roots it may have and the rules of its values.
struct AnswerShape
{
    QStringList roots;
    QList<AnswerRule> rules;
};

class DriverAnswer
{
public:
    // Far above any real answer of a driver (a few hundred characters, a log a few thousand).
    static constexpr qsizetype kMaxChars = 16 * 1024;

    // False with 20098 when the text is longer than kMaxChars; an empty text passes.
    static bool WithinBound(const QString& text, vb::Err& err);
    // Error 20942, its text followed by the detail.
    static vb::Err Refusal(const QString& detail);
    // Error 20942 naming the attribute and its value (at most its first 40 characters).
    static vb::Err ValueRefusal(const QString& name, const QString& value);

    // False with err when the text is empty, over the bound or no well-formed XML, or when roots
    // is not empty and the root element's local name is none of them (letter case not counting,
    // as for the attributes).
    bool Read(const QString& text, const QStringList& roots, vb::Err& err);
    // False with 20942 unless the root element carries every attribute named.
    bool Require(const QStringList& names, vb::Err& err) const;
    // False with 20942 naming the empty root ("<Root />") when the root element carries no
    // attribute and, unless children count, also when it has child nodes.
    bool RequireContent(bool childrenCount, vb::Err& err) const;

    // Read with its roots, then refused when it holds nothing or breaks one of the rules.
    bool Read(const QString& text, const QStringList& roots, const QList<AnswerRule>& rules, vb::Err& err);
    bool ReadWhole(const QString& text, const AnswerShape& shape, vb::Err& err)
    {
        return Read(text, shape.roots, shape.rules, err);
    }
    // False with 20942 naming the attribute and its value for the first value that breaks its
    // rule, or the first required attribute the answer does not carry.
    bool Check(const QList<AnswerRule>& rules, vb::Err& err) const;

    // The attribute of that name (letter case not counting) on the root element, else on the
    // first element of a depth-first walk that has it; empty when absent.
    QString Attribute(const QString& name) const;
    // The attribute as a finite number within low..high ("," or "." as decimal separator); false
    // with 20942 naming the attribute for any other text, an empty one included.
    bool Number(const QString& name, double low, double high, double& value, vb::Err& err) const;
    // The same for a whole number.
    bool Whole(const QString& name, qint64 low, qint64 high, qint64& value, vb::Err& err) const;

    const platform::XmlNode& Root() const { return m_root; }
    platform::XmlDocument& Document() { return m_document; }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    platform::XmlDocument m_document;
    platform::XmlNode m_root;
};
