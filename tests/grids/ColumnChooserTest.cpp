// The column chooser driven as a user does: columns hidden, shown and moved, OK and Cancel, the
// grid's cells, the descriptors and the saved selection afterwards.
#include "NetworkRows.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/frmFlexGridColumns.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/OrderedDictionary.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace gridtest;

namespace {

// Each test starts from the same four repeaters, with Repeater 52 clicked. Row 0 of the grid holds
// the headers and row 1 the filter texts, so data begins at row 2 and Repeater 52, second in the
// list, stands at row 3.
class ColumnChooser : public NetworkGridsTest
{
protected:
    void SetUp() override
    {
        NetworkGridsTest::SetUp();
        repeaters = grid("msgRepeteurs");
        showRows(repeaters, {kRepeater50, kRepeater52, kRepeaterTemporary, kRepeater61});
        clickRow(repeaters, 3);      // Repeater 52
        // Emptied last, so that a test finds only the treatments its own actions start: one after
        // OK, none after Cancel.
        progress.treatments.clear(); // the descriptors' own
    }
    // The global collection is read at each call and not kept, because a language switch replaces
    // it with a new one.
    static std::shared_ptr<clsFlexGrid> descriptor(const char* key)
    {
        return mdlFunctions::FlexGrids()->Item(QString::fromLatin1(key));
    }
    static std::shared_ptr<clsFlexGridColumn> column(const char* key, const char* name)
    {
        return descriptor(key)->colColumns->Item(QString::fromLatin1(name));
    }
    // The user double-clicks the grid's top-left cell; act works the chooser as the user does.
    void choose(platform::FlexGrid* grid, std::function<void(frmFlexGridColumns&)> act)
    {
        // Set by the handler once the right window has come up. It is checked as soon as
        // doubleClick returns, so a double-click that opens nothing, or another window, fails the
        // test.
        bool opened = false;
        // The handler must be in place before the double-click, as it runs while that call is
        // still under way. That is also why it can capture the locals by reference.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* frm = qobject_cast<frmFlexGridColumns*>(window);
            EXPECT_NE(frm, nullptr);
            if (!frm) return 0;
            opened = true;
            // Shown and waited for here, so that the focus, the key presses and the list's
            // scrolling in act work on an exposed window.
            frm->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
            act(*frm);
            // The OK or Cancel click made by act has already set the result, which is handed on as
            // the answer to the modal opening.
            return frm->result();
        });
        doubleClick(grid, cellPoint(grid, 0, 1));
        EXPECT_TRUE(opened);
    }
    // The entry's box toggled with the Space key on it, as a user ticks it from the keyboard.
    static void toggle(frmFlexGridColumns& frm, QListWidgetItem* item)
    {
        // A failed ASSERT leaves this function only; the caller still goes on to its own next
        // click.
        ASSERT_NE(item, nullptr);
        const Qt::CheckState before = item->checkState();
        frm.lstColumnHeaders->setFocus();
        // Space acts on the current item of the list that has the focus, so both are set before
        // the key is sent.
        frm.lstColumnHeaders->setCurrentItem(item);
        QTest::keyClick(frm.lstColumnHeaders, Qt::Key_Space);
        EXPECT_NE(item->checkState(), before) << "Space toggles the box";
    }
    // Finds an entry by its whole header text. With no match value(0) gives a null pointer, which
    // toggle checks for; with several the test fails but the first is still returned.
    static QListWidgetItem* entry(frmFlexGridColumns& frm, const QString& header)
    {
        const auto found = frm.lstColumnHeaders->findItems(header, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << header.toStdString();
        return found.value(0);
    }
    // The header texts in grid order from column 3 on, the first column the chooser offers. Index
    // 0 of the result is therefore grid column 3.
    static QStringList headers(platform::FlexGrid* grid)
    {
        QStringList texts;
        for (int c = 3; c < grid->Cols(); ++c)
            texts.append(grid->TextMatrix(0, c));
        return texts;
    }

    // Looked up again by SetUp for each test; this class does not delete it.
    platform::FlexGrid* repeaters = nullptr;
};

} // namespace

