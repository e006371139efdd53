/*
 * Checks the look-ups in mdlFunctions that hand out copies of records from the global lists: the
 * first record as a default, an equipment type by id, and a hardware family by address together
 * with its parameters. The fixture creates the lists, a test fills them and calls a look-up, and
 * FakeErrorDisplay collects the error records shown meanwhile. The display must therefore exist
 * before the call under test. Changing a returned copy must not reach the global list, and the
 * tests also separate a quiet empty result from a reported failure.
 */
#include "core/mdlResources.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlFunctions.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::FakeErrorDisplay;

namespace {

// The lists are global state, so they are created before and released after each test. Otherwise
// records from one test would become the first record, and so the default, in the next.
class Defaults : public ::testing::Test
{
protected:
    void SetUp() override { mdlFunctions::CreateGlobalCollections(); }
    void TearDown() override
    {
        // Some tests have already released the lists or set one to null by the time this runs, so
        // the release has to cope with lists that are gone.
        mdlFunctions::ReleaseGlobalCollections();
        mdlResources::ResetState();
    }
};

// One default look-up: fills its list with a first record of that label, then gives the id and
// label of what the look-up returns (id -1 for nothing).
struct DefaultCase
{
    const char* procedure;
    // Compared letter for letter with the shown record, so a row holds exactly the text its
    // look-up reports, such as mdlFunction for getDefaultCommune.
    const char* module;
    const char* defaultLabel; // what an empty label becomes
    std::function<void(const QString& label)> fill;
    std::function<std::pair<qint32, QString>()> lookUp;
};

template <typename Record>
std::pair<qint32, QString> idAndLabel(const std::shared_ptr<Record>& r, qint32 Record::*id,
                                      QString Record::*label)
{
    // The member pointers let one helper serve five record types. The raw pointer is needed
    // because std::shared_ptr has no ->* operator. The fills use ids from 41 up, so -1 cannot be
    // confused with a record.
    return r ? std::make_pair(r.get()->*id, r.get()->*label) : std::make_pair(-1, QString());
}

const QList<DefaultCase>& defaultCases()
{
    using namespace mdlFunctions;
    // Built once and reused by several tests. The lambdas fetch the global list each time they
    // run, so they work on the current lists even after these have been created anew. The ids run
    // from 41 to 45 in row order, and LabelsAreKeptOrTakeTheFixedDefault counts along with them,
    // so a new row has to continue the sequence.
    static const QList<DefaultCase> cases = {
        {"getDefaultEmplacement", "mdlFunctions", "Emplacement par defaut",
         [](const QString& label) { Emplacements()->Add(41, label); },
         [] {
             return idAndLabel(getDefaultEmplacement(), &clsEmplacement::lngEmplacementId,
                               &clsEmplacement::strEmplacementLibelle);
         }},
        {"getDefaultTournee", "mdlFunctions", "",
         [](const QString& label) {
             Tournees()->Add(42, label, false, QString(), QDateTime(), QString(), QDateTime());
         },
         [] { return idAndLabel(getDefaultTournee(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle); }},
        {"getDefaultStatus", "mdlFunctions", "Not available",
         [](const QString& label) { Statuts()->Add(43, label); },
         [] {
             return idAndLabel(getDefaultStatus(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle);
         }},
        {"getDefaultCommune", "mdlFunction", "Commune par defaut",
         [](const QString& label) { Communes()->Add(44, label); },
         [] {
             return idAndLabel(getDefaultCommune(), &clsCommune::lngCommuneId,
                               &clsCommune::strCommuneLibelle);
         }},
        {"getDefaultSector", "mdlFunctions", "Default Sector",
         [](const QString& label) { Secteurs()->Add(45, label, QString()); },
         [] {
             return idAndLabel(getDefaultSector(), &clsSecteur::lngSecteurId, &clsSecteur::strSecteurLibelle);
         }},
    };
    return cases;
}

} // namespace

TEST_F(Defaults, TheFirstRecordIsCopiedIntoANewOne)
{
    // First means first inserted, not lowest id: 7 is added before 3 and is the one returned.
    mdlFunctions::Emplacements()->Add(7, QStringLiteral("Cave"));
    mdlFunctions::Emplacements()->Add(3, QStringLiteral("Hall"));
    const auto location = mdlFunctions::getDefaultEmplacement();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->lngEmplacementId, 7);
    EXPECT_EQ(location->strEmplacementLibelle, QStringLiteral("Cave"));
    EXPECT_NE(location, mdlFunctions::Emplacements()->ItemAt(1));
    // Writing to the copy shows that the records are separate: the list keeps Cave, and its count
    // stays at 2 because the copy was not added.
    location->strEmplacementLibelle = QStringLiteral("Attic");
    EXPECT_EQ(mdlFunctions::Emplacements()->ItemAt(1)->strEmplacementLibelle, QStringLiteral("Cave"));
    EXPECT_EQ(mdlFunctions::Emplacements()->Count(), 2);
}

TEST_F(Defaults, LabelsAreKeptOrTakeTheFixedDefault)
{
    qint32 id = 40;
    for (const DefaultCase& c : defaultCases()) {
        ++id;
        // An empty label is replaced by the fixed text of the row. For getDefaultTournee that text
        // is itself empty, so its label simply stays empty.
        c.fill(QString());
        EXPECT_EQ(c.lookUp(), std::make_pair(id, QString::fromLatin1(c.defaultLabel))) << c.procedure;
    }
    // New lists are needed before the second pass. In the old ones the records with empty labels
    // would still come first, and ids 41 to 45 would be taken already.
    mdlFunctions::CreateGlobalCollections();
    id = 40;
    for (const DefaultCase& c : defaultCases()) {
        ++id;
        c.fill(QStringLiteral("Given"));
        EXPECT_EQ(c.lookUp(), std::make_pair(id, QStringLiteral("Given"))) << c.procedure;
    }
}

TEST_F(Defaults, AnEmptyOrMissingListShowsOneRecordAndGivesNothing)
{
    // The first pass has lists that exist but are empty, the second has no lists at all. Both must
    // end the same way: nothing returned and exactly one record shown.
    for (bool created : {true, false}) {
        if (!created) mdlFunctions::ReleaseGlobalCollections();
        for (const DefaultCase& c : defaultCases()) {
            // A new display for each case keeps the count at 1; a shared one would add up the
            // records of earlier rows.
            FakeErrorDisplay display;
            EXPECT_EQ(c.lookUp().first, -1) << c.procedure;
            const auto shown = display.records();
            ASSERT_EQ(shown.size(), 1) << c.procedure;
            EXPECT_NE(shown.first().number, 0);
            EXPECT_EQ(shown.first().module, QString::fromLatin1(c.module));
            EXPECT_EQ(shown.first().procedure, QString::fromLatin1(c.procedure));
        }
    }
}

TEST_F(Defaults, RoundAndSectorCopyEveryMember)
{
    const QDateTime exported(QDate(2023, 4, 5), QTime(6, 7, 8));
    const QDateTime imported(QDate(2023, 5, 6), QTime(7, 8, 9));
    mdlFunctions::Tournees()->Add(3, QStringLiteral("Round"), true, QStringLiteral("ex"), exported,
                                  QStringLiteral("im"), imported);
    const auto round = mdlFunctions::getDefaultTournee();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->lngTrnId, 3);
    EXPECT_EQ(round->strTrnLibelle, QStringLiteral("Round"));
    EXPECT_TRUE(round->blnTrnExport);
    EXPECT_EQ(round->strTrnUserExport, QStringLiteral("ex"));
    EXPECT_EQ(round->datTrnDateExport, exported);
    EXPECT_EQ(round->strTrnUserImport, QStringLiteral("im"));
    EXPECT_EQ(round->datTrnDateImport, imported);

