#pragma once
// mdlKEPL: one described command run from start to end (see mdlKEPLDictionaries.h for the parts):
// the description file, the request frame, the exchange through the PC radio modem, the command
// log of the calling window and the decoding of the answer into the module's fields.
//
// The command log: each exchange puts five lines (CR LF after each) in front of the former text
// of the calling window's text box named by its property "LogControlName":
//   "  F()  : " and the command name in double quotes,
//   "=>[]   : " and the request frame in double quotes,
//   "  []=> : " and the answer frame in double quotes,
//   "  ERR  : " and the error text in double quotes,
//   and a rule of 35 underscores.
#include "frames/FrameDescription.h"
#include "radio/FrameEngine.h"

#include <QString>

#include <memory>

class colFields;
class QWidget;

namespace platform {
class OrderedDictionary;
}

namespace mdlKEPL {

// True when the answer was received and decoded. An invalid module address gives False at once,
// without message or file load; a file that does not load, or a request that cannot be built with
// an error text, shows that text in a critical message box. A modem error text is logged and ends
// the command (no field changes); an answer that does not decode gives text 30065; a run-time
// failure is shown in the error window and gives text 30066. The override address and path, when
// the address is not empty, replace the module's own for the exchange.
bool Execute(FrameCommandObject& commandObject, const QString& commandName,
             std::shared_ptr<colFields>& workingFields, const platform::OrderedDictionary* parameters,
             QString& errorText, quint8 setFlag, FrameValueList& values, QWidget* window,
             quint8 commandByteCount, const QString& overrideAddress, const QString& overridePath);

// Decodes an answer that the polling server delivered for the command into the reader's fields;
// text 30067 when it does not decode.
bool UpdateFieldsFromResponse(const QString& descriptionPath, const QString& commandName,
                              const QString& answer, FrameCommandObject& reader, QString& errorText);

// Text 30003 with the path when the file is missing or not well-formed XML.
bool LoadXmlConfig(const QString& path, FrameDescriptionRef& description, QString& errorText);

// The exchange and the modem settings chosen by the command name; the answer without blanks, in
// upper case, and the modem's error text. failure is set when a modem call itself failed (or no
// modem is installed); the settings changed before the exchange are put back even then.
QString SendFrame(const QString& commandName, qint32 timeout, const QString& frame, const QString& address,
                  const QString& path, QString& errorText, vb::Err& failure);

// Puts the block in front of the box's text; nothing without a box.
void AppendCommandLog(QWidget* logBox, const QString& commandName, const QString& request,
                      const QString& answer, const QString& errorText);
// The text box named by the window's "LogControlName", or nothing.
QWidget* CommandLogBox(QWidget* window);

} // namespace mdlKEPL