TEST_F(ColumnChooser, TheListShowsTheMovableColumnsTickedWhenShown)
{
    // Hides one column beforehand, so that the loop below meets an unticked entry as well as
    // ticked ones.
    repeaters->SetColWidth(columnOf(repeaters, QStringLiteral("EQP_ADRESSE")), 0);
    choose(repeaters, [&](frmFlexGridColumns& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Columns"));
        EXPECT_EQ(frm.cmdOK->text(), QStringLiteral("OK"));
        EXPECT_EQ(frm.cmdCancel->text(), QStringLiteral("Cancel"));
        ASSERT_EQ(frm.lstColumnHeaders->count(), repeaters->Cols() - 3);
        for (int i = 0; i < frm.lstColumnHeaders->count(); ++i) {
            const QListWidgetItem* item = frm.lstColumnHeaders->item(i);
            EXPECT_EQ(item->text(), repeaters->TextMatrix(0, 3 + i));
            // Each entry carries its grid column in the user role: entry 0 holds 3, entry 1 holds
            // 4. The position in the list and the column number always differ by 3 on opening.
            EXPECT_EQ(item->data(Qt::UserRole).toInt(), 3 + i);
            // A width of 0 or 1 counts as hidden, so the box is ticked from 2 upwards.
            EXPECT_EQ(item->checkState() == Qt::Checked, repeaters->ColWidth(3 + i) > 1) << i;
        }
        EXPECT_EQ(frm.lstColumnHeaders->currentRow(), 0);
        shot(frm, QStringLiteral("column-chooser"));
        frm.cmdCancel->click();
    });
}

