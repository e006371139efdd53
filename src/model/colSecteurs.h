/*
 * Holds sectors under a key made from their id, whether the caller brings a finished sector or
 * only its values.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsSecteur.h"

class colSecteurs : public KeyedCollection<clsSecteur>
{
public:
    bool Insert(const Ptr& sector, vb::Err* err = nullptr)
    {
        /* Reads the id through the pointer, so sector must not be null. */
        return InsertWithId(sector, sector->lngSecteurId, err);
    }
    Ptr Add(qint32 lngSecteurId, const QString& strSecteurLibelle, const QString& strSecteurCommentaire,
            vb::Err* err = nullptr)
    {
        auto s = std::make_shared<clsSecteur>();
        s->lngSecteurId = lngSecteurId;
        s->strSecteurLibelle = strSecteurLibelle;
        s->strSecteurCommentaire = strSecteurCommentaire;
        /* Going through Insert keeps one keying rule for both ways in; a refused sector is
           dropped. */
        return Insert(s, err) ? s : nullptr;
    }
};
