/*
 * Holds viewers under their radio address, taking either a finished viewer or just the address for
 * a new one.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsZentor.h"

// Hand-held viewers keyed by their radio address exactly as it is.
class colZentors : public KeyedCollection<clsZentor>
{
public:
    colZentors() : KeyedCollection({KeyRule::ExactKey, false, false}) {}
    bool blnHasChanged = false;
    bool Insert(const Ptr& viewer, vb::Err* err = nullptr)
    {
        // The key is taken at insertion; changing the viewer's address later does not by itself
        // move it to a new key.
        return InsertWithKey(viewer, viewer->strZentorRadioAddress, err);
    }
    Ptr Add(const QString& radioAddress, vb::Err* err = nullptr)
    {
        auto viewer = std::make_shared<clsZentor>();
        // An empty address leaves the new viewer's initial value untouched.
        if (!radioAddress.isEmpty()) viewer->strZentorRadioAddress = radioAddress;
        return InsertWithKey(viewer, radioAddress, err) ? viewer : nullptr;
    }
};
