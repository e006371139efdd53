// Radio commands of the running program on the simulated field, through the program's own wiring:
// sixty end modules written into a gateway's network table from the end-module list, with the
// modem port's rest counted down by the wait window, and a direct radio level test of a
// frame-driven pulse meter, during which the port window shows the busy pointer.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "frames/FrameModem.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlVyxCom.h"
#include "radio/mdlVyxComRSSI.h"
#include "radio/ui/frmConnection.h"
#include "radio/ui/frmTimer.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kNorth = QStringLiteral("00143A000101");
constexpr int kUploaded = 60;

// Four hexadecimal digits with leading zeros: 1 gives 00052A300001 and 60 gives 00052A30003C.
// QString::arg writes hexadecimal letters in lower case, hence toUpper.
QString uploadAddress(int i)
{
    return QStringLiteral("00052A30%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
}

// Two decimal digits, so 5 gives "Upload meter 05". The row marking and the queries of the first
// test look for the same "Upload meter" prefix.
QString uploadName(int i)
{
    return QStringLiteral("Upload meter %1").arg(i, 2, 10, QLatin1Char('0'));
}

class RadioCommandsProgram : public apptest::AppFixture
{
protected:
    // The program started on the field's network, written to the database first.
    void Start(const QByteArray& fieldText)
    {
        // The field goes in first, since the database is filled from its file and the demo modem
        // answers from it.
        testsupport::installField(fieldText);
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        // The whole network is written in one transaction, on a connection that is closed again
        // before the program starts.
        ASSERT_TRUE(mdlDatabaseFunctions::BeginTransaction(errors));
        ASSERT_TRUE(testsupport::writeFieldToDatabase(testsupport::fieldFilePath(), errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(mdlDatabaseFunctions::CommitTransaction(errors));
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        installSeams();
        mdlMain::Main();
        frm = mdlMain::MainWindow();
        ASSERT_NE(frm, nullptr) << "the start-up ended";
        ASSERT_TRUE(mdlVyxCom::IsComOpen()) << "the demo modem answers on port 1";
        // Errors shown by the start-up are dropped, so a test that expects none speaks of its own
        // steps.
        display->shown.clear();
    }

    frmParameters* frm = nullptr;
};

// The demo field with sixty more end modules reached directly from Gateway North.
QByteArray fieldWithUploadModules()
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    QString modules;
    for (int i = 1; i <= kUploaded; ++i)
        modules += QStringLiteral("<Rivlo address=\"%1\" name=\"%2\" parent=\"%3\" level=\"150\"/>\n")
                       .arg(uploadAddress(i), uploadName(i), kNorth);
    // The last closing tag ends the root element, so the modules are inserted just inside it.
    // EXPECT is used because gtest's ASSERT cannot leave a function that returns a value.
    const int end = text.lastIndexOf(QStringLiteral("</"));
    EXPECT_GT(end, 0);
    text.insert(end, modules);
    return text.toUtf8();
}

// The answers to the windows are queued before the toolbar action is triggered, as the windows
// open while it runs. Afterwards the result is checked in three places: the gateway's table in the
// field, the stored MFX_CONF_MAJ flags and the distinct MFX_ID_EQUIPEMENT values.
TEST_F(RadioCommandsProgram, SixtyModulesGoIntoTheTableWithTheCountdownOfThePortsRest)
{
    ASSERT_NO_FATAL_FAILURE(Start(fieldWithUploadModules()));

    // The end-module list of the update mode, filtered on Gateway North.
    frm->fraModeNetwork->setVisible(false);
    frm->fraModeUpdate->setVisible(true);
    for (QGroupBox* frame : {frm->fraConcentrateurs, frm->fraNodarras, frm->fraRepeteurs})
        frame->setVisible(false);
    frm->fraFlowMeter->setVisible(true);
    platform::ImageCombo* filter = frm->cmbFlowConcentrateursList;
    const int north = filter->findText(QStringLiteral("Gateway North"));
    ASSERT_GE(north, 0);
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the signal
    // is emitted by hand to make the list filter itself.
    filter->setCurrentIndex(north);
    emit filter->activated(north);
    QApplication::processEvents();

    // The sixty new modules marked, as clicks on their rows leave them.
    platform::FlexGrid* grid = frm->msgFlowMeters;
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    ASSERT_NE(descriptor, nullptr);
    const auto nameColumn = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"));
    ASSERT_NE(nameColumn, nullptr);
    colErreurs errors;
    int marked = 0;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (!grid->TextMatrix(r, nameColumn->intPosColumn).startsWith(QLatin1String("Upload meter")))
            continue;
        ASSERT_TRUE(mdlFunctions::FlexGridChangeRowBackColor(grid, r, mdlFunctions::SelectedColor(), errors));
        ++marked;
    }
    // Fewer would mean that the filter left some out, more that other rows carry the prefix;
    // either would upset the counts below.
    ASSERT_EQ(marked, kUploaded);
    vb::Err err;
    // Saved after the colours are set, since the row colour is what carries the mark.
    ASSERT_TRUE(mdlFunctions::FlexGridSaveSelection(grid, &err)) << err.description.toStdString();

    int countdowns = 0;
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // A single modal answer is queued, since one wait window is expected. The handler runs the
    // window's timer by hand, so no real thirty seconds pass. EXPECT with a return stands in for
    // ASSERT, which cannot be used where a value is returned.
    testsupport::prompts().answerModal([&countdowns](QWidget* window) {
        auto* timer = qobject_cast<frmTimer*>(window);
        EXPECT_NE(timer, nullptr) << "the wait window counts the port's rest down";
        if (!timer) return 0;
        ++countdowns;
        timer->show();
        QApplication::processEvents();
        testsupport::saveArtifact(timer, QStringLiteral("UploadCountdown"));
        // Three ticks of ten seconds: the thirty seconds run out.
        for (int tick = 0; tick < 3 && timer->isVisible(); ++tick)
            timer->tmr_Timer();
        EXPECT_EQ(timer->lblMessage->text(), QStringLiteral("Time: 30 seconds"));
        // Hands back the window's own result, so the upload goes on by what the countdown decided.
        return timer->result();
    });
    // The list's toolbar follows the marks, as after a click.
    ASSERT_TRUE(mdlScreenFunctions::InitBtnFlowMeterState(frm, errors)) << errors.GetString().toStdString();
    platform::ToolbarButton* add = frm->tlbFlowMeter->Button(QStringLiteral("cmdAddConfiguration"));
    ASSERT_NE(add, nullptr);
    // Triggering a disabled action does nothing in Qt, so the button's state is checked first.
    ASSERT_TRUE(add->Enabled());
    add->Action()->trigger();
    QApplication::processEvents();

    // Sixty modules taken two at a time make 30 pairs: the 25th is passed once, and the five left
    // do not reach another rest.
    EXPECT_EQ(countdowns, 1) << "one rest, after the 25th pair";
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_FALSE(mdlFunctions::StopRequested);
    EXPECT_TRUE(mdlVyxCom::IsComOpen()) << "the port opened again after its rest";

    QSet<QString> inTable;
    QSet<QString> indexes;
    for (const drivers::NetworkTableEntry& entry : drivers::RadioField::Instance()->NetworkTable(kNorth)) {
        // The table can hold modules of the demo network too, so the addresses are looked up one
        // by one and the table's size is not compared.
        inTable.insert(entry.address);
        indexes.insert(entry.index);
    }
    for (int i = 1; i <= kUploaded; ++i)
        EXPECT_TRUE(inTable.contains(uploadAddress(i)))
            << uploadName(i).toStdString() << " is not in the table";
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON "
                                             "MFX_EQP_ID = EQP_ID WHERE EQP_NOM LIKE 'Upload meter%' AND "
                                             "MFX_CONF_MAJ = 1")),
              QString::number(kUploaded));
    // Two modules sharing a number, or one without, would bring the count below sixty, as
    // COUNT(DISTINCT) skips nulls.
    EXPECT_EQ(apptest::scalar(
                  QStringLiteral("SELECT COUNT(DISTINCT MFX_ID_EQUIPEMENT) FROM MODULES_FINAUX INNER JOIN "
                                 "EQUIPEMENTS ON MFX_EQP_ID = EQP_ID WHERE EQP_NOM LIKE 'Upload meter%'")),
              QString::number(kUploaded));
}

