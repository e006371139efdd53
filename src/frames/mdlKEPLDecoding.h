#pragma once
// mdlKEPL: the decoding of an answer frame into the command object's fields (see
// mdlKEPLDictionaries.h for the parts).
//
// The response description of the command key is walked in document order; each element takes
// its bytes from the front of the answer: "rByte" one field, "rStruct" a structure repeated per
// sensor, "values" fields addressed by offset, "Value" a pair of the values list, "statuses" the
// write statuses of parameters, "Status" the final status byte.
//
// Every take is bounded by the answer: an element that asks for more bytes than the answer still
// holds takes nothing, changes no field and ends the decoding with False, as a malformed answer
// does. An error inside one element is shown at once (module "mdlKEPL", the element's procedure)
// and ends that element only.
#include "radio/FrameEngine.h"

#include <QString>

#include <memory>

class colFields;
class QWidget;

namespace platform {
class XmlNode;
}

namespace mdlKEPL {

// False at once for an answer under 4 characters or a command key with no response description
// or several. requestFields are the fields whose values were sent; address selects the byte order
// of two-byte "values" entries.
bool UpdateFieldsFromModuleResponse(const platform::XmlNode& root, const QString& answer,
                                    const QString& commandKey, FrameCommandObject& commandObject,
                                    const std::shared_ptr<colFields>& requestFields, QWidget* form,
                                    FrameValueList& values, quint8 commandByteCount, const QString& address);

// The one response description of the command key, or null.
platform::XmlNode GetResponseNode(const platform::XmlNode& root, const QString& commandKey);

// responseKind 0 for "get", 1 for "set" (an accepted set answer replaces the command object's
// fields by a copy of the request fields).
bool UpdateFieldsFromFrame(const platform::XmlNode& response, const QString& answer,
                           FrameCommandObject& commandObject, const std::shared_ptr<colFields>& requestFields,
                           qint32 responseKind, const platform::XmlNode& root, QWidget* form,
                           FrameValueList& values, quint8 commandByteCount, const QString& address);

// The entry of a ";"-separated list at a 1-based index (0 counts as 1; beyond the last gives the
// last); -1 for an empty list. An entry that is no 16-bit number is an error.
qint16 GetListEntryByIndex(const QString& list, quint8 index, vb::Err* err = nullptr);

} // namespace mdlKEPL
