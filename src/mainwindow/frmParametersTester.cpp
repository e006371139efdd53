// frmParameters: the radio tester page: its designed toolbar, the request fields (method,
// address and the device model it names, frame), the log settings (file, "...", save method) and
// the frame grid. The layout pass places the toolbar, the two groups and the grid; the design
// gives the groups their sizes.
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmParameters::buildTesterPage()
{
    QWidget* page = fraTester;
    tlbTester = design::Toolbar(page, QStringLiteral("tlbTester"), 100, 250, 8900, 870);
    tlbTester->setImageList(ilstStatisticMode);
    // Images by position in ilstStatisticMode; the listen button shows "not listening" (4).
    const struct
    {
        const char* key;
        int image;
    } kButtons[] = {{"tlbTesterListen", 4}, {"", 0}, {"tlbTesterNew", 1},
                    {"tlbTesterClear", 2},  {"", 0}, {"tlbTesterLog", 3}};
    for (const auto& b : kButtons) {
        if (b.image == 0)
            tlbTester->AddButton(0, QString(), QString(), platform::ButtonStyle::tbrSeparator);
        else
            tlbTester->AddButton(0, QString::fromLatin1(b.key), QString(), platform::ButtonStyle::tbrDefault,
                                 b.image);
    }

    fraTesterContents = {
        design::Frame(page, QStringLiteral("fraTesterContents"), QString(), 100, 1180, 4840, 1420),
        design::Frame(page, QStringLiteral("fraTesterContents"), QString(), 5000, 1180, 4000, 1420)};
    QGroupBox* request = fraTesterContents.at(0);
    design::Label(request, QStringLiteral("lblTesterMethod"), design::Id(20973), 120, 300, 1300,
                  design::kLabelHeight, false);
    cmbTesterMethod = design::Combo(request, QStringLiteral("cmbTesterMethod"), 1500, 270, 2400);
    design::Label(request, QStringLiteral("lblTesterAddress"), design::Id(20974), 120, 670, 1300,
                  design::kLabelHeight, false);
    txtTesterAddress = design::TextBox(request, QStringLiteral("txtTesterAddress"), 1500, 650, 1900);
    txtTesterAddress->setMaxLength(15);
    txtTesterModuleName = design::TextBox(request, QStringLiteral("txtTesterModuleName"), 3480, 650, 1200);
    txtTesterModuleName->setReadOnly(true);
    design::Label(request, QStringLiteral("lblTesterCommand"), design::Id(20975), 120, 1040, 1300,
                  design::kLabelHeight, false);
    txtTesterCommand = design::TextBox(request, QStringLiteral("txtTesterCommand"), 1500, 1020, 3180);

    QGroupBox* log = fraTesterContents.at(1);
    design::Label(log, QStringLiteral("lblTesterLog"), design::Id(20976), 120, 300, 1300,
                  design::kLabelHeight, false);
    txtTesterLog = design::TextBox(log, QStringLiteral("txtTesterLog"), 1500, 270, 1980);
    cmdTesterLog =
        design::Button(log, QStringLiteral("cmdTesterLog"), QStringLiteral("..."), 3540, 270, 340, 285);
    design::Label(log, QStringLiteral("lblTesterSaveMethod"), design::Id(20977), 120, 670, 1300,
                  design::kLabelHeight, false);
    cmbTesterLog = design::Combo(log, QStringLiteral("cmbTesterLog"), 1500, 640, 2380);

    msgTester = design::Grid(page, QStringLiteral("msgTester"), 100, 2660, 8900, 3770);
    // The frame list's header and filter rows, then one row a frame.
    msgTester->SetCols(6);
    msgTester->SetRows(2);
    msgTester->SetFixedRows(2);
    msgTester->SetFixedCols(1);
}
