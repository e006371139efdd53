// The end-module property window opened from the end-module list as a user does: the meter rows
// a family has, the defaults of a pulse meter's new meters, the reference, KEPL and valve rules,
// Remove; and OK's address, status, GPS and path rules, a failing store and Cancel.
#include "DeviceWindowsFixture.h"

#include "dialogs/frmModuleFinal.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colStatuts.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "support/TestArtifacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogstest {
namespace {

const QString kNorthName = QStringLiteral("Gateway North");
const QString kSouthName = QStringLiteral("Gateway South");
const QString kSchoolName = QStringLiteral("Meter School"); // a pulse meter of 2 meters under Gateway North
const QString kSpareA = QStringLiteral("Spare A");          // a pulse meter of 4 meters, unassigned

// Callbacks given to OpenModule run while the window is up, so the form is examined inside them
// and the stored data mostly after them. An ASSERT that fails inside a callback leaves only that
// callback, and the checks after OpenModule still run.
class EndModuleWindow : public DeviceWindowsTest
{
protected:
    // The rows the devices page shows, as their letters.
    static QString ShownRows(frmModuleFinal& form)
    {
        // Qt counts a widget as visible only when its parents are visible too, so the page holding
        // the rows must be shown first, and rows on another page are left out. Frame 0 gives A, so
        // frames 0 and 1 visible give "AB".
        QString letters;
        for (int i = 0; i < 8; ++i)
            if (form.fraMateriel.at(i)->isVisible()) letters += QChar(char16_t('A' + i));
        return letters;
    }
    // The status is picked by its displayed text. If the text is not in the list the ASSERT leaves
    // only this helper, and the calling test goes on with the status unchanged.
    static void ChooseStatus(frmModuleFinal& form, const QString& status)
    {
        const int index = form.ImgcboStatut->findText(status);
        ASSERT_GE(index, 0);
        form.ImgcboStatut->setCurrentIndex(index);
    }
    // The column name is joined into the SQL because a placeholder can stand only for a value,
    // while the module's name is bound. The row is looked up by its stored name, so a module whose
    // rename was saved is no longer found under its old name.
    QVariant StoredModule(const QString& name, const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM EQUIPEMENTS INNER JOIN MODULES_FINAUX ON MFX_EQP_ID = EQP_ID "
                                         "WHERE EQP_NOM = ?"),
                      {Param(adChar, name)});
    }
};

TEST_F(EndModuleWindow, AFamilyOfTwoMetersShowsRowsAAndBOnly)
{
    ASSERT_TRUE(OpenModule(kNorthName, kSchoolName, [&](frmModuleFinal& form) {
        EXPECT_FALSE(form.IsNew);
        EXPECT_EQ(form.windowTitle(), Text(306));
        EXPECT_EQ(form.tabChoice->TabCount(), 4);
        EXPECT_EQ(form.txtModeReleve->text(), mdlFunctions::GetModeReleveText(form.ModuleFinal));
        EXPECT_FALSE(form.tbxModuleType->text().isEmpty());
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-information")));
        // Tabs are counted from 1, and the page has to be brought up before ShownRows, which would
        // otherwise return an empty string for rows on a hidden page.
        ShowTab(form, 4);
        EXPECT_EQ(ShownRows(form), QStringLiteral("AB"));
        EXPECT_EQ(form.fraMateriel.at(0)->title(), Text(375) + QStringLiteral(" A"));
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-devices")));
        ShowTab(form, 2);
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-address")));
        ShowTab(form, 3);
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-values")));
    }));
}