    // Only the empty label is replaced. The comment is carried over, so the default text does not
    // come at the cost of the other fields.
    mdlFunctions::Secteurs()->Add(2, QString(), QStringLiteral("north side"));
    const auto sector = mdlFunctions::getDefaultSector();
    ASSERT_TRUE(sector);
    EXPECT_EQ(sector->strSecteurCommentaire, QStringLiteral("north side"));
    EXPECT_EQ(sector->strSecteurLibelle, QStringLiteral("Default Sector"));
}

TEST_F(Defaults, EquipmentTypeTakesTheLabelOfItsId)
{
    mdlFunctions::TypesEquipements()->Add(1, QStringLiteral("Concentrateur"));
    mdlFunctions::TypesEquipements()->Add(3, QStringLiteral("Repeteur"));
    auto type = mdlFunctions::getTypeEquipement(3);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->lngTypeEquipementId, 3);
    EXPECT_EQ(type->strTypeEquipementLibelle, QStringLiteral("Repeteur"));
    EXPECT_NE(type, mdlFunctions::TypesEquipements()->ItemAt(2));
    // An unknown id is not a failure here: the result is a new record with id 9 and an empty
    // label. Callers cannot use null to detect an unknown type.
    type = mdlFunctions::getTypeEquipement(9);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->lngTypeEquipementId, 9);
    EXPECT_EQ(type->strTypeEquipementLibelle, QString());

    // Only a missing list gives null, along with one shown record. The display is set up after the
    // list is dropped and before the call it has to observe.
    mdlFunctions::TypesEquipements = nullptr;
    FakeErrorDisplay display;
    EXPECT_FALSE(mdlFunctions::getTypeEquipement(1));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("getTypeEquipement"));
}

