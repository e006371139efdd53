/*
 * Pins down how the model's keyed lists turn ids into keys, look items up, refuse duplicates and
 * answer a missing key. Key making is tested first through MakeCollectionKey, then through
 * KeyedCollection, where the id route and the text route have to agree in both result and error
 * number. The concrete lists follow: one parameterised test takes a row per collection saying
 * whether a missing key is quiet or an error, and smaller tests cover stored values, removal and
 * ownership. The lists are local to a test or a row, so no test depends on another having run.
 */
#include "model/KeyedCollection.h"
#include "model/clsRepeteur.h"
#include "model/clsTournee.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colMateriels.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/colZentors.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/Vb.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

using mdlCollectionsFunctions::ExistsInCollection;
using mdlCollectionsFunctions::MakeCollectionKey;

// A shorter text is filled up with # on the right, so 12 gives two digits and thirteen fillers,
// and a minus sign counts as a character. A text of exactly fifteen characters takes no filler and
// is still accepted.
TEST(CollectionKey, PadsTheIdTextToFifteenCharacters)
{
    EXPECT_EQ(MakeCollectionKey(12), QStringLiteral("12#############"));
    EXPECT_EQ(MakeCollectionKey(-7), QStringLiteral("-7#############"));
    QString key;
    ASSERT_TRUE(MakeCollectionKey(QStringLiteral("123456789012345"), key));
    EXPECT_EQ(key, QStringLiteral("123456789012345"));
    // Sixteen characters are one too many. The text is refused rather than cut, because cutting
    // would give two long texts with the same first fifteen characters one shared key.
    vb::Err err;
    EXPECT_FALSE(MakeCollectionKey(QStringLiteral("1234567890123456"), key, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
}

TEST(CollectionKey, OfEveryKindOfValue)
{
    // The limit applies to the text of the value, sign included: 123456789012345 has fifteen
    // characters and fits, while its negative has sixteen and is refused. An empty text and
    // vb::Empty both give fifteen fillers. Rows with ok false leave key blank because it is not
    // compared for them.
    const struct
    {
        QVariant value;
        bool ok;
        const char* key;
    } rows[] = {
        {QStringLiteral("ab"), true, "ab#############"},
        {QString(), true, "###############"},
        {12, true, "12#############"},
        {qlonglong(-123456789012345), false, ""},
        {qlonglong(12345678901234), true, "12345678901234#"},
        {qlonglong(123456789012345), true, "123456789012345"},
        {0, true, "0##############"},
        {-5, true, "-5#############"},
        {std::numeric_limits<int>::min(), true, "-2147483648####"},
        {2.5, true, "2.5############"},
        {true, true, "True###########"},
        {vb::Empty(), true, "###############"},
        {QStringLiteral("1234567890123456"), false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.value));
        // The marker shows whether the output is written: a refused value has to leave the
        // caller's string as it was, so a caller must check the result before using the key.
        QString key = QStringLiteral("unchanged");
        vb::Err err;
        EXPECT_EQ(MakeCollectionKey(r.value, key, &err), r.ok);
        EXPECT_EQ(err.number, r.ok ? 0 : vb::errInvalidCall);
        EXPECT_EQ(key, r.ok ? QString::fromLatin1(r.key) : QStringLiteral("unchanged"));
    }

    // The overload for whole numbers returns the key directly and so cannot refuse. An id whose
    // text exceeds fifteen characters comes back unpadded and uncut, as the sixteen digits of
    // 1234567890123456 and both limits of qint64 show.
    const struct
    {
        qint64 id;
        const char* key;
    } ids[] = {
        {0, "0##############"},
        {123456789012345, "123456789012345"},
        {-12345678901234, "-12345678901234"},
        {1234567890123456, "1234567890123456"}, // longer than a key: as it is
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
    };
    for (const auto& r : ids)
        EXPECT_EQ(MakeCollectionKey(r.id), QString::fromLatin1(r.key)) << r.id;
}

// ItemById finds what Item finds for the id's text, with the same error, under either key rule, in
// a list short enough to be scanned and in one looked up through its hash, beside an unkeyed item.
TEST(CollectionKey, ItemByIdAsItemOfTheIdText)
{
    struct Record
    {
        qint64 id;
    };
    // The longest texts here are exactly fifteen characters, 123456789012345 without a sign and
    // -12345678901234 with one, so every id in this list can be stored under a padded key.
    const qint64 stored[] = {0, 7, -7, 123456789012345, -12345678901234};
    // Stored under its text as given: only an exact key finds it.
    const qint64 tooLong = 1234567890123456;
    // Besides the stored ids there are near misses. 8 is simply absent, and 70 begins like 7 but
    // must not match it, since the keys differ at the second character. The last three have texts
    // of more than fifteen characters and are never stored.
    const qint64 probes[] = {0,
                             7,
                             -7,
                             8,
                             70,
                             123456789012345,
                             -12345678901234,
                             tooLong,
                             -123456789012345,
                             std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max()};
    // Padded keys are tried with a quiet and with a strict look-up, exact keys with a strict one.
    // The expected error below is derived from rule.strictItem, so a further row needs no change
    // there.
    const CollectionRules rules[] = {{KeyRule::CollectionKey, false, false},
                                     {KeyRule::CollectionKey, true, false},
                                     {KeyRule::ExactKey, true, false}};
    for (const int extra : {0, 20})
        for (const CollectionRules& rule : rules) {
            SCOPED_TRACE(testing::Message() << "exact " << (rule.keys == KeyRule::ExactKey) << " strict "
                                            << rule.strictItem << " extra " << extra);
            KeyedCollection<Record> records(rule);
            // The unkeyed record carries id -1, which is not among the probes. If a look-up
            // returned it by mistake, the comparison of ids or the null check would fail.
            records.InsertWithKey(std::make_shared<Record>(Record{-1}), QString());
            for (int i = 0; i < extra; ++i) {
                const qint64 id = 1000 + i;
                auto record = std::make_shared<Record>(Record{id});
                // Under the exact rule the plain digits are the stored key, so they are passed as
                // text. Under the other rule InsertWithId makes the padded key itself.
                ASSERT_TRUE(rule.keys == KeyRule::ExactKey
                                ? records.InsertWithKey(record, QString::number(id))
                                : records.InsertWithId(record, qlonglong(id)));
            }
            if (extra > 0) {
                // This look-up comes between two batches of inserts. Records added after it must
                // be found as well, so a hash already in use has to keep up with later inserts.
                const auto last = records.ItemById(1000 + extra - 1);
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(last->id, 1000 + extra - 1);
            }
            for (qint64 id : stored) {
                auto record = std::make_shared<Record>(Record{id});
                ASSERT_TRUE(rule.keys == KeyRule::ExactKey
                                ? records.InsertWithKey(record, QString::number(id))
                                : records.InsertWithId(record, qlonglong(id)));
            }
            // InsertWithKey accepts this sixteen-character text under both key rules. With padded
            // keys the record is in the list but cannot be reached by its id, because the look-up
            // text is too long to make a key.
            ASSERT_TRUE(
                records.InsertWithKey(std::make_shared<Record>(Record{tooLong}), QString::number(tooLong)));
            for (qint64 id : probes) {
                SCOPED_TRACE(id);
                vb::Err byId, byText;
                const auto found = records.ItemById(id, &byId);
                EXPECT_EQ(found, records.Item(QString::number(id), &byText));
                EXPECT_EQ(byId.number, byText.number);
                // The expectation is worked out from the input arrays and the key rule alone, not
                // from the list, so two look-ups that are wrong in the same way still fail here.
                const bool held = std::find(std::begin(stored), std::end(stored), id) != std::end(stored) ||
                                  (id == tooLong && rule.keys == KeyRule::ExactKey);
                ASSERT_EQ(found != nullptr, held);
                if (held) {
                    EXPECT_EQ(found->id, id);
                }
                // An error is expected only when the id is missing and the list is strict. A found
                // record, or a miss in a quiet list, has to leave the number at 0.
                EXPECT_EQ(byId.number, !held && rule.strictItem ? vb::errInvalidCall : 0);
            }
        }
}

// A whole-number id is stored under the key its value would make: the same result and error, then
// found by its text, in a scanned list and a hashed one, a second insert refused as a duplicate.
TEST(CollectionKey, InsertByWholeIdAsByItsValue)
{
    struct Record
    {
        qint64 id;
    };
    // Six of these ids fit into fifteen characters. The last three do not: their texts have 16, 16
    // and 20 characters.
    const qint64 ids[] = {0,
                          7,
                          -7,
                          4200,
                          123456789012345,
                          -12345678901234,
                          1234567890123456,
                          -123456789012345,
                          std::numeric_limits<qint64>::min()};
    for (const int extra : {0, 20}) {
        SCOPED_TRACE(extra);
        KeyedCollection<Record> byWhole;
        KeyedCollection<Record> byValue;
        for (int i = 0; i < extra; ++i) {
            // The cast to qint64 and the QVariant choose the two forms of InsertWithId that are
            // compared. Both lists get the same ids in the same order, so any difference comes
            // from the way the key is made.
            ASSERT_TRUE(byWhole.InsertWithId(std::make_shared<Record>(Record{1000 + i}), qint64(1000 + i)));
            ASSERT_TRUE(byValue.InsertWithId(std::make_shared<Record>(Record{1000 + i}), QVariant(1000 + i)));
        }
        for (const qint64 id : ids) {
            SCOPED_TRACE(id);
            // The first round stores an id that fits and the second meets its own key. An id that
            // is too long gives errInvalidCall both times, never errDuplicateKey, because nothing
            // was stored in the first round.
            for (int attempt = 0; attempt < 2; ++attempt) {
                vb::Err wholeErr, valueErr;
                const bool whole = byWhole.InsertWithId(std::make_shared<Record>(Record{id}), id, &wholeErr);
                const bool value = byValue.InsertWithId(std::make_shared<Record>(Record{id}),
                                                        QVariant(qlonglong(id)), &valueErr);
                EXPECT_EQ(whole, value);
                EXPECT_EQ(wholeErr.number, valueErr.number);
                const bool fits = QString::number(id).size() <= mdlCollectionsFunctions::kKeyLength;
                EXPECT_EQ(whole, fits && attempt == 0);
                EXPECT_EQ(wholeErr.number, !fits          ? vb::errInvalidCall
                                           : attempt == 1 ? vb::errDuplicateKey
                                                          : 0);
            }
            ASSERT_EQ(byWhole.Count(), byValue.Count());
            // Looking up by text proves which key was stored. For an id that was refused both
            // lists must give null, so the check on the record itself is conditional.
            const auto found = byWhole.Item(QString::number(id));
            ASSERT_EQ(found != nullptr, byValue.Item(QString::number(id)) != nullptr);
            if (found) {
                EXPECT_EQ(found->id, id);
                EXPECT_EQ(byWhole.ItemById(id), found);
            }
        }
    }
}

// Ids go in as 7, 12, 3. ItemAt counts from 1 in order of insertion, so position 1 holds id 7, and
// ItemAt(12) gives null although id 12 exists. A number is never taken for an id here.
TEST(CollectionKey, TextFindsByIdAndNumberByPosition)
{
    colSecteurs sectors;
    for (int id : {7, 12, 3})
        ASSERT_TRUE(sectors.Add(id, QStringLiteral("S%1").arg(id), QString()));
    EXPECT_EQ(sectors.Item(QStringLiteral("12"))->lngSecteurId, 12);
    EXPECT_EQ(sectors.ItemAt(1)->lngSecteurId, 7);
    EXPECT_EQ(sectors.ItemAt(12), nullptr);
    EXPECT_EQ(sectors.Item(QStringLiteral("99")), nullptr);
    // a text too long to be a key finds nothing and removes nothing
    EXPECT_EQ(sectors.Item(QStringLiteral("1234567890123456")), nullptr);
    EXPECT_FALSE(sectors.Remove(QStringLiteral("1234567890123456")));
    EXPECT_EQ(sectors.Count(), 3);
}

// A null collection, a missing key in a strict list and a partial key all come back as plain
// false. The caller passes no vb::Err and need not test the pointer first.
TEST(CollectionKey, ExistsInCollectionNeverFails)
{
    colSecteurs sectors;
    sectors.Add(5, QStringLiteral("Nord"), QString());
    EXPECT_TRUE(ExistsInCollection(&sectors, QStringLiteral("5")));
    EXPECT_FALSE(ExistsInCollection(&sectors, QStringLiteral("6")));
    EXPECT_FALSE(ExistsInCollection(static_cast<colSecteurs*>(nullptr), QStringLiteral("5")));
    colStatuts statuses; // strict, yet the test leaves no error behind
    EXPECT_FALSE(ExistsInCollection(&statuses, QStringLiteral("1")));
    colZentors viewers; // exact key: the text is the stored key itself
    viewers.Add(QStringLiteral("0A1B2C3D4E5F"));
    // Keys match without regard to case, so the lower-case text finds the entry. The first six
    // characters alone do not, because the whole key has to match.
    EXPECT_TRUE(ExistsInCollection(&viewers, QStringLiteral("0a1b2c3d4e5f")));
    EXPECT_FALSE(ExistsInCollection(&viewers, QStringLiteral("0A1B2C")));
}

TEST(CollectionKey, ExistsInAPlainListOnlyForAnObjectUnderThatKey)
{
    // A plain keyed list takes the key as it is stored.
    platform::KeyedList<ObjectRef> dragged;
    dragged.Add(std::make_shared<clsRepeteur>(), QStringLiteral("Node7"));
    // A key can be present while its value is null. Such an entry counts as not existing, so a
    // true result means there is an object behind the key.
    dragged.Add(nullptr, QStringLiteral("empty"));
    const struct
    {
        const char* key;
        bool exists;
    } rows[] = {{"Node7", true}, {"node7", true}, {"Node8", false}, {"", false}, {"empty", false}};
    for (const auto& row : rows)
        EXPECT_EQ(ExistsInCollection(&dragged, QString::fromLatin1(row.key)), row.exists) << row.key;
    EXPECT_FALSE(
        ExistsInCollection(static_cast<platform::KeyedList<ObjectRef>*>(nullptr), QStringLiteral("Node7")));

    platform::KeyedList<QString> names; // a text is no object
    names.Add(QStringLiteral("SCT_ID"), QStringLiteral("SCT_ID"));
    EXPECT_FALSE(ExistsInCollection(&names, QStringLiteral("SCT_ID")));
}

// What a missing key does, collection by collection.
struct MissingKeyRow
{
    // Also used as the last part of the generated test name, so it may hold only characters that
    // GoogleTest accepts there.
    const char* name;
    std::function<bool(vb::Err*)> itemMissing;   // true when Item gave nothing
    std::function<bool(vb::Err*)> removeMissing; // true when Remove removed something
    // True when a failed look-up also sets errInvalidCall. Item and Remove have separate flags
    // because a collection may be strict in one and quiet in the other.
    bool itemStrict;
    bool removeStrict;
};

// Empty on purpose: it only ties the row type to TEST_P, and the collections come in through the
// rows.
class MissingKey : public ::testing::TestWithParam<MissingKeyRow>
{
};

TEST_P(MissingKey, IsQuietOrAnErrorAsTheCollectionSays)
{
    const MissingKeyRow& row = GetParam();
    vb::Err err;
    EXPECT_TRUE(row.itemMissing(&err));
    EXPECT_EQ(err.number, row.itemStrict ? vb::errInvalidCall : 0) << row.name;
    // Without this reset an error left by Item would still be there after a quiet Remove and would
    // be blamed on it.
    err.clear();
    EXPECT_FALSE(row.removeMissing(&err));
    EXPECT_EQ(err.number, row.removeStrict ? vb::errInvalidCall : 0) << row.name;
}

template <typename C> MissingKeyRow rowFor(const char* name, bool itemStrict, bool removeStrict)
{
    // Both lambdas hold the shared pointer, so the list outlives this function and every copy of
    // the row. Nothing is ever added to it, which is why any key, here 42, is missing.
    auto col = std::make_shared<C>();
    return {name, [col](vb::Err* e) { return col->Item(QStringLiteral("42"), e) == nullptr; },
            [col](vb::Err* e) { return col->Remove(QStringLiteral("42"), e); }, itemStrict, removeStrict};
}

// The flags are the contract of each collection: colStatuts is strict for Item only, colMateriels
// for Remove only, colStatutsMateriel and colTournees for both. A new collection is covered by
// adding its row.
INSTANTIATE_TEST_SUITE_P(Collections, MissingKey,
                         ::testing::Values(rowFor<colSecteurs>("colSecteurs", false, false),
                                           rowFor<colCommunes>("colCommunes", false, false),
                                           rowFor<colEmplacements>("colEmplacements", false, false),
                                           rowFor<colStatuts>("colStatuts", true, false),
                                           rowFor<colTypesEquipements>("colTypesEquipements", false, false),
                                           rowFor<colStatutsMateriel>("colStatutsMateriel", true, true),
                                           rowFor<colTournees>("colTournees", true, true),
                                           rowFor<colAccessLevels>("colAccessLevels", false, false),
                                           rowFor<colZentors>("colZentors", false, false),
                                           rowFor<colMateriels>("colMateriels", false, true)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceLists, DuplicateIdFailsAndKeepsTheFirst)
{
    colCommunes towns;
    ASSERT_TRUE(towns.Add(3, QStringLiteral("Lyon")));
    vb::Err err;
    // A refused Add returns null and leaves the stored record alone. The label stays Lyon, so Add
    // cannot serve as an update.
    EXPECT_EQ(towns.Add(3, QStringLiteral("Paris"), &err), nullptr);
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    EXPECT_EQ(towns.Count(), 1);
    EXPECT_EQ(towns.Item(QStringLiteral("3"))->strCommuneLibelle, QStringLiteral("Lyon"));
}

TEST(ReferenceLists, RoundKeepsItsSevenValues)
{
    colTournees rounds;
    const QDateTime exported(QDate(2024, 3, 1), QTime(10, 0, 5));
    const QDateTime imported(QDate(2024, 3, 2), QTime(11, 30, 0));
    // The two users and the two dates differ from each other, so an Add that swapped the export
    // and import arguments would be caught.
    rounds.Add(9, QStringLiteral("Round 9"), true, QStringLiteral("ann"), exported, QStringLiteral("bob"),
               imported);
    auto r = rounds.Item(QStringLiteral("9"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lngTrnId, 9);
    EXPECT_EQ(r->strTrnLibelle, QStringLiteral("Round 9"));
    EXPECT_TRUE(r->blnTrnExport);
    EXPECT_EQ(r->strTrnUserExport, QStringLiteral("ann"));
    EXPECT_EQ(r->datTrnDateExport, exported);
    EXPECT_EQ(r->strTrnUserImport, QStringLiteral("bob"));
    EXPECT_EQ(r->datTrnDateImport, imported);
}

TEST(ReferenceLists, ANewRoundHasZeroDatesAndEmptyValues)
{
    const clsTournee round;
    // 30 December 1899 at midnight is day 0.0 of the OLE date scale. An unset date is therefore a
    // valid QDateTime with this value, not a null one.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(round.datTrnDateExport, zero);
    EXPECT_EQ(round.datTrnDateImport, zero);
    EXPECT_EQ(vb::ToOleDate(round.datTrnDateExport), 0.0);
    EXPECT_EQ(round.lngTrnId, 0);
    EXPECT_FALSE(round.blnTrnExport);
    EXPECT_TRUE(round.strTrnLibelle.isEmpty() && round.strTrnUserExport.isEmpty() &&
                round.strTrnUserImport.isEmpty());
}

TEST(ReferenceLists, RemoveAllEmptiesAndEnumeratesNothing)
{
    colEmplacements places;
    // The first call runs on a list that is still empty, which has to be harmless.
    places.RemoveAll();
    places.Add(1, QStringLiteral("Cellar"));
    places.Add(2, QStringLiteral("Kitchen"));
    places.RemoveAll();
    EXPECT_EQ(places.Count(), 0);
    EXPECT_TRUE(places.NewEnum().isEmpty());
}

TEST(Meters, KeyedByInputLetter)
{
    colMateriels meters;
    for (const char* letter : {"A", "B"}) {
        auto m = std::make_shared<clsMateriel>();
        m->Index = QString::fromLatin1(letter);
        // Only the record is handed over, so the list takes the key from its Index. Index must be
        // set before this call.
        ASSERT_TRUE(meters.AddElement(m));
    }
    auto again = std::make_shared<clsMateriel>();
    again->Index = QStringLiteral("B");
    vb::Err err;
    EXPECT_FALSE(meters.AddElement(again, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    EXPECT_EQ(meters.Item(QStringLiteral("B"))->Index, QStringLiteral("B"));
    EXPECT_EQ(meters.ItemAt(2)->Index, QStringLiteral("B"));
    EXPECT_EQ(meters.Item(QStringLiteral("E")), nullptr);
}

TEST(Meters, RemovedElementLivesWhileHeld)
{
    colAccessLevels levels;
    // The list and the caller share the record. Remove gives up only the list's reference, so held
    // stays usable until the caller lets go of it.
    auto held = levels.Add(2, QStringLiteral("Indoors"), 0, 0);
    levels.Remove(QStringLiteral("2"));
    EXPECT_EQ(levels.Count(), 0);
    EXPECT_EQ(held->strAccessLevelLibelle, QStringLiteral("Indoors"));
}
