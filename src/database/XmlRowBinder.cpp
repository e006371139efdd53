#include "database/XmlRowBinder.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ColumnKinds.h"
#include "database/DateTextColumns.h"
#include "database/InsertStatementCheck.h"
#include "database/Recordset.h"
#include "database/XmlValueReader.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"

#include <QDateTime>
#include <QHash>

#include <vector>

namespace mdlDatabaseFunctions {

using namespace xmlvalue;

namespace {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");
constexpr qint32 kTextInvalidDomNode = 2016;

void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
}

// The columns of a row found among its nodes: for each column the first node whose name equals
// its own but for case, looked up by the exact name first.
class ColumnFinder
{
public:
    void Build(const QList<PlannedColumn>& columns)
    {
        m_columns = &columns;
        for (const PlannedColumn& column : columns) {
            if (m_exact.contains(column.name)) continue;
            QList<int>& same = m_exact[column.name];
            for (int j = 0; j < columns.size(); ++j)
                if (SameName(columns.at(j).name, column.name)) same.append(j);
        }
        m_alone.clear();
        for (const PlannedColumn& column : columns)
            m_alone.push_back(m_exact.value(column.name).size() == 1);
    }
    // The node named exactly as the column at position: the only column of its name, filled by
    // it as the look-up would fill it. The rows of a file name their children in the columns'
    // order, so that each child is tried first against the column after the one before it.
    bool OfferAt(int position, const NamedNode& node, std::vector<const NamedNode*>& found,
                 std::vector<char>& set, int& left) const
    {
        if (position >= int(m_alone.size()) || !m_alone[position] ||
            node.name != m_columns->at(position).name)
            return false;
        Fill(position, node, found, set, left);
        return true;
    }
    void Clear(std::vector<const NamedNode*>& found, std::vector<char>& set) const
    {
        found.assign(m_columns->size(), nullptr);
        set.assign(m_columns->size(), 0);
    }
    // The node fills the columns of its name that no earlier node filled; false once every column
    // is filled, as no later node changes anything.
    bool Offer(const NamedNode& node, std::vector<const NamedNode*>& found, std::vector<char>& set,
               int& left) const
    {
        const auto exact = m_exact.constFind(node.name);
        if (exact != m_exact.constEnd()) {
            for (const int i : *exact)
                Fill(i, node, found, set, left);
        } else {
            for (int i = 0; i < m_columns->size(); ++i)
                if (SameName(node.name, m_columns->at(i).name)) Fill(i, node, found, set, left);
        }
        return left > 0;
    }

private:
    static bool SameName(const QString& a, const QString& b)
    {
        return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    }
    static void Fill(int i, const NamedNode& node, std::vector<const NamedNode*>& found,
                     std::vector<char>& set, int& left)
    {
        if (set[i]) return;
        set[i] = 1;
        found[i] = &node;
        --left;
    }

    const QList<PlannedColumn>* m_columns = nullptr;
    QHash<QString, QList<int>> m_exact;
    std::vector<bool> m_alone; // per column: no other column bears its name but for case
};

// A value bound as AddCommandParameter binds a text (an empty text binds Null); a canonical whole
// number for a number or Yes/No column is bound as the number the executor would read from it.
// A date read from a day-first text is bound as it was read: the executor stores it as it would
// store its general date text, which is what the parameter's text is then.
void SetValue(CommandParameter& parameter, const PlannedColumn& column, const QString& value,
              const QDateTime& date = QDateTime())
{
    static const QVariant null = vb::Null();
    parameter.Name = column.name;
    parameter.Type = adChar;
    parameter.Direction = adParamInput;
    parameter.Size = value.isEmpty() ? 1 : int(value.size());
    qlonglong number = 0;
    if (value.isEmpty())
        parameter.Value = null;
    else if (date.isValid())
        parameter.Value = date;
    else if (column.wholeAsNumber && IsCanonicalWhole(value, number))
        parameter.Value = number;
    else
        parameter.Value = value;
}

// A value of the executor's parameters converted for its marker, as the executor converts it.
void Store(const QVariant& value, const QList<ColumnKind>& kinds, const QStringList& columns, int i,
           StoredValue& out, vb::Err& mismatch)
{
    QVariant bound;
    vb::Err failed;
    if (ToStorage(value, kinds.value(i, ColumnKind::Unknown), columns.value(i), bound, &failed)) {
        out = StoredValue::FromBound(bound);
        return;
    }
    out = StoredValue::Null();
    if (!mismatch) mismatch = failed;
}

// Where a row's values go, one position at a time: the executor's parameters, or the forms the
// engine stores.
class BindTarget
{
public:
    virtual ~BindTarget() = default;
    // The value at that position taken from its node as it is, without reading; false when it
    // needs reading.
    virtual bool Direct(int, const PlannedColumn&, const NamedNode*, bool) { return false; }
    // The value at that position, read for its column.
    virtual void Set(int at, const PlannedColumn& column, const QString& value, const QDateTime& date) = 0;
};

// The rows of one table: the columns' kinds and rules and the value reader are made once for
// all its rows.
class RowBinder
{
public:
    RowBinder(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds);

