/*
 * Writes one error record as labelled text, the form colErreurs::Add hands to the error log.
 */
#include "core/clsErreur.h"

QString clsErreur::ToString() const
{
    const QString crlf = QStringLiteral("\r\n");
    // An empty field still gets its labelled line, so each label keeps its place.
    return QStringLiteral("NumError:") + QString::number(m_lNumErreur) + crlf +
           QStringLiteral("NumErreurOracle:") + m_szNumErreurOracle + crlf + QStringLiteral("Description:") +
           m_szDescription + crlf + QStringLiteral("Module:") + m_szModule + crlf +
           QStringLiteral("Fonction:") + m_szFonction + crlf + QStringLiteral("DateHeure:") + m_szDateHeure +
           crlf + QStringLiteral("ErreurDatabase:") +
           (m_bErreurDatabase ? QStringLiteral("True") : QStringLiteral("False")) + crlf;
}
