#pragma once
// The one road to a user text: by id in the current language, placeholders filled.
#include <QStringList>
#include <QVariantList>

namespace mdlResources {

// 1033 English, 1036 French; 0 until the setting "LanguageID" is first read.
extern qint32 lngLanguageID;

// Never fails: a text that cannot be had gives an empty text. Each names[i] found in the text is
// replaced by values[i] (case-sensitive, every occurrence, in order).
QString GetResString(qint32 index, const QStringList& names = {}, const QVariantList& values = {});

} // namespace mdlResources
