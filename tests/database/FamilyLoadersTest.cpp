/*
 * Checks how the four family loaders turn database rows into the global family collections, and
 * how a new concentrator family is stored for a modem address. The loader tests add rows to the
 * delivered database through the fixture, call the loaders with an error collection, then read the
 * result back through the collections, keyed by the family's id as text. Language and collections
 * are global, so tests that load more than once set the language and recreate the collections
 * before each load. The modem tests work the other way round: they read the tables directly after
 * the insertion and load the collections afterwards to see that the stored family is found. Their
 * failure cases compare row counts and the displayed errors.
 */
#include "ReferenceFixture.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsFamilies.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/mdlAdressRadioFunctions.h"
#include "platform/Vb.h"

using reftest::LoaderTest;
namespace db = mdlDatabaseFunctions;
namespace gs = mdlFunctions;

namespace {

// The codes of a family's parameters in the order they were added.
template <typename Family> QStringList Codes(const std::shared_ptr<Family>& family)
{
    QStringList codes;
    // The order of NewEnum is kept, so a caller can check the order in which the loader added the
    // parameters, or sort the list when that order does not matter.
    for (const auto& p : family->colParams->NewEnum())
        codes.append(p->strParamCode);
    return codes;
}

} // namespace

TEST_F(LoaderTest, TheDeliveredFamiliesComeEachOnceWithTheirParameters)
{
    colErreurs errors;
    // The loaders fill the global collections that the gs accessors return. A failed load ends the
    // test here, before the loops below could pass over empty collections without checking
    // anything.
    ASSERT_TRUE(db::GetAllFamillesConcentrateur(errors));
    ASSERT_TRUE(db::GetAllFamillesNodarras(errors));
    ASSERT_TRUE(db::GetAllFamillesRepeteur(errors));
    ASSERT_TRUE(db::GetAllFamillesModulesFinaux(errors));
    for (const auto& family : gs::FamillesConcentrateur()->NewEnum())
        EXPECT_EQ(family->colParams->Count(), 2);
    for (const auto& family : gs::FamillesRepeteur()->NewEnum())
        EXPECT_EQ(family->colParams->Count(), 3);
    for (const auto& family : gs::FamillesNodarras()->NewEnum())
        EXPECT_EQ(family->colParams->Count(), 3);
    // The byte, its place, the number of meters, the level's dependence and the alarm pairing.
    for (const auto& family : gs::FamillesModFinaux()->NewEnum())
        EXPECT_EQ(family->colParams->Count(), 5);

    // Item is given the id as text, so "1" means the family whose id is 1, not the first one
    // loaded.
    const auto teloma = gs::FamillesConcentrateur()->Item(QStringLiteral("1"));
    EXPECT_EQ(teloma->strFamilleLibelle, QStringLiteral("Teloma"));
    EXPECT_EQ(teloma->strFamilleCommentaire, QStringLiteral("Passerelle cellulaire"));
    const auto byte = teloma->colParams->GetParamFromCode(QStringLiteral("VALOCTET"));
    // A missing code has to stop the test here, because the pointer is dereferenced on the next
    // lines.
    ASSERT_TRUE(byte);
    EXPECT_EQ(byte->lngParamId, 1);
    EXPECT_EQ(byte->strParamLibelle, QStringLiteral("Valeur de l'octet famille"));
    EXPECT_EQ(byte->strParamType, QStringLiteral("Hexa"));
    EXPECT_EQ(byte->vrtParamValue(), QVariant(QStringLiteral("14")));
    // The end-module query orders each family's parameters by code.
    EXPECT_EQ(Codes(gs::FamillesModFinaux()->Item(QStringLiteral("3"))),
              (QStringList{"APERAGE", "MAXMATERIELS", "POSOCTET", "RSSICONST", "VALOCTET"}));
    const auto rivlo = gs::FamillesModFinaux()->Item(QStringLiteral("3"));
    // This value is expected as a 16-bit integer, while the family byte above is expected as the
    // text "14": the type of a parameter's value depends on the parameter.
    EXPECT_EQ(rivlo->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS"))->vrtParamValue(),
              QVariant(qint16(4)));
    EXPECT_EQ(gs::FamillesNodarras()->Item(QStringLiteral("2"))->strFamilleLibelle,
              QStringLiteral("Nodarra KEPL"));
    EXPECT_EQ(gs::FamillesRepeteur()->Item(QStringLiteral("5"))->strFamilleLibelle,
              QStringLiteral("Vocan II"));
}

