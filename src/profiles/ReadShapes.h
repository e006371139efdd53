#pragma once
// What the editors' reads take of the answers no profile section keeps, shared by the families
// whose drivers give the same answer, and the check of a value that selects a list entry.
#include "model/DriverAnswer.h"

class QComboBox;

namespace profiles {

// The event table: its count and each event's date, input or sensor, threshold and value.
const AnswerShape& LevelOverflowShape();
// The battery counter: one whole count.
const AnswerShape& BatteryCounterShape();
// The end-of-life date under the family's attribute name, empty while the battery lasts; the
// detection flag, when the answer carries it as a flag.
AnswerShape BatteryDateShape(const QString& dateAttribute);
// An alarm route whose addresses, where the answer carries them, are set, as every family but the
// temperature module's gives them.
const AnswerShape& HopAddressesShape();
// A log of dated records: its count, each record's date and every other value a number.
const AnswerShape& RecordLogShape(const QString& root);

// An answer's attribute as a position of the box (less the offset), a whole number; false with
// the refusal naming the attribute when the box has no such position.
bool PositionOf(const DriverAnswer& answer, const QString& name, const QComboBox* box, int offset,
                qint64& position, vb::Err& err);

} // namespace profiles
