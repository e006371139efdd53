#pragma once
// The value reader of the interchange: a row's attribute or child text made ready for its column,
// as the row binder binds it and as the readers of one value below give it.
#include "database/ColumnKinds.h"
#include "platform/VbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>

#include <vector>

namespace platform {
class XmlNode;
struct XmlRow;
struct XmlRowField;
} // namespace platform

namespace mdlDatabaseFunctions {

// The value of the row's attribute of that name (letter case ignored); "NULL" and a missing
// attribute give an empty text, which MTS_TEN_ID and MTS_EUD_ID turn into "-1".
QString GetXMLAttributeValue(const QString& columnName, const platform::XmlNode& row);
// The value of the row's first child of that name, as XMLNodeValueToDbString gives it for a
// column of that kind; a missing child gives an empty text, which NQZ_TPR_ID and NQZ_TCD_ID turn
// into "-1".
bool GetXMLChildValue(const QString& columnName, const platform::XmlNode& row, ColumnKind kind,
                      QString& value, vb::Err* err);
// The node's text made ready for binding into a column of that kind: "NULL" in any case gives an
// empty text. A number column takes a number, one with a decimal point or comma rewritten with the
// locale's separator; a date and time column takes a day-first date with slashes, rewritten in the
// general date format; a text that is neither fails (error 13). A date text column takes its value
// as DateTextColumns::FromInterchange gives it. Any other column takes the text as written.
bool XMLNodeValueToDbString(const platform::XmlNode& node, ColumnKind kind, QString& value, vb::Err* err);

namespace xmlvalue {

// A row's attribute or child with its name and text, as the reader gave it.
using NamedNode = platform::XmlRowField;

// One column of the INSERT as every row fills it, read once for the table.
struct PlannedColumn
{
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    bool dateText = false;          // a date kept in a text column
    bool minusOneWhenEmpty = false; // an empty value stands for "none"
    bool wholeAsNumber = false;     // a number or Yes/No column
};

// A whole number of at most nine digits, as written by the export: every number column reads it
// as it is, whatever the locale, so neither its rewrite nor its range check has to parse it.
bool IsPlainWhole(const QString& text);
// Whether a bound text converts to its column's kind: a whole number of 32 bits, any number, a
// Yes/No value (True, False, or a number of 32 bits: 0 for No).
bool FitsColumn(const QString& value, ColumnKind kind, vb::Err& err);
QString ReadText(const QString& text, ColumnKind kind);
// The first node of that name, whatever its case; null when there is none.
const NamedNode* FirstNamed(const std::vector<NamedNode>& nodes, const QString& name);
// MTS_TEN_ID and MTS_EUD_ID, NQZ_TPR_ID and NQZ_TCD_ID: an empty value stands for "none", "-1".
bool IsMinusOneAttribute(const QString& columnName);
bool IsMinusOneChild(const QString& columnName);
// An attribute's text ("NULL" and no attribute give an empty text, or "-1" where that is "none").
QString AttributeValue(const NamedNode* attribute, bool minusOneWhenEmpty);
// A whole number written as its column's kind writes it back ("0", "-12", never "012" or "-0"):
// the executor reads it into the same number, Boolean or text as it would read the text.
bool IsCanonicalWhole(const QString& text, qlonglong& number);
bool IsCanonicalWhole(const QByteArray& text, qlonglong& number);
// A date as the export writes it, "dd/MM/yyyy HH:mm:ss" (or without the seconds), a year of four
// digits from 1000 on, read without the locale; false for any other text or a date or time that
// does not exist.
bool ReadExportDate(QByteArrayView text, QDate& date, QTime& time);
// The name NULL in any letter case, which stands for no value.
bool IsNullWord(const QByteArray& text);
// A row of a tree as the row reader gives it: its attributes, its element children with the
// texts of their subtrees and its own text.
platform::XmlRow RowOf(const platform::XmlNode& row);

// The one conversion of a value's text for its column, with the locale's decimal separator, the
// number texts already read and whether dates read back, found once for all the values read.
class ValueReader
{
public:
    ValueReader();
    // The text of the node of that name made ready for its column: "NULL" in any case gives an
    // empty text; a date text column takes it as DateTextColumns::FromInterchange gives it; a
    // number column a number, one with a decimal point or comma rewritten with the locale's
    // separator; a date and time column a day-first date rewritten in the general date format
    // (with bindDates, left in date when such dates read back); any other as written. fitted
    // tells that the value is known to fit its column.
    bool Read(const PlannedColumn& column, const QString& name, const QString& raw, bool bindDates,
              QString& value, bool& fitted, QDateTime& date, vb::Err& err);

    // Whether a date of the export's form is bound as ReadExportDate reads it: dates read back, and
    // the day-first reading of the locale gives the same dates and times for that form.
    bool ExportDatesDirect();

private:
    bool DatesReadBack();
    bool NumberValue(const QString& text, ColumnKind kind, QString& value, bool& fitted, vb::Err& err);
    QHash<QString, QString>& Numbers(ColumnKind kind) { return m_numbers[kind == ColumnKind::Real ? 1 : 0]; }

    QString m_separator;
    // The number texts already read, with the value they bind (per integer and real column).
    QHash<QString, QString> m_numbers[2];
    int m_datesReadBack = -1; // not tried yet
    int m_exportDatesDirect = -1;
};

} // namespace xmlvalue

} // namespace mdlDatabaseFunctions
