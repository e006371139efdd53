#pragma once
// The dates of the last XML import and export, kept in the user's settings ("Settings" section)
// as date keys and held in memory once read.
#include <QDateTime>
#include <QString>

namespace mdlImportExportXML {

// The last import in the user's date format. Never recorded: now, recorded at once.
QString LastImportDate();
void SetLastImportDate(const QDateTime& date);
// The last export in the user's date format; empty when there is none (never exported, or an
// import since, which stores the zero date).
QString LastExportDate();
void SetLastExportDate(const QDateTime& date);

// Forgets the held dates: the next reads go to the settings again.
void ResetHeldDates();

} // namespace mdlImportExportXML
