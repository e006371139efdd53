#include "core/mdlResources.h"

#include "core/clsResources.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "platform/InProcComponent.h"
#include "platform/PromptService.h"
#include "platform/QtTranslations.h"
#include "platform/Vb.h"

#include <QLocale>

ButtonImages::~ButtonImages() = default;

namespace mdlResources {

qint32 lngLanguageID = 0;

namespace {

std::unique_ptr<clsResources> objResources;

constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

// The replacement loop counts with a 16-bit integer: past its last value the count overflows and
// the replacements end there.
constexpr int kLastCounterValue = 32767;

} // namespace

QString ProgIDFor(qint32 languageID)
{
    const QString digits = mdlMain::GetVersion(false).remove(QLatin1Char('.'));
    if (languageID == kEnglish)
        return QStringLiteral("ZRMEnglish") + digits + QStringLiteral(".clsResourcesEnglish");
    if (languageID == kFrench)
        return QStringLiteral("ZRMFrench") + digits + QStringLiteral(".clsResourcesFrench");
    return QString();
}

namespace {

// Steps of ResourcesObject up to the held or new object; false at the first failure, with the
// ProgID as far as it was built.
bool bindLanguageObject(vb::Err& err, QString& progID)
{
    if (lngLanguageID == 0) {
        const QString setting = mdlRegistryFunctions::GetSetting(QStringLiteral("LanguageID"),
                                                                 QStringLiteral("Settings"), QString());
        if (setting.isEmpty()) {
            lngLanguageID = kEnglish;
        } else {
            qint32 languageID = 0;
            // A setting that is no number leaves the language unread, so the next lookup reads it again.
            if (!vb::CLng(QVariant(setting), languageID, &err)) return false;
            lngLanguageID = languageID;
        }
    }
    if (objResources && objResources->LanguageID() == lngLanguageID) return true;

    progID = ProgIDFor(lngLanguageID);
    std::unique_ptr<platform::ComObject> created = platform::InProcComponent::CreateObject(progID, &err);
    if (!created) return false;
    auto* resources = dynamic_cast<clsResources*>(created.get());
    if (!resources) {
        err.raise(vb::errNoSuchMember);
        return false;
    }
    created.release();
    resources->setLanguageID(lngLanguageID);
    // The previous object goes only now: on a failure the module keeps what it held.
    objResources.reset(resources);
    // What Qt draws itself follows: at start-up and at each switch of the language.
    platform::useQtTranslations(QLocale(lngLanguageID == kFrench ? QLocale::French : QLocale::English));
    return true;
}

} // namespace

clsResources* ResourcesObject()
{
    vb::Err err;
    QString progID;
    if (bindLanguageObject(err, progID)) return objResources.get();
    platform::prompts().MsgBox(
        QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(" (") + err.description +
            QStringLiteral(") in procedure ResourcesObject of Module mdlResources\r\n") +
            QStringLiteral("ResourceName : ") + progID,
        platform::vbOKOnly, mdlMain::GetAppTitle());
    return nullptr;
}

QString GetResString(qint32 index, const QStringList& names, const QVariantList& values)
{
    clsResources* resources = ResourcesObject();
    if (!resources) return QString();
    QString text = resources->GetResString(index);
    for (int i = 0; i < names.size() && i <= kLastCounterValue; ++i) {
        if (i >= values.size()) break; // no value for this name: the text as far as it got
        QString value;
        if (!vb::CStrChecked(values.at(i), value, nullptr)) break;
        // An empty name matches nothing (it would otherwise be found between every two characters).
        if (!names.at(i).isEmpty()) text.replace(names.at(i), value, Qt::CaseSensitive);
    }
    return text;
}

std::shared_ptr<const QPixmap> GetResPicture(const QString& key)
{
    if (key.isEmpty()) return nullptr;
    const ButtonImages* images = ButtonImagesSeam::get();
    if (!images) return nullptr;
    return images->Picture(key);
}

void ResetState()
{
    lngLanguageID = 0;
    objResources.reset();
}

} // namespace mdlResources
