#include "BenchSupport.h"

#include "platform/SystemLocale.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace benchsupport {

void UseRunFolders(const QString& root)
{
    for (const char* folder : {"registry", "program", "ProgramFiles"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    qputenv("ORVALIS_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("ORVALIS_PROGRAM_FOLDER", (root + QStringLiteral("/program")).toLocal8Bit());
    qputenv("ProgramFiles", (root + QStringLiteral("/ProgramFiles")).toLocal8Bit());
    platform::pinLocale(QStringLiteral("en_US"));
}

void UseOffscreenPlatform(const QTemporaryDir& runtime)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace benchsupport
