#pragma once
#include <QDateTime>
#include <QString>

// A reading round (TOURNEES) with its last export and import.
class clsTournee
{
public:
    QDateTime datTrnDateImport;  // TRN_DATE_IMPORT
    QString strTrnUserImport;    // TRN_USER_IMPORT
    QDateTime datTrnDateExport;  // TRN_DATE_EXPORT
    QString strTrnUserExport;    // TRN_USER_EXPORT
    bool blnTrnExport = false;   // TRN_EXPORT
    QString strTrnLibelle;       // TRN_LIBELLE
    qint32 lngTrnId = 0;         // TRN_ID
};
