#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): the clock of every concentrator of
// a list set by one raw frame each through the PC radio modem.
#include <QDateTime>
#include <QString>

class colConcentrateurs;
class colErreurs;

namespace mdlVyxCom {

// Each concentrator in list order gets the clock frame of the clock service's now; only an answer
// of exactly 100 characters beginning "11" confirms it. Every other outcome adds one record
// (-2147221004: the address, a blank and the driver's text or text 30106 with the answer) and
// the next concentrator is still sent its frame. True when every one confirmed.
bool UpdateConcentratorDate(const colConcentrateurs& concentrators, colErreurs& errors);

// "91", then day, month, year in the century, weekday (Sunday 0), hour, minute and second, each a
// byte in hexadecimal.
QString ClockFrame(const QDateTime& when);

} // namespace mdlVyxCom
