#pragma once
// The grid tests' world: the main window's stand-in (a top-level window named frmParameters
// holding grids of the main window's names, handled as the main window handles them), the
// twelve descriptors built in the current language, a small network in the global collections,
// and the fake error and progress displays. Helpers drive the grids with the mouse as a user
// does and read what they show.
#include "support/FakeErrorDisplay.h"
#include "support/FakeProgressDisplay.h"
#include "support/TestEnvironment.h"

#include "platform/ui/FlexGrid.h"

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;
class clsConcentrateur;
class clsModuleFinal;
class clsNodarraDB;
class clsRepeteur;

namespace gridtest {

constexpr quint32 kSelected = 65535; // the default selection colour, yellow
constexpr int kFirstDataRow = 2;

// The grids' MouseMove keeps the mouse position in twips; Click (MouseDown for the tester) and
// DblClick run the shared handlers and show their errors when they fail. The property grid
// msgInfoEquipement has no click handler.
void handleAsTheMainWindowDoes(platform::FlexGrid* grid);

class HostWindow : public QWidget
{
public:
    HostWindow();
    platform::FlexGrid* grid(const char* name) const;
    QComboBox* cmbEquipmentType;
};

// A pairing dialog with its unpaired-repeater grid, laid out by InitFlexGrid.
class PairingDialog : public QWidget
{
public:
    PairingDialog();
    platform::FlexGrid* msgRepeteursNoAffected;
};

// A row by database column name.
using RowValues = QMap<QString, QString>;

class GridsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    platform::FlexGrid* grid(const char* name) const { return m_host->grid(name); }
    // The main window's grids laid out from the descriptors (InitFlexGrids).
    void layOut();
    HostWindow& host() { return *m_host; }

    // The grid's data rows replaced by these, each value at its column's position in the
    // descriptor, then numbered, as the fillers do.
    static void fill(platform::FlexGrid* grid, const QList<RowValues>& rows);
    // The grid column of a database column in the grid's descriptor.
    static int columnOf(platform::FlexGrid* grid, const QString& name);

    // Devices in the global collections, found by their id as text.
    static std::shared_ptr<clsConcentrateur> addConcentrateur(qint32 id, const QString& address,
                                                              const QString& name);
    static std::shared_ptr<clsRepeteur> addRepeteur(qint32 id, const QString& address, const QString& name);
    static std::shared_ptr<clsModuleFinal> addModule(qint32 id, const QString& address, const QString& name);
    static std::shared_ptr<clsNodarraDB> addHub(qint32 id, const QString& address, const QString& name,
                                                bool root);

    // A viewport pixel inside a shown cell; fx is the share of the cell's width from its left.
    static QPoint cellPoint(platform::FlexGrid* grid, int row, int col, double fx = 0.5);
    static void click(platform::FlexGrid* grid, QPoint at);
    static void doubleClick(platform::FlexGrid* grid, QPoint at);
    static void drag(platform::FlexGrid* grid, QPoint from, QPoint to);

    // Marked: the cell of column 3 carries a back colour.
    static bool marked(platform::FlexGrid* grid, int row);
    static QList<int> markedRows(platform::FlexGrid* grid);
    // The texts of a column over the data rows.
    static QStringList columnTexts(platform::FlexGrid* grid, int col);

    // Saves a picture of the widget in the build folder and returns it.
    static QImage shot(QWidget& widget, const QString& name);

    testsupport::FakeErrorDisplay shownErrors;
    testsupport::FakeProgressDisplay progress;

private:
    std::unique_ptr<HostWindow> m_host;
};

} // namespace gridtest