TEST_F(ColumnChooser, UntickingHidesAColumnAndTickingGivesItsDesignedWidth)
{
    const int nameCol = columnOf(repeaters, QStringLiteral("EQP_NOM"));
    choose(repeaters, [&](frmFlexGridColumns& frm) {
        toggle(frm, entry(frm, QStringLiteral("Name")));
        frm.cmdOK->click();
    });
    EXPECT_EQ(repeaters->ColWidth(nameCol), 0);
    ASSERT_EQ(progress.treatments.size(), 1);
    EXPECT_EQ(progress.treatments.at(0)->name, QStringLiteral("Wait to update the table view."));
    // One step for each movable column and two more: a grid of 10 columns would give 7 + 2 = 9.
    // The steps taken must equal the range, so the progress ends exactly full.
    EXPECT_EQ(progress.treatments.at(0)->ranges, QList<qint32>{(repeaters->Cols() - 3) + 2});
    EXPECT_EQ(progress.treatments.at(0)->steps, (repeaters->Cols() - 3) + 2);
    EXPECT_TRUE(progress.treatments.at(0)->ended);

    choose(repeaters, [&](frmFlexGridColumns& frm) {
        // The chooser opened again must find the hidden column unticked, which shows that the box
        // follows the grid's width.
        EXPECT_EQ(entry(frm, QStringLiteral("Name"))->checkState(), Qt::Unchecked);
        toggle(frm, entry(frm, QStringLiteral("Name")));
        frm.cmdOK->click();
    });
    // "Name" has 4 characters, the column 20: the larger one.
    EXPECT_EQ(repeaters->ColWidth(nameCol), int(std::lrint(mdlFunctions::GetCharsWidth(20))));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(ColumnChooser, MovingAColumnMovesItsCellsAndTheDescriptorFollows)
{
    // The pairing dialog's descriptor shares the column set but keeps its own selected rows.
    auto pairing = descriptor("msgRepeteursNoAffected");
    // Emptied and then given Repeater 61 alone, a row not selected in the main grid, so that any
    // mixing of the two selections shows in the checks at the end.
    pairing->ClearSelectedRows();
    ASSERT_TRUE(pairing->AddSelectedRow(2, kRepeater61));
    const int widened = columnOf(repeaters, QStringLiteral("EQP_ADRESSE_RADIO"));
    // An unusual width, so that the check after the move can tell a width carried along from one
    // set anew.
    repeaters->SetColWidth(widened, 2000);
    const QStringList before = headers(repeaters);
    // The names are read before the move, row by row, to be compared with column 3 afterwards.
    const QStringList names = columnTexts(repeaters, columnOf(repeaters, QStringLiteral("EQP_NOM")));

    choose(repeaters, [&](frmFlexGridColumns& frm) {
        frm.lstColumnHeaders->setCurrentItem(entry(frm, QStringLiteral("Name")));
        // Name starts as entry 1, grid column 4. One step up makes it entry 0, column 3, and
        // pushes the radio address to column 4.
        frm.cmdMoveUp->click();
        EXPECT_EQ(frm.lstColumnHeaders->currentRow(), 0);
        EXPECT_EQ(frm.lstColumnHeaders->item(0)->text(), QStringLiteral("Name"));
        frm.cmdOK->click();
    });
    QStringList expected = before;
    expected.swapItemsAt(0, 1);
    EXPECT_EQ(headers(repeaters), expected);
    EXPECT_EQ(columnTexts(repeaters, 3), names) << "every cell of the column moved with it";
    EXPECT_EQ(repeaters->TextMatrix(1, 3), QStringLiteral("Filter by:..."));
    EXPECT_EQ(repeaters->ColWidth(4), 2000) << "a width the user gave is kept while shown";
    // The position is a grid column number, not an index in the list, hence 3 and 4 for the first
    // two entries.
    EXPECT_EQ(column("msgRepeteurs", "EQP_NOM")->intPosColumn, 3);
    EXPECT_EQ(column("msgRepeteurs", "EQP_ADRESSE_RADIO")->intPosColumn, 4);
    EXPECT_EQ(column("msgRepeteursNoAffected", "EQP_NOM")->intPosColumn, 3) << "the shared column set";
    const QStringList order = descriptor("msgRepeteurs")->ColumnHeader()->Keys();
    EXPECT_EQ(order.mid(0, 3), (QStringList{"EQP_NOM", "EQP_ADRESSE_RADIO", "EQP_NUM_VOIE"}));
    // The recorded order names every movable column, not just the two that changed places.
    EXPECT_EQ(order.size(), repeaters->Cols() - 3);
    EXPECT_EQ(descriptor("msgRepeteursNoAffected")->ColumnHeader()->Count(), 0) << "its own column order";
    // Renumbered, and the saved row marked again.
    EXPECT_EQ(columnTexts(repeaters, 1), (QStringList{"1", "2", "3", "4"}));
    // Row 3 is still Repeater 52: moving columns leaves the rows where they were.
    EXPECT_EQ(markedRows(repeaters), QList<int>{3});
    EXPECT_TRUE(pairing->IsSelectedRow(kRepeater61));
    EXPECT_FALSE(pairing->IsSelectedRow(kRepeater52));
    EXPECT_FALSE(descriptor("msgRepeteurs")->IsSelectedRow(kRepeater61));
    shot(*repeaters, QStringLiteral("columns-moved"));

    // A later fill puts each value under its own header.
    showRows(repeaters, {kRepeater61});
    EXPECT_EQ(repeaters->TextMatrix(2, 3), QStringLiteral("Repeater 61"));
    EXPECT_EQ(repeaters->TextMatrix(2, 4), QStringLiteral("0061AABBCC14"));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(ColumnChooser, AMovedColumnSortsWithItsRowsWhole)
{
    // Taken before the move and the sort, to prove afterwards that no address was lost or doubled
    // among the rows.
    const QStringList addresses =
        columnTexts(repeaters, columnOf(repeaters, QStringLiteral("EQP_ADRESSE_RADIO")));
    choose(repeaters, [&](frmFlexGridColumns& frm) {
        frm.lstColumnHeaders->setCurrentItem(entry(frm, QStringLiteral("Name")));
        frm.cmdMoveUp->click();
        frm.cmdOK->click();
    });
    colErreurs errors;
    // Column 3 is Name after the move, so the sort must work on the column's new place.
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(repeaters, 3, errors)) << errors.GetString().toStdString();
    QStringList names = columnTexts(repeaters, 3);
    QStringList sorted = names;
    // The expected order ignores case, and is computed from the same texts that the grid shows
    // after its own sort.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    // Each row moved whole: its address still stands beside its name.
    const QStringList after = columnTexts(repeaters, 4);
    // Compared as sets because the sort changes the order of the rows; the pairing of name and
    // address is checked just below on one row.
    EXPECT_EQ(QSet<QString>(after.begin(), after.end()), QSet<QString>(addresses.begin(), addresses.end()));
    const int repeater61 = int(names.indexOf(QStringLiteral("Repeater 61")));
    // indexOf gives -1 when the name is missing, which must not reach at() below.
    ASSERT_GE(repeater61, 0);
    EXPECT_EQ(after.at(repeater61), QStringLiteral("0061AABBCC14"));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(ColumnChooser, CancelChangesNothing)
{
    const QStringList before = headers(repeaters);
    QList<int> widths;
    // All columns are recorded, the first three included, although the chooser does not list
    // those.
    for (int c = 0; c < repeaters->Cols(); ++c)
        widths.append(repeaters->ColWidth(c));
    choose(repeaters, [&](frmFlexGridColumns& frm) {
        // Makes both kinds of change before Cancel: entry 3 goes up to place 2, then the first
        // entry's box is toggled.
        frm.lstColumnHeaders->setCurrentRow(3);
        frm.cmdMoveUp->click();
        toggle(frm, frm.lstColumnHeaders->item(0));
        frm.cmdCancel->click();
    });
    EXPECT_EQ(headers(repeaters), before);
    for (int c = 0; c < repeaters->Cols(); ++c)
        EXPECT_EQ(repeaters->ColWidth(c), widths.at(c)) << c;
    EXPECT_EQ(column("msgRepeteurs", "EQP_NOM")->intPosColumn, 4);
    // The column order is recorded by OK alone; until then the descriptor's list is empty.
    EXPECT_EQ(descriptor("msgRepeteurs")->ColumnHeader()->Count(), 0);
    EXPECT_TRUE(progress.treatments.isEmpty());
}

TEST_F(ColumnChooser, OKWithoutAChangeRewritesTheGridInPlaceAndRecordsTheOrder)
{
    const QStringList before = headers(repeaters);
    choose(repeaters, [](frmFlexGridColumns& frm) { frm.cmdOK->click(); });
    EXPECT_EQ(headers(repeaters), before);
    const QStringList order = descriptor("msgRepeteurs")->ColumnHeader()->Keys();
    // Even with nothing moved, OK fills the order with one key for each listed column.
    ASSERT_EQ(order.size(), before.size());
    EXPECT_EQ(order.first(), QStringLiteral("EQP_ADRESSE_RADIO"));
    EXPECT_EQ(order.last(), QStringLiteral("EQP_DATE_MODIF"));
    EXPECT_EQ(markedRows(repeaters), QList<int>{3});

    // A second rearrangement reads the column names from that order.
    choose(repeaters, [&](frmFlexGridColumns& frm) {
        // Entry 1 is Name, so this makes the same exchange as the earlier test, but now with a
        // column order already recorded.
        frm.lstColumnHeaders->setCurrentRow(1);
        frm.cmdMoveUp->click();
        frm.cmdOK->click();
    });
    EXPECT_EQ(descriptor("msgRepeteurs")->ColumnHeader()->Keys().mid(0, 2),
              (QStringList{"EQP_NOM", "EQP_ADRESSE_RADIO"}));
}

TEST_F(ColumnChooser, MovesStopAtTheEndsAndTheListScrollsInPagesOfTen)
{
    // More columns than the list shows from entry 10 on.
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    // Twelve extra columns make the list long enough to scroll. They are added to the descriptor
    // only, so the grid has to be set up again from it before rows are shown.
    for (int i = 1; i <= 12; ++i)
        descriptor("msgConcentrateurs")
            ->colColumns->Add(QStringLiteral("EXTRA"), QStringLiteral("EXTRA_%1").arg(i),
                              QStringLiteral("Extra %1").arg(i), 5, false);
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), concentrators, errors));
    showRows(concentrators, {kGatewayA});
    choose(concentrators, [&](frmFlexGridColumns& frm) {
        QListWidget* list = frm.lstColumnHeaders;
        const QString first = list->item(0)->text();
        const QString last = list->item(list->count() - 1)->text();
        list->setCurrentRow(0);
        // At the first entry Move Up must change neither the selection nor the order; the same
        // holds below for Move Down at the last entry.
        frm.cmdMoveUp->click();
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(0)->text(), first);
        list->setCurrentRow(list->count() - 1);
        frm.cmdMoveDown->click();
        EXPECT_EQ(list->currentRow(), list->count() - 1);
        EXPECT_EQ(list->item(list->count() - 1)->text(), last);

        // Entries 11 and 12 must exist for the move below, and at least one more must follow them.
        ASSERT_GT(list->count(), 13);
        list->setCurrentRow(11);
        const QString moved = list->item(11)->text();
        frm.cmdMoveDown->click();
        EXPECT_EQ(list->currentRow(), 12);
        EXPECT_EQ(list->item(12)->text(), moved);
        // Lets the list finish its pending scrolling and layout before it is asked what stands at
        // its top.
        QApplication::processEvents();
        // The point lies just inside the top-left corner of the list, so it falls on the first
        // visible entry. The selection is now at 12, in the page of entries 10 to 19.
        EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), 10) << "entry 10 shown first";
        shot(frm, QStringLiteral("column-chooser-page"));
        frm.cmdCancel->click();
    });
}

