#pragma once
// The resources compiled into one language module: the text table (sorted by id) and the binary
// resources, both generated at build time from the data files.
#include <QString>

namespace zrm {

struct TextEntry
{
    qint32 id;
    int length; // bytes of UTF-8
    const char* utf8;
};

struct DataEntry
{
    const char* type; // "ICONES"
    const char* name; // upper case
    int size;         // the file's bytes and the zero padding after them
    const char* bytes;
};

extern const TextEntry kTexts[];
extern const int kTextCount;
extern const DataEntry kData[];
extern const int kDataCount;

// The entry of a text id; null when the table has none.
const TextEntry* FindText(qint32 id);
// The resource of that name and type; null when there is none.
const DataEntry* FindData(const QString& name, const QString& type);

} // namespace zrm
