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