// The window names the module's reading mode as the lists' "Reading mode" column does.
TEST_F(EndModuleWindow, TheReadingModeIsTheOneTheListsShow)
{
    // The text depends on both values: for status 1 the flag moves it from 389 to 387, and for
    // status 2 from 390 to 388. All four combinations are tried, so a rule that ignored either
    // value would fail at least one row.
    const struct
    {
        qint32 status;
        bool configured;
        qint32 text;
    } rows[] = {{1, false, 389}, {1, true, 387}, {2, false, 390}, {2, true, 388}};
    for (const auto& row : rows) {
        // The listed module is changed in memory only, with nothing written to the database. The
        // check therefore relies on the window showing that same object when it is opened by name.
        const std::shared_ptr<clsModuleFinal> module = Listed(kNorthName, kSchoolName);
        ASSERT_NE(module, nullptr);
        // A new status object is put in the module rather than the id altered on the present one,
        // so any other holder of the present object keeps its own id.
        auto status = std::make_shared<clsStatut>();
        status->lngStatutId = row.status;
        module->Statut = status;
        module->blnConfMaj = row.configured;
        ASSERT_TRUE(OpenModule(kNorthName, kSchoolName, [&](frmModuleFinal& form) {
            EXPECT_EQ(form.txtModeReleve->text(), Text(row.text)) << row.status << " " << row.configured;
            EXPECT_EQ(form.txtModeReleve->text(), mdlFunctions::GetModeReleveText(module));
        }));
    }
}

TEST_F(EndModuleWindow, ADataLoggerShowsItsInputsAndItsOutputsOnTwoTabs)
{
    ASSERT_TRUE(
        OpenModule(QStringLiteral("PC modem"), QStringLiteral("Valve logger"), [&](frmModuleFinal& form) {
            // This one is an ASSERT because the caption and key checks below need a fifth tab to
            // exist.
            ASSERT_EQ(form.tabChoice->TabCount(), 5);
            EXPECT_EQ(form.tabChoice->TabCaption(4), Text(12078));
            EXPECT_EQ(form.tabChoice->TabCaption(5), Text(12077));
            EXPECT_EQ(form.tabChoice->TabKey(5), QStringLiteral("fraMaterielsOutputs"));
            ShowTab(form, 4);
            EXPECT_EQ(ShownRows(form), QStringLiteral("ABCD"));
            // The row frames keep one numbering across both pages: the first holds frames 0 to 3
            // (A to D) and the second frames 4 to 7 (E to H). Each page shows only its own four,
            // as the frames of the other page have a hidden parent.
            ShowTab(form, 5);
            EXPECT_EQ(ShownRows(form), QStringLiteral("EFGH"));
            ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-outputs")));
        }));
}

TEST_F(EndModuleWindow, ANewPulseMeterModuleHasItsDefaultsAndItsNewMetersTheirs)
{
    // Kept outside the callback, so that the module and its meters can be examined after the
    // window has closed; the shared pointer keeps them alive.
    std::shared_ptr<clsModuleFinal> created;
    // The empty name opens the window on a new module instead of a listed one, as the IsNew check
    // confirms.
    ASSERT_TRUE(OpenModule(kUnassigned, QString(), [&](frmModuleFinal& form) {
        EXPECT_TRUE(form.IsNew);
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), QString());
        EXPECT_EQ(form.lblAdresseRadioHexaCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.lblAdresseRadioDeciCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.lblAdresseRadioDeciValue->text(), QString());
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("En service"));
        EXPECT_EQ(form.imgcboCommune->currentText(), QStringLiteral("Commune par defaut"));
        // The selected key is the one made from id 0, which shows that the default entry itself is
        // chosen and not merely its text displayed.
        EXPECT_EQ(form.imgcboCommune->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
        EXPECT_EQ(form.imgcboEmplacement->currentText(), QStringLiteral("Emplacement par defaut"));
        EXPECT_EQ(form.imgcboEmplacement->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
        EXPECT_EQ(form.txtCreateur->text(), QStringLiteral("Orvalis Monitor"));
        EXPECT_EQ(form.ModuleFinal->ParentConcentrateur, mdlFunctions::UnassignedConcentrator());
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-new")));
        QTest::keyClicks(form.txtNom, QStringLiteral("Spare D"));
        // The module has neither an address nor a meter here, and only the address message
        // appears, so OK checks the address first and stops there.
        Ok(form);
        EXPECT_EQ(Boxes(), QStringList({Text(2020)}));
        EnterAddress(form, QStringLiteral("00162A2000A9"));
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), QStringLiteral("00162A2000A9"));
        Ok(form);
        // Boxes keeps the earlier address message, so only the last entry belongs to this OK.
        EXPECT_EQ(Boxes().last(), Text(20045)) << "at least one meter";
        EXPECT_TRUE(form.fraMateriels->isVisible()) << "the devices page shown";
        // No tab was chosen by the test: the rows are visible because the refusal itself brought
        // up the devices page.
        EXPECT_EQ(ShownRows(form), QStringLiteral("ABCD"));
        // Rows A and C are filled and B is left empty. The module must end with two meters, and
        // the second must be stored with index C, which shows that a meter keeps its row's letter
        // and does not move up into the gap.
        QTest::keyClicks(form.txtReference.at(0), QStringLiteral("WM-0001"));
        QTest::keyClicks(form.txtReference.at(2), QStringLiteral("WM-0003"));
        // Taken before the OK that closes the window, while the form can still be asked for its
        // module.
        created = form.ModuleFinal;
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Shown(), QStringList());
    ASSERT_NE(created, nullptr);
    // The collection pointer is tested before its count, since it would otherwise be dereferenced
    // unchecked.
    ASSERT_TRUE(created->Materiels);
    ASSERT_EQ(created->Materiels->Count(), 2);
    for (const auto& meter : created->Materiels->NewEnum()) {
        SCOPED_TRACE(meter->Reference.toStdString());
        EXPECT_DOUBLE_EQ(meter->PoidsImpulsion, 1.0);
        EXPECT_EQ(meter->lngTypeEnergie, 1);
        EXPECT_EQ(meter->lngEncoderUnitID, 2003);
        EXPECT_TRUE(meter->Appaire);
    }
    EXPECT_EQ(StoredMeters(QStringLiteral("Spare D"), QStringLiteral("WM-0003")), 1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM MATERIELS WHERE MTS_REF = 'WM-0003' AND MTS_INDEX = 'C' "
                             "AND MTS_EUD_ID = 2003 AND MTS_POIDS_IMPULSION = 1")),
        1);
    EXPECT_TRUE(Names(frm->msgFlowMeters).contains(QStringLiteral("Spare D")));
}

