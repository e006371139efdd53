/*
 * Keeps the differences between the device kinds in one table, which the parameter setter, its
 * getter and the default comment consult. No kind converts twice: a value is turned into text when
 * stored, converted by type name when read, or passed through as it is.
 */
#include "model/HardwareFamily.h"

#include "core/mdlResources.h"
#include "platform/Vb.h"

const FamilyKindRules& rulesOf(FamilyKind kind)
{
    // Indexed by the enum's value, so the rows must keep the order of FamilyKind.
    static const FamilyKindRules kRules[] = {
        /* Concentrateur */ {false, false, false, false, true},
        /* Repeteur      */ {true, false, true, false, false},
        /* ModFinal      */ {false, true, false, true, false},
        /* Nodarra       */ {true, true, false, true, false},
    };
    return kRules[static_cast<int>(kind)];
}

QString defaultFamilyComment(FamilyKind kind)
{
    return rulesOf(kind).defaultCommentIsText30005 ? mdlResources::GetResString(30005)
                                                   : QStringLiteral("Non d\u00e9fini");
}

bool clsParamFamille::setVrtParamValue(const QVariant& value, vb::Err* err)
{
    if (!rulesOf(m_kind).valueStoredAsText) {
        m_value = value;
        return true;
    }
    QString text;
    // A failed conversion leaves the earlier value in place.
    if (!vb::CStrChecked(value, text, err)) return false;
    m_value = text;
    return true;
}

bool clsParamFamille::vrtParamValue(QVariant& value, vb::Err* err) const
{
    if (!rulesOf(m_kind).valueReadByType) {
        value = m_value;
        return true;
    }
    if (strParamType == QStringLiteral("Bool\u00e9en")) {
        bool b = false;
        if (!vb::CBool(m_value, b, err)) return false;
        value = b;
    } else if (strParamType == QStringLiteral("Entier")) {
        // The result is 16-bit, so it lies within -32768..32767.
        qint16 i = 0;
        if (!vb::CInt(m_value, i, err)) return false;
        value = i;
    } else {
        QString s;
        if (!vb::CStrChecked(m_value, s, err)) return false;
        value = s;
    }
    return true;
}

QVariant clsParamFamille::vrtParamValue() const
{
    QVariant v;
    vb::Err err;
    return vrtParamValue(v, &err) ? v : QVariant();
}
