#pragma once
// What the frame engine reads of the object that stands for one pulse-meter module while it runs a
// described command: the XML radio command object and the pulse-meter reader both present it.
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class colFields;
class colModuleEnumerations;
class colMdlPulseWeight;
class clsModuleFinal;
class QWidget;

// The values an answer's Value elements carry, keyed by their id.
using FrameValueList = platform::KeyedList<QString>;

class PulseMeterReader;

class FrameCommandObject
{
public:
    virtual ~FrameCommandObject();

    virtual QString address() const = 0;
    // The frame-description file of the module's edition.
    virtual QString ConfigXML_Path() const = 0;
    // Handed unchanged to every radio exchange.
    virtual QString CheminRepeteurs() const = 0;
    // The module's fields: the decoding writes into them, and an acknowledged set command replaces
    // them by a copy of what was written.
    virtual std::shared_ptr<colFields> Fields() const = 0;
    virtual void setFields(const std::shared_ptr<colFields>& fields) = 0;
    virtual bool isNBX2() const = 0;

    // The pulse-meter reader behind this object, when it is one: a decoded profile change is
    // handed to it.
    virtual PulseMeterReader* AsPulseMeterReader() { return nullptr; }
};

// The pulse-meter reader as the engine sees it: the command object, the profile that selects the
// bound fields, and what the volume unit and the profile change need.
class PulseMeterReader : public FrameCommandObject
{
public:
    PulseMeterReader* AsPulseMeterReader() override { return this; }

    // "pulse" or "encoder" for a KEPL module, "pulse" for an NBX2 one, "old" for another
    // frame-driven module; an error for a module that is not frame-driven.
    virtual QString GetModuleProfile(vb::Err* err) const = 0;
    virtual std::shared_ptr<clsModuleFinal> ModuleFinal() const = 0;
    virtual std::shared_ptr<colMdlPulseWeight> PulseWeights() const = 0;
    virtual std::shared_ptr<colModuleEnumerations> Enumerations() const = 0;
    // Called while an answer is decoded when it changed the field "Profile".
    virtual void UpdateKEPLProfile(QWidget* form) = 0;
};
