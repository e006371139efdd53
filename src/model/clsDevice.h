#pragma once
// The concentrator, repeater and end-module records: the equipment members of their own, with
// the radio address upper-cased when it is set and when it is read.
#include "model/clsEquipement.h"

class clsDevice : public clsEquipement
{
public:
    QString strAdresseRadio() const override { return m_strAdresseRadio.toUpper(); }
    void setStrAdresseRadio(const QString& value) override { m_strAdresseRadio = value.toUpper(); }
};
