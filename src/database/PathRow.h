#pragma once
// The rows of a network path as every writer stores them: the CHEMIN_RESEAU row, whose new key is
// read back inside the writer's transaction, and one CHEMIN_REPETEUR row per hop.
#include <QString>

#include <optional>

class colErreurs;

namespace dbwriter {

// A path row: its parent, its end equipment (none binds Null) and the end equipment's RSSI with
// its updated flag and date (an empty date binds Null).
struct PathRow
{
    qint32 parentId = 0;
    std::optional<qint32> endId;
    float rssi = 0;
    bool rssiUpdated = false;
    QString rssiDate;
};

// Inserts the row and reads its new key (the largest CHR_ID). A value that cannot be bound or a
// key that is no number is recorded under procedure, a failed statement by the executor, a key
// query without a row as text 2000; keyQueryFailed, when given, tells that the key query failed.
bool InsertPathRow(const PathRow& row, qint32& pathId, colErreurs& errors, const QString& procedure,
                   bool* keyQueryFailed = nullptr);

// One hop: the relay in the path at its level (1 next to the parent), with its RSSI, updated
// flag and date (an empty date binds Null).
struct HopRow
{
    qint32 deviceId = 0;
    qint32 pathId = 0;
    float rssi = 0;
    bool rssiUpdated = false;
    QString rssiDate;
    qint32 level = 0;
};

// A value that cannot be bound is recorded under procedure, a failed statement by the executor.
bool InsertHopRow(const HopRow& row, colErreurs& errors, const QString& procedure);

} // namespace dbwriter
