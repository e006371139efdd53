#pragma once
// The one road to a user text: by id in the current language, placeholders filled. The module
// binds the language module by ProgID from the setting "LanguageID", keeps its object and
// replaces it when the language changes; it also hands out the main window's button pictures.
#include "platform/Seam.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

class clsResources;
class QPixmap;

// The button-image list that the main window fills from the language module's icons; installed
// by the window side (core/ui), it is what GetResPicture reads.
class ButtonImages
{
public:
    virtual ~ButtonImages();
    // The picture stored under the key, or null when there is none.
    virtual std::shared_ptr<const QPixmap> Picture(const QString& key) const = 0;
};
using ButtonImagesSeam = platform::Seam<ButtonImages>;

namespace mdlResources {

// 1033 English, 1036 French; 0 until the setting "LanguageID" is first read.
extern qint32 lngLanguageID;

// Never fails: a text that cannot be had gives an empty text. Each names[i] found in the text is
// replaced by values[i] as text (case-sensitive, every occurrence, in order); a missing or
// unconvertible value ends the replacements and the text is returned as far as it got.
QString GetResString(qint32 index, const QStringList& names = {}, const QVariantList& values = {});

// The language object of lngLanguageID, created (or replaced) when needed; null, after a message
// to the user, when it cannot be had. It stays owned here.
clsResources* ResourcesObject();

// The ProgID of a language's module ("ZRMEnglish453.clsResourcesEnglish" for 1033); empty for an
// id that has no module.
QString ProgIDFor(qint32 languageID);

// The button picture stored under key; null for an empty key, an unknown key or no list yet.
std::shared_ptr<const QPixmap> GetResPicture(const QString& key);

// Forgets the language and releases the object, as a new run starts: for tests, which each
// begin with a fresh registry.
void ResetState();

} // namespace mdlResources
