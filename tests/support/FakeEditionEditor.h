#pragma once
// Stands in for the profile editor of a pulse-meter edition that the log readers fill: each list
// records its column headers, rows and display settings, the editor records the dates set, and its
// command log box is a rich text box named as the editors name theirs, which the frame engine also
// finds through the window's "LogControlName". Lists can be left out to stand for an editor without
// them.
#include "frames/EditionProfileEditor.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace testsupport {

class FakeEditionList : public EditionList
{
public:
    struct Column
    {
        QString key;
        QString text;
        double width = 0;
    };

    void ClearItems() override { rows.clear(); }
    void ClearColumnHeaders() override { columns.clear(); }
    void SetReportView() override { reportView = true; }
    void SetFullRowSelect(bool enabled) override { fullRowSelect = enabled; }
    double Width() const override { return width; }
    void AddColumnHeader(const QString& key, const QString& text, double columnWidth) override
    {
        columns.append({key, text, columnWidth});
    }
    void AddRow(const QString& text, const QStringList& subItems) override
    {
        rows.append(QStringList{text} + subItems);
    }

    QStringList headers() const
    {
        QStringList out;
        for (const Column& column : columns)
            out.append(column.text);
        return out;
    }
    // The row's cells joined by "|", the row's own text first.
    QStringList joinedRows() const
    {
        QStringList out;
        for (const QStringList& row : rows)
            out.append(row.join(QLatin1Char('|')));
        return out;
    }

    double width = 8400;
    bool reportView = false;
    bool fullRowSelect = true;
    QList<Column> columns;
    QList<QStringList> rows;
};

class FakeEditionEditor : public QWidget, public EditionProfileEditor
{
public:
    explicit FakeEditionEditor(bool withLists = true)
    {
        setProperty("LogControlName", QStringLiteral("txt_DSP_RESULTS"));
        log = new QTextEdit(this);
        log->setObjectName(QStringLiteral("txt_DSP_RESULTS"));
        if (!withLists) return;
        for (EditionListKind kind : {EditionListKind::DataLog, EditionListKind::IndexHistory,
                                     EditionListKind::LeakEvents, EditionListKind::Backflow})
            lists[kind] = std::make_shared<FakeEditionList>();
    }

    EditionList* List(EditionListKind kind) override { return lists.value(kind).get(); }
    void SetDate(EditionDatePicker picker, const QDateTime& date) override { dates[picker] = date; }
    QWidget* CommandLogBox() override { return log; }
    QWidget* Window() override { return this; }

    FakeEditionList& list(EditionListKind kind) { return *lists[kind]; }
    QString logText() const { return log->toPlainText(); }

    QMap<EditionListKind, std::shared_ptr<FakeEditionList>> lists;
    QMap<EditionDatePicker, QDateTime> dates;
    QTextEdit* log = nullptr;
};

} // namespace testsupport
