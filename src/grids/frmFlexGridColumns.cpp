/*
 * Lets the user reorder and hide a grid's movable columns in a list, then rearranges the grid and
 * its descriptor to match. Display finds or makes the window, Fill copies the columns into the
 * list, and the move buttons exchange entries without touching the grid. Each entry's data keeps
 * the column's position at opening; less m_firstCol, it is the index into m_columnNames and
 * m_widths, which stay in opening order while the list changes. On OK, apply turns the list into a
 * column permutation and restores the selection that Fill saved.
 */
#include "grids/frmFlexGridColumns.h"

#include "core/ErrorDisplay.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "model/ProgressDisplay.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <numeric>

namespace {

const QString kFrmFlexGridColumnsModule = QStringLiteral("frmFlexGridColumns");
// The list scrolls in pages of this many entries.
constexpr int kPage = 10;

// The style's arrow, read from its image files once for the application's life and style: each
// showing of the window would decode them again.
QIcon arrowIcon(const QWidget& window, QStyle::StandardPixmap arrow)
{
    const QByteArray key =
        "frmFlexGridColumns.arrow." + QByteArray::number(int(arrow)) + '.' + window.style()->name().toUtf8();
    const QVariant kept = qApp->property(key.constData());
    if (kept.metaType() == QMetaType::fromType<QIcon>()) return kept.value<QIcon>();
    const QIcon icon = window.style()->standardIcon(arrow);
    qApp->setProperty(key.constData(), icon);
    return icon;
}

} // namespace

