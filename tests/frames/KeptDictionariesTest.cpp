// The dictionaries a description builds once per profile and language: every later reader gets
// fields equal to a new build's (values, sub-fields, properties, an array's item its own), values
// that one reader sets reach no other, and a file that changes, another language or a build that
// failed is built again.
#include "FieldLines.h"
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"

namespace frametest {
namespace {

struct Built
{
    std::shared_ptr<platform::OrderedDictionary> descriptions;
    std::shared_ptr<colModuleEnumerations> enumerations;
    std::shared_ptr<colFields> fields;
};

} // namespace

class KeptDictionaries : public FramesTest
{
protected:
    Built Load(const QString& path, const QString& profile)
    {
        Built built;
        QString errorText;
        EXPECT_TRUE(engine.LoadDictionaries(path, profile, built.descriptions, built.enumerations,
                                            built.fields, errorText))
            << errorText.toStdString();
        return built;
    }
};

// Every edition file with each profile the program builds it for.
const struct
{
    const char* file;
    const char* profile;
} kKeptEditionsAndProfiles[] = {{"rivloKEPL.xml", "pulse"},
                                {"rivloKEPL.xml", "encoder"},
                                {"rivloNBX2.xml", "pulse"},
                                {"rivlo.xml", "old"}};

TEST_F(KeptDictionaries, EveryReaderGetsTheFieldsOfANewBuildOfEachEditionFile)
{
    for (const auto& row : kKeptEditionsAndProfiles) {
        const QString path = editionFile(QLatin1String(row.file));
        const QString profile = QLatin1String(row.profile);
        FrameDescriptionRef description;
        QString errorText;
        ASSERT_TRUE(mdlKEPL::LoadXmlConfig(path, description, errorText)) << row.file;
        Built fresh;
        ASSERT_TRUE(mdlKEPL::BuildDictionaries(description->root, profile, fresh.descriptions,
                                               fresh.enumerations, fresh.fields))
            << row.file;
        const QStringList expected = FieldLines(fresh.fields, fresh.enumerations);

        const Built first = Load(path, profile);
        // A reader sets its values: the next one still gets the built ones.
        for (const FieldRef& field : first.fields->NewEnum())
            field->setValue(QStringLiteral("FF"));
        const Built second = Load(path, profile);
        const Built third = Load(path, profile);
        EXPECT_EQ(FieldLines(second.fields, second.enumerations), expected) << row.file << " " << row.profile;
        EXPECT_EQ(FieldLines(third.fields, third.enumerations), expected) << row.file << " " << row.profile;
        EXPECT_NE(second.fields, third.fields);
        EXPECT_EQ(second.enumerations, third.enumerations);
        EXPECT_EQ(second.descriptions->Count(), fresh.descriptions->Count());
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The kept collection's copy takes each stored value as it stands; a copy made as from a new build
// (sub-fields empty until their group's value reaches them) gives the same members in the same
// order, and neither shares a field, a sub-field collection or an array's properties with the kept.
TEST_F(KeptDictionaries, ACopyOfTheKeptFieldsHasTheMembersOfACopyMadeAsBuilt)
{
    int groupsWithValues = 0;
    int arrays = 0;
    for (const auto& row : kKeptEditionsAndProfiles) {
        FrameDescriptionRef description;
        QString errorText;
        ASSERT_TRUE(mdlKEPL::LoadXmlConfig(editionFile(QLatin1String(row.file)), description, errorText));
        Built built;
        ASSERT_TRUE(mdlKEPL::BuildDictionaries(description->root, QLatin1String(row.profile),
                                               built.descriptions, built.enumerations, built.fields));
        vb::Err err;
        const std::shared_ptr<colFields> kept = mdlKEPL::CopyBuiltFields(*built.fields, err);
        ASSERT_TRUE(kept) << row.file;
        const std::shared_ptr<colFields> asBuilt = mdlKEPL::CopyBuiltFields(*kept, err);
        const std::shared_ptr<colFields> copy = mdlKEPL::CopyKeptFields(*kept);
        ASSERT_TRUE(asBuilt && copy) << row.file;
        ASSERT_EQ(copy->Count(), kept->Count());
        for (int i = 1; i <= kept->Count(); ++i) {
            const FieldRef own = copy->ItemAt(i);
            const FieldRef from = kept->ItemAt(i);
            EXPECT_NE(own, from);
            const bool array = from->Properties->Exists(QStringLiteral("ArrayFieldItem"));
            arrays += array;
            EXPECT_EQ(own->Properties == from->Properties, !array) << from->XmlID.toStdString();
            if (const auto subs = from->ByteDescription()) {
                groupsWithValues += !from->StoredValue().isEmpty();
                ASSERT_TRUE(own->ByteDescription());
                EXPECT_NE(own->ByteDescription(), subs);
                for (int j = 1; j <= subs->Count(); ++j)
                    EXPECT_NE(own->ByteDescription()->ItemAt(j), subs->ItemAt(j));
            }
        }
        const QStringList keptLines = FieldLines(kept, built.enumerations);
        EXPECT_EQ(FieldLines(copy, built.enumerations), FieldLines(asBuilt, built.enumerations))
            << row.file << " " << row.profile;
        for (const FieldRef& field : copy->NewEnum())
            field->setValue(QStringLiteral("FF"));
        EXPECT_EQ(FieldLines(kept, built.enumerations), keptLines) << row.file << " " << row.profile;
    }
    // The files hold bit groups built with a value and arrays, so both paths are taken.
    EXPECT_GT(groupsWithValues, 0);
    EXPECT_GT(arrays, 0);
}

TEST_F(KeptDictionaries, AnotherLanguageAChangedFileOrAFailedBuildIsBuiltAgain)
{
    const QString header =
        QStringLiteral("<rivlo><enumerations><enumeration id='Codes'><v value='1' des='12'/>"
                       "</enumeration></enumerations><Languages><English><des id='12' "
                       "value='Twelve'/></English><French><des id='12' value='Douze'/></French>"
                       "</Languages><byte id='Mode' size='1' des='12' field='enumeration' "
                       "use='Codes' accessPulse='rw' usedBy='module'/>");
    const QString path = writeDescription(header + QStringLiteral("</rivlo>"));
    const auto modeText = [&](const Built& built) {
        const auto codes = built.fields->Item(QStringLiteral("Mode"))
                               ->Properties->value(QStringLiteral("Enumeration"))
                               .value<mdlKEPL::DictionaryRef>();
        return built.fields->Item(QStringLiteral("Mode"))->Description + QLatin1Char('/') +
               codes->value(QStringLiteral("1")).toString();
    };
    mdlResources::lngLanguageID = 1033;
    EXPECT_EQ(modeText(Load(path, QStringLiteral("pulse"))), QStringLiteral("Twelve/Twelve"));
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(modeText(Load(path, QStringLiteral("pulse"))), QStringLiteral("Douze/Douze"));
    mdlResources::lngLanguageID = 1033;

    writeDescription(header +
                     QStringLiteral("<byte id='Extra' size='1' des='x' field='numeric' accessPulse='rw' "
                                    "usedBy='module'/></rivlo>"));
    EXPECT_TRUE(Load(path, QStringLiteral("pulse")).fields->Item(QStringLiteral("Extra")));
    EXPECT_TRUE(errors.shown.isEmpty());

    // An enumeration that is not there fails each load, which says so each time: nothing of it
    // is kept.
    writeDescription(header +
                     QStringLiteral("<byte id='Broken' size='1' des='x' field='enumeration' use='None' "
                                    "accessPulse='rw' usedBy='module'/></rivlo>"));
    for (int load = 0; load < 2; ++load) {
        Built built;
        QString errorText;
        EXPECT_FALSE(engine.LoadDictionaries(path, QStringLiteral("pulse"), built.descriptions,
                                             built.enumerations, built.fields, errorText));
        EXPECT_TRUE(errorText.endsWith(
            QStringLiteral("<byte id=\"Broken\">: \"use\" names no enumeration: \"None\"")))
            << errorText.toStdString();
    }
}

} // namespace frametest