// Hands every exchange on to the program's modem and notes the port window's pointer at each.
class PointerWatch : public FrameModem
{
public:
    // Both pointers are borrowed: the modem and the window must outlive this object.
    PointerWatch(FrameModem* modem, QWidget* window) : m_modem(modem), m_window(window) {}

    ModemCall SetModemTiming(qint32 value) override { return m_modem->SetModemTiming(value); }
    ModemCall SetModemSwitch(qint32 value) override { return m_modem->SetModemSwitch(value); }
    ModemCall RadioExchange(const QString& address, const QString& frame, const QString& path,
                            qint32 timeout) override
    {
        // Noted before the call is passed on, so the shape is the one in force when the exchange
        // begins.
        note();
        return m_modem->RadioExchange(address, frame, path, timeout);
    }
    ModemCall RadioExchangeMultiFrame(const QString& address, const QString& frame, const QString& path,
                                      qint32 timeout) override
    {
        note();
        return m_modem->RadioExchangeMultiFrame(address, frame, path, timeout);
    }
    ModemCall RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                  qint32 timeout) override
    {
        note();
        return m_modem->RadioExchangeDirect(address, frame, path, timeout);
    }
    ModemCall RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                                qint32 timeout, qint32 number, bool flag) override
    {
        note();
        return m_modem->RadioExchangeEcho(address, frame, path, timeout, number, flag);
    }

    QList<Qt::CursorShape> pointers;