    // A row: its attribute columns, then its child columns or its own text, each rewritten by the
    // kind of its column. A value that cannot be read leaves its column and text in failedColumn
    // and failedText.
    bool Bind(Command& command, const platform::XmlRow& row, QString& failedColumn, QString& failedText,
              vb::Err& err);
    // The same row's values in the forms the engine stores, as the executor would convert Bind's
    // values for the markers' kinds and columns: a value that needs no rewrite goes from the row's
    // UTF-8 straight into its stored form. The first value its marker's kind cannot take leaves
    // its conversion's failure in mismatch, the row's other values still read.
    bool BindStored(const platform::XmlRow& row, const QList<ColumnKind>& kinds, const QStringList& columns,
                    std::vector<StoredValue>& values, QString& failedColumn, QString& failedText,
                    vb::Err& err, vb::Err& mismatch);
    // A value whose text needs no rewrite, in its stored form for its marker's kind.
    bool Direct(const PlannedColumn& column, ColumnKind marker, const NamedNode* node, bool child,
                StoredValue& out);

    // The name Bind gives the value at that position.
    QString ColumnName(int position) const
    {
        if (position < m_attributes.size()) return m_attributes.at(position).name;
        if (OwnText()) return m_rowElement;
        return m_children.value(position - m_attributes.size()).name;
    }

private:
    // A child list without children: the row's own text is its one value after the attributes.
    bool OwnText() const { return m_hasChildren && m_children.isEmpty(); }
    int ValueCount() const { return int(m_attributes.size() + (OwnText() ? 1 : m_children.size())); }
    bool BindRow(const platform::XmlRow& row, BindTarget& target, QString& failedColumn, QString& failedText,
                 vb::Err& err);
    bool BindOwnText(const platform::XmlRow& row, BindTarget& target, QString& failedColumn,
                     QString& failedText, vb::Err& err);
    void FindAttributes(const platform::XmlRow& row);
    void FindChildren(const platform::XmlRow& row);
    bool ChildValue(const PlannedColumn& column, int index, QString& value, bool& fitted, QDateTime& date,
                    vb::Err& err);

