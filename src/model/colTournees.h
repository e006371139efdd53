/*
 * Holds rounds under a key made from their id, taking either a finished round or the values to
 * build one from.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsTournee.h"

// A missing key is an error for the caller of Item and Remove.
class colTournees : public KeyedCollection<clsTournee>
{
public:
    colTournees() : KeyedCollection({KeyRule::CollectionKey, true, true}) {}
    bool Insert(const Ptr& round, vb::Err* err = nullptr)
    {
        // The id is read before the list is reached, so round must not be null.
        return InsertWithId(round, round->lngTrnId, err);
    }
    // The export user and date come before the import pair; both pairs have the same types, so
    // swapped arguments would still compile.
    Ptr Add(qint32 lngTrnId, const QString& strTrnLibelle, bool blnTrnExport, const QString& strTrnUserExport,
            const QDateTime& datTrnDateExport, const QString& strTrnUserImport,
            const QDateTime& datTrnDateImport, vb::Err* err = nullptr)
    {
        auto t = std::make_shared<clsTournee>();
        t->lngTrnId = lngTrnId;
        t->strTrnLibelle = strTrnLibelle;
        t->blnTrnExport = blnTrnExport;
        t->strTrnUserExport = strTrnUserExport;
        t->datTrnDateExport = datTrnDateExport;
        t->strTrnUserImport = strTrnUserImport;
        t->datTrnDateImport = datTrnDateImport;
        // The round is filled before this call because Insert takes the key from its lngTrnId.
        return Insert(t, err) ? t : nullptr;
    }
};
