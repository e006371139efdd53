#pragma once
// The family readers' answer parsers: the XML answer of a family's driver (or the same text
// carried by the polling server) becomes the reader's sensor list. Values stay texts.
//
// Every parser first puts a new empty list in the slot, so a parse that stops half way leaves the
// channels made before that point. A channel that colSensors refuses (an empty value) shows its
// own error and is left out; the parse goes on. A parser fails, with err, on an answer that is
// not well-formed XML (20098) and on a failure of the progress bar.
#include <QString>

#include <memory>

class ActivityBar;
class colSensors;

namespace vb {
struct Err;
}

namespace ReaderAnswerParsers {

using SensorSlot = std::shared_ptr<colSensors>;
using Parser = bool (*)(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);

// 0-5 V and 4-20 mA sensors: channel "A" is the attribute "Value" with every "," made "."; a
// value of exactly "No Sensor" gives no channel.
bool ParseSensorAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Tank levels: the same, the value kept as it is.
bool ParseTankAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Temperatures: "Temp0" gives channel "A" and "Temp1" channel "B", each only when it is a number
// as the user's locale reads numbers, with every "," made ".".
bool ParseTemperatureAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Data loggers: the first four "Sensor" elements give channels "A" to "D", each the values of its
// element's second and third attributes (by position) joined. An answer with fewer elements, or
// an element with fewer attributes, fails at that channel (91).
bool ParseDataLoggerAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);

// Error 20098 with its text: an answer that is no well-formed XML.
vb::Err InvalidXmlError();
// False, with 20098, when a text that is not empty is no well-formed XML.
bool CheckWellFormed(const QString& answer, vb::Err& err);

} // namespace ReaderAnswerParsers
