#pragma once
// What the editions' log readers fill in the profile editor of a KEPL or NBX2 module: its list
// views in report view, its two date pickers and its command log box. The profile editor windows
// implement it next to their QWidget; the readers find it on the window they are handed.
//
// A list row is one item: its own text (the first column) and its sub-items (the other columns,
// in order). A column's header text and key are given apart; widths are in twips, like the list's
// own width.
#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

class EditionList
{
public:
    virtual ~EditionList();

    virtual void ClearItems() = 0;
    virtual void ClearColumnHeaders() = 0;
    virtual void SetReportView() = 0;
    // Whether a click selects the whole row; the monthly backflow list switches it off.
    virtual void SetFullRowSelect(bool enabled) = 0;
    virtual double Width() const = 0;
    virtual void AddColumnHeader(const QString& key, const QString& text, double width) = 0;
    virtual void AddRow(const QString& text, const QStringList& subItems) = 0;
};

// The lists of the two editors: the data log (lstvwDataLogResults of both), the index history
// (ListView1(1) of the KEPL editor, lstvwExtendedIndexResults of the NBX2 one), the leak events
// (ListView1(2), lstvwLeakEvents) and the backflow records (lstvwBackflow, NBX2 only).
enum class EditionListKind { DataLog, IndexHistory, LeakEvents, Backflow };
// DTPicker2 shows the date of the last logged history value, DTPicker3 that of the last logged index.
enum class EditionDatePicker { DTPicker2, DTPicker3 };

class EditionProfileEditor
{
public:
    virtual ~EditionProfileEditor();

    // The list, or nothing when the editor has none of that kind.
    virtual EditionList* List(EditionListKind kind) = 0;
    virtual void SetDate(EditionDatePicker picker, const QDateTime& date) = 0;
    // The rich text box txt_DSP_RESULTS that the KEPL readers log their exchanges in.
    virtual QWidget* CommandLogBox() = 0;
    // The editor's window, handed to the frame engine for its own command log.
    virtual QWidget* Window() = 0;
};
