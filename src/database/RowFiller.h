#pragma once
// Copies the current row of a loader's recordset (or of a statement read row by row) into a record. Column
// positions are looked up once for all the rows of a recordset. A Null column leaves its member as it is; the
// first failure (a column the recordset lacks, a value that does not convert) is kept and turns every later
// read into nothing, so that a record holds exactly the columns read before the failure.
#include "model/HeldDate.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>

#include <limits>
#include <memory>
#include <vector>

class RowSource;

// The positions of named columns in one recordset; a name it lacks has position -1.
class ColumnPositions
{
public:
    static constexpr int kNoColumn = -1;

    ColumnPositions(const RowSource& recordset, const char* const* names, int count);
    // kNoColumn for a name the recordset lacks and for a column number outside the names.
    int operator[](int column) const
    {
        return column >= 0 && size_t(column) < m_positions.size() ? m_positions[size_t(column)] : kNoColumn;
    }

private:
    void Find(const RowSource& recordset, const char* const* names, int count);

    std::vector<int> m_positions;
};

// What the rows of one statement share when nothing else runs between them (no window events,
// no change to the collections): each reference id is looked up once, however many rows name it.
class RowCache
{
public:
    // The item cached for the collection's id, where the cache holds it; none when it was never
    // looked up.
    const std::shared_ptr<void>* Reference(const void* collection, qint64 id) const;
    void KeepReference(const void* collection, qint64 id, std::shared_ptr<void> item);

private:
    QHash<QPair<const void*, qint64>, std::shared_ptr<void>> m_references;
};

class RowFiller
{
public:
    RowFiller(const RowSource& recordset, const ColumnPositions& columns, vb::Err& err,
              RowCache* cache = nullptr)
        : m_rs(recordset), m_columns(columns), m_err(err), m_cache(cache)
    {
    }

    bool ok() const { return !m_err.isSet(); }
    vb::Err& err() { return m_err; }

    // The column's value (Null included); Empty once a read failed.
    QVariant Value(int column);
    // Null or not yet failed: whether a member takes the value.
    bool Has(int column, QVariant& value);

    void Text(int column, QString& member);
    // A date column: a stored date is held as its parts, any other text as it is.
    void Date(int column, HeldDate& member);
    void Boolean(int column, bool& member);
    void Int16(int column, qint16& member);
    void Int32(int column, qint32& member);
    void Byte(int column, quint8& member);
    void Single(int column, float& member);
    // A whole number that fits a Long, read straight from the row; false leaves the column to the
    // conversions (Null, another kind, a number too large, or a read that failed before).
    bool WholeLong(int column, qint32& value)
    {
        qint64 whole = 0;
        if (!Whole(column, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), whole))
            return false;
        value = qint32(whole);
        return true;
    }
    void Double(int column, double& member);
    // A text through a setter that shapes it.
    template <typename Setter> void TextTo(int column, Setter set)
    {
        QString text;
        if (TextValue(column, text)) set(text);
    }
    // The value's text is the key; the member is set only when the collection holds it.
    template <typename Collection, typename Member>
    void Reference(int column, const std::shared_ptr<Collection>& collection, std::shared_ptr<Member>& member)
    {
        qint64 id = 0;
        if (WholeId(column, id)) {
            if (!collection) return;
            if (auto item = LookupId(*collection, id)) member = std::move(item);
            return;
        }
        QVariant value;
        if (!Has(column, value) || !collection) return;
        if (auto item = Lookup(*collection, value)) member = std::move(item);
    }
    // The same, asking the collection directly: no collection is error 91.
    template <typename Collection, typename Member>
    void ReferenceDirect(int column, const std::shared_ptr<Collection>& collection,
                         std::shared_ptr<Member>& member)
    {
        qint64 id = 0;
        const bool whole = WholeId(column, id);
        QVariant value;
        if (!whole && !Has(column, value)) return;
        if (!collection) {
            m_err.raise(vb::errObjectNotSet);
            return;
        }
        member = whole ? LookupId(*collection, id) : Lookup(*collection, value);
    }

    // A reference column's value as the key text of its collection.
    static QString KeyText(const QVariant& value);
    // The value as a whole-number id, when it is one.
    static bool IdValue(const QVariant& value, qint64& id);

private:
    // The column's value where the recordset keeps it (a date in scratch); nothing once a read
    // failed or when this one fails.
    const QVariant* Peek(int column, QVariant& scratch);
    // Not Null and not yet failed: the value a member takes.
    const QVariant* Given(int column, QVariant& scratch);
    // Not yet failed and the column Null, known without its value.
    bool NullField(int column) const;
    bool TextValue(int column, QString& text);
    // A whole number within [low, high] read straight from the source; false leaves it to the
    // conversions, which raise what does not fit.
    bool Whole(int column, qint64 low, qint64 high, qint64& value);
    // The member takes the column's value when it converts.
    template <typename T>
    void Converted(int column, T& member, bool (*convert)(const QVariant&, T&, vb::Err*));
    // A reference column's whole-number id read straight from the row, as IdValue would give it.
    bool WholeId(int column, qint64& id);
    // The collection's item of the id (a quiet look-up), through the cache when there is one.
    template <typename Collection>
    auto Lookup(const Collection& collection, const QVariant& value) -> typename Collection::Ptr
    {
        qint64 id = 0;
        if (IdValue(value, id)) return LookupId(collection, id);
        return collection.Item(KeyText(value));
    }
    template <typename Collection>
    auto LookupId(const Collection& collection, qint64 id) -> typename Collection::Ptr
    {
        if (m_cache)
            if (const std::shared_ptr<void>* cached = m_cache->Reference(&collection, id))
                return std::static_pointer_cast<typename Collection::Ptr::element_type>(*cached);
        // Ids are whole numbers, whose text needs no locale.
        auto item = collection.ItemById(id);
        if (m_cache) m_cache->KeepReference(&collection, id, item);
        return item;
    }

    const RowSource& m_rs;
    const ColumnPositions& m_columns;
    vb::Err& m_err;
    RowCache* m_cache;
};

// Conversions of one value as the loaders make them; false with err when it does not fit.
namespace rowvalue {
bool ToSingle(const QVariant& value, float& out, vb::Err* err);
// A whole number rounded half to even, as a single.
bool ToRoundedSingle(const QVariant& value, float& out, vb::Err* err);
} // namespace rowvalue