TEST_F(EndModuleWindow, ReferencesMustDifferFromEachOtherAndFromOtherModulesMeters)
{
    // The reference used by the third case belongs to another module, so that clash can be found
    // only by looking beyond the module being edited.
    AddMeter(kUnassigned, QStringLiteral("Spare C"), QStringLiteral("A"), QStringLiteral("TAKEN-1"));
    const struct
    {
        const char* a;
        const char* b;
        QString message;
        bool record;
    } cases[] = {
        {"abc ", "ABC", Text(20920), false},
        {"abc", "", QString(), false},
        {"TAKEN-1", "",
         QStringLiteral("20927 Reference named \"TAKEN-1\" already exists in the database. Please "
                        "assign another name. (UpdateClassValues)"),
         true},
    };
    // The cases run in order on the same module. "abc " against "ABC" is refused as a duplicate,
    // so case and the trailing space do not count. "abc" alone is then saved. "TAKEN-1" typed over
    // it is refused, which leaves "abc" stored and gives the count of 1 at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        // Both logs are emptied for each case because the whole list is compared below; a message
        // left by the previous case would make the next one fail.
        testsupport::prompts().clear();
        errorWindow.shown.clear();
        bool open = true;
        ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
            form.txtReference.at(0)->setText(QLatin1String(c.a));
            form.txtReference.at(1)->setText(QLatin1String(c.b));
            Ok(form);
            open = form.isVisible();
        }));
        if (c.message.isEmpty()) {
            EXPECT_FALSE(open);
            EXPECT_EQ(Boxes(), QStringList());
            EXPECT_EQ(Shown(), QStringList());
        } else if (c.record) {
            // This clash comes as an error record and not as a message box: it is raised while the
            // values are being copied, as the procedure name in the text shows.
            EXPECT_TRUE(open);
            EXPECT_EQ(Shown(), QStringList({c.message}));
        } else {
            EXPECT_TRUE(open);
            EXPECT_EQ(Boxes(), QStringList({c.message}));
        }
    }
    EXPECT_EQ(StoredMeters(kSpareA, QStringLiteral("abc")), 1);
}

