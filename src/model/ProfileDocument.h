#pragma once
// The document of one profile section. Every section of a kind starts from the same blank
// template, parsed once for the program and shared until the section takes an answer or changes
// its tree: a profile is made for every end module a panel shows, and most of its sections are
// never answered.
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

class ProfileDocument
{
public:
    // The blank: false from Loaded() when the template does not parse, the document then being
    // what loadXML(blankText) leaves.
    explicit ProfileDocument(const QString& blankText);
    ~ProfileDocument();
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;

    bool Loaded() const { return m_loaded; }
    // The tree as it stands, for reading only.
    const platform::XmlDocument& Read() const { return m_own ? *m_own : *m_blank; }
    // The section's own tree, copied from the blank at the first change.
    platform::XmlDocument& Edit();
    // An answer taking the whole tree's place.
    void Replace(platform::XmlDocument document);
    QString xml() const { return Read().xml(); }

private:
    std::shared_ptr<const platform::XmlDocument> m_blank;
    std::unique_ptr<platform::XmlDocument> m_own;
    bool m_loaded = false;
};