    QList<PlannedColumn> m_attributes;
    QList<PlannedColumn> m_children;
    bool m_hasChildren = false; // a child list, even an empty one
    QString m_rowElement;
    ColumnKind m_ownKind = ColumnKind::Unknown;
    ColumnFinder m_attributeFinder;
    ColumnFinder m_childFinder;
    // The row's nodes that fill each column (null: none), valid while the row is bound.
    std::vector<const NamedNode*> m_found;
    std::vector<char> m_set;
    std::vector<const NamedNode*> m_foundChildren;
    std::vector<char> m_setChildren;
    ValueReader m_values;
};

// The executor's parameters, converted by it.
class ParameterTarget : public BindTarget
{
public:
    ParameterTarget(Command& command, int count) : m_command(command)
    {
        if (m_command.Parameters.size() != count) m_command.Parameters.resize(count);
    }
    void Set(int at, const PlannedColumn& column, const QString& value, const QDateTime& date) override
    {
        SetValue(m_command.Parameters[at], column, value, date);
    }

private:
    Command& m_command;
};

// The stored forms, a value that needs no rewrite taken straight from its node.
class StoredTarget : public BindTarget
{
public:
    StoredTarget(RowBinder& binder, const QList<ColumnKind>& kinds, const QStringList& columns,
                 std::vector<StoredValue>& values, int count, vb::Err& mismatch)
        : m_binder(binder), m_kinds(kinds), m_columns(columns), m_values(values), m_mismatch(mismatch)
    {
        m_values.resize(size_t(count));
    }
    bool Direct(int at, const PlannedColumn& column, const NamedNode* node, bool child) override
    {
        return m_binder.Direct(column, m_kinds.value(at, ColumnKind::Unknown), node, child,
                               m_values[size_t(at)]);
    }
    void Set(int at, const PlannedColumn& column, const QString& value, const QDateTime& date) override
    {
        SetValue(m_parameter, column, value, date);
        Store(m_parameter.Value, m_kinds, m_columns, at, m_values[size_t(at)], m_mismatch);
    }

private:
    RowBinder& m_binder;
    const QList<ColumnKind>& m_kinds;
    const QStringList& m_columns;
    std::vector<StoredValue>& m_values;
    vb::Err& m_mismatch;
    CommandParameter m_parameter;
};

// A value its column cannot hold is refused by its name, before the engine sees it.
bool Fits(const PlannedColumn& column, const QString& value, QString& failedColumn, QString& failedText,
          vb::Err& err)
{
    if (FitsColumn(value, column.kind, err)) return true;
    failedColumn = column.name;
    failedText = value;
    return false;
}

RowBinder::RowBinder(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds)
{
    auto plan = [&kinds](const QString& name, bool attribute) {
        PlannedColumn column;
        column.name = name;
        column.kind = kinds.value(name.toUpper(), ColumnKind::Unknown);
        column.dateText = DateTextColumns::IsDateTextColumn(name);
        column.minusOneWhenEmpty = attribute ? IsMinusOneAttribute(name) : IsMinusOneChild(name);
        column.wholeAsNumber = column.kind == ColumnKind::Integer || column.kind == ColumnKind::Real ||
                               column.kind == ColumnKind::Boolean;
        return column;
    };
    if (element.colAttributes)
        for (const QString& name : element.colAttributes->values())
            m_attributes.append(plan(name, true));
    if (element.colElements) {
        m_hasChildren = true;
        for (const QString& name : element.colElements->values())
            m_children.append(plan(name, false));
    }
    m_rowElement = element.strRowElementName;
    m_ownKind = kinds.value(m_rowElement.toUpper(), ColumnKind::Unknown);
    m_attributeFinder.Build(m_attributes);
    m_childFinder.Build(m_children);
}

void RowBinder::FindAttributes(const platform::XmlRow& row)
{
    m_attributeFinder.Clear(m_found, m_set);
    int left = int(m_attributes.size());
    if (left == 0) return;
    for (const NamedNode& attribute : row.attributes)
        if (!m_attributeFinder.Offer(attribute, m_found, m_set, left)) return;
}

void RowBinder::FindChildren(const platform::XmlRow& row)
{
    m_childFinder.Clear(m_foundChildren, m_setChildren);
    int left = int(m_children.size());
    int next = 0;
    for (auto child = row.children.begin(); child != row.children.end() && left > 0; ++child) {
        const NamedNode& named = *child;
        if (m_childFinder.OfferAt(next, named, m_foundChildren, m_setChildren, left))
            ++next;
        else
            m_childFinder.Offer(named, m_foundChildren, m_setChildren, left);
    }
}

bool RowBinder::Bind(Command& command, const platform::XmlRow& row, QString& failedColumn,
                     QString& failedText, vb::Err& err)
{
    ParameterTarget target(command, ValueCount());
    return BindRow(row, target, failedColumn, failedText, err);
}

bool RowBinder::BindStored(const platform::XmlRow& row, const QList<ColumnKind>& kinds,
                           const QStringList& columns, std::vector<StoredValue>& values,
                           QString& failedColumn, QString& failedText, vb::Err& err, vb::Err& mismatch)
{
    StoredTarget target(*this, kinds, columns, values, ValueCount(), mismatch);
    return BindRow(row, target, failedColumn, failedText, err);
}

// The one loop over a row's values, whatever they are bound into.
bool RowBinder::BindRow(const platform::XmlRow& row, BindTarget& target, QString& failedColumn,
                        QString& failedText, vb::Err& err)
{
    FindAttributes(row);
    for (int i = 0; i < m_attributes.size(); ++i) {
        const PlannedColumn& column = m_attributes.at(i);
        const NamedNode* node = m_found[i];
        if (target.Direct(i, column, node, false)) continue;
        const QString value = ReadText(AttributeValue(node, column.minusOneWhenEmpty), column.kind);
        if (!Fits(column, value, failedColumn, failedText, err)) return false;
        target.Set(i, column, value, QDateTime());
    }
    if (OwnText()) return BindOwnText(row, target, failedColumn, failedText, err);
    if (m_children.isEmpty()) return true;
    FindChildren(row);
    QString value;
    QDateTime date;
    for (int i = 0; i < m_children.size(); ++i) {
        const PlannedColumn& column = m_children.at(i);
        const int at = int(m_attributes.size()) + i;
        const NamedNode* node = m_foundChildren[i];
        if (target.Direct(at, column, node, true)) continue;
        bool fitted = false;
        date = QDateTime();
        if (!ChildValue(column, i, value, fitted, date, err)) {
            failedColumn = column.name;
            if (node) failedText = QString::fromUtf8(node->text);
            return false;
        }
        if (!fitted && !Fits(column, value, failedColumn, failedText, err)) return false;
        target.Set(at, column, value, date);
    }
    return true;
}

// The row's own text, after its attributes.
bool RowBinder::BindOwnText(const platform::XmlRow& row, BindTarget& target, QString& failedColumn,
                            QString& failedText, vb::Err& err)
{
    PlannedColumn own;
    own.name = m_rowElement;
    own.kind = m_ownKind;
    own.dateText = DateTextColumns::IsDateTextColumn(row.name);
    QString value;
    bool fitted = false;
    QDateTime date;
    const QString text = QString::fromUtf8(row.text);
    if (!m_values.Read(own, row.name, text, false, value, fitted, date, err)) {
        failedColumn = m_rowElement;
        failedText = text;
        return false;
    }
    target.Set(int(m_attributes.size()), own, value, QDateTime());
    return true;
}

// A value whose text needs no rewrite: free text as written, a canonical whole number in a number
// or Yes/No column, a child's date of the export's form; an empty text (or no node) is Null. False
// for any other, which is read in full.
bool RowBinder::Direct(const PlannedColumn& column, ColumnKind marker, const NamedNode* node, bool child,
                       StoredValue& out)
{
    if (column.kind != marker || column.dateText || column.minusOneWhenEmpty) return false;
    if (!node || node->text.isEmpty()) {
        out = StoredValue::Null();
        return true;
    }
    const QByteArray& text = node->text;
    qlonglong number = 0;
    QDate day;
    QTime time;
    switch (column.kind) {
    case ColumnKind::Text:
        // An attribute's NULL is written in capitals; a child's in any case.
        out = (child ? IsNullWord(text) : text == "NULL") ? StoredValue::Null() : StoredValue::Text(text);
        return true;
    case ColumnKind::Integer:
    case ColumnKind::Boolean:
    case ColumnKind::Real:
        if (!IsCanonicalWhole(text, number)) return false;
        out = column.kind == ColumnKind::Real      ? StoredValue::Real(double(number))
              : column.kind == ColumnKind::Boolean ? StoredValue::Integer(number != 0 ? 1 : 0)
                                                   : StoredValue::Integer(number);
        return true;
    case ColumnKind::DateTime: {
        // An attribute's date is read by the locale.
        if (!child || !ReadExportDate(text, day, time) || !m_values.ExportDatesDirect()) return false;
        const QDateTime when(day, time);
        if (!when.isValid()) return false;
        out = StoredValue::Text(StorageDateText(when).toUtf8());
        return true;
    }
    default:
        return false;
    }
}

// The child's text made ready for its column; a missing child gives an empty text, or "-1"
// where an empty value stands for "none".
bool RowBinder::ChildValue(const PlannedColumn& column, int index, QString& value, bool& fitted,
                           QDateTime& date, vb::Err& err)
{
    value.clear();
    if (m_setChildren[index]) {
        const NamedNode& child = *m_foundChildren[index];
        if (!m_values.Read(column, child.name, QString::fromUtf8(child.text), true, value, fitted, date, err))
            return false;
    }
    if (value.isEmpty() && column.minusOneWhenEmpty) value = QStringLiteral("-1");
    return true;
}

} // namespace

