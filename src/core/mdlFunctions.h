#pragma once
// The shared text, hexadecimal, number and XML helpers.
// Helpers that take no error list and "show at once" record their failure in a list of their own,
// show it in the error window and give a neutral result; the others hand failures back in err
// (which may be null).
#include "platform/VbError.h"

#include <QString>
#include <QStringList>

class QDateTime;

namespace platform {
class XmlNode;
}

namespace mdlFunctions {

// --- Text and hexadecimal ---

// The characters whose codes the pairs of hexadecimal digits give, up to a pair "0D". With
// blnBlankWhenPadding an all-"FF"/"00" text (or none) gives an empty text. Shows its failure.
QString ConvertHexaToText(const QString& strHexa, bool blnBlankWhenPadding);
// Two upper-case hexadecimal digits per ANSI code (a double-byte character gives four), then
// "0d" when blnAppendCR. Shows its failure.
QString ConvertTextToHexa(const QString& strText, bool blnAppendCR);
// The trimmed address when it is four parts of one to three decimal digits, each at most 255,
// the first not 0; otherwise shows text 20852 (number 666) and gives "127.000.000.001".
QString FormatIPAddress(const QString& strAddress);
// 0 for "Sunday" to 6 for "Saturday", letter case counting; -1 otherwise.
qint16 GetWeekDayIndex(const QString& strDayName);
// bytCount becomes bytCount x bytSize (k); the first (or last) k characters upper-cased, and the
// others in strRest. A text shorter than k gives an empty text and leaves strRest alone. A product
// above 255 is error 6 with nothing changed.
QString SliceString(const QString& strText, QString& strRest, quint8& bytCount, quint8 bytSize,
                    bool blnFromRight, vb::Err* err);
// The module form of a pulse weight: dblWeight = bytValue x 10^(bytExponent - 6), bytValue below
// 16, the smallest exponent that gives a whole value. False, with nothing changed, when there is none.
bool SplitPulseWeight(double dblWeight, quint8& bytValue, quint8& bytExponent);
// Pieces of intSize characters, the last one shorter. An empty list stands for no array at all
// (an empty text or a size below 1); any other result has at least one piece.
QStringList SplitStringBySize(const QString& strText, qint16 intSize);
// True when every character is a hexadecimal digit; an empty text is True.
bool IsHexString(const QString& strText);
// True when characters 1-6 and 7-18 (those there are, at least one) are hexadecimal numbers.
bool IsHexRadioAddress(const QString& strAddress);

// --- XML text ---

// The value of the first attribute named strAttributeName (letter case ignored) in a depth-first
// walk from the document's first child, only on elements named strElementName when one is given;
// an empty text when there is none. Shows its failure and then gives an empty text.
QString GetAttributeValueFromXML(const QString& strXML, const QString& strAttributeName,
                                 const QString& strElementName = QString());
// The same search handing its failure back in err with the empty text: error 20098 for a text
// that is no XML.
QString GetAttributeValueFromXML(const QString& strXML, const QString& strAttributeName,
                                 const QString& strElementName, vb::Err* err);
// The same search from a node of a document already parsed, so that several attributes of one
// answer cost one parse.
QString GetAttributeValueFromNode(const platform::XmlNode& objNode, const QString& strAttributeName,
                                  const QString& strElementName = QString());
// An indented, line-broken text of the document's nodes (or of its first child's nodes with
// blnSkipRoot), an empty line between two of them. Shows its failure and then gives an empty text.
QString GetFormattedXMLString(const QString& strXML, bool blnAttributesOnOwnLines, bool blnSkipRoot);
// The same layout handing its failure back in err with the empty text: error 20098 for a text
// that is no XML.
QString GetFormattedXMLString(const QString& strXML, bool blnAttributesOnOwnLines, bool blnSkipRoot,
                              vb::Err* err);
// One node and its subtree at intLevel tabs, each line ended by CR LF. A node without an attribute
// collection shows its failure and gives an empty text.
QString FormattedXMLNode(const platform::XmlNode& objNode, qint16 intLevel, bool blnAttributesOnOwnLines);

// --- Numbers and dates as text ---

// Replaces the occurrences of each of strCharacters in turn by strReplacement; with blnFirstOnly
// only the first occurrence, stopping at the first character that changed the text. strText
// receives the result, which is returned too.
QString ReplaceAnyOf(QString& strText, const QString& strCharacters, const QString& strReplacement,
                     bool blnFirstOnly);
// Every character that is not a hexadecimal digit replaced by strReplacement (which may be empty).
QString FilterHexChars(const QString& strText, const QString& strReplacement);
// The decimal separator of the system's locale, as a one-character text.
QString GetDecimalSeparator();
// Every "." and "," of strText becomes "." (blnUseDot) or the locale's separator, then the text is
// read as a number, "." being the decimal point when blnUseDot. A text that is no number is error 13.
bool ToDouble(QString& strText, bool blnUseDot, double& dblOut, vb::Err* err);
// Whether ToDouble would read the text; the caller's text is not changed.
bool IsNumericText(const QString& strText, bool blnUseDot);
// A day-first "d/m/y [time]" text rewritten in the system's general date format; an empty text or
// one without two "/" is given back as it is. A text that reads as no date fails.
bool ParseSlashDate(const QString& strText, QString& strOut, vb::Err* err);
// The date and time that ParseSlashDate writes out, for a text with its first two "/" at first
// and second: the day and the month as written, the year and the time as the system reads them.
bool ReadSlashDate(const QString& strText, qsizetype first, qsizetype second, QDateTime& dtOut, vb::Err* err);
// The first run of decimal digits read as a 16-bit integer. False with intNumber unchanged when the
// text holds no digit, or (error 6) when the run is above 32767.
bool getFirstNumberOccurenceFromString(const QString& strText, qint16& intNumber, vb::Err* err);
// The absolute value; -32768 is error 6 and gives 0.
qint16 AbsInt(qint16 intValue, vb::Err* err);

} // namespace mdlFunctions
