#pragma once
// End devices that share one sequence of relays, so that one radio call serves several of them.
#include "model/ColCheminRepeteurs.h"

#include <QList>

class clsEquipementsGroup
{
public:
    std::shared_ptr<ColCheminRepeteurs> CheminRepeteurs; // empty: no relay
    QList<ObjectRef>& Equipements() { return m_equipements; }
    const QList<ObjectRef>& Equipements() const { return m_equipements; }

    // The integer part of 110 / 7 - relays - 1: 14 devices a call without relay, one less per relay.
    qint16 GetNbEquipementByCall() const;
    qint16 GetNbCall() const;

private:
    QList<ObjectRef> m_equipements;
};