// The captions 485, 107 and 108 are text ids that translate() replaces, so it runs last, once the
// controls exist with their ids.
frmFlexGridColumns::frmFlexGridColumns(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmFlexGridColumns"));
    setWindowTitle(QStringLiteral("485"));

    lstColumnHeaders = new QListWidget(this);
    lstColumnHeaders->setObjectName(QStringLiteral("lstColumnHeaders"));
    lstColumnHeaders->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    twips::Move(lstColumnHeaders, 120, 120, 3375, 3735);

    cmdMoveUp = new QPushButton(this);
    cmdMoveUp->setObjectName(QStringLiteral("cmdMoveUp"));
    cmdMoveUp->setIcon(arrowIcon(*this, QStyle::SP_ArrowUp));
    twips::Move(cmdMoveUp, 3615, 1320, 480, 480);
    connect(cmdMoveUp, &QPushButton::clicked, this, &frmFlexGridColumns::cmdMoveUp_Click);

    cmdMoveDown = new QPushButton(this);
    cmdMoveDown->setObjectName(QStringLiteral("cmdMoveDown"));
    cmdMoveDown->setIcon(arrowIcon(*this, QStyle::SP_ArrowDown));
    twips::Move(cmdMoveDown, 3615, 1920, 480, 480);
    connect(cmdMoveDown, &QPushButton::clicked, this, &frmFlexGridColumns::cmdMoveDown_Click);

    cmdOK = new QPushButton(QStringLiteral("107"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    twips::Move(cmdOK, 840, 3990, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmFlexGridColumns::cmdOK_Click);

    cmdCancel = new QPushButton(QStringLiteral("108"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default left on, Enter would press Cancel while it has the focus; with it off,
    // Enter goes to the default button, OK.
    cmdCancel->setAutoDefault(false);
    twips::Move(cmdCancel, 2280, 3990, 1215, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFlexGridColumns::cmdCancel_Click);

    twips::SetClientSize(this, 4215, 4485);
    twips::CentreOnScreen(this);
    translate();
}

frmFlexGridColumns::~frmFlexGridColumns() = default;

// The designed ids go back in before a later translation; the first translation's stores keep them.
void frmFlexGridColumns::translate()
{
    if (m_translated) {
        mdlScreenFunctions::RetranslateForm(this, m_dicCaptions, m_dicToolTips);
        platform::OrderedDictionary captions, toolTips;
        mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    } else {
        m_translated = mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    }
    // Recorded whatever the translation returned, so Display translates again only after the
    // language changes.
    m_languageID = mdlResources::lngLanguageID;
}

frmFlexGridColumns* frmFlexGridColumns::KeptFor(platform::FlexGrid* grid)
{
    QWidget* owner = grid ? grid->window() : nullptr;
    if (owner) {
        const auto kept = owner->findChildren<frmFlexGridColumns*>(Qt::FindDirectChildrenOnly);
        if (!kept.isEmpty()) return kept.first();
    }
    return new frmFlexGridColumns(owner);
}

bool frmFlexGridColumns::Display(platform::FlexGrid* grid, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    frmFlexGridColumns* window = KeptFor(grid);
    if (window->m_languageID != mdlResources::lngLanguageID) window->translate();
    const bool filled = window->Fill(grid, err);
    if (filled) {
        window->setResult(QDialog::Rejected);
        platform::prompts().ShowModal(window);
    }
    // The kept window outlives this opening; letting go of the descriptor here keeps the window
    // from prolonging the descriptor's life until the next one.
    window->m_descriptor.reset();
    return filled;
}

bool frmFlexGridColumns::Fill(platform::FlexGrid* grid, vb::Err* err)
{
    m_descriptor = GridDescriptor::Of(grid, err);
    // The selection is saved now because apply moves the columns before it restores it; if saving
    // fails, the window does not open.
    if (!m_descriptor || !mdlFunctions::FlexGridSaveSelection(grid, err)) return false;
    m_grid = grid;
    // EQP_ID follows the fixed columns and is skipped: with 2 fixed columns it is column 2, and
    // the first movable column is 3.
    m_firstCol = grid->FixedCols() + 1;
    m_columnNames.clear();
    m_widths.clear();
    lstColumnHeaders->clear();
    // Until a first rearrangement the column set's list positions are the grid columns.
    const QStringList arranged = m_descriptor->ColumnHeader()->Keys();
    for (int i = m_firstCol; i < grid->Cols(); ++i) {
        QString name;
        // After a rearrangement the keys name the movable columns alone, in display order: with
        // m_firstCol 3, grid column 5 takes key 2.
        if (arranged.isEmpty()) {
            const auto column = m_descriptor->colColumns->ItemAt(i, err);
            if (!column) return false;
            name = column->strColumnName;
        } else if (i - m_firstCol < arranged.size()) {
            name = arranged.at(i - m_firstCol);
        } else {
            if (err) err->raise(vb::errSubscript);
            return false;
        }
        auto* entry = new QListWidgetItem(grid->TextMatrix(0, i), lstColumnHeaders);
        // This number travels with the entry when it is moved, and is how apply finds the column's
        // source, name and width.
        entry->setData(Qt::UserRole, i);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        const int width = grid->ColWidth(i);
        // A width of 0 or 1 counts as hidden; apply uses the same limit when it chooses the width
        // of a ticked column.
        entry->setCheckState(width > 1 ? Qt::Checked : Qt::Unchecked);
        m_columnNames.append(name);
        m_widths.append(width);
    }
    if (lstColumnHeaders->count() > 0) lstColumnHeaders->setCurrentRow(0);
    return true;
}

// Exchanges the contents, not the items. Text, data and tick must go over together, or a tick
// would apply to another column. The current row follows the moved entry, so repeated clicks carry
// it further.
void frmFlexGridColumns::exchangeEntries(int from, int to)
{
    QListWidgetItem* a = lstColumnHeaders->item(from);
    QListWidgetItem* b = lstColumnHeaders->item(to);
    const QString text = a->text();
    const QVariant data = a->data(Qt::UserRole);
    const Qt::CheckState state = a->checkState();
    a->setText(b->text());
    a->setData(Qt::UserRole, b->data(Qt::UserRole));
    a->setCheckState(b->checkState());
    b->setText(text);
    b->setData(Qt::UserRole, data);
    b->setCheckState(state);
    lstColumnHeaders->setCurrentRow(to);
    // Integer division finds the first entry of the page: for to = 13, 10 * (13 / 10) is 10, so
    // entry 10 goes to the top of the list.
    lstColumnHeaders->scrollToItem(lstColumnHeaders->item(kPage * (to / kPage)),
                                   QAbstractItemView::PositionAtTop);
}

void frmFlexGridColumns::cmdMoveUp_Click()
{
    const int current = lstColumnHeaders->currentRow();
    if (current >= 1) exchangeEntries(current, current - 1);
}

void frmFlexGridColumns::cmdMoveDown_Click()
{
    const int current = lstColumnHeaders->currentRow();
    if (current >= 0 && current < lstColumnHeaders->count() - 1) exchangeEntries(current, current + 1);
}

void frmFlexGridColumns::cmdCancel_Click()
{
    reject();
}

void frmFlexGridColumns::cmdOK_Click()
{
    hide();
    QApplication::processEvents();
    vb::Err err;
    if (!apply(err)) core::ShowRuntimeError(err, kFrmFlexGridColumnsModule, QStringLiteral("cmdOK_Click"));
    // Reached after a failure as well: the error has been shown, and the window closes either way.
    accept();
}

// Every column is found first, so that a column the descriptor does not know leaves the grid as
// it was.
bool frmFlexGridColumns::apply(vb::Err& err)
{
    platform::FlexGrid* grid = m_grid.data();
    if (!grid) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const int entries = lstColumnHeaders->count();
    QList<std::shared_ptr<clsFlexGridColumn>> columns;
    for (int i = 0; i < entries; ++i) {
        const int oldCol = lstColumnHeaders->item(i)->data(Qt::UserRole).toInt();
        const auto column = m_descriptor->colColumns->Item(m_columnNames.at(oldCol - m_firstCol), &err);
        if (!column) return false;
        columns.append(column);
    }

    auto progress = NewProgressTreatment();
    progress->StartTreatment(QStringLiteral("Wait to update the table view."));
    progress->InitPrgBar(entries + 2);

    // The cells move with their columns in one step, as a header moves its sections: a column
    // of every row is not copied cell by cell.
    QList<int> sources(grid->Cols());
    // sources[new column] is the old column. Starting from the identity leaves the fixed columns
    // and EQP_ID in place; with 6 columns and m_firstCol 3, bringing the last entry to the top
    // gives 0, 1, 2, 5, 3, 4.
    std::iota(sources.begin(), sources.end(), 0);
    for (int i = 0; i < entries; ++i)
        sources[m_firstCol + i] = lstColumnHeaders->item(i)->data(Qt::UserRole).toInt();
    // Drawing stays off until the widths are set too; the failure path below has to switch it on
    // again itself.
    grid->SetRedraw(false);
    if (!grid->MoveCols(sources, &err)) {
        grid->SetRedraw(true);
        progress->EndTreatment();
        return false;
    }
    progress->IncTreatment();

    // Cleared only after the move succeeded, so that a failed move leaves the recorded order as it
    // was. Names are added in list order, hidden columns included, because Fill pairs them with
    // grid columns by position.
    m_descriptor->ColumnHeaderClear();
    const auto order = m_descriptor->ColumnHeader();
    for (int i = 0; i < entries; ++i) {
        const QListWidgetItem* entry = lstColumnHeaders->item(i);
        const int newCol = m_firstCol + i;
        const int oldCol = entry->data(Qt::UserRole).toInt();
        const auto& column = columns.at(i);
        column->intPosColumn = qint16(newCol);
        order->Add(column->strColumnName, column->strColumnName);
        if (entry->checkState() == Qt::Checked) {
            // A column the user had made visible again gets its designed width, not the one it
            // had before it was hidden.
            const int oldWidth = m_widths.at(oldCol - m_firstCol);
            // The longer of header and designed width counts: a column that opened at width 0,
            // with an 8-character header and intDisplayWidth 12, gets the width of 12 characters;
            // one that opened at 900 keeps 900.
            const qint32 chars = qMax<qint32>(entry->text().size(), column->intDisplayWidth);
            grid->SetColWidth(newCol,
                              oldWidth > 1 ? oldWidth : int(std::lrint(mdlFunctions::GetCharsWidth(chars))));
            grid->SetColAlignment(newCol, column->Alignment, &err);
        } else {
            grid->SetColWidth(newCol, 0);
        }
        progress->IncTreatment();
    }
    grid->SetRedraw(true);

    // An alignment error does not stop the loop; it is noticed here, the selection is then not
    // restored and the result is False.
    const bool restored = !err && mdlFunctions::FlexGridRestoreSelection(grid, true, &err);
    progress->IncTreatment();
    progress->EndTreatment();
    return restored;
}