TEST_F(EndModuleWindow, AKeplModuleWithoutProfileIsAskedAndRefusedAsItsProfileSays)
{
    const QString encoder = QStringLiteral("Encoder Square");
    const auto module = Listed(kSouthName, encoder);
    ASSERT_NE(module, nullptr);
    // Only the module in memory loses its profile. The window reads that object, so the next OK
    // has to ask for the profile.
    module->strProfile.clear();
    ASSERT_TRUE(OpenModule(kSouthName, encoder, [&](frmModuleFinal& form) {
        for (int row : {0, 1, 2})
            form.txtReference.at(row)->setText(QStringLiteral("ENC-%1").arg(row));
        // The two answers are used in order, one for each question. No to both gives profile "02"
        // but does not complete the OK: the window stays open and no meter is stored.
        Ok(form, {platform::vbNo, platform::vbNo});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModuleFinal->strProfile, QStringLiteral("02"));
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(30228).replace(QStringLiteral("%CRLF%"), QStringLiteral("\r\n")),
                                    Text(30229).replace(QStringLiteral("%CRLF%"), QStringLiteral("\r\n"))}));
    EXPECT_EQ(module->strProfile, QStringLiteral("02")) << "set at once";
    EXPECT_EQ(StoredMeters(encoder), 0);

    testsupport::prompts().clear();
    ASSERT_TRUE(OpenModule(kSouthName, encoder, [&](frmModuleFinal& form) {
        // The profile "02" set by the first opening is still in the module, so no question comes
        // this time. A reference on C alone is refused with message 30006, while the same entry
        // passes below under profile "01".
        form.txtReference.at(2)->setText(QStringLiteral("ENC-C"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(30006)}));
    for (const auto& prompt : testsupport::prompts().shown())
        if (prompt.kind == QLatin1String("MsgBox")) {
            // The mask keeps the icon bits 16 and 32 of the style and drops the button bits.
            // vbExclamation is 48, so both bits must be set; a critical icon (16) or a question
            // icon (32) would fail.
            EXPECT_EQ(prompt.style & 0x30, platform::vbExclamation);
        }

    // A pulse profile takes all four, with the KEPL pulse unit.
    testsupport::prompts().clear();
    module->strProfile = QStringLiteral("01");
    ASSERT_TRUE(OpenModule(kSouthName, encoder, [&](frmModuleFinal& form) {
        form.txtReference.at(2)->setText(QStringLiteral("ENC-C"));
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList());
    ASSERT_TRUE(module->Materiels);
    EXPECT_EQ(module->Materiels->Item(QStringLiteral("C"))->lngEncoderUnitID, 1000);
}

TEST_F(EndModuleWindow, RemoveDeletesTheMeterAtOnceAndCancelDoesNotBringItBack)
{
    // Two meters are added so that one is left after the removal. This shows that only the clicked
    // row's meter goes.
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("RM-A"));
    AddMeter(kUnassigned, kSpareA, QStringLiteral("B"), QStringLiteral("RM-B"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        ShowTab(form, 4);
        EXPECT_TRUE(form.btnMateriel.at(1)->isEnabled());
        EXPECT_FALSE(form.btnMateriel.at(2)->isEnabled()) << "no meter on C";
        EXPECT_EQ(form.txtReference.at(1)->text(), QStringLiteral("RM-B"));
        QTest::mouseClick(form.btnMateriel.at(1), Qt::LeftButton);
        // The database is read while the window is still open and before Cancel, which shows that
        // the deletion does not wait for OK.
        EXPECT_EQ(StoredMeters(kSpareA, QStringLiteral("RM-B")), 0) << "deleted at once";
        EXPECT_EQ(form.txtReference.at(1)->text(), QString());
        EXPECT_FALSE(form.btnMateriel.at(1)->isEnabled());
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Boxes(), QStringList()) << "no question";
    EXPECT_EQ(StoredMeters(kSpareA), 1);
    // The module in memory must agree with the database, so the removed meter has to be gone from
    // its collection as well.
    EXPECT_EQ(Module(kSpareA)->Materiels->Count(), 1);
}

TEST_F(EndModuleWindow, AMeterWithAValveLeavesOnlyItsRowEnabled)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("V-A"));
    // The last argument gives the meter on C its valve. The meter on A has none, so its row must
    // be disabled although it holds a meter.
    AddMeter(kUnassigned, kSpareA, QStringLiteral("C"), QStringLiteral("V-C"), QStringLiteral("EV-12"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        ShowTab(form, 4);
        // The loop covers all eight frames, including the rows that this family does not show;
        // only index 2, row C, may be enabled.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(form.fraMateriel.at(i)->isEnabled(), i == 2) << "row " << i;
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmModuleFinal-valve")));
    }));
}

