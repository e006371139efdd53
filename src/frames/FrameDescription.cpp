/*
 * Keeps one parsed description per path and hands the same shared object to each caller while the
 * file's bytes stay equal. Every request still reads the whole file, since the bytes are what
 * tells a change. A description is stored only once it has parsed and passed
 * CheckFrameDescription, so a refused file is parsed again at the next request.
 */
#include "frames/FrameDescription.h"

#include "frames/FrameDescriptionCheck.h"

#include <QFile>
#include <QHash>

namespace frames {

namespace {

struct Kept
{
    QByteArray bytes;
    FrameDescriptionRef description;
};

QHash<QString, Kept>& store()
{
    static QHash<QString, Kept> kept;
    return kept;
}

} // namespace

FrameDescriptionRef LoadFrameDescription(const QString& path, QString* fault)
{
    if (fault) fault->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        store().remove(path);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    auto found = store().constFind(path);
    if (found != store().constEnd() && found->bytes == bytes) return found->description;
    // Dropped before the parse, so a changed file that fails below leaves no stale entry; callers
    // holding the old description keep it alive.
    store().remove(path);

    auto description = std::make_shared<FrameDescription>();
    if (!description->document.load(path)) return nullptr;
    description->root = description->document.documentElement();
    if (description->root.isNull()) return nullptr;
    QString checked;
    if (!CheckFrameDescription(description->root, checked)) {
        if (fault) *fault = checked;
        return nullptr;
    }
    // The bytes read before the parse: a file changed in between differs from them next time.
    store().insert(path, Kept{bytes, description});
    return description;
}

void ForgetFrameDescriptions()
{
    store().clear();
}

} // namespace frames