// The window is made once and kept by the main window; each opening shows the language in force,
// whether the run began in it or switched to it between two openings.
TEST_F(ColumnChooser, TheKeptWindowSpeaksTheLanguageOfEachOpening)
{
    const struct
    {
        qint32 language;
        const char* title;
    } openings[] = {{1036, "Colonnes"}, {1036, "Colonnes"}, {1033, "Columns"}, {1036, "Colonnes"}};
    // The address of the window at the first opening, which every later opening must give again.
    const frmFlexGridColumns* first = nullptr;
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.language);
        if (opening.language != mdlResources::lngLanguageID) {
            // The language switch as the main window makes it: the descriptors and headers anew.
            mdlResources::lngLanguageID = opening.language;
            // The new collection is put in place after the language is set, then filled and
            // translated, so that the headers read below are in the new language.
            mdlFunctions::FlexGrids = std::make_shared<colFlexGrids>();
            colErreurs errors;
            ASSERT_TRUE(
                mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors));
            ASSERT_TRUE(mdlScreenFunctions::TranslateFlexGrids(*mdlFunctions::FlexGrids(), errors));
        }
        const QStringList shown = headers(repeaters);
        const frmFlexGridColumns* opened = nullptr;
        choose(repeaters, [&](frmFlexGridColumns& frm) {
            // The address is used after the window closes, which is valid only because closing
            // hides the window and does not destroy it.
            opened = &frm;
            EXPECT_EQ(frm.windowTitle(), QString::fromUtf8(opening.title));
            // The title is checked twice: against the literal text above and against the resource
            // text for the language in force.
            EXPECT_EQ(frm.windowTitle(), mdlResources::GetResString(485));
            EXPECT_EQ(frm.cmdOK->text(), mdlResources::GetResString(107));
            EXPECT_EQ(frm.cmdCancel->text(), mdlResources::GetResString(108));
            QStringList entries;
            for (int i = 0; i < frm.lstColumnHeaders->count(); ++i)
                entries.append(frm.lstColumnHeaders->item(i)->text());
            EXPECT_EQ(entries, shown);
            EXPECT_EQ(frm.lstColumnHeaders->currentRow(), 0);
            if (opening.language == 1036) shot(frm, QStringLiteral("column-chooser-french"));
            // Leaves another entry current on closing, so that the next opening proves the
            // selection goes back to the first.
            frm.lstColumnHeaders->setCurrentRow(2);
            frm.cmdCancel->click();
        });
        if (!first) first = opened;
        EXPECT_EQ(opened, first) << "the window once made";
        EXPECT_EQ(opened, frmFlexGridColumns::KeptFor(repeaters));
        EXPECT_FALSE(first->isVisible());
    }
    ASSERT_NE(first, nullptr);
    // Asked for another grid, the same window comes back.
    EXPECT_EQ(frmFlexGridColumns::KeptFor(grid("msgConcentrateurs")), first) << "one for the main window";
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}
