/*
 * Holds repeaters under a key made from their equipment id.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsRepeteur.h"

class colRepeteurs : public KeyedCollection<clsRepeteur>
{
public:
    bool blnHasChanged = false;
    bool Insert(const Ptr& repeater, vb::Err* err = nullptr)
    {
        /* The id is read here, so repeater must not be null. */
        return InsertWithId(repeater, repeater->lngEquipementId, err);
    }
};
