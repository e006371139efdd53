/*
 * Compares the four hardware family collections, for end modules, hubs, repeaters and
 * concentrators, which look alike but differ in detail. Each family owns a parameter collection,
 * and the tests add parameters there and read them back by code, by key or as a typed value. The
 * differences concern the letter case of stored codes, the moment at which a value is converted,
 * and the default comment. A change that unifies these classes would alter behaviour recorded
 * here.
 */
#include "core/mdlResources.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "platform/Vb.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

// For these two kinds the stored code and the requested code are both brought to upper case, so a
// mixed-case code such as MaxMateriels is found in whatever case it is asked for.
TEST(HardwareFamilies, EndModuleAndHubCodesAreStoredUpperCased)
{
    colFamillesModFinaux modules;
    auto f = modules.Add(1, QStringLiteral("Pulse"), QStringLiteral("x"));
    f->colParams->Add(10, QStringLiteral("max"), QStringLiteral("MaxMateriels"), QStringLiteral("Entier"),
                      QStringLiteral("3"));
    for (const char* asked : {"MAXMATERIELS", "maxmateriels", "MaxMateriels"})
        EXPECT_TRUE(f->colParams->GetParamFromCode(QString::fromLatin1(asked))) << asked;

    colFamillesNodarras hubs;
    auto h = hubs.Add(1, QStringLiteral("Hub"), QString());
    h->colParams->Add(11, QStringLiteral("rssi"), QStringLiteral("RssiConst"), QStringLiteral("Booléen"),
                      QStringLiteral("True"));
    EXPECT_TRUE(h->colParams->GetParamFromCode(QStringLiteral("rssiconst")));
}

// Here the code is stored as given while the requested one is still raised to upper case.
// RssiConst therefore cannot be matched, but a code stored in capitals can.
TEST(HardwareFamilies, RepeaterAndConcentratorCodesKeepTheirCaseAndAreNotFound)
{
    colFamillesRepeteur repeaters;
    auto r = repeaters.Add(1, QStringLiteral("Relay"), QString());
    r->colParams->Add(1, QStringLiteral("rssi"), QStringLiteral("RssiConst"), QStringLiteral("Booléen"),
                      QStringLiteral("False"));
    EXPECT_FALSE(r->colParams->GetParamFromCode(QStringLiteral("RSSICONST")));
    r->colParams->Add(2, QStringLiteral("pos"), QStringLiteral("POSOCTET"), QStringLiteral("Entier"), 2);
    // The request becomes POSOCTET, which equals the stored code.
    EXPECT_EQ(r->colParams->GetParamFromCode(QStringLiteral("posoctet"))->lngParamId, 2);

    colFamillesConcentrateur concentrators;
    auto c = concentrators.Add(2, QStringLiteral("Gateway"), QString());
    c->colParams->Add(1, QStringLiteral("v"), QStringLiteral("ValOctet"), QStringLiteral("Texte"),
                      QStringLiteral("0B"));
    EXPECT_FALSE(c->colParams->GetParamFromCode(QStringLiteral("VALOCTET")));
    // Even the exact spelling fails, because the request is compared as VALOCTET with the stored
    // ValOctet.
    EXPECT_FALSE(c->colParams->GetParamFromCode(QStringLiteral("ValOctet")));
}

// End module parameters keep the value as given and convert it when read, according to the type
// name. Conversion errors therefore appear on reading and not on adding.
TEST(HardwareFamilies, ValuesReadBackAsEachKindSays)
{
    colFamillesModFinaux modules;
    auto params = modules.Add(1, QStringLiteral("F"), QString())->colParams;
    // The same text can give different results: "3" is a 16-bit integer under "Entier" and stays
    // text under "entier". A boolean may be stored as the text "True" or as a number, with 0 read
    // as false.
    struct Row
    {
        const char* type;
        QVariant stored;
        QVariant expected;
    } rows[] = {
        {"Entier", QStringLiteral("3"), QVariant::fromValue<qint16>(3)},
        {"Booléen", QStringLiteral("True"), true},
        {"Booléen", 0, false},
        {"Texte", 12, QStringLiteral("12")},
        {"entier", QStringLiteral("3"), QStringLiteral("3")}, // type names compare exactly
    };
    int id = 0;
    for (const Row& row : rows) {
        ++id;
        // The type name goes through fromUtf8 because of the accent in "Booléen"; read as Latin-1
        // it would no longer match. The codes C1 to C5 keep the rows distinct.
        auto p = params->Add(id, QString(), QStringLiteral("C%1").arg(id), QString::fromUtf8(row.type),
                             row.stored);
        QVariant v;
        ASSERT_TRUE(p->vrtParamValue(v)) << row.type;
        EXPECT_EQ(v, row.expected) << row.type;
    }
    // Adding "abc" as an integer succeeds; the mismatch is reported by vrtParamValue below.
    auto bad =
        params->Add(++id, QString(), QStringLiteral("BAD"), QStringLiteral("Entier"), QStringLiteral("abc"));
    QVariant v;
    vb::Err err;
    EXPECT_FALSE(bad->vrtParamValue(v, &err));
    EXPECT_EQ(err.number, vb::errTypeMismatch);
    // A null value is also accepted on adding and fails on reading, with an error of its own
    // instead of the type mismatch.
    auto null = params->Add(++id, QString(), QStringLiteral("NUL"), QStringLiteral("Entier"), vb::Null());
    err.clear();
    EXPECT_FALSE(null->vrtParamValue(v, &err));
    EXPECT_EQ(err.number, vb::errInvalidUseOfNull);
}

