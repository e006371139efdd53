#pragma once
// What the parts of frmParametersLists share: the filter keys, the records they add under the
// main window's name, and the parents the filter items stand for.
#include "model/clsObject.h"

#include <QString>

#include <memory>

class colCheminReseaux;
class colErreurs;

namespace frmparameterslists {

extern const QString kModule;           // "frmParameters"
extern const QString kNoConcentrator;   // "NO_CONCENTRATOR", the devices under "Unassigned"
extern const QString kAllConcentrators; // "ALL_CONCENTRATORS"

// Shows a list that holds records and empties it, so that a later step shows only its own.
void Show(colErreurs& errors);
// Text 2000 "Invalid object !" with the number 0; False.
bool InvalidObject(colErreurs& errors, const QString& procedure);
// A refusal told by a text of the language module, with the number 0; False.
bool Refusal(colErreurs& errors, qint32 textId, const QString& procedure);

// The parent a filter key stands for: the pseudo concentrator for "NO_CONCENTRATOR", else the
// concentrator with that key, else the root hub with that key; nothing for any other key.
ObjectRef ParentOfFilterKey(const QString& key);
// The concentrator or root hub with that key alone.
ObjectRef RootOfKey(const QString& key);
// The parent's paths (a concentrator, the pseudo concentrator or a hub); null for none.
std::shared_ptr<colCheminReseaux> PathsOf(const ObjectRef& parent);
// The parent's record id (0 for the pseudo concentrator); -1 for anything else.
qint32 IdOf(const ObjectRef& parent);

} // namespace frmparameterslists
