#pragma once
// What the registration procedures share: their record and message conventions, the creation
// stamp, the route slices and the pauses between the steps of a registration.
#include "database/mdlFinalModules2.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>
#include <QVariantList>

class colErreurs;

namespace mdlFinalModules2::detail {

extern const QString kModule; // "mdlFinalModules2"

// "Now" as the records store it: the date and the time, each in the system's format, joined by a
// blank.
QString NowStamp();

// A trapped run-time error: one record of the procedure in its own list, the list shown, false.
bool Fail(colErreurs& errors, const vb::Err& err, const QString& procedure);
// The same record, not shown (the caller shows the list with more records).
void AddRecord(colErreurs& errors, qint32 number, const QString& description, const QString& procedure);

// The error window, for a list that holds records (an empty list shows nothing).
void ShowList(colErreurs& errors);

// Message boxes: exclamation under the application's title, critical under text 9000 "Error".
void ShowExclamation(const QString& prompt);
void ShowCritical(const QString& prompt);

// A text as the table reader takes its value: between single quotes, each quote doubled.
QString TextLiteral(const QString& text);
// The first value of a column of the table reader's rows (indexed column, then row).
QVariant FirstValue(const QList<QVariantList>& rows, int column);

// The route of relay i: positions 0 to i - 1, the relays in front of it.
RouteArray RouteBefore(const RouteArray& route, qint32 relay);

// A fixed pause of the registration sequence (the clock service's wait).
void Pause(int milliseconds);

// The registration list emptied and refilled with those addresses, in that order.
void KeepAddedEntities(const QStringList& addresses);

// Set while a pairing is registered: only the device's own path changes (RegisterPairedDevice).
bool& OwnPathOnly();
// The stored device of that id by the loader of its kind; false when it cannot be loaded.
bool LoadEntity(qint32 id, qint32 kind, ObjectRef& objEntity);
// Deletes the device's own paths with their hops: the path it ends and, for a repeater or hub,
// each path without end module whose last hop it is. Its hops in other paths stay.
bool RemoveOwnPath(qint32 id, qint32 kind);

} // namespace mdlFinalModules2::detail
