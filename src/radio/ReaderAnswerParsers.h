#pragma once
// The family readers' answer parsers: the XML answer of a family's driver (or the same text
// carried by the polling server) becomes the reader's sensor list. Values stay texts.
//
// Every parser first puts a new empty list in the slot; a parse that fails leaves it empty, so
// nothing of a refused answer is stored. A channel that colSensors refuses (an empty value) shows
// its own error and is left out; the parse goes on. A parser fails, with err, on an answer longer
// than kMaxDriverAnswerChars, one that is not well-formed XML or whose root element is not the one
// its request answers with (20098), a value that is no number or a data-logger state other than
// "0" or "1" (13), a value outside its family's range (20935, 20936), and on a failure of the
// progress bar. Each answer is parsed once.
#include "model/DriverAnswer.h"

#include <QString>

#include <memory>

class ActivityBar;
class colSensors;

namespace vb {
struct Err;
}

namespace ReaderAnswerParsers {

using SensorSlot = std::shared_ptr<colSensors>;

// The one bound on every driver answer the program reads.
constexpr qsizetype kMaxDriverAnswerChars = DriverAnswer::kMaxChars;

// The end-module families whose readings have a range.
enum class Family { Voltage, Current, Temperature, Tank };
using Parser = bool (*)(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);

// 0-5 V sensors: channel "A" is the attribute "Value" of the element "Value" with every ","
// made "."; a value of exactly "No Sensor" gives no channel.
bool ParseSensorAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// 4-20 mA sensors: the same, within their own range.
bool ParseCurrentAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Tank levels: the same, the value kept as it is.
bool ParseTankAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Temperatures (element "Temperature", at least one of its two attributes): "Temp0" gives channel "A" and
// "Temp1" channel "B", a number as the user's locale reads numbers, with every "," made ".". An absent one
// gives no channel; one that is no number refuses the whole answer with 20942 naming it.
bool ParseTemperatureAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);
// Data loggers (element "Inputs"): the first four "Sensor" elements give channels "A" to "D", each the values
// of its element's second and third attributes (by position) joined. An answer with fewer elements, or an
// element with fewer attributes, fails at that channel (91).
bool ParseDataLoggerAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err);

// Pulse-meter indexes (element "Index"): the attributes "IndexA" to "IndexD" of the first count
// inputs, each a whole non-negative count of 32 bits; "4294967295" (an input the module does not
// have) leaves its value empty, "No Sensor" reads as itself. Fails as the parsers do, with 20942 naming an
// input whose index is missing or empty and 13 for any other value.
bool ReadPulseIndexes(const QString& answer, int count, QString (&values)[4], vb::Err& err);

// Error 20098 with its text: an answer that is no well-formed XML.
vb::Err InvalidXmlError();

} // namespace ReaderAnswerParsers
