#include "NetworkFixture.h"

#include "core/colErreurs.h"
#include "database/CheminReseauWriters.h"
#include "database/DateTextColumns.h"
#include "database/MaterielWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"

#include <vector>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

// A stored date and the text each language's locale showed of it when the load made it a text.
struct DateForm
{
    const char* stored;
    const char* english;
    const char* french;
};
const DateForm kDates[] = {
    {"2009-07-05 08:03:09", "7/5/2009 8:03:09 AM", "05/07/2009 08:03:09"},
    {"2009-07-05 00:00:00", "7/5/2009", "05/07/2009"},
    {"2010-12-31 23:59:59", "12/31/2010 11:59:59 PM", "31/12/2010 23:59:59"},
    {"2024-03-05 12:00:01", "3/5/2024 12:00:01 PM", "05/03/2024 12:00:01"},
    // The day zero of the run time shows its time alone.
    {"1899-12-30 13:45:07", "1:45:07 PM", "13:45:07"},
};

// A date column, the statement that reads its stored text and the member the load fills from it.
struct DateColumn
{
    const char* column;
    const char* table;
    const char* key;
};
const DateColumn kModuleColumns[] = {
    {"EQP_DATE_CRE", "EQUIPEMENTS", "EQP_ID"},
    {"EQP_DATE_MODIF", "EQUIPEMENTS", "EQP_ID"},
    {"EQP_SDP_DATE_MAJ", "EQUIPEMENTS", "EQP_ID"},
    {"MFX_DATE_RSSI_MAJ", "MODULES_FINAUX", "MFX_EQP_ID"},
    {"MFX_DATE_CONF_MAJ", "MODULES_FINAUX", "MFX_EQP_ID"},
    {"MFX_DATE_APERAGE", "MODULES_FINAUX", "MFX_EQP_ID"},
};
const DateColumn kRepeaterColumns[] = {
    {"EQP_DATE_CRE", "EQUIPEMENTS", "EQP_ID"},
    {"EQP_DATE_MODIF", "EQUIPEMENTS", "EQP_ID"},
    {"RPT_DATE_RSSI_MAJ", "REPETEURS", "RPT_EQP_ID"},
    {"RPT_DATE_APERAGE", "REPETEURS", "RPT_EQP_ID"},
};

} // namespace

