#pragma once
#include "model/KeyedCollection.h"
#include "model/clsModuleFinal.h"

class colModulesFinaux : public KeyedCollection<clsModuleFinal>
{
public:
    bool blnHasChanged = false;
    bool Insert(const Ptr& module, vb::Err* err = nullptr)
    {
        return InsertWithId(module, module->lngEquipementId, err);
    }
    // A new module under the key text exactly as given (Item by id does not find it), or without key.
    Ptr Add(const QString& key, vb::Err* err = nullptr)
    {
        auto module = std::make_shared<clsModuleFinal>();
        return InsertWithKey(module, key, err) ? module : nullptr;
    }
};
