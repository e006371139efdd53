#include "clsResourcesLanguage.h"

#include "texts/ResourceTable.h"

#include <atomic>

namespace {

std::atomic<int> g_liveObjects{0};

// What a caller sees where the module has no text: it shows on screen, so a missing id is found.
const char kMissingText[] = "##########";

} // namespace

ZRM_CLASS::ZRM_CLASS()
{
    ++g_liveObjects;
}

ZRM_CLASS::~ZRM_CLASS()
{
    --g_liveObjects;
}

int ZRM_CLASS::liveObjects()
{
    return g_liveObjects;
}

QString ZRM_CLASS::GetResString(qint32 Index) const
{
    QString text;
    if (Index > 0) {
        if (const zrm::TextEntry* entry = zrm::FindText(Index))
            text = QString::fromUtf8(entry->utf8, entry->length);
    }
    if (text.isEmpty()) return QLatin1String(kMissingText);
    return text;
}

QVariant ZRM_CLASS::GetResData(const QString& Index, const QString& Format) const
{
    const zrm::DataEntry* entry = zrm::FindData(Index, Format);
    if (!entry) return QVariant();
    // The bytes stay in the module, which is never unloaded; the caller gets its own copy.
    return QByteArray(entry->bytes, entry->size);
}
