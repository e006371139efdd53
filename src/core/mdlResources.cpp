#include "core/mdlResources.h"

namespace mdlResources {

qint32 lngLanguageID = 0;

// Until the language modules are bound, no text can be had.
QString GetResString(qint32, const QStringList&, const QVariantList&) { return QString(); }

} // namespace mdlResources
