/*
 * Drives a keyed list, its key folding and an ordered dictionary through their public calls. Small
 * tests fix single rules. One table of steps is then replayed on lists of different starting
 * sizes, and after each step a shared helper compares the whole list with the entries expected at
 * that point, by position, by key and by another spelling of the key. The steps build on one
 * another, so their order matters. Later tests follow shared records through clearing, using weak
 * pointers that do not keep the records alive.
 */
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::KeyedList;

TEST(KeyedList, KeysIgnoreCaseAndPositionsStartAtOne)
{
    KeyedList<int> list;
    ASSERT_TRUE(list.Add(10, QStringLiteral("Alpha")));
    ASSERT_TRUE(list.Add(20));
    ASSERT_TRUE(list.Add(30, QStringLiteral("gamma")));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(*list.Item(QStringLiteral("ALPHA")), 10);
    EXPECT_EQ(*list.Item(2), 20);
    EXPECT_FALSE(list.Item(0).has_value());
    EXPECT_FALSE(list.Item(4).has_value());
    EXPECT_FALSE(list.Item(QStringLiteral("beta")).has_value());
    EXPECT_EQ(list.values(), (QList<int>{10, 20, 30}));
}

TEST(KeyedList, DuplicateKeyAndBadPositionLeaveTheListAlone)
{
    KeyedList<int> list;
    list.Add(1, QStringLiteral("k"));
    vb::Err err;
    // Position 0 asks for a plain append, so the only ground for refusal is the key: "K" folds to
    // the stored "k".
    EXPECT_FALSE(list.Add(2, QStringLiteral("K"), 0, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    // Clearing drops the duplicate-key number, so the next check can only see what the second call
    // reported.
    err.clear();
    EXPECT_FALSE(list.Add(2, QString(), 5, &err));
    EXPECT_EQ(err.number, vb::errSubscript);
    EXPECT_EQ(list.Count(), 1);
}

TEST(KeyedList, InsertBeforeAndRemoveKeepKeysOnTheirItems)
{
    KeyedList<QString> list;
    list.Add(QStringLiteral("b"), QStringLiteral("kb"));
    list.Add(QStringLiteral("c"), QStringLiteral("kc"));
    // The third argument is the position to insert before. With 1, "a" goes to the front and "kc"
    // moves from 2 to 3; removing "kb" below brings it back to 2.
    list.Add(QStringLiteral("a"), QStringLiteral("ka"), 1);
    EXPECT_EQ(list.values(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("KC")), 3);
    EXPECT_TRUE(list.Remove(QStringLiteral("kb")));
    EXPECT_EQ(list.IndexOf(QStringLiteral("kc")), 2);
    EXPECT_EQ(*list.Item(QStringLiteral("ka")), QStringLiteral("a"));
    EXPECT_FALSE(list.Remove(QStringLiteral("kb")));
    QString out;
    vb::Err err;
    EXPECT_FALSE(list.ItemChecked(QStringLiteral("missing"), out, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}

namespace {

// An entry as the list should hold it; alias is another spelling that must find it.
struct Held
{
    // Empty for an entry added without a key. Several such entries may stand in one list, and they
    // can be reached by position only.
    QString key;
    int value;
    QString alias;
};

enum class Op { Add, RemoveKey, RemoveAt };

// Positions count from the first entry after the fillers; 0 and negative ones are passed as given.
struct Step
{
    Op op;
    QString key;
    int value;
    // For Add, 0 appends and a positive number inserts before that entry. RemoveKey steps do not
    // use it.
    int position;
    bool ok;
    // Stays 0 for the removing steps even when they fail, because Remove is called there without
    // an error object.
    int err;
    // The complete expected state behind the fillers after this step, not just what the step
    // changed. A refused step therefore repeats the tail of the step before it.
    QList<Held> tail;
    // Keys that must not be found after this step, such as one just removed or one whose Add was
    // refused.
    QStringList absent;
};

// Keys run f1, f2 and so on with values from 101, which keeps them apart from the values 1 to 9
// used by the steps. A count of zero or less gives an empty list.
QList<Held> fillers(int count)
{
    QList<Held> out;
    for (int i = 1; i <= count; ++i)
        out.append({QStringLiteral("f%1").arg(i), 100 + i, QStringLiteral("F%1").arg(i)});
    return out;
}

// Checks both directions: what is held must be found, and what is absent must be missed with the
// right error. A wrong count ends the helper at once, so the loop below does not ask for positions
// the list lacks; the calling test itself goes on.
void expectHolds(const KeyedList<int>& list, const QList<Held>& held, const QStringList& absent)
{
    ASSERT_EQ(list.Count(), held.size());
    QList<int> values;
    for (int p = 1; p <= held.size(); ++p) {
        const Held& h = held.at(p - 1);
        values.append(h.value);
        EXPECT_EQ(list.KeyAt(p), h.key);
        EXPECT_EQ(list.at(p), h.value);
        // Without a key there is nothing to look up by name, so the value and the empty KeyAt
        // result are the whole check.
        if (h.key.isEmpty()) continue;
        for (const QString& probe : {h.key, h.alias}) {
            SCOPED_TRACE(probe.toStdString());
            EXPECT_TRUE(list.Contains(probe));
            EXPECT_EQ(list.IndexOf(probe), p);
            EXPECT_EQ(list.Item(probe), std::optional<int>(h.value));
        }
        int out = 0;
        vb::Err err;
        EXPECT_TRUE(list.ItemChecked(h.alias, out, &err));
        EXPECT_EQ(out, h.value);
        EXPECT_FALSE(err.isSet());
    }
    EXPECT_EQ(list.values(), values);
    // The empty string is probed on every call, also while keyless entries are held: they must not
    // be found under an empty key.
    for (const QString& probe : absent + QStringList{QString(), QStringLiteral("zz")}) {
        SCOPED_TRACE(probe.toStdString());
        EXPECT_FALSE(list.Contains(probe));
        EXPECT_EQ(list.IndexOf(probe), 0);
        EXPECT_FALSE(list.Item(probe).has_value());
        int out = 0;
        vb::Err err;
        EXPECT_FALSE(list.ItemChecked(probe, out, &err));
        EXPECT_EQ(err.number, vb::errInvalidCall);
    }
    // These are the nearest positions outside the valid range, 0 and 4 for three entries. A bad
    // position reports errSubscript, whereas a missing key reports errInvalidCall.
    for (int position : {0, list.Count() + 1}) {
        int out = 0;
        vb::Err err;
        EXPECT_FALSE(list.ItemChecked(position, out, &err));
        EXPECT_EQ(err.number, vb::errSubscript);
        EXPECT_FALSE(list.Item(position).has_value());
    }
}

} // namespace

// Linear look-up, hashed look-up and the changes between them give the same answers: the same steps
// run after a few keyed fillers, after enough that the steps cross the hash limit up and back
// down, and after so many that the list stays hashed.
TEST(KeyedList, SameAnswersOnEitherSideOfTheHashLimit)
{
    const QString strasse = QStringLiteral("Straße");
    const QString upper = QStringLiteral("STRASSE");
    // The title-case form of a letter that also has a capital and a small form; all three must
    // count as one key.
    const QString dz = QStringLiteral("ǅ");
    // Final sigma, which folds to the same character as "σ" and "Σ".
    const QString sigma = QStringLiteral("ς");
    const Held hStrasse{strasse, 1, QStringLiteral("STRAẞE")};
    const Held hUpper{upper, 2, QStringLiteral("strasse")};
    const Held hNone3{QString(), 3, QString()};
    const Held hDz{dz, 4, QStringLiteral("ǆ")};
    const Held hSigma{sigma, 5, QStringLiteral("Σ")};
    const Held hNone6{QString(), 6, QString()};
    // The state after the insertion at the front. It is shared by the three refused additions that
    // follow, none of which may change it.
    const QList<Held> six{hNone6, hStrasse, hSigma, hUpper, hNone3, hDz};
    // Each row starts from the state the previous row left. Two rules are easy to miss: inserting
    // at 7 behind six entries is refused, since only 0 appends, and position 99 with a key already
    // present reports the duplicate, so the key is judged before the position.
    const QList<Step> steps{
        {Op::Add, strasse, 1, 0, true, 0, {hStrasse}, {}},
        // Folding maps single characters: "ß" stays apart from "SS" but meets capital "ẞ".
        {Op::Add, upper, 2, 0, true, 0, {hStrasse, hUpper}, {}},
        {Op::Add, QStringLiteral("STRAẞE"), 9, 0, false, vb::errDuplicateKey, {hStrasse, hUpper}, {}},
        {Op::Add, QString(), 3, 0, true, 0, {hStrasse, hUpper, hNone3}, {}},
        {Op::Add, dz, 4, 0, true, 0, {hStrasse, hUpper, hNone3, hDz}, {}},
        {Op::Add, QStringLiteral("Ǆ"), 9, 0, false, vb::errDuplicateKey, {hStrasse, hUpper, hNone3, hDz}, {}},
        {Op::Add, sigma, 5, 2, true, 0, {hStrasse, hSigma, hUpper, hNone3, hDz}, {}},
        {Op::Add,
         QStringLiteral("σ"),
         9,
         0,
         false,
         vb::errDuplicateKey,
         {hStrasse, hSigma, hUpper, hNone3, hDz},
         {}},
        {Op::Add, QString(), 6, 1, true, 0, six, {}},
        {Op::Add, QStringLiteral("x"), 9, 7, false, vb::errSubscript, six, {QStringLiteral("x")}},
        {Op::Add, QStringLiteral("x"), 9, -1, false, vb::errSubscript, six, {QStringLiteral("x")}},
        {Op::Add, QStringLiteral("ǆ"), 9, 99, false, vb::errDuplicateKey, six, {}},
        {Op::RemoveKey, QStringLiteral("Σ"), 0, 0, true, 0, {hNone6, hStrasse, hUpper, hNone3, hDz}, {sigma}},
        {Op::RemoveKey, sigma, 0, 0, false, 0, {hNone6, hStrasse, hUpper, hNone3, hDz}, {sigma}},
        {Op::RemoveKey, QString(), 0, 0, false, 0, {hNone6, hStrasse, hUpper, hNone3, hDz}, {}},
        {Op::RemoveAt, QString(), 0, 2, true, 0, {hNone6, hUpper, hNone3, hDz}, {strasse, hStrasse.alias}},
        {Op::RemoveAt, QString(), 0, 5, false, 0, {hNone6, hUpper, hNone3, hDz}, {}},
        {Op::RemoveAt, QString(), 0, 1, true, 0, {hUpper, hNone3, hDz}, {}},
    };

    const int limit = KeyedList<int>::linearKeys;
    // The steps add up to four keys and later take two away. Starting at limit - 3, the keyed
    // entries climb to limit + 1 and fall to limit - 1; starting at limit - 2, they reach limit +
    // 2 and end at limit.
    for (int count : {0, limit - 3, limit - 2, 2 * limit}) {
        SCOPED_TRACE("fillers: " + std::to_string(count));
        KeyedList<int> list;
        const QList<Held> before = fillers(count);
        for (const Held& h : before)
            ASSERT_TRUE(list.Add(h.value, h.key));
        for (int i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& s = steps.at(i);
            // Shifts positive positions past the fillers: with 5 fillers, step position 2 becomes
            // 7. Adding the count to 0 or -1 would turn an append or a bad position into a valid
            // one.
            const int position = s.position > 0 ? count + s.position : s.position;
            vb::Err err;
            bool ok = false;
            switch (s.op) {
            case Op::Add:
                ok = list.Add(s.value, s.key, position, &err);
                break;
            case Op::RemoveKey:
                ok = list.Remove(s.key);
                break;
            case Op::RemoveAt:
                ok = list.Remove(position);
                break;
            }
            EXPECT_EQ(ok, s.ok);
            EXPECT_EQ(err.number, s.err);
            // The fillers are compared again too, so a step that disturbs the keys or positions of
            // earlier entries shows up here.
            expectHolds(list, before + s.tail, s.absent);
        }
        // Clearing has to drop the keys as well as the values, and the list must take a formerly
        // used key again at position 1.
        list.RemoveAll();
        expectHolds(list, {}, {QStringLiteral("f1"), upper, dz});
        ASSERT_TRUE(list.Add(7, dz));
        expectHolds(list, {{dz, 7, QStringLiteral("Ǆ")}}, {upper});
    }
}

namespace {

struct Record
{
    int n = 0;
};
using RecordList = KeyedList<std::shared_ptr<Record>>;

// n records, keyed "k<n>" except every third; record 2 (when there is one) is an empty pointer.
RecordList filled(int n, std::vector<std::weak_ptr<Record>>& held)
{
    RecordList list;
    for (int i = 1; i <= n; ++i) {
        auto record = i == 2 ? nullptr : std::make_shared<Record>(Record{i});
        // A weak pointer does not keep its record alive, so once the local pointer is gone, expiry
        // shows that the list has let go. The one made from the empty pointer counts as expired
        // from the start.
        held.push_back(record);
        // The keys are stored with a capital K and looked up as "k1" later, so those look-ups also
        // depend on folding. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        EXPECT_TRUE(list.Add(record, i % 3 == 0 ? QString() : QStringLiteral("K%1").arg(i)));
    }
    return list;
}

// The numbers the callback should collect, with 0 for the empty pointer: n = 4 gives 1, 0, 3, 4.
std::vector<int> numbers(int n)
{
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(i == 2 ? 0 : i);
    return out;
}

} // namespace

TEST(KeyedList, RemoveAllShowsEachRecordOnceInOrderWithTheListEmptyThenLetsGoOfIt)
{
    // Below, at and beyond the hash limit, and a long list.
    for (const int n : {0, 1, 3, RecordList::linearKeys + 2, 20, 500}) {
        SCOPED_TRACE(n);
        std::vector<std::weak_ptr<Record>> held;
        RecordList list = filled(n, held);
        std::vector<int> seen;
        list.RemoveAll([&](const std::shared_ptr<Record>& record) {
            seen.push_back(record ? record->n : 0);
            // The list already reads as empty, and the record is still held.
            EXPECT_EQ(list.Count(), 0);
            EXPECT_FALSE(list.Contains(QStringLiteral("k1")));
            if (record) {
                // Record n sits at index n - 1. The callback gets a reference, so the record must
                // outlive the call although the list no longer counts it.
                EXPECT_FALSE(held[size_t(record->n - 1)].expired());
            }
        });
        EXPECT_EQ(seen, numbers(n));
        EXPECT_EQ(list.Count(), 0);
        // The callback stored only numbers, so nothing in the test keeps a record alive at this
        // point.
        for (const auto& record : held)
            EXPECT_TRUE(record.expired());
        // The keys serve again, and the positions start anew.
        auto again = std::make_shared<Record>(Record{99});
        ASSERT_TRUE(list.Add(again, QStringLiteral("k1")));
        EXPECT_EQ(list.Item(QStringLiteral("K1")).value_or(nullptr), again);
        EXPECT_EQ(list.Item(1).value_or(nullptr), again);
        EXPECT_FALSE(list.Contains(QStringLiteral("k4")));
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST(KeyedList, RemoveAllLeavesACopyItsRecordsAndKeys)
{
    std::vector<std::weak_ptr<Record>> held;
    RecordList list = filled(20, held);
    const RecordList copy = list;
    std::vector<int> seen;
    list.RemoveAll([&](const std::shared_ptr<Record>& record) { seen.push_back(record ? record->n : 0); });
    EXPECT_EQ(seen, numbers(20));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(QStringLiteral("k5")));
    ASSERT_EQ(copy.Count(), 20);
    for (int i = 1; i <= 20; ++i) {
        // For record 2 both sides are empty pointers; the others can be locked only because the
        // copy still owns them.
        EXPECT_EQ(copy.at(i), held[size_t(i - 1)].lock());
        if (i % 3 != 0) {
            EXPECT_EQ(copy.IndexOf(QStringLiteral("k%1").arg(i)), i);
        }
    }
}

TEST(KeyedList, FoldingLeavesPlainAsciiKeysAsTheyAre)
{
    const struct
    {
        const char16_t* key;
        const char16_t* folded;
    } rows[] = {
        {u"12#############", u"12#############"},
        {u"abc-xyz_09 ~", u"abc-xyz_09 ~"},
        {u"@[`{\x7f", u"@[`{\x7f"}, // the neighbours of the capitals
        {u"AZ", u"az"},
        {u"@AZ[", u"@az["},
        {u"Key12", u"key12"},
        {u"A##############", u"a##############"},
        {u"stra\u00dfe", u"stra\u00dfe"},
        {u"\u00c9t\u00e9", u"\u00e9t\u00e9"},
        {u"\u01c5", u"\u01c6"},
        {u"\u212a", u"k"}, // the Kelvin sign
    };
    for (const auto& r : rows) {
        const QString key = QString::fromUtf16(r.key);
        SCOPED_TRACE(key.toStdString());
        const QString folded = platform::foldKey(key);
        EXPECT_EQ(folded, QString::fromUtf16(r.folded));
        // Qt's folding is a second reference beside the table, so a shortcut for plain keys cannot
        // drift from it.
        EXPECT_EQ(folded, key.toCaseFolded());
        // A key that folds to itself is handed back, not copied.
        if (folded == key) {
            EXPECT_TRUE(folded.isSharedWith(key));
        }
    }
}

TEST(OrderedDictionary, KeysKeepCaseAndOrder)
{
    platform::OrderedDictionary d;
    EXPECT_TRUE(d.Add(QStringLiteral("b"), 1));
    EXPECT_TRUE(d.Add(QStringLiteral("B"), 2));
    EXPECT_TRUE(d.Add(QStringLiteral("a"), 3));
    vb::Err err;
    EXPECT_FALSE(d.Add(QStringLiteral("a"), 4, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    EXPECT_EQ(d.Keys(), (QStringList{"b", "B", "a"}));
    // Asking for a missing key returns an invalid value but also adds the key, which is why Exists
    // finds "z" on the next line. Swapping the two checks would change the answer.
    EXPECT_FALSE(d.Item(QStringLiteral("z")).isValid());
    EXPECT_TRUE(d.Exists(QStringLiteral("z")));
    // The error object still holds errDuplicateKey here, so the check below also shows that Remove
    // overwrites it.
    EXPECT_FALSE(d.Remove(QStringLiteral("nope"), &err));
    EXPECT_EQ(err.number, vb::errElementNotFound);
}
