// Registers an in-process component with the registry stand-in, as the install step does:
//   regsvr [/u] [/s] <module>
// /u unregisters, /s prints nothing on success. Exit status 0 on success, 1 on a failure, 2 on
// a wrong command line.
#include "platform/InProcComponent.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool unregister = false;
    bool silent = false;
    QStringList modules;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0 ||
            argument == QLatin1String("-u"))
            unregister = true;
        else if (argument.compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0 ||
                 argument == QLatin1String("-s"))
            silent = true;
        else
            modules << argument;
    }
    if (modules.count() != 1) {
        std::fprintf(stderr, "usage: regsvr [/u] [/s] <module>\n");
        return 2;
    }
    const QString& module = modules.first();
    vb::Err err;
    if (!platform::InProcComponent::RegisterServer(module, unregister, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err.description));
        return 1;
    }
    if (!silent)
        std::printf("%s in %s succeeded.\n", unregister ? "DllUnregisterServer" : "DllRegisterServer",
                    qPrintable(module));
    return 0;
}
