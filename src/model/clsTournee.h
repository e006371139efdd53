#pragma once
#include "platform/Vb.h"

#include <QDateTime>
#include <QString>

// A reading round (TOURNEES) with its last export and import. A new round has zero dates, as a
// date member that was never set: loaders keep them for Null columns.
class clsTournee
{
public:
    QDateTime datTrnDateImport = vb::ZeroDateTime(); // TRN_DATE_IMPORT
    QString strTrnUserImport;                        // TRN_USER_IMPORT
    QDateTime datTrnDateExport = vb::ZeroDateTime(); // TRN_DATE_EXPORT
    QString strTrnUserExport;                        // TRN_USER_EXPORT
    bool blnTrnExport = false;                       // TRN_EXPORT
    QString strTrnLibelle;                           // TRN_LIBELLE
    qint32 lngTrnId = 0;                             // TRN_ID
};
