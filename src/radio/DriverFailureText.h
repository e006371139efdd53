#pragma once
// What a read shows of a driver's failure: the drivers word their failures in English whatever
// the language, so a failure the user meets often is shown in a text of the language modules.
#include <QString>

namespace radio {

// The language's text for a failure the drivers word themselves (a radio time-out: text 20022);
// any other text as it is.
QString ShownDriverFailure(const QString& error);

} // namespace radio
