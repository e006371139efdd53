#include "texts/ResourceTable.h"

#include <algorithm>

namespace zrm {

const TextEntry* FindText(qint32 id)
{
    const TextEntry* end = kTexts + kTextCount;
    const TextEntry* entry =
        std::lower_bound(kTexts, end, id, [](const TextEntry& e, qint32 wanted) { return e.id < wanted; });
    return entry != end && entry->id == id ? entry : nullptr;
}

const DataEntry* FindData(const QString& name, const QString& type)
{
    if (name.isEmpty() || type.isEmpty()) return nullptr;
    // Resource names and types are filed in upper case and looked up without regard to case.
    for (int i = 0; i < kDataCount; ++i)
        if (name.compare(QLatin1String(kData[i].name), Qt::CaseInsensitive) == 0 &&
            type.compare(QLatin1String(kData[i].type), Qt::CaseInsensitive) == 0)
            return &kData[i];
    return nullptr;
}

} // namespace zrm
