// What the main window and the wizard show once a synchronization run has ended: the relay list of
// the active node with the real address the wizard gave Repeater Gate, and the wizard's bar full
// at the end of a desynchronization as at the end of a synchronization.
#include "SynchronizationProgramFixture.h"

#include <QProgressBar>

namespace {

using namespace synctest;

// The radio address the relay grid of the network page shows for the repeater of that name.
QString listedAddress(frmParameters* frm, const QString& name)
{
    platform::FlexGrid* grid = frm->msgRepeteursAffectes;
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    const int nameColumn = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"))->intPosColumn;
    const int addressColumn = descriptor->colColumns->Item(QStringLiteral("EQP_ADRESSE_RADIO"))->intPosColumn;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, nameColumn) == name) return grid->TextMatrix(r, addressColumn);
    return QStringLiteral("<not listed>");
}

TEST_F(SynchronizationProgram, TheRelayListShowsTheRealAddressTheWizardGave)
{
    ASSERT_NO_FATAL_FAILURE(MarkRelays({"Repeater Plaza", "Repeater Arcade", "Repeater Gate"}));
    ASSERT_EQ(listedAddress(frm, QStringLiteral("Repeater Gate")), kGateTemporary);
    Run("cmdManualSynchronize", [&](frmSynchronizationWizard& wizard) {
        Start(wizard);
        ASSERT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::TemporaryAddressPage));
        // The temporary address has no decimal form: the page shows it without a window.
        EXPECT_TRUE(display->shown.isEmpty());
        TypeTheRealAddress(wizard, kGateReal);
        QTest::mouseClick(wizard.cmdTempAddrContinue, Qt::LeftButton);
    });
    ASSERT_EQ(StoredAddress(QStringLiteral("Repeater Gate")), kGateReal);
    EXPECT_EQ(listedAddress(frm, QStringLiteral("Repeater Gate")), kGateReal);
    EXPECT_TRUE(testsupport::saveArtifact(frm, QStringLiteral("relay-list-after-the-wizard")));
    EXPECT_TRUE(display->shown.isEmpty());
}

TEST_F(SynchronizationProgram, TheDesynchronizationEndsWithTheBarFull)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Plaza")));
    int value = -1, maximum = 0;
    const QStringList lines = Run("cmdDesynchronize", [&](frmSynchronizationWizard& wizard) {
        value = wizard.prg->value();
        maximum = wizard.prg->maximum();
        EXPECT_TRUE(
            testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardDesynchronized")));
    });
    ASSERT_TRUE(lines.contains(text(30226))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(maximum, 0);
    EXPECT_EQ(value, maximum);
}

} // namespace