TEST_F(EndModuleWindow, AnAddressOfAFamilyWithFewerRowsThanAMeterIsRefusedOncePerMeter)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("F-A"));
    AddMeter(kUnassigned, kSpareA, QStringLiteral("C"), QStringLiteral("F-C"));
    // Of the meters on A, C and D, the one on A still has a row in the new address's family, while
    // C and D do not. Two identical records are therefore expected, one for each meter without a
    // row.
    AddMeter(kUnassigned, kSpareA, QStringLiteral("D"), QStringLiteral("F-D"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        EnterAddress(form, QStringLiteral("00052A2000B9"));
        // The refusal comes when the address is entered, before any OK, and the label goes on
        // showing the module's own address.
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), QStringLiteral("00162A2000A1")) << "kept";
    }));
    const QString refusal =
        QStringLiteral("2028 ") + Text(2028) + QStringLiteral(" (CheckFamilleHardwareAndMateriels)");
    EXPECT_EQ(Shown(), QStringList({refusal, refusal}));
}

// A stored meter on an input no row has (beyond H) keeps the window from opening; the record
// names the meter by its reference and its input.
TEST_F(EndModuleWindow, AMeterOnAnInputBeyondTheRowsIsNamedInTheRecord)
{
    // Counted from A as 0, J is position 9, while the last row, H, is position 7. The 9 that
    // begins the expected record is the error number for a subscript out of range and not this
    // position.
    AddMeter(kUnassigned, kSpareA, QStringLiteral("J"), QStringLiteral("F-J"));
    // The callback is empty because the window is expected not to open; the false result is the
    // check.
    EXPECT_FALSE(OpenModule(kUnassigned, kSpareA, [](frmModuleFinal&) {}));
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("9 Subscript out of range (device F-J on input J) "
                                                   "(DisplayRowEquipement)")}));
}

TEST_F(EndModuleWindow, AChangedAddressInUseIsRefusedAndAFreeOneLeavesItsHistory)
{
    const qint32 id = Id(kSpareA);
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("H-A"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        // The address in use is not refused while it is being entered but at OK, which leaves the
        // window open so that another can be tried.
        EnterAddress(form, QStringLiteral("00162A2000A3")); // Spare C's
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EnterAddress(form, QStringLiteral("00162A2000AF"));
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Shown(), QStringList({"2012 " + Text(2012) + " (cmdValid_Click)"}));
    // The history row is found by the module's id and carries the address given up, not the new
    // one. Exactly one is expected although OK was pressed twice, so the refused attempt must not
    // leave a row of its own.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES WHERE HIS_EQP_ID = ? AND "
                                   "HIS_ADRESSE_RADIO = '00162A2000A1'"),
                    {id}),
              1);
    EXPECT_EQ(StoredModule(kSpareA, "EQP_ADRESSE_RADIO").toString(), QStringLiteral("00162A2000AF"));
}

TEST_F(EndModuleWindow, AGpsCoordinateThatIsNoNumberIsRecordedAndRaisesNoEvent)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("G-A"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        ShowTab(form, 3);
        // The name is changed along with the bad coordinate to show how far OK gets: the form's
        // module already has the new name when the coordinate is refused, but the database still
        // has the old one.
        form.txtCoordonneeGPSX->setText(QStringLiteral("12a"));
        form.txtNom->setText(QStringLiteral("Spare A moved"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModuleFinal->strNom, QStringLiteral("Spare A moved"))
            << "copied before the coordinate";
    }));
    EXPECT_EQ(Shown(), QStringList({"20926 Invalid parameter - GPS X (UpdateClassValues)"}));
    // The lookup is by the old name, so finding a row at all already shows that the rename was not
    // stored.
    EXPECT_EQ(StoredModule(kSpareA, "EQP_NOM").toString(), kSpareA);
}

