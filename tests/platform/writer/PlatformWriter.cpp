// A second (and third) process for the tests of writers in several processes: writes count values
// named <prefix><n> and exits with 0 when every write succeeded.
//   platform_writer registry <registry folder> <key path> <prefix> <count>
//   platform_writer ini <file> <section> <prefix> <count>
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: platform_writer registry|ini <place> <key or section> <prefix> <count>\n");
        return 2;
    }
    const bool registry = std::strcmp(argv[1], "registry") == 0;
    const QString place = QString::fromLocal8Bit(argv[2]);
    const QString where = QString::fromLocal8Bit(argv[3]);
    const QString prefix = QString::fromLocal8Bit(argv[4]);
    const int count = QString::fromLocal8Bit(argv[5]).toInt();
    if (registry) qputenv("ORVALIS_REGISTRY_DIR", place.toLocal8Bit());
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + QString::number(i);
        const QString value = QString::number(i);
        const bool ok =
            registry ? platform::Registry::SetString(platform::RegRoot::HKEY_CURRENT_USER, where, name, value)
                     : platform::WritePrivateProfileString(where, name, value, place);
        if (!ok) {
            ++failed;
            std::fprintf(stderr, "write of %s failed\n", qPrintable(name));
        }
    }
    return failed == 0 ? 0 : 1;
}
