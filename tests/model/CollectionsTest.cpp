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
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using mdlCollectionsFunctions::ExistsInCollection;
using mdlCollectionsFunctions::MakeCollectionKey;

TEST(CollectionKey, PadsTheIdTextToFifteenCharacters)
{
    EXPECT_EQ(MakeCollectionKey(12), QStringLiteral("12#############"));
    EXPECT_EQ(MakeCollectionKey(-7), QStringLiteral("-7#############"));
    QString key;
    ASSERT_TRUE(MakeCollectionKey(QStringLiteral("123456789012345"), key));
    EXPECT_EQ(key, QStringLiteral("123456789012345"));
    vb::Err err;
    EXPECT_FALSE(MakeCollectionKey(QStringLiteral("1234567890123456"), key, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
}

TEST(CollectionKey, TextFindsByIdAndNumberByPosition)
{
    colSecteurs sectors;
    for (int id : {7, 12, 3}) ASSERT_TRUE(sectors.Add(id, QStringLiteral("S%1").arg(id), QString()));
    EXPECT_EQ(sectors.Item(QStringLiteral("12"))->lngSecteurId, 12);
    EXPECT_EQ(sectors.ItemAt(1)->lngSecteurId, 7);
    EXPECT_EQ(sectors.ItemAt(12), nullptr);
    EXPECT_EQ(sectors.Item(QStringLiteral("99")), nullptr);
    // a text too long to be a key finds nothing and removes nothing
    EXPECT_EQ(sectors.Item(QStringLiteral("1234567890123456")), nullptr);
    EXPECT_FALSE(sectors.Remove(QStringLiteral("1234567890123456")));
    EXPECT_EQ(sectors.Count(), 3);
}

TEST(CollectionKey, ExistsInCollectionNeverFails)
{
    colSecteurs sectors;
    sectors.Add(5, QStringLiteral("Nord"), QString());
    EXPECT_TRUE(ExistsInCollection(&sectors, QStringLiteral("5")));
    EXPECT_FALSE(ExistsInCollection(&sectors, QStringLiteral("6")));
    EXPECT_FALSE(ExistsInCollection(static_cast<colSecteurs*>(nullptr), QStringLiteral("5")));
    colStatuts statuses;  // strict, yet the test leaves no error behind
    EXPECT_FALSE(ExistsInCollection(&statuses, QStringLiteral("1")));
    colZentors viewers;   // exact key: the text is the stored key itself
    viewers.Add(QStringLiteral("0A1B2C3D4E5F"));
    EXPECT_TRUE(ExistsInCollection(&viewers, QStringLiteral("0a1b2c3d4e5f")));
    EXPECT_FALSE(ExistsInCollection(&viewers, QStringLiteral("0A1B2C")));
}

// What a missing key does, collection by collection.
struct MissingKeyRow
{
    const char* name;
    std::function<bool(vb::Err*)> itemMissing;    // true when Item gave nothing
    std::function<bool(vb::Err*)> removeMissing;  // true when Remove removed something
    bool itemStrict;
    bool removeStrict;
};

class MissingKey : public ::testing::TestWithParam<MissingKeyRow>
{
};

TEST_P(MissingKey, IsQuietOrAnErrorAsTheCollectionSays)
{
    const MissingKeyRow& row = GetParam();
    vb::Err err;
    EXPECT_TRUE(row.itemMissing(&err));
    EXPECT_EQ(err.number, row.itemStrict ? vb::errInvalidCall : 0) << row.name;
    err.clear();
    EXPECT_FALSE(row.removeMissing(&err));
    EXPECT_EQ(err.number, row.removeStrict ? vb::errInvalidCall : 0) << row.name;
}

template <typename C>
MissingKeyRow rowFor(const char* name, bool itemStrict, bool removeStrict)
{
    auto col = std::make_shared<C>();
    return {name, [col](vb::Err* e) { return col->Item(QStringLiteral("42"), e) == nullptr; },
            [col](vb::Err* e) { return col->Remove(QStringLiteral("42"), e); }, itemStrict, removeStrict};
}

INSTANTIATE_TEST_SUITE_P(
    Collections, MissingKey,
    ::testing::Values(rowFor<colSecteurs>("colSecteurs", false, false), rowFor<colCommunes>("colCommunes", false, false),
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
    rounds.Add(9, QStringLiteral("Round 9"), true, QStringLiteral("ann"), exported, QStringLiteral("bob"), imported);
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

TEST(ReferenceLists, RemoveAllEmptiesAndEnumeratesNothing)
{
    colEmplacements places;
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
    auto held = levels.Add(2, QStringLiteral("Indoors"), 0, 0);
    levels.Remove(QStringLiteral("2"));
    EXPECT_EQ(levels.Count(), 0);
    EXPECT_EQ(held->strAccessLevelLibelle, QStringLiteral("Indoors"));
}
