#include "model/ProfileDocument.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The parsed blank of a template text, or null when the text does not parse.
std::shared_ptr<const platform::XmlDocument> blankOf(const QString& text)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const platform::XmlDocument>> parsed;
    const QMutexLocker lock(&mutex);
    auto it = parsed.constFind(text);
    if (it != parsed.constEnd()) return *it;
    auto fresh = std::make_shared<platform::XmlDocument>();
    // A template that does not parse is not kept: each section then fails as its parse does.
    if (!fresh->loadXML(text)) return nullptr;
    return *parsed.insert(text, std::move(fresh));
}

} // namespace

ProfileDocument::ProfileDocument(const QString& blankText) : m_blank(blankOf(blankText))
{
    m_loaded = m_blank != nullptr;
    if (m_loaded) return;
    m_own = std::make_unique<platform::XmlDocument>();
    m_own->loadXML(blankText);
}

ProfileDocument::~ProfileDocument() = default;

platform::XmlDocument& ProfileDocument::Edit()
{
    if (!m_own) {
        m_own = std::make_unique<platform::XmlDocument>();
        m_own->copyOf(*m_blank);
    }
    return *m_own;
}

void ProfileDocument::Replace(platform::XmlDocument document)
{
    if (!m_own) m_own = std::make_unique<platform::XmlDocument>();
    *m_own = std::move(document);
}
