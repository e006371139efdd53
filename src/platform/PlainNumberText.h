#pragma once
// Shortcuts for the stored values' most common texts, whole counts such as "1234" and plain
// decimals such as "1234.25": they give exactly what the run time's conversions (CDbl, Val, CStr)
// give, without their general readers and writers, and refuse every other text or value, which
// the callers then hand to those conversions.
#include <QString>
#include <QStringView>

namespace platform {

// ASCII digits only, an optional "-" before them, at most 15 digits: the whole number they name
// (what CDbl and Val read). False for any other text.
bool ReadPlainWhole(QStringView text, double& value);
// The text CStr gives a whole number below 10^15 in size: its digits, "0" for minus zero. False
// for any other number.
bool WritePlainWhole(double value, QString& text);
// What CStr(Val(text)) shows for a plain decimal that reads back to its own digits: [-]digits with
// an optional "." and more digits, no leading zero before a digit, no trailing zero after the
// point, at most 15 significant digits, and no value below 0.0001 in size (those CStr writes with an
// exponent). The shown text is the same with the locale's decimal separator, which the caller
// looks up once for all its texts. False for any other text.
bool ShowPlainDecimal(const QString& text, QChar separator, QString& shown);

} // namespace platform
