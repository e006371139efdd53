// The concentrator panel's create, delete and properties commands, and the handling of what the
// property window's OK hands back; the tests stand in for the window where its OK is needed.
#include "PanelFixture.h"

#include "database/ConcentrateurWriters.h"
#include "dialogs/frmConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeErrorDisplay.h"

namespace dialogstest {
namespace {

constexpr qint32 kTextConfirmDelete = 3002;
const QString kSpare = QStringLiteral("00143A000103");

// Tree nodes are keyed by the equipment id, not by the radio address, so the key can still be
// built from an object whose concentrator has been deleted.
QString NodeKey(const std::shared_ptr<clsConcentrateur>& concentrator)
{
    return mdlCollectionsFunctions::MakeCollectionKey(concentrator->lngEquipementId);
}

// A third gateway that heads no path.
class EditCommands : public PanelTest
{
protected:
    // The spare gateway is written to the database first and then brought into memory by the
    // reload. It heads no path, which is what allows its deletion. The counter is set back, so
    // this reload does not count as one of a test.
    void SetUp() override
    {
        PanelTest::SetUp();
        auto spare = NewConcentrator(kSpare, QStringLiteral("Spare gateway"));
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::ConcentrateursAddNew(spare, errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(reload.action(errors)) << errors.GetString().toStdString();
        reload.reloads = 0;
    }

    // A concentrator as the property window fills a new one, references taken from Gateway North.
    static std::shared_ptr<clsConcentrateur> NewConcentrator(const QString& address, const QString& name)
    {
        // Both objects then share North's sector, type, municipality and the other references, so
        // these must not be changed through the new one. No id is set here; a test that needs a
        // certain id sets it afterwards.
        const auto north = Concentrator(kGatewayNorth);
        auto c = std::make_shared<clsConcentrateur>();
        c->setStrAdresseRadio(address);
        c->strNom = name;
        c->Secteur = north->Secteur;
        c->TypeEquipement = north->TypeEquipement;
        c->Commune = north->Commune;
        c->Statut = north->Statut;
        c->Tournee = north->Tournee;
        c->FamilleHardware = north->FamilleHardware;
        c->setStrMode(QStringLiteral("SMS"));
        return c;
    }

    qint32 StoredConcentrators()
    {
        // Counts rows in the database, not objects in memory, so a change made only to the model
        // does not show here.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM CONCENTRATEURS")).toInt();
    }
};

TEST_F(EditCommands, DeletingAConcentratorThatHeadsAPathWithOneThatDoesNotDeletesOnlyTheOther)
{
    const auto north = Concentrator(kGatewayNorth);
    // This pointer keeps the object alive after the deletion, so its node key can still be made
    // for the check of the tree.
    const auto spare = Concentrator(kSpare);
    ASSERT_TRUE(frm->treEquipements->Node(NodeKey(spare)));
    SelectOnly({kGatewayNorth, kSpare});
    // Both start at the opposite of what is expected, so the checks fail if the error is never
    // shown.
    bool spareListed = true, northListed = false;
    testsupport::FakeErrorDisplay watching;
    // Looks at the grid at the very moment the error is shown. A look after the command could not
    // tell whether the redraw came before or after it.
    watching.onShown = [&] {
        spareListed = RowOf(kSpare) >= 0;
        northListed = RowOf(kGatewayNorth) >= 0;
    };
    const qint32 before = StoredConcentrators();

    ASSERT_TRUE(ClickButton("cmdDelConcentrateur"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmDelete)}) << "one question for both";
    // The refusal of North is one record that names it, and it does not hold back the deletion of
    // the spare gateway, whichever comes first in the selection.
    const QList<testsupport::ShownError> records = watching.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().description.startsWith(Text(2006)))
        << records.first().description.toStdString();
    EXPECT_TRUE(records.first().description.contains(QStringLiteral("Gateway North")));
    EXPECT_FALSE(spareListed) << "the refusal is shown after the redraw";
    EXPECT_TRUE(northListed);
    EXPECT_EQ(StoredConcentrators(), before - 1);
    // The equipment row must go as well as the row in CONCENTRATEURS, as a concentrator is stored
    // in both tables.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                     {Param(adChar, kSpare)})
                  .toInt(),
              0);
    EXPECT_EQ(Concentrator(kSpare), nullptr);
    EXPECT_NE(Concentrator(kGatewayNorth), nullptr);
    EXPECT_FALSE(frm->treEquipements->Node(NodeKey(spare)));
    EXPECT_TRUE(frm->treEquipements->Node(NodeKey(north)));
    // Zero is the default pointer, so no busy pointer is left after a refusal.
    EXPECT_EQ(frm->MousePointer(), 0);
}