private:
    // Asks the widget itself; an application-wide override cursor would not show up here.
    void note() { pointers.append(m_window->cursor().shape()); }

    FrameModem* m_modem;
    QWidget* m_window;
};

// The installed modem is wrapped in a PointerWatch while a single path is read, so that the
// pointer can be seen while the program is inside the call. The path is picked out of the
// gateway's stored paths by its module's address.
TEST_F(RadioCommandsProgram, ADirectLevelTestOfAFrameDrivenMeterShowsTheBusyPointerOnThePortWindow)
{
    ASSERT_TRUE(testsupport::installEditionFiles());
    ASSERT_NO_FATAL_FAILURE(Start(testsupport::demoFieldText()));
    frmConnection* port = frm->gMyFrmConnection();
    ASSERT_NE(port, nullptr) << "the start-up made the port window";

    // Encoder Square, a frame-driven pulse meter of Gateway South behind Repeater Tower.
    std::shared_ptr<clsConcentrateur> south;
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        if (concentrator->strAdresseRadio() == QLatin1String("00143A000102")) south = concentrator;
    ASSERT_NE(south, nullptr);
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(south, errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(south->CheminsReseaux);
    auto paths = std::make_shared<colCheminReseaux>();
    for (const auto& candidate : south->CheminsReseaux->NewEnum())
        if (candidate->EquipementFinal() &&
            candidate->EquipementFinal()->strAdresseRadio() == QLatin1String("00502A10000E"))
            paths->InsertWithOutKey(candidate);
    // With no path the read would have nothing to exchange, and a second one would mix another
    // path's exchanges into the watch.
    ASSERT_EQ(paths->Count(), 1);
    paths->ItemAt(1)->sinRSSIMf = 0;

    FrameModem* modem = FrameModemSeam::get();
    ASSERT_NE(modem, nullptr);
    PointerWatch watch(modem, port);
    FrameModemSeam::install(&watch);
    const auto progress = NewProgressTreatment();
    progress->StartTreatment(QStringLiteral("Read RSSI"));
    ObjectRef direct;
    const bool read = mdlVyxCom::ReadRSSIValues(*progress, direct, paths, errors);
    // The former modem goes back before the next assertion: a failing ASSERT returns from the
    // test, and the seam would be left pointing at the destroyed local watch.
    FrameModemSeam::install(modem);

    EXPECT_TRUE(read) << errors.GetString().toStdString();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(watch.pointers.isEmpty()) << "the meter was read through its frames";
    for (const Qt::CursorShape pointer : watch.pointers)
        EXPECT_EQ(pointer, Qt::WaitCursor) << "the port window shows the busy pointer during the exchange";
    // The watch sees the shape as exchanges begin; this covers its return once the read is over.
    EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor) << "the default pointer again afterwards";
}

} // namespace