TEST_F(LoaderTest, AFamilyIsOneObjectWhateverTheRowsItComesIn)
{
    // Family 14 has no parameter; family 15 has three, written between rows of family 1.
    Prepare(
        {QStringLiteral(
             "INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE, FMC_COMM) VALUES (14, 'Bare', 'none')"),
         QStringLiteral(
             "INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE, FMC_COMM) VALUES (15, 'Three', '')")});
    const QString insert =
        QStringLiteral("INSERT INTO PARAM_FAM_CONCENTRATEURS (PFC_ID, PFC_FMC_ID, PFC_CODE, "
                       "PFC_LIBELLE, PFC_TYPE, PFC_VALUE) VALUES (?, ?, ?, ?, ?, ?)");
    struct Row
    {
        int id;
        int family;
        const char* code;
        QVariant value;
    };
    // The family ids alternate 15, 1, 15, 1, 15. A loader that began a new family object whenever
    // the id changed from one row to the next would lose or split parameters here. The ids from 40
    // up stay clear of the delivered parameters, whose highest id is 26.
    const Row rows[] = {
        {40, 15, "valoctet", QStringLiteral("2B")},
        {41, 1, "EXTRA", QStringLiteral("x")},
        {42, 15, "POSOCTET", QStringLiteral("2")},
        {43, 1, "MORE", QStringLiteral("y")},
        {44, 15, "EMPTY", vb::Null()},
    };
    // The Null value is bound through a hand-built text parameter of size 1, while the other
    // values go through Param with their text.
    for (const Row& r : rows)
        Exec(insert,
             {Param(adInteger, r.id), Param(adInteger, r.family), Param(adChar, QString::fromLatin1(r.code)),
              Param(adChar, QStringLiteral("label")), Param(adChar, QStringLiteral("Hexa")),
              vb::IsNull(r.value) ? CommandParameter{QStringLiteral("P"), adChar, adParamInput, 1, vb::Null()}
                                  : Param(adChar, r.value)});
    colErreurs errors;
    ASSERT_TRUE(db::GetAllFamillesConcentrateur(errors)) << errors.GetString().toStdString();
    // Thirteen delivered families and the two added above. A family split over its rows, or one
    // dropped for having no parameter, would change this count.
    ASSERT_EQ(gs::FamillesConcentrateur()->Count(), 15);
    EXPECT_EQ(gs::FamillesConcentrateur()->Item(QStringLiteral("14"))->colParams->Count(), 0);
    // The two delivered parameters plus EXTRA and MORE, which were written between the rows of
    // family 15.
    EXPECT_EQ(gs::FamillesConcentrateur()->Item(QStringLiteral("1"))->colParams->Count(), 4);
    const auto three = gs::FamillesConcentrateur()->Item(QStringLiteral("15"));
    ASSERT_EQ(three->colParams->Count(), 3);
    EXPECT_EQ(three->strFamilleCommentaire, QStringLiteral("Non d\u00e9fini")); // an empty comment
    // A concentrator parameter keeps its code as stored, and a Null value stays Null.
    QStringList codes = Codes(three);
    // Sorting takes the load order out of the check. The sort is case-sensitive, so the lower-case
    // "valoctet" comes after the two upper-case codes.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"EMPTY", "POSOCTET", "valoctet"}));
    const auto empty = three->colParams->GetParamFromCode(QStringLiteral("EMPTY"));
    // Separates a parameter that was loaded with a Null value from one that was skipped because
    // its value is Null.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(vb::IsNull(empty->vrtParamValue()));
}

