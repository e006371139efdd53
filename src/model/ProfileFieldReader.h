#pragma once
// How a profile section reads its typed fields out of its last driver answer, in order: a field
// changes only when its text is not empty, a flag takes "True"/"False" in any letter case or a
// number. The first bad text is a run-time error that ends the reading there: the fields read
// before it keep their new values, the others their old ones.
#include "platform/VbError.h"
#include "platform/XmlDom.h"

#include <QString>

class ProfileFieldReader
{
public:
    // Reads the tree in place: the answer is parsed once, by its section.
    explicit ProfileFieldReader(const platform::XmlNode& root) : m_root(root) {}

    // The attribute of that name in a depth-first walk from the root (only on elements of that
    // name when one is given); empty when absent.
    QString Attribute(const QString& name, const QString& element = QString()) const;

    // By attribute name; with a fallback name, the fallback's value when the first one is empty.
    void Flag(const QString& name, bool& field, const QString& fallback = QString());
    // A 16-bit number; a text that is not numeric is passed over.
    void Number(const QString& name, qint16& field);
    // The text as it stands, empty when the attribute is absent.
    void Text(const QString& name, QString& field);

    // By value, for texts a section finds its own way.
    void FlagValue(const QString& text, bool& field);
    // A 16-bit number without the numeric test: a text that is no number is an error.
    void StrictNumberValue(const QString& text, qint16& field);

    bool Failed() const { return m_err.isSet(); }
    const vb::Err& Error() const { return m_err; }

private:
    platform::XmlNode m_root;
    vb::Err m_err;
};
