#pragma once
// A list view of an edition editor (a QTreeWidget in report view) as the editions' log readers
// fill it: column headers with their keys and widths in twips, rows of an item and its sub-items.
#include "frames/EditionProfileEditor.h"

class QTreeWidget;

namespace profiles {

class EditionListView : public EditionList
{
public:
    explicit EditionListView(QTreeWidget* list) : m_list(list) {}

    void ClearItems() override;
    void ClearColumnHeaders() override;
    void SetReportView() override;
    void SetFullRowSelect(bool enabled) override;
    double Width() const override;
    void AddColumnHeader(const QString& key, const QString& text, double width) override;
    void AddRow(const QString& text, const QStringList& subItems) override;

private:
    QTreeWidget* m_list;
};

} // namespace profiles