TEST_F(EndModuleWindow, AStatusChangeIsAskedAndCancelChangesNothing)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("S-A"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        ChooseStatus(form, QStringLiteral("Hors service"));
        // Cancel answers the question about the status change. The status must then be 1 in three
        // places: the form's module, the database row and the listed module.
        Ok(form, {platform::vbCancel});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModuleFinal->Statut->lngStatutId, 1);
    }));
    EXPECT_EQ(Boxes(), QStringList({Text(3010)}));
    EXPECT_EQ(StoredModule(kSpareA, "EQP_STA_ID").toInt(), 1);
    EXPECT_EQ(Module(kSpareA)->Statut->lngStatutId, 1);
}

// A stored module counts as opened in status 1: saved in maintenance, its path's radio levels
// are cleared again at every OK.
TEST_F(EndModuleWindow, AModuleSavedInMaintenanceHasItsPathLevelsResetAtEveryOk)
{
    AddMeter(kNorthName, kSchoolName, QStringLiteral("B"), QStringLiteral("M-B"));
    // Both stored levels are joined into one text, path first and module second, so one comparison
    // covers the two: "150 140" once raised and "0 0" once cleared.
    const auto levels = [this] {
        return QStringLiteral("%1 %2")
            .arg(Scalar(QStringLiteral("SELECT CHR_RSSI_MF FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ?"),
                        {Param(adInteger, Id(kSchoolName))})
                     .toDouble())
            .arg(StoredModule(kSchoolName, "MFX_INTERN_RSSI").toDouble());
    };
    // The levels are raised in the database and in the loaded model alike, so that the two agree
    // and a reset has something to clear in both. Changing the database alone would leave the
    // window working on objects with the earlier levels.
    const auto raise = [&] {
        Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_RSSI_MF = 150 WHERE CHR_MFX_EQP_ID = ?"),
             {Param(adInteger, Id(kSchoolName))});
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_INTERN_RSSI = 140 WHERE MFX_EQP_ID = ?"),
             {Param(adInteger, Id(kSchoolName))});
        Module(kSchoolName)->sinInterRSSI = 140;
        const auto parent =
            std::dynamic_pointer_cast<clsConcentrateur>(Module(kSchoolName)->ParentConcentrateur);
        if (parent && parent->CheminsReseaux)
            for (const auto& path : parent->CheminsReseaux->NewEnum())
                if (path->EquipementFinal() && path->EquipementFinal()->lngEquipementId == Id(kSchoolName))
                    path->sinRSSIMf = 150;
    };
    raise();
    // This confirms that the raised levels are really stored; without it the zeros expected later
    // could be there from the start.
    ASSERT_EQ(levels(), QStringLiteral("150 140"));
    ASSERT_TRUE(OpenModule(kNorthName, kSchoolName, [&](frmModuleFinal& form) {
        ChooseStatus(form, QStringLiteral("En maintenance"));
        Ok(form, {platform::vbOK});
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(levels(), QStringLiteral("0 0"));
    EXPECT_EQ(StoredModule(kSchoolName, "EQP_STA_ID").toInt(), 2);

    // The first OK cleared the levels, so they are raised again before the second one. The module
    // is now stored with status 2 and the status is left alone, so no answer to a question is
    // prepared.
    raise();
    ASSERT_TRUE(OpenModule(kNorthName, kSchoolName, [&](frmModuleFinal& form) { Ok(form); }));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(levels(), QStringLiteral("0 0")) << "again, though the status did not change";
}

// Each box takes as many characters as its column is given: the keys typed beyond are not taken,
// and OK stores what the box shows.
TEST_F(EndModuleWindow, EachBoxTakesAsManyCharactersAsItsColumnIsGiven)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("W-A"));
    // The id is taken before the window opens because the test overwrites the name too, and the
    // row could not be found by its old name afterwards.
    const qint32 id = Module(kSpareA)->lngEquipementId;
    const struct
    {
        // A pointer to member names the box without needing a form, so one table serves both the
        // typing inside the callback and the database check after the window has closed.
        QLineEdit* frmModuleFinal::*box;
        const char* column;
        int length;
    } boxes[] = {{&frmModuleFinal::txtNom, "EQP_NOM", 50},
                 {&frmModuleFinal::txtCommentaire, "EQP_COMM", 100},
                 {&frmModuleFinal::txtNumVoie, "EQP_NUM_VOIE", 10},
                 {&frmModuleFinal::txtAdresse, "EQP_ADRESSE", 100},
                 {&frmModuleFinal::txtCodePostal, "EQP_CODE_POSTAL", 10},
                 {&frmModuleFinal::txtCodeEntree, "MFX_CODE", 12},
                 {&frmModuleFinal::txtCour, "MFX_COUR", 12},
                 {&frmModuleFinal::txtNiveau, "MFX_NIVEAU", 12},
                 {&frmModuleFinal::txtPorte, "MFX_PORTE", 12},
                 {&frmModuleFinal::txtPorteInterieure, "MFX_PORTE_INT", 12},
                 {&frmModuleFinal::txtCoordonneeGPSX, "EQP_X_GPS", 14},
                 {&frmModuleFinal::txtCoordonneeGPSY, "EQP_Y_GPS", 14}};
    // Digits, so that the coordinates are numbers too.
    const QString keys = QStringLiteral("1234567890").repeated(11);
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        for (const auto& b : boxes) {
            QLineEdit* box = form.*b.box;
            // Selecting the old text first makes the first key replace it; otherwise it would
            // count towards the limit and shorten what can be typed.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            // Six keys more than the limit are typed. For a length of 12, 18 digits are sent and
            // the box must show only "123456789012".
            QTest::keyClicks(box, keys.left(b.length + 6));
            EXPECT_EQ(box->text(), keys.left(b.length)) << b.column;
        }
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(Shown(), QStringList());
    for (const auto& b : boxes)
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT ") + QLatin1String(b.column) +
                       QStringLiteral(" FROM EQUIPEMENTS INNER JOIN MODULES_FINAUX ON MFX_EQP_ID = EQP_ID "
                                      "WHERE EQP_ID = ?"),
                   {Param(adInteger, id)})
                .toString(),
            keys.left(b.length))
            << b.column;
}

