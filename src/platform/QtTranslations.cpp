/*
 * Keeps at most one translator for Qt's own texts installed, replacing it on each language change.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

std::unique_ptr<QTranslator>& installedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool useQtTranslations(const QLocale& locale)
{
    if (!QCoreApplication::instance()) return false;
    auto next = std::make_unique<QTranslator>();
    const bool loaded = next->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The old translator goes even when the load failed, so Qt doesn't stay in the previous
    // language.
    if (installedTranslator()) QCoreApplication::removeTranslator(installedTranslator().get());
    installedTranslator().reset();
    if (!loaded) return false;
    // Installing does not transfer ownership, so the pointer is kept below.
    QCoreApplication::installTranslator(next.get());
    installedTranslator() = std::move(next);
    return true;
}

} // namespace platform
