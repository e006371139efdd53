/*
 * Pads, capitalises and re-encodes texts without keeping any state, each function returning a new
 * text and leaving its argument unchanged.
 */
#include "core/mdlFunctionsStrings.h"

#include "platform/AnsiText.h"
#include "platform/SystemLocale.h"

namespace mdlFunctionsStrings {

QString PadLeft(const QString& strText, qint16 intLength, const QString& strFill)
{
    // This test also covers a negative length and protects at(0) from an empty fill. "7" padded to
    // 3 with "0" gives "007".
    if (strFill.isEmpty() || intLength <= strText.size()) return strText;
    return QString(intLength - strText.size(), strFill.at(0)) + strText;
}

QString PadRight(const QString& strText, qint16 intLength, const QString& strFill)
{
    if (strFill.isEmpty() || intLength <= strText.size()) return strText;
    return strText + QString(intLength - strText.size(), strFill.at(0));
}

QString Capitalize(const QString& strText)
{
    return strText.left(1).toUpper() + strText.mid(1).toLower();
}

QString ToAnsiText(const QString& strText)
{
    const int codePage = platform::ansiCodePage();
    return platform::fromCodePage(platform::toCodePage(strText, codePage), codePage);
}

} // namespace mdlFunctionsStrings