namespace {

// Works for all three kinds of family list. Parameter ids come from the family id, so family 3
// gets 31 and 32. POSOCTET and VALOCTET are what a family is recognised by: with position 2 and
// value 22, the address 0022AABBCCDD matches in its second pair of digits.
template <typename Families> auto addFamily(Families& families, qint32 id, const QString& value)
{
    auto family = families.Add(id, QStringLiteral("Family %1").arg(id), QStringLiteral("comment %1").arg(id));
    family->colParams->Add(id * 10 + 1, QStringLiteral("byte"), QStringLiteral("POSOCTET"),
                           QStringLiteral("Entier"), QStringLiteral("2"));
    family->colParams->Add(id * 10 + 2, QStringLiteral("value"), QStringLiteral("VALOCTET"),
                           QStringLiteral("Texte"), value);
    // This is the object held by the list, not a copy, so parameters that a test adds to it
    // afterwards are seen by the look-ups.
    return family;
}

} // namespace

TEST_F(Defaults, ModuleFamilyIsACopyOfTheRecognisedOneWithItsParameters)
{
    auto loaded = addFamily(*mdlFunctions::FamillesModFinaux(), 3, QStringLiteral("22"));
    loaded->colParams->Add(33, QStringLiteral("meters"), QStringLiteral("MaxMateriels"),
                           QStringLiteral("Entier"), QStringLiteral("4"));
    FakeErrorDisplay display;
    const auto copy = mdlFunctions::getModuleFamilleHardware(QStringLiteral("0022AABBCCDD"));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, loaded);
    EXPECT_EQ(copy->lngFamilleID, 3);
    EXPECT_EQ(copy->strFamilleLibelle, QStringLiteral("Family 3"));
    EXPECT_EQ(copy->strFamilleCommentaire, QStringLiteral("comment 3"));
    ASSERT_TRUE(copy->colParams);
    EXPECT_NE(copy->colParams, loaded->colParams);
    ASSERT_EQ(copy->colParams->Count(), 3);
    // Positions start at 1. Comparing by position checks that the copy keeps the order of the
    // parameters, while the pointers must differ for each one.
    for (int i = 1; i <= 3; ++i) {
        const auto a = copy->colParams->ItemAt(i), b = loaded->colParams->ItemAt(i);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->lngParamId, b->lngParamId);
        EXPECT_EQ(a->strParamCode, b->strParamCode);
        EXPECT_EQ(a->strParamLibelle, b->strParamLibelle);
        EXPECT_EQ(a->strParamType, b->strParamType);
        EXPECT_EQ(a->vrtParamValue(), b->vrtParamValue());
    }
    // The code was stored as MaxMateriels and is found in capitals, so codes match without regard
    // to case. Setting the copy to 2 must leave the loaded value at 4, which an Entier parameter
    // gives back as qint16.
    copy->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS"))->setVrtParamValue(QStringLiteral("2"));
    EXPECT_EQ(loaded->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS"))->vrtParamValue(),
              QVariant::fromValue<qint16>(4));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Defaults, ModuleFamilyWindowOpensOnlyForAFailure)
{
    auto family = addFamily(*mdlFunctions::FamillesModFinaux(), 3, QStringLiteral("22"));
    {
        FakeErrorDisplay display;
        // An address that no family matches and an empty address are ordinary outcomes: null is
        // returned and no record is shown.
        EXPECT_FALSE(mdlFunctions::getModuleFamilleHardware(QStringLiteral("0099AABBCCDD")));
        EXPECT_FALSE(mdlFunctions::getModuleFamilleHardware(QString()));
        EXPECT_TRUE(display.shown.isEmpty());
    }
    {
        FakeErrorDisplay display; // the search fails: its record is shown
        // ZZ stands where the digits are compared and is not hexadecimal. The record names
        // GetFamilleHardware, the search itself, rather than the look-up that called it.
        EXPECT_FALSE(mdlFunctions::getModuleFamilleHardware(QStringLiteral("00ZZAABBCCDD")));
        ASSERT_EQ(display.records().size(), 1);
        EXPECT_EQ(display.records().first().procedure, QStringLiteral("GetFamilleHardware"));
    }
    {
        FakeErrorDisplay display; // a parameter that does not read by its type fails the copy
        // The address matches this time, but the text many cannot be read as an Entier, so copying
        // the third parameter fails. The whole result is then null and the record names
        // getModuleFamilleHardware.
        family->colParams->Add(39, QString(), QStringLiteral("MAXMATERIELS"), QStringLiteral("Entier"),
                               QStringLiteral("many"));
        EXPECT_FALSE(mdlFunctions::getModuleFamilleHardware(QStringLiteral("0022AABBCCDD")));
        ASSERT_EQ(display.records().size(), 1);
        EXPECT_EQ(display.records().first().module, QStringLiteral("mdlFunctions"));
        EXPECT_EQ(display.records().first().procedure, QStringLiteral("getModuleFamilleHardware"));
    }
}