TEST_F(EditCommands, CancellingTheDeletionDeletesNothing)
{
    SelectOnly({kSpare});
    // Queued before the click, as the question is answered while the command runs.
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    const qint32 before = StoredConcentrators();
    ASSERT_TRUE(ClickButton("cmdDelConcentrateur"));
    EXPECT_EQ(StoredConcentrators(), before);
    EXPECT_NE(Concentrator(kSpare), nullptr);
    EXPECT_GE(RowOf(kSpare), 0);
    EXPECT_TRUE(ButtonEnabled("cmdDelConcentrateur")) << "the buttons are set again";
    EXPECT_EQ(frm->MousePointer(), 0);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(EditCommands, CreateAndPropertiesOpenThePropertyWindow)
{
    SelectOnly({kGatewayNorth});
    for (const char* key : {"cmdNewConcentrateurs", "cmdProperties"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<clsConcentrateur> shown;
        bool isNew = false;
        WhenModal([&](QWidget* window) {
            auto& form = static_cast<frmConcentrateur&>(*window);
            // Both values are taken while the window is open, before it is closed and may let go
            // of its object.
            shown = form.objConcentrateur;
            isNew = form.blnNew;
            form.close();
        });
        ASSERT_TRUE(ClickButton(key));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(isNew, QLatin1String(key) == QLatin1String("cmdNewConcentrateurs"));
        if (!isNew) {
            // An edit therefore changes the object in memory at once, before anything is stored.
            EXPECT_EQ(shown, Concentrator(kGatewayNorth)) << "the very object, not a copy";
        }
        EXPECT_TRUE(errorWindow.shown.isEmpty());
    }
}

TEST_F(EditCommands, ANewConcentratorFromTheWindowIsStoredListedAndTheWindowClosed)
{
    std::shared_ptr<clsConcentrateur> created;
    bool closed = false;
    WhenModal([&](QWidget* window) {
        auto& form = static_cast<frmConcentrateur&>(*window);
        EXPECT_TRUE(form.blnNew) << "a new one";
        // Builds what a user's input would give and passes it straight to the handler of the
        // window's OK, so the input checks of the window take no part. The handler runs while the
        // window is open, as it does in the program.
        created = NewConcentrator(QStringLiteral("00143A000104"), QStringLiteral("Gateway East"));
        panel().gMyFrmConcentrateur_evtCloseWindow(true, created);
        // An empty object in the form is the sign that the window was closed; it is read here,
        // before the command returns.
        closed = !form.objConcentrateur;
    });
    ASSERT_TRUE(ClickButton("cmdNewConcentrateurs"));
    ASSERT_NE(created, nullptr);
    EXPECT_GT(created->lngEquipementId, 0) << "the new id";
    // The collection holds the very object handed over, now under the id that storing gave it.
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(created->lngEquipementId), created);
    EXPECT_GE(RowOf(QStringLiteral("00143A000104")), 0);
    EXPECT_TRUE(frm->treEquipements->Node(NodeKey(created)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID=?"),
                     {Param(adInteger, created->lngEquipementId)})
                  .toString(),
              QStringLiteral("Gateway East"));
    EXPECT_TRUE(closed) << "the window let go of what it edited";
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(EditCommands, AnEditedConcentratorIsUpdatedAndTheWindowClosed)
{
    SelectOnly({kGatewaySouth});
    bool closed = false;
    WhenModal([&](QWidget* window) {
        auto& form = static_cast<frmConcentrateur&>(*window);
        // A pointer of its own, since the form's pointer is emptied when the window closes.
        std::shared_ptr<clsConcentrateur> given = form.objConcentrateur;
        EXPECT_EQ(given, Concentrator(kGatewaySouth)) << "the very object";
        given->strNom = QStringLiteral("Gateway South renamed");
        panel().gMyFrmConcentrateur_evtCloseWindow(false, given);
        closed = !form.objConcentrateur;
    });
    ASSERT_TRUE(ClickButton("cmdProperties"));
    EXPECT_EQ(StoredEquipment(kGatewaySouth, "EQP_NOM").toString(), QStringLiteral("Gateway South renamed"));
    EXPECT_TRUE(closed) << "the window let go of what it edited";
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(EditCommands, AWindowResultThatCannotBeUsedIsInvalidAndNothingIsWritten)
{
    // The window holds what it edits until it closes.
    frmConcentrateur* window = panel().gMyFrmConcentrateur();
    // The window is not opened here. It is only given an object, so that the check below can tell
    // a window that was closed from one that was left alone.
    window->objConcentrateur = Concentrator(kGatewayNorth);
    const qint32 before = StoredConcentrators();
    struct Case
    {
        const char* what;
        std::shared_ptr<clsConcentrateur> concentrator;
    };
    auto duplicate = NewConcentrator(QStringLiteral("00143A000105"), QStringLiteral("Twin"));
    // The id is the key in the collection, so a new object bearing North's id cannot be added. Its
    // address is a different one and is not the reason for the refusal.
    duplicate->lngEquipementId = Concentrator(kGatewayNorth)->lngEquipementId;
    const Case cases[] = {{"a new one whose id is already a key", duplicate}, {"none", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errorWindow.shown.clear();
        panel().gMyFrmConcentrateur_evtCloseWindow(true, c.concentrator);
        EXPECT_EQ(errorWindow.descriptions(), QList<QStringList>{{QStringLiteral("Invalid object !")}});
        // The refusal leaves both sides as they were: the same number of rows stored and five
        // objects in memory, the spare gateway included.
        EXPECT_EQ(StoredConcentrators(), before);
        EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 5);
        EXPECT_TRUE(window->objConcentrateur) << "the window stays open";
    }
}

TEST_F(EditCommands, AFailedUpdateIsShownAndTheWindowStaysOpen)
{
    frmConcentrateur* window = panel().gMyFrmConcentrateur();
    // Any object will do here: the form holds North while the update concerns South, as only its
    // being kept is checked.
    window->objConcentrateur = Concentrator(kGatewayNorth);
    // Makes the database refuse updates of CONCENTRATEURS. The name is stored in EQUIPEMENTS, so
    // the unchanged name below shows that the update is not kept in one table when it fails in the
    // other.
    FailOn(QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("CONCENTRATEURS"));
    const auto south = Concentrator(kGatewaySouth);
    south->strNom = QStringLiteral("never stored");
    panel().gMyFrmConcentrateur_evtCloseWindow(false, south);
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(StoredEquipment(kGatewaySouth, "EQP_NOM").toString(), QStringLiteral("Gateway South"));
    EXPECT_TRUE(window->objConcentrateur) << "the window stays open";
}

} // namespace
} // namespace dialogstest
