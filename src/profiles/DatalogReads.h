#pragma once
// How the profile editors list what a module's log answers: the full view (every top-level node,
// each attribute on a line of its own) and the record view (only the records under the answer's
// root, one line each, an empty line between two), the extended read's request built from the
// record count, and the rule that tells a module without logged values from a lost exchange.
#include "platform/VbError.h"

#include <QString>

namespace profiles {

// Every top-level node of the answer, each attribute on its own line one tab deeper.
QString FullView(const QString& answer);
// The child elements of the answer's root, attributes on the element's line, joined by an empty
// line; a root without children gives its own text unchanged.
QString RecordView(const QString& answer);
// The same, an answer that is no XML (or empty) handed back in err (20098) with the empty text.
QString RecordView(const QString& answer, vb::Err& err);

// "<ExtendedDatalog NbRecord='N' Start='0' />" with N the count text exactly as received (empty
// when the count answer has none): no limit of its own.
QString ExtendedDatalogRequest(const QString& count);

// Whether the error text is exactly "radio communication error" or "rs232 communication error",
// the two a driver gives for a lost exchange.
bool IsCommunicationError(const QString& error);
// Whether a failed log read means the module holds no logged values: any error text but exactly
// "radio communication error" and "rs232 communication error" (an empty one included).
bool MeansNoLoggedValues(const QString& error);
// Shows text 489 with the information icon under the application's title when the rule says so.
void ReportNoLoggedValues(const QString& error);

} // namespace profiles