TEST_F(Defaults, RepeaterAndHubFamiliesAreCopiedByKind)
{
    auto relay = addFamily(*mdlFunctions::FamillesRepeteur(), 5, QStringLiteral("66"));
    auto hub = addFamily(*mdlFunctions::FamillesNodarras(), 6, QStringLiteral("55"));
    addFamily(*mdlFunctions::FamillesModFinaux(), 7, QStringLiteral("1E"));
    FakeErrorDisplay display;

    // The result is a variant, and the test asks for the exact alternative: kind 3 has to give a
    // repeater family, kind 4 further down a hub family.
    const FamilleHardwareRef repeaterCopy =
        mdlFunctions::getRepeteurFamilleHardware(QStringLiteral("0066AABBCCDD"), 3);
    const auto* r = std::get_if<std::shared_ptr<clsFamilleRepeteur>>(&repeaterCopy);
    // Two checks in one: get_if gives null when the variant holds another type, and the pointer
    // inside could still be empty.
    ASSERT_TRUE(r && *r);
    EXPECT_NE(*r, relay);
    EXPECT_EQ((*r)->lngFamilleID, 5);
    EXPECT_EQ((*r)->colParams->Count(), 2);
    EXPECT_EQ((*r)->colParams->GetParamFromCode(QStringLiteral("VALOCTET"))->vrtParamValue(),
              QStringLiteral("66"));

    const FamilleHardwareRef hubCopy =
        mdlFunctions::getRepeteurFamilleHardware(QStringLiteral("0055AABBCCDD"), 4);
    const auto* h = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&hubCopy);
    ASSERT_TRUE(h && *h);
    EXPECT_NE(*h, hub);
    EXPECT_EQ((*h)->strFamilleCommentaire, QStringLiteral("comment 6"));
    EXPECT_EQ((*h)->colParams->Count(), 2);
    EXPECT_TRUE(display.shown.isEmpty());

    // As with modules, an address without a matching family gives nothing and shows no record.
    EXPECT_TRUE(IsNothing(mdlFunctions::getRepeteurFamilleHardware(QStringLiteral("0099AABBCCDD"), 3)));
    EXPECT_TRUE(display.shown.isEmpty());

    // an end-module family found through this look-up has no copy to go into
    EXPECT_TRUE(IsNothing(mdlFunctions::getRepeteurFamilleHardware(QStringLiteral("001EAABBCCDD"), 2)));
    // The same display has watched the whole test, so a count of 1 also confirms that the earlier
    // calls added nothing. Kind 2 finds family 7, and the failure is reported by the copying step.
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("getRepeteurFamilleHardware"));
}

TEST_F(Defaults, AFailedHubCopyIsGivenAsFarAsItWasFilled)
{
    auto hub = addFamily(*mdlFunctions::FamillesNodarras(), 6, QStringLiteral("55"));
    // The hub now has parameters 61, 62 and 63, and only the last has a value that does not read
    // by its type. The order matters, since copying stops at the first one that fails.
    hub->colParams->Add(63, QString(), QStringLiteral("RSSICONST"), QStringLiteral("Booléen"),
                        QStringLiteral("perhaps"));
    FakeErrorDisplay display;
    const FamilleHardwareRef copy =
        mdlFunctions::getRepeteurFamilleHardware(QStringLiteral("0055AABBCCDD"), 4);
    const auto* h = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&copy);
    ASSERT_TRUE(h && *h);
    EXPECT_EQ((*h)->lngFamilleID, 6);
    // Two of the three parameters arrived before the failure, and the partly filled copy is
    // returned. This differs from getModuleFamilleHardware, which returns null, so a non-null hub
    // family does not prove that the copy is complete.
    EXPECT_EQ((*h)->colParams->Count(), 2);
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("getRepeteurFamilleHardware"));
}