class HeldDates : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        LoadReferenceLists();
    }

    void SetStored(const DateColumn& c, qint32 id, const char* stored)
    {
        SideStatement(QStringLiteral("UPDATE %1 SET %2='%3' WHERE %4=%5")
                          .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(stored),
                               QLatin1String(c.key))
                          .arg(id));
    }
    // The column's text as stored: the form the writers must keep byte for byte.
    QString Stored(const char* table, const char* column, const QString& where)
    {
        return Scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3")
                          .arg(QLatin1String(column), QLatin1String(table), where))
            .toString();
    }

    // One module with a meter, on a path through one repeater under a concentrator, every one of
    // their date columns holding the stored date.
    void Build(const char* stored)
    {
        // Each case its own devices, beside the cases before.
        ++m_count;
        const QString n = QStringLiteral("%1").arg(m_count, 2, 10, QLatin1Char('0'));
        concentrator = AddConcentrateur(QStringLiteral("010000000C") + n, QStringLiteral("C") + n);
        repeater = AddRepeater(QStringLiteral("0315000000") + n, QStringLiteral("R") + n);
        module = AddModule(QStringLiteral("0360000000") + n, QStringLiteral("M") + n);
        AddMeter(module, QStringLiteral("A"), QStringLiteral("ref A"));
        path = AddPath(concentrator, module, 1.5, true);
        AddHop(path, repeater, 1, -70.25);
        for (const DateColumn& c : kModuleColumns)
            SetStored(c, module, stored);
        for (const DateColumn& c : kRepeaterColumns)
            SetStored(c, repeater, stored);
        SideStatement(QStringLiteral("UPDATE MATERIELS SET MTS_DATE_APPAIRAGE='%1' WHERE MTS_MFX_EQP_ID=%2")
                          .arg(QLatin1String(stored))
                          .arg(module));
        SideStatement(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_DATE_RSSI_MAJ_MF='%1' WHERE CHR_ID=%2")
                          .arg(QLatin1String(stored))
                          .arg(path));
        SideStatement(QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_DATE_RSSI_MAJ='%1' WHERE CRP_CHR_ID=%2")
                          .arg(QLatin1String(stored))
                          .arg(path));
    }

    // The start's load: every collection, then the concentrator's paths.
    void Load()
    {
        mdlFunctions::CreateGlobalCollections();
        colFlexGrids grids;
        colErreurs errors;
        ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, errors))
            << errors.GetString().toStdString();
        const auto parent = mdlFunctions::Concentrateurs()->Item(QString::number(concentrator));
        ASSERT_TRUE(parent);
        ASSERT_TRUE(db::GetAllCheminsReseaux(parent, errors)) << errors.GetString().toStdString();
        loadedPath = parent->CheminsReseaux->Item(QString::number(path));
        ASSERT_TRUE(loadedPath && loadedPath->CheminRepeteurs && loadedPath->CheminRepeteurs->Count() == 1);
        loadedHop = loadedPath->CheminRepeteurs->NewEnum().first();
        loadedModule = mdlFunctions::ModulesFinaux()->Item(QString::number(module));
        loadedRepeater = mdlFunctions::Repeteurs()->Item(QString::number(repeater));
        ASSERT_TRUE(loadedModule && loadedRepeater && loadedModule->Materiels);
        ASSERT_EQ(loadedModule->Materiels->Count(), 1);
        loadedMeter = loadedModule->Materiels->NewEnum().first();
    }

    // Every date member the load filled, named by its column.
    std::vector<std::pair<QString, const HeldDate*>> Members() const
    {
        const clsModuleFinal& m = *loadedModule;
        const clsRepeteur& r = *loadedRepeater;
        return {{"module EQP_DATE_CRE", &m.strDateCreation},
                {"module EQP_DATE_MODIF", &m.strDateModification},
                {"module EQP_SDP_DATE_MAJ", &m.strSdpDateMaJ},
                {"MFX_DATE_RSSI_MAJ", &m.strDateRSSIMAJ},
                {"MFX_DATE_CONF_MAJ", &m.strDateConfMaj},
                {"MFX_DATE_APERAGE", &m.strDateApere},
                {"MTS_DATE_APPAIRAGE", &loadedMeter->Date_Appairage},
                {"repeater EQP_DATE_CRE", &r.strDateCreation},
                {"repeater EQP_DATE_MODIF", &r.strDateModification},
                {"RPT_DATE_RSSI_MAJ", &r.strDateRSSIMAJ},
                {"RPT_DATE_APERAGE", &r.strDateApere},
                {"CHR_DATE_RSSI_MAJ_MF", &loadedPath->strDateRSSIMajMf},
                {"CRP_DATE_RSSI_MAJ", &loadedHop->strDateRSSIMAJ}};
    }

    void ExpectShown(const QString& text, const char* step)
    {
        for (const auto& [name, member] : Members()) {
            QDate date;
            QTime time;
            EXPECT_EQ(member->Text(), text) << step << ": " << name.toStdString();
            EXPECT_TRUE(member->Parts(date, time))
                << step << ": " << name.toStdString() << " is held as text";
        }
    }

    // Every stored date column, as text.
    QStringList StoredColumns()
    {
        QStringList texts;
        for (const DateColumn& c : kModuleColumns)
            texts += Stored(c.table, c.column, QStringLiteral("%1=%2").arg(QLatin1String(c.key)).arg(module));
        for (const DateColumn& c : kRepeaterColumns)
            texts +=
                Stored(c.table, c.column, QStringLiteral("%1=%2").arg(QLatin1String(c.key)).arg(repeater));
        texts += Stored("MATERIELS", "MTS_DATE_APPAIRAGE", QStringLiteral("MTS_MFX_EQP_ID=%1").arg(module));
        texts += Stored("CHEMIN_RESEAU", "CHR_DATE_RSSI_MAJ_MF", QStringLiteral("CHR_ID=%1").arg(path));
        texts += Stored("CHEMIN_REPETEUR", "CRP_DATE_RSSI_MAJ", QStringLiteral("CRP_CHR_ID=%1").arg(path));
        return texts;
    }

    void WriteEverything()
    {
        colErreurs errors;
        ASSERT_TRUE(db::ModuleFinalUpdate(loadedModule, errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(db::MaterielUpdate(module, loadedMeter.get(), errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(db::RepeteurUpdate(loadedRepeater, errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(db::CheminReseauUpdate(loadedPath, errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(db::CheminRepeteurUpdate(loadedHop, errors)) << errors.GetString().toStdString();
    }

    qint32 concentrator = 0;
    qint32 repeater = 0;
    qint32 module = 0;
    qint32 path = 0;
    std::shared_ptr<clsModuleFinal> loadedModule;
    std::shared_ptr<clsRepeteur> loadedRepeater;
    std::shared_ptr<clsMateriel> loadedMeter;
    CheminReseauRef loadedPath;
    CheminRepeteurRef loadedHop;

private:
    int m_count = 0;
};

// A date is held as the date it is from the load to the writers: what it shows is the text the
// load made of it, in either language's locale, and what the writers store is what they read.
TEST_F(HeldDates, EveryDateShowsItsTextAndIsWrittenBackAsItWasStored)
{
    const struct
    {
        const char* locale;
        const char* zone;
        bool french;
    } locales[] = {
        {"en_US", "UTC", false}, {"fr_FR", "Europe/Paris", true}, {"en_US", "Europe/Paris", false}};
    for (const auto& l : locales) {
        for (const DateForm& d : kDates) {
            SCOPED_TRACE(std::string(l.locale) + ' ' + l.zone + ' ' + d.stored);
            platform::pinLocale(QLatin1String(l.locale), l.zone);
            Build(d.stored);
            const QStringList before = StoredColumns();
            ASSERT_EQ(before.count(QLatin1String(d.stored)), before.size()) << before.join('|').toStdString();
            const QString shown = QLatin1String(l.french ? d.french : d.english);

            Load();
            ExpectShown(shown, "load");
            WriteEverything();
            EXPECT_EQ(StoredColumns(), before) << "written by the writers";
            // Once shown, a date is still written from itself, not from its text.
            Load();
            ExpectShown(shown, "reload");
            for (const auto& member : Members())
                (void)member.second->Text();
            WriteEverything();
            EXPECT_EQ(StoredColumns(), before) << "written once shown";

            mdlFunctions::ReleaseGlobalCollections();
        }
    }
}

// A text that is no stored date (typed by hand into a date text column) stays the text it is, and
// a text given to a held date replaces the date.
TEST_F(HeldDates, ATextStaysTextAndReplacesAHeldDate)
{
    Build("2009-07-05 08:03:09");
    SideStatement(
        QStringLiteral("UPDATE MATERIELS SET MTS_DATE_APPAIRAGE='typed by hand' WHERE MTS_MFX_EQP_ID=%1")
            .arg(module));
    Load();
    QDate date;
    QTime time;
    EXPECT_EQ(loadedMeter->Date_Appairage.Text(), QStringLiteral("typed by hand"));
    EXPECT_FALSE(loadedMeter->Date_Appairage.Parts(date, time));

    loadedModule->strDateConfMaj = QStringLiteral("12/31/2010 11:59:59 PM");
    EXPECT_FALSE(loadedModule->strDateConfMaj.Parts(date, time));
    loadedModule->strDateApere.clear();
    EXPECT_TRUE(loadedModule->strDateApere.isEmpty());
    WriteEverything();
    EXPECT_EQ(Stored("MATERIELS", "MTS_DATE_APPAIRAGE", QStringLiteral("MTS_MFX_EQP_ID=%1").arg(module)),
              QStringLiteral("typed by hand"));
    EXPECT_EQ(Stored("MODULES_FINAUX", "MFX_DATE_CONF_MAJ", QStringLiteral("MFX_EQP_ID=%1").arg(module)),
              QStringLiteral("2010-12-31 23:59:59"));
    EXPECT_TRUE(vb::IsNull(Scalar(
        QStringLiteral("SELECT MFX_DATE_APERAGE FROM MODULES_FINAUX WHERE MFX_EQP_ID=%1").arg(module))));
}

// A date text column's stored form, spaces around it or not, is held as the date it is; any other
// text, one that only looks like it included, is kept as it was read.
TEST(DateTextColumn, AStoredFormIsHeldAsItsDateAndAnyOtherTextAsItIs)
{
    const struct
    {
        const char16_t* text;
        const char* date; // "" when the text is kept
        const char* time;
    } rows[] = {
        {u"2009-07-04 15:47:09", "2009-07-04", "15:47:09"},
        {u"  2009-07-04 15:47:09 ", "2009-07-04", "15:47:09"},
        {u"2009-07-04T15:47:09", "2009-07-04", "15:47:09"},
        {u"2009-07-04 15:47", "2009-07-04", "15:47:00"},
        {u"2009-07-04", "2009-07-04", "00:00:00"},
        {u"2009-07-04 15:47:09.5", "", ""},
        {u"2009-07-04 15:47:09 and more text", "", ""},
        {u"2009-02-30 10:00:00", "", ""},
        {u"04/07/2009 15:47:09", "", ""},
        {u"\uff12009-07-04 15:47:09", "", ""}, // a full-width first digit
        {u"2009-07-04\u00a015:47:09", "", ""},
        {u"", "", ""},
    };
    for (const auto& r : rows) {
        const QString text = QString::fromUtf16(r.text);
        SCOPED_TRACE(text.toStdString());
        const HeldDate held = DateTextColumns::ToMember(text);
        QDate date;
        QTime time;
        const bool parts = held.Parts(date, time);
        ASSERT_EQ(parts, *r.date != '\0');
        if (parts) {
            EXPECT_EQ(date.toString(Qt::ISODate), QLatin1String(r.date));
            EXPECT_EQ(time.toString(Qt::ISODate), QLatin1String(r.time));
        } else {
            EXPECT_EQ(held.Text(), text);
        }
    }
}