struct XmlRowInserter::State
{
    State(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds) : binder(element, kinds) {}
    QString insertSql;
    QString table;
    QString keyName;
    int keyColumn = -1;
    int rows = 0; // the rows offered so far, this one included
    RowBinder binder;
    Command command;
    bool stopped = false;
    bool stored = false; // the values bound in their stored forms
    QList<ColumnKind> markerKinds;
    QStringList markerColumns;
    std::vector<StoredValue> values;

    bool Refuse(const platform::XmlRow& row, const QString& failedColumn, const QString& failedText,
                vb::Err& err, colErreurs& errors);
    bool InsertParameters(const platform::XmlRow& row, colErreurs& errors);
    bool InsertStored(const platform::XmlRow& row, colErreurs& errors);
};

XmlRowInserter::XmlRowInserter() = default;
XmlRowInserter::~XmlRowInserter() = default;

bool XmlRowInserter::Prepare(const QString& insertSql, const clsXMLElement* element, colErreurs& errors,
                             Binding binding)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    d.reset();
    vb::Err err;
    if (!element) {
        err.raise(vb::errObjectNotSet);
        Record(errors, err, procedure);
        return false;
    }
    int keyColumn = -1;
    QString table;
    QHash<QString, ColumnKind> kinds;
    if (!CheckInsertStatement(insertSql, errors, keyColumn, table, kinds, err)) {
        if (err.isSet()) Record(errors, err, procedure);
        return false;
    }
    d = std::make_unique<State>(*element, kinds);
    d->insertSql = insertSql;
    d->table = table;
    d->keyColumn = keyColumn;
    d->keyName = element->colAttributes && !element->colAttributes->isEmpty()
                     ? element->colAttributes->values().first()
                     : QString();
    d->stored = binding == Binding::Stored && !Tracing();
    if (d->stored && !StatementMarkers(insertSql, d->markerKinds, d->markerColumns, errors)) {
        d.reset();
        return false;
    }
    return true;
}

