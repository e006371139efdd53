/*
 * Holds access levels keyed by their id, inserted ready-made or built from separate values.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsAccessLevel.h"

class colAccessLevels : public KeyedCollection<clsAccessLevel>
{
public:
    /* The level must not be null, since its id is read before the insertion. */
    bool Insert(const Ptr& level, vb::Err* err = nullptr)
    {
        return InsertWithId(level, level->lngAccessLevelId, err);
    }
    Ptr Add(qint32 id, const QString& label, qint16 radioRange, double signalAttenuation,
            vb::Err* err = nullptr)
    {
        auto level = std::make_shared<clsAccessLevel>();
        level->lngAccessLevelId = id;
        level->strAccessLevelLibelle = label;
        level->intRadioRange = radioRange;
        level->dblSignalAttenuation = signalAttenuation;
        /* When the insertion is refused, the caller gets null and the new level is dropped. */
        return Insert(level, err) ? level : nullptr;
    }
};
