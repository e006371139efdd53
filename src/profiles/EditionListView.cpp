/*
 * Carries the list operations of the log readers over to a QTreeWidget, turning widths between
 * twips and pixels on the way. The widget is borrowed, not owned, and must outlive this object.
 * Columns are appended in call order, and clearing the headers drops the rows too, so headers are
 * set up before rows.
 */
#include "profiles/EditionListView.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

namespace profiles {

namespace {

constexpr int kKeyRole = Qt::UserRole;

} // namespace

void EditionListView::ClearItems()
{
    m_list->clear();
}

void EditionListView::ClearColumnHeaders()
{
    m_list->clear();
    m_list->setColumnCount(0);
    m_list->setHeaderLabels({});
}

void EditionListView::SetReportView()
{
    m_list->setRootIsDecorated(false);
    m_list->setHeaderHidden(false);
}

void EditionListView::SetFullRowSelect(bool enabled)
{
    m_list->setSelectionBehavior(enabled ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

double EditionListView::Width() const
{
    return twips::FromPixels(m_list->width());
}

void EditionListView::AddColumnHeader(const QString& key, const QString& text, double width)
{
    // The old count is the new column's index; the column has to exist before its width can be
    // set.
    const int column = m_list->columnCount();
    m_list->setColumnCount(column + 1);
    QTreeWidgetItem* header = m_list->headerItem();
    header->setText(column, text);
    header->setData(column, kKeyRole, key);
    // A negative width becomes 0 and a fraction is rounded to a whole twip, 1200.5 to 1201, before
    // the change to pixels.
    m_list->setColumnWidth(column, twips::ToPixels(int(std::lround(std::max(width, 0.0)))));
}

void EditionListView::AddRow(const QString& text, const QStringList& subItems)
{
    // The text goes to column 0 and the sub-items follow from column 1; the tree takes ownership
    // of the item.
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{text} + subItems));
}

} // namespace profiles