bool XmlRowInserter::Insert(const platform::XmlRow& row, colErreurs& errors)
{
    if (!d || d->stopped) return false;
    ++d->rows;
    // The trace holds the values as the executor is given them.
    return d->stored && !Tracing() ? d->InsertStored(row, errors) : d->InsertParameters(row, errors);
}

// A value its column cannot take fails its row, named by the row and the value, and the next row
// follows; any other run-time failure stops the table.
bool XmlRowInserter::State::Refuse(const platform::XmlRow& row, const QString& failedColumn,
                                   const QString& failedText, vb::Err& err, colErreurs& errors)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    if (failedColumn.isEmpty()) {
        Record(errors, err, procedure);
        stopped = true;
        return false;
    }
    const QString text = RefusedValueText(
        table, keyName, AttributeValue(FirstNamed(row.attributes, keyName), IsMinusOneAttribute(keyName)),
        failedColumn, failedText, err.description);
    err.raise(err.number, text);
    Record(errors, err, procedure);
    return false;
}

bool XmlRowInserter::State::InsertParameters(const platform::XmlRow& row, colErreurs& errors)
{
    vb::Err err;
    QString failedColumn;
    QString failedText;
    if (!binder.Bind(command, row, failedColumn, failedText, err))
        return Refuse(row, failedColumn, failedText, err, errors);
    return !KeyIsNull(command, keyColumn, table, rows, errors) &&
           ExecuteQueryString(insertSql, errors, nullptr, &command.Parameters);
}

// As InsertParameters, in the same order: a value refused, an empty key, a value its marker's kind
// cannot take (recorded as the executor records it), then the engine.
bool XmlRowInserter::State::InsertStored(const platform::XmlRow& row, colErreurs& errors)
{
    vb::Err err;
    vb::Err mismatch;
    QString failedColumn;
    QString failedText;
    if (!binder.BindStored(row, markerKinds, markerColumns, values, failedColumn, failedText, err, mismatch))
        return Refuse(row, failedColumn, failedText, err, errors);
    if (keyColumn >= 0 && size_t(keyColumn) < values.size() &&
        values[size_t(keyColumn)].type == StoredValue::Type::Null) {
        RefuseEmptyKey(binder.ColumnName(keyColumn), table, rows, errors);
        return false;
    }
    if (mismatch) {
        Record(errors, mismatch, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    return ExecuteStoredValues(insertSql, values, errors);
}

bool XmlRowInserter::Stopped() const
{
    return d && d->stopped;
}

bool InsertXMLDomNodeIntoDatabase(ProgressTreatment* progress, const QString& insertSql,
                                  const platform::XmlNode& tableNode, const clsXMLElement* element,
                                  colErreurs& errors)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    if (tableNode.isNull()) {
        errors.Add(0, mdlResources::GetResString(kTextInvalidDomNode), kModule, procedure, NowText(), false,
                   QString(), QString());
        return false;
    }
    auto isRow = [](const platform::XmlNode& node) {
        return node.nodeType() == platform::XmlNodeType::Element;
    };
    qint32 rows = 0;
    for (platform::XmlNode child = tableNode.firstChild(); child; child = child.nextSibling())
        if (isRow(child)) ++rows;
    if (rows == 0) return true;

    XmlRowInserter inserter;
    if (!inserter.Prepare(insertSql, element, errors, XmlRowInserter::Binding::Parameters)) return false;
    // Plain int counters: a table of more than 32767 rows is as welcome as a small one.
    if (progress) progress->InitPrgBar(rows);
    bool result = true;
    for (platform::XmlNode row = tableNode.firstChild(); row; row = row.nextSibling()) {
        if (!isRow(row)) continue;
        if (progress) progress->IncTreatment();
        if (inserter.Insert(RowOf(row), errors)) continue;
        if (inserter.Stopped()) return false;
        result = false;
    }
    return result;
}

} // namespace mdlDatabaseFunctions