// Repeaters convert to text when the parameter is added, so null fails at that point and nothing
// is stored. The type name does not affect reading: an "Entier" given as 5 comes back as "5".
TEST(HardwareFamilies, RepeaterValueIsStoredAsTextAndNullFails)
{
    colFamillesRepeteur repeaters;
    auto params = repeaters.Add(1, QStringLiteral("R"), QString())->colParams;
    auto p = params->Add(1, QString(), QStringLiteral("X"), QStringLiteral("Entier"), 5);
    EXPECT_EQ(p->vrtParamValue(), QVariant(QStringLiteral("5")));
    vb::Err err;
    EXPECT_EQ(params->Add(2, QString(), QStringLiteral("Y"), QStringLiteral("Entier"), vb::Null(), &err),
              nullptr);
    EXPECT_EQ(err.number, vb::errInvalidUseOfNull);
    // The refused parameter must not leave a half-made entry behind.
    EXPECT_EQ(params->Count(), 1);

    colFamillesConcentrateur concentrators;
    auto c = concentrators.Add(1, QStringLiteral("C"), QString())
                 ->colParams->Add(1, QString(), QStringLiteral("X"), QStringLiteral("Entier"), 5);
    EXPECT_EQ(c->vrtParamValue(), QVariant(5)); // as stored
}

// An empty or null comment is replaced when the family is added. Concentrators and end modules use
// a fixed French text, repeaters and hubs a resource text that follows the language.
TEST(HardwareFamilies, DefaultCommentByKind)
{
    const QString nonDefini = QStringLiteral("Non défini");
    // The unnamed collection lives until the end of the full expression, so its new family can
    // still be read here.
    EXPECT_EQ(colFamillesConcentrateur().Add(1, QString(), QString())->strFamilleCommentaire, nonDefini);
    EXPECT_EQ(colFamillesModFinaux().Add(1, QString(), vb::Null())->strFamilleCommentaire, nonDefini);
    EXPECT_EQ(colFamillesRepeteur().Add(1, QString(), QString())->strFamilleCommentaire,
              mdlResources::GetResString(30005));
    EXPECT_EQ(colFamillesNodarras().Add(1, QString(), vb::Null())->strFamilleCommentaire,
              mdlResources::GetResString(30005));
    // A comment that was given is kept; the default fills in for an absent one.
    EXPECT_EQ(colFamillesNodarras().Add(1, QString(), QStringLiteral("Mine"))->strFamilleCommentaire,
              QStringLiteral("Mine"));
}

// Concentrator parameters are keyed by the id padded with # signs, and Item does not pad for the
// caller. The bare id "4" is thus an unknown key.
TEST(HardwareFamilies, ConcentratorParametersTakeTheStoredKeyStrictly)
{
    colFamillesConcentrateur concentrators;
    auto params = concentrators.Add(1, QString(), QString())->colParams;
    params->Add(4, QString(), QStringLiteral("A"), QString(), 1);
    vb::Err err;
    EXPECT_EQ(params->Item(QStringLiteral("4"), &err), nullptr);
    EXPECT_EQ(err.number, vb::errInvalidCall);
    EXPECT_TRUE(params->Item(QStringLiteral("4##############")));
}

// RemoveAll goes down into the families before letting them go. Someone who still holds a family,
// as a and b do here, finds its parameter collection empty.
TEST(HardwareFamilies, RemoveAllEmptiesEveryFamilysParameters)
{
    colFamillesModFinaux modules;
    auto a = modules.Add(1, QString(), QString());
    auto b = modules.Add(2, QString(), QString());
    a->colParams->Add(1, QString(), QStringLiteral("X"), QString(), 1);
    b->colParams->Add(2, QString(), QStringLiteral("Y"), QString(), 2);
    modules.RemoveAll();
    EXPECT_EQ(modules.Count(), 0);
    EXPECT_EQ(a->colParams->Count(), 0);
    EXPECT_EQ(b->colParams->Count(), 0);
    // A new collection starts without the parameters of another one, and a lookup among no
    // parameters gives null.
    EXPECT_FALSE(colFamillesModFinaux()
                     .Add(3, QString(), QString())
                     ->colParams->GetParamFromCode(QStringLiteral("X")));
}
