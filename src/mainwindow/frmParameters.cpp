/*
 * Assembles the main window in its constructor: the client widget first, then the tab strip and
 * mode frames parented to it, then each page's contents, and the handler connections last. The
 * order matters because the page builders use the frames as containers. Qt's parent chain owns
 * these widgets, so the raw pointers are not deleted here. The other methods measure the client
 * area, set the cursor and find controls by object name.
 */
#include "mainwindow/frmParameters.h"

#include "core/ui/clsImageList.h"
#include "core/ui/mdlButtonImages.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "radio/ui/frmConnection.h"

#include <QGroupBox>

frmParameters::frmParameters(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmParameters"));
    // The client area has no layout manager: the layout pass places every control itself.
    m_client = new QWidget(this);
    setCentralWidget(m_client);

    buildImageLists();
    buildMenus();
    buildTimers();

    // The mode tab strip lies under the five mode frames, which lie on top of each other.
    tabModeChoice = design::TabStrip(m_client, QStringLiteral("tabModeChoice"), 100, 50, 9300, 7100);
    fraModeNetwork =
        design::Frame(m_client, QStringLiteral("fraModeNetwork"), design::Id(101), 200, 450, 9100, 6550);
    fraModeUpdate =
        design::Frame(m_client, QStringLiteral("fraModeUpdate"), design::Id(102), 200, 450, 9100, 6550);
    fraModeStatistics =
        design::Frame(m_client, QStringLiteral("fraModeStatistics"), design::Id(103), 200, 450, 9100, 6550);
    fraDataManagement =
        design::Frame(m_client, QStringLiteral("fraDataManagement"), design::Id(20579), 200, 450, 9100, 6550);
    fraTester = design::Frame(m_client, QStringLiteral("fraTester"), QString(), 200, 450, 9100, 6550);
    // The network frame is left out of this list, so it is the mode first seen.
    for (QGroupBox* mode : {fraModeUpdate, fraModeStatistics, fraDataManagement, fraTester})
        mode->setVisible(false);

    buildNetworkPage();
    buildUpdatePage();
    buildStatisticsPage();
    buildDataPage();
    buildTesterPage();
    connectModeTabs();
    connectSplitters();
    connectKeys();
    connectMenus();
    connectLanguageHandlers();
}

// Defaulted here because the unique_ptr member needs the complete frmConnection type to delete it,
// and the header only forward-declares that class.
frmParameters::~frmParameters() = default;

float frmParameters::ScaleWidth() const
{
    return controlgeometry::Width(m_client);
}

float frmParameters::ScaleHeight() const
{
    return controlgeometry::Height(m_client);
}

void frmParameters::setMousePointer(qint32 pointer)
{
    // The value is kept as given, so MousePointer() returns it even when the cursor shown is the
    // default one.
    m_mousePointer = pointer;
    // 11 is the hourglass; every other pointer the program sets is the default one.
    if (pointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

QWidget* frmParameters::Control(const QString& name) const
{
    // The search goes through all nested children; a null name would match any widget, hence the
    // guard.
    return name.isEmpty() ? nullptr : findChild<QWidget*>(name);
}

platform::ImageList& frmParameters::imgPicturesList() const
{
    return mdlButtonImages::ButtonImageList().List();
}
