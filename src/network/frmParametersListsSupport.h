#pragma once
// What the parts of frmParametersLists share: the filter keys, the records they add under the
// main window's name, and the parents the filter items stand for.
#include "model/clsObject.h"

#include <QString>

#include <functional>
#include <memory>

class colCheminReseaux;
class colErreurs;
class frmParameters;

namespace frmparameterslists {

extern const QString kModule;           // "frmParameters"
extern const QString kNoConcentrator;   // "NO_CONCENTRATOR", the devices under "Unassigned"
extern const QString kAllConcentrators; // "ALL_CONCENTRATORS"

// The radio held (blnRadioBusy) from a command's start to its end, whichever way it ends.
class RadioHeld
{
public:
    RadioHeld();
    ~RadioHeld();
    RadioHeld(const RadioHeld&) = delete;
    RadioHeld& operator=(const RadioHeld&) = delete;
};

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

// --- The refills of the device lists (the repeater, end-module and hub lists) ---

// What a key that names no parent does.
enum class UnknownKey {
    Refused, // "Invalid object !"
    Emptied, // the list is filled from nothing: its data rows go
    Failed,  // False without a record
};

// How one kind of refill runs; the filter's click, the refill after a deletion and the refill
// after a stored device differ only in these.
struct RefillRule
{
    // "All concentrators" gathers the paths of "Unassigned" after those of the concentrators.
    bool allWithUnassigned;
    // One parent's paths are loaded before the fill, and then its tree node expanded.
    bool loadParent;
    bool expandNode;
    // A concentrator whose paths cannot be loaded for "All concentrators" is shown at once (the
    // others are still gathered); failLoad makes the refill's result False.
    bool showFailedLoad;
    bool failLoad;
    UnknownKey unknownKey;
};

// Fills the list from the parent: a concentrator, the pseudo concentrator or a root hub; for
// "All concentrators" a record of its own, never stored, whose paths (none when none was gathered)
// are those of the concentrators (gathered is then true); nothing for a list emptied.
using ListFill = std::function<bool(const ObjectRef& parent, bool gathered, colErreurs& errors)>;

// The list filled again by the rule for the key of its filter's selected item; procedure names
// the record of a refused key.
bool RefillByRule(frmParameters* frm, const QString& key, const RefillRule& rule, const QString& procedure,
                  const ListFill& fill, colErreurs& errors);

} // namespace frmparameterslists