// A text a loader needs that the database holds as Null (a hand-edited file left it out) is said by
// its table, row and column, in the user's language, where the run time said "Invalid use of Null".
TEST_F(LoaderTest, ANullTextAFamilyLoaderNeedsIsNamedByItsTableRowAndColumn)
{
    // Two of these rows also have a Null comment, which is not an error: the single message
    // expected below names PFF_TYPE for the module family and FMR_LIBELLE for the repeater.
    Prepare(
        {QStringLiteral("INSERT INTO FAM_MOD_FINAUX (FMF_ID, FMF_LIBELLE, FMF_COMM) VALUES (22, 'F', NULL)"),
         QStringLiteral(
             "INSERT INTO PARAM_FAM_MOD_FINAUX (PFF_ID, PFF_FMF_ID, PFF_CODE, PFF_LIBELLE, PFF_TYPE, "
             "PFF_VALUE) VALUES (85, 22, 'VALOCTET', 'l', NULL, '7A')"),
         QStringLiteral("INSERT INTO FAM_REPETEURS (FMR_ID, FMR_LIBELLE, FMR_COMM) VALUES (6, NULL, NULL)")});
    struct Case
    {
        qint32 language;
        // The loaders share one signature, so a case can name the one it runs by its address.
        bool (*load)(colErreurs&);
        QString named;
    };
    const Case cases[] = {
        {1033, db::GetAllFamillesModulesFinaux,
         QStringLiteral("Table PARAM_FAM_MOD_FINAUX, row PFF_ID 85, column PFF_TYPE: no value")},
        {1036, db::GetAllFamillesModulesFinaux,
         QStringLiteral("Table PARAM_FAM_MOD_FINAUX, ligne PFF_ID 85, colonne PFF_TYPE : aucune valeur")},
        {1033, db::GetAllFamillesRepeteur,
         QStringLiteral("Table FAM_REPETEURS, row FMR_ID 6, column FMR_LIBELLE: no value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        // The language has to be set before the load, since the error's description is checked in
        // that language. New collections keep one case's partly loaded families out of the next.
        mdlResources::lngLanguageID = c.language;
        gs::CreateGlobalCollections();
        colErreurs errors;
        EXPECT_FALSE(c.load(errors));
        // Put back before the assertions, because a failing ASSERT leaves the test at once and the
        // global language would stay changed for whatever runs next.
        mdlResources::lngLanguageID = 1033;
        ASSERT_EQ(errors.Count(), 1);
        // The error collection counts from 1, so Item(1) is its single entry.
        EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errInvalidUseOfNull);
        EXPECT_EQ(errors.Item(1)->szDescription(), c.named);
    }
}

TEST_F(LoaderTest, EndModuleAndHubCodesAreUpperCasedAndNullCommentsTakeTheKindsDefault)
{
    Prepare(
        {QStringLiteral(
             "INSERT INTO FAM_MOD_FINAUX (FMF_ID, FMF_LIBELLE, FMF_COMM) VALUES (22, 'Lower', NULL)"),
         QStringLiteral(
             "INSERT INTO PARAM_FAM_MOD_FINAUX (PFF_ID, PFF_FMF_ID, PFF_CODE, PFF_LIBELLE, PFF_TYPE, "
             "PFF_VALUE) VALUES (85, 22, 'valoctet', 'l', 'Hexa', '7A')"),
         QStringLiteral("INSERT INTO FAM_NODARRAS (FMN_ID, FMN_LIBELLE, FMN_COMM) VALUES (3, 'Hub', NULL)"),
         QStringLiteral(
             "INSERT INTO PARAM_FAM_NODARRAS (QFX_ID, QFX_FMN_ID, QFX_CODE, QFX_LIBELLE, QFX_TYPE, "
             "QFX_VALUE) VALUES (7, 3, 'posOctet', 'l', 'Entier', '2')"),
         QStringLiteral("INSERT INTO FAM_REPETEURS (FMR_ID, FMR_LIBELLE, FMR_COMM) VALUES (6, 'Rep', NULL)"),
         QStringLiteral(
             "INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE, FMC_COMM) VALUES (14, 'Conc', NULL)")});
    struct Language
    {
        qint32 id;
        // Null when the expected text is to be read from the resources instead of being spelled
        // out here.
        const char* localised; // text 30005
    };
    // The same rows are loaded under both languages. This tells the kinds whose default comment
    // follows the language from those whose default is fixed.
    for (const Language& language : {Language{1033, "Not defined"}, Language{1036, nullptr}}) {
        SCOPED_TRACE(language.id);
        mdlResources::lngLanguageID = language.id;
        gs::CreateGlobalCollections();
        colErreurs errors;
        ASSERT_TRUE(db::GetAllFamillesModulesFinaux(errors));
        ASSERT_TRUE(db::GetAllFamillesNodarras(errors));
        ASSERT_TRUE(db::GetAllFamillesRepeteur(errors));
        ASSERT_TRUE(db::GetAllFamillesConcentrateur(errors));
        const QString notDefined =
            language.localised ? QString::fromLatin1(language.localised) : mdlResources::GetResString(30005);
        // Without this check, a missing resource text could let the comparisons below pass with an
        // empty string on both sides.
        EXPECT_FALSE(notDefined.isEmpty());
        const auto module = gs::FamillesModFinaux()->Item(QStringLiteral("22"));
        EXPECT_EQ(Codes(module), QStringList{QStringLiteral("VALOCTET")});
        // End modules and concentrators keep the French default even under language 1033, where
        // hubs and repeaters are expected to say "Not defined".
        EXPECT_EQ(module->strFamilleCommentaire, QStringLiteral("Non d\u00e9fini"));
        const auto hub = gs::FamillesNodarras()->Item(QStringLiteral("3"));
        // Stored as "posOctet". Hub codes are upper-cased like end-module codes, unlike a
        // concentrator's code, which keeps its case.
        EXPECT_EQ(Codes(hub), QStringList{QStringLiteral("POSOCTET")});
        EXPECT_EQ(hub->strFamilleCommentaire, notDefined);
        EXPECT_EQ(gs::FamillesRepeteur()->Item(QStringLiteral("6"))->strFamilleCommentaire, notDefined);
        EXPECT_EQ(gs::FamillesConcentrateur()->Item(QStringLiteral("14"))->strFamilleCommentaire,
                  QStringLiteral("Non d\u00e9fini"));
    }
}

// --- The family of a PC radio modem that no stored family recognises ---

namespace {

// A parameter row with its value columns as text, so that a family's whole set of rows can be
// compared with an expected list in one assertion.
struct StoredParameter
{
    qint32 id;
    qint32 family;
    QString code;
    QString label;
    QString type;
    QString value;
    // Comparing two QLists needs equality of their elements. A field added to the struct has to be
    // added here too, or a difference in it would go unnoticed.
    bool operator==(const StoredParameter& o) const
    {
        return id == o.id && family == o.family && code == o.code && label == o.label && type == o.type &&
               value == o.value;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. It makes a failed comparison print readable rows, such as 41/8/VALOCTET/Valeur de
// l'octet famille/Hexa/2B.
void PrintTo(const StoredParameter& p, std::ostream* os)
{
    *os << p.id << "/" << p.family << "/" << p.code.toStdString() << "/" << p.label.toStdString() << "/"
        << p.type.toStdString() << "/" << p.value.toStdString();
}

} // namespace

class ModemFamily : public LoaderTest
{
protected:
    // Reads the table itself rather than the loaded collections. The order by id makes the result
    // comparable with a list written in the order of insertion.
    QList<StoredParameter> ParametersOf(qint32 family)
    {
        Recordset rs =
            Query(QStringLiteral("SELECT PFC_ID, PFC_FMC_ID, PFC_CODE, PFC_LIBELLE, PFC_TYPE, PFC_VALUE "
                                 "FROM PARAM_FAM_CONCENTRATEURS WHERE PFC_FMC_ID = ? ORDER BY PFC_ID"),
                  {Param(adInteger, family)});
        QList<StoredParameter> out;
        for (; !rs.Eof(); rs.MoveNext())
            out.append({rs.Fields(0).toInt(), rs.Fields(1).toInt(), rs.Fields(2).toString(),
                        rs.Fields(3).toString(), rs.Fields(4).toString(), rs.Fields(5).toString()});
        return out;
    }
    // The row counts of both tables, each -1 when the table is not there.
    QString TableRows()
    {
        QStringList counts;
        for (const char* table : {"FAM_CONCENTRATEURS", "PARAM_FAM_CONCENTRATEURS"}) {
            // A failed query is an expected outcome here, so its errors go to a local collection
            // and become -1. With the parameter table dropped, the delivered database gives
            // "13/-1".
            colErreurs errors;
            Recordset rs;
            const bool ok =
                db::ExecuteQueryString(QStringLiteral("SELECT COUNT(*) FROM ") + table, errors, &rs);
            counts.append(ok ? rs.Fields(0).toString() : QStringLiteral("-1"));
        }
        return counts.join(QLatin1Char('/'));
    }
};

TEST_F(ModemFamily, ANewFamilyTakesTheNextIdsAndTheAddressesSecondByte)
{
    struct Case
    {
        const char* what;
        QStringList prepare;
        QString address;
        qint32 family;
        qint32 firstParameter;
        QString byte;
    };
    // The new ids are the highest existing ones plus one, not the row counts plus one: the first
    // case leaves 7 families and 15 parameter rows, the last with id 40, and expects 8 and 41.
    // Empty tables start at 1. The byte is the third and fourth characters of the address, so
    // 1A2B3C4D5E6F gives 2B, and it is stored in upper case, so 01fe0a0b0c0d gives FE.
    const QList<Case> cases = {
        {"highest family 7, highest parameter 40",
         {"DELETE FROM FAM_CONCENTRATEURS WHERE FMC_ID > 7",
          "DELETE FROM PARAM_FAM_CONCENTRATEURS WHERE PFC_ID > 14",
          "INSERT INTO PARAM_FAM_CONCENTRATEURS (PFC_ID, PFC_FMC_ID, PFC_CODE, PFC_LIBELLE, PFC_TYPE) "
          "VALUES (40, 7, 'OTHER', 'Other', 'Entier')"},
         QStringLiteral("1A2B3C4D5E6F"),
         8,
         41,
         QStringLiteral("2B")},
        {"the delivered families", {}, QStringLiteral("1A2B3C4D5E6F"), 14, 27, QStringLiteral("2B")},
        {"empty tables",
         {"DELETE FROM FAM_CONCENTRATEURS", "DELETE FROM PARAM_FAM_CONCENTRATEURS"},
         QStringLiteral("01fe0a0b0c0d"),
         1,
         1,
         QStringLiteral("FE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a newly installed database, so the deletions of one case do not shift
        // the ids expected by the next. The state is reset before the file is replaced and opened,
        // and the case's own statements run last.
        db::ResetState();
        path = testsupport::installDeliveredDatabase();
        ASSERT_TRUE(Open());
        gs::CreateGlobalCollections();
        Prepare(c.prepare);
        // A value that no case expects as an id, so the check below shows that the call really
        // assigned it.
        qint32 family = -5;
        ASSERT_TRUE(db::AddFamConcOfModariToDB(c.address, family));
        EXPECT_EQ(family, c.family);
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_FALSE(db::InTransaction());
        Recordset rs =
            Query(QStringLiteral("SELECT FMC_LIBELLE, FMC_COMM FROM FAM_CONCENTRATEURS WHERE FMC_ID = ?"),
                  {Param(adInteger, family)});
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0), QVariant(QStringLiteral("Modari Unknown")));
        EXPECT_TRUE(vb::IsNull(rs.Fields(1)));
        // The two parameters take consecutive ids, with the byte's value first and its position
        // second. Position "2" matches the byte taken from the address.
        const QList<StoredParameter> expected = {
            {c.firstParameter, family, "VALOCTET", "Valeur de l'octet famille", "Hexa", c.byte},
            {c.firstParameter + 1, family, "POSOCTET", "Position de l'octet final", "Entier", "2"},
        };
        EXPECT_EQ(ParametersOf(family), expected);
        // Memory is not touched; loaded afterwards, the family recognises the modem.
        EXPECT_EQ(gs::FamillesConcentrateur()->Count(), 0);
        colErreurs errors;
        ASSERT_TRUE(db::GetAllFamillesConcentrateur(errors));
        FamilleHardwareRef found;
        // Closes the circle: the address that led to the new family must now lead back to it
        // through the stored byte and position.
        ASSERT_TRUE(mdlAdressRadioFunctions::GetFamilleHardware(
            c.address, mdlAdressRadioFunctions::kKindConcentrateur, found, errors));
        // Checked first because std::get throws when the variant holds another kind of family.
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<clsFamilleConcentrateur>>(found));
        EXPECT_EQ(std::get<std::shared_ptr<clsFamilleConcentrateur>>(found)->lngFamilleID, family);
    }
}

TEST_F(ModemFamily, AFailedStepRollsEverythingBackAndShowsItsRecordThenItsMessage)
{
    struct Case
    {
        const char* what;
        QStringList prepare;
        qint32 message;
        int shown;
    };
    // The cases go from the last step back to the first, and each expects the message of the step
    // it breaks. The parameter table is emptied before its unique index is created, since the
    // delivered families have two parameters each and would make the index fail. In the third
    // case, a row already labelled "Modari Unknown" makes the new family collide on the label.
    const QList<Case> cases = {
        // Only one parameter per family can be stored: the second insert is refused.
        {"second parameter refused",
         {"DELETE FROM PARAM_FAM_CONCENTRATEURS",
          "CREATE UNIQUE INDEX ONE_PARAMETER ON PARAM_FAM_CONCENTRATEURS (PFC_FMC_ID)"},
         20919,
         2},
        {"no parameter id", {"DROP TABLE PARAM_FAM_CONCENTRATEURS"}, 20918, 2},
        {"family refused",
         {"INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE) VALUES (20, 'Modari Unknown')",
          "CREATE UNIQUE INDEX ONE_LABEL ON FAM_CONCENTRATEURS (FMC_LIBELLE)"},
         20917,
         2},
        {"no family id", {"DROP TABLE FAM_CONCENTRATEURS"}, 20916, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::ResetState();
        path = testsupport::installDeliveredDatabase();
        ASSERT_TRUE(Open());
        // The display outlives a case, so what the previous one showed is removed before counting.
        display.shown.clear();
        Prepare(c.prepare);
        // Taken after the case's preparation, so it holds the dropped or emptied tables too and
        // any difference afterwards comes from the call itself.
        const QString rows = TableRows();
        qint32 family = -5;
        EXPECT_FALSE(db::AddFamConcOfModariToDB(QStringLiteral("1A2B3C4D5E6F"), family));
        // On failure the caller's variable keeps the value it had, so an id that was rolled back
        // does not get out.
        EXPECT_EQ(family, -5);
        EXPECT_FALSE(db::InTransaction());
        // In the first case one parameter insert has already succeeded when the second is refused,
        // so equal counts show that the rollback removed it.
        EXPECT_EQ(TableRows(), rows);
        ASSERT_EQ(display.shown.size(), 1);
        // One display holding two records: the failed operation's own error first, then the
        // message for the step. The size is asserted because the checks below use the first and
        // last entries.
        ASSERT_EQ(display.shown.first().size(), c.shown);
        EXPECT_FALSE(display.shown.first().first().description.isEmpty()); // what the failed operation said
        EXPECT_EQ(display.shown.first().last().description, mdlResources::GetResString(c.message));
    }
}
