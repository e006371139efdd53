#include "model/ProfileTemplates.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace profiletemplates {

bool Load(platform::XmlDocument& document, const QString& text)
{
    // A template that does not parse is not kept: each load then fails as its parse does.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const platform::XmlDocument>> parsed;
    std::shared_ptr<const platform::XmlDocument> blank;
    {
        const QMutexLocker lock(&mutex);
        auto it = parsed.find(text);
        if (it == parsed.end()) {
            auto fresh = std::make_shared<platform::XmlDocument>();
            if (!fresh->loadXML(text)) return document.loadXML(text);
            it = parsed.insert(text, std::move(fresh));
        }
        blank = *it;
    }
    return document.copyOf(*blank);
}

} // namespace profiletemplates