TEST_F(EndModuleWindow, AFailingStoreLeavesTheWindowOpenWithEveryEntry)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("W-A"));
    // The trigger makes the database refuse every update of the module table, so OK fails in the
    // middle of storing and not in a check of the entries.
    FailOn(QStringLiteral("refuse_module"), QStringLiteral("BEFORE UPDATE"),
           QStringLiteral("MODULES_FINAUX"));
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        form.txtNom->setText(QStringLiteral("Spare A renamed"));
        form.txtReference.at(1)->setText(QStringLiteral("W-B"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtNom->text(), QStringLiteral("Spare A renamed"));
        EXPECT_EQ(form.txtReference.at(1)->text(), QStringLiteral("W-B"));
    }));
    EXPECT_FALSE(Shown().isEmpty());
    // The name is in EQUIPEMENTS while the refused update is on MODULES_FINAUX. Finding the old
    // name shows that no part of the save stays behind in the other table.
    EXPECT_EQ(StoredModule(kSpareA, "EQP_NOM").toString(), kSpareA);
}

TEST_F(EndModuleWindow, CancelAfterEditingLeavesTheModuleAsItWas)
{
    AddMeter(kUnassigned, kSpareA, QStringLiteral("A"), QStringLiteral("C-A"));
    // The listed module is held from before the opening, so the checks after Cancel look at the
    // very object that the edits might have changed.
    const auto module = Module(kSpareA);
    int events = 0;
    ASSERT_TRUE(OpenModule(kUnassigned, kSpareA, [&](frmModuleFinal& form) {
        // The counter is outside the callback so that it can be read once the window is gone. It
        // must stay 0, since listeners are not to be told of a close that saved nothing.
        QObject::connect(&form, &frmModuleFinal::evtCloseWindow, &form, [&] { ++events; });
        form.txtNom->setText(QStringLiteral("Nobody"));
        form.txtReference.at(0)->setText(QStringLiteral("C-Z"));
        ChooseStatus(form, QStringLiteral("Hors service"));
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(module->strNom, kSpareA);
    EXPECT_EQ(module->Statut->lngStatutId, 1);
    EXPECT_EQ(module->Materiels->Item(QStringLiteral("A"))->Reference, QStringLiteral("C-A"));
    EXPECT_EQ(Boxes(), QStringList());
}

} // namespace
} // namespace dialogstest
