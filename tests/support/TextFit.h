#pragma once
// The fit check of a window: every label, button, check box, option button, frame caption, tab,
// text box and status line whose text does not fit its rectangle, measured with the control's own
// font, every frame caption that a neighbour draws over, every text of a grid's fixed rows (header
// and filter row) wider than its column, and every scale value of a gauge that its needle covers
// at rest. Only controls shown in the window are looked at.
#include <QList>
#include <QString>

class QWidget;

namespace testsupport {

struct CutText
{
    QString where; // window name / control name, "(i)" for the i-th of an array of controls sharing
                   // the name, "#n" for a tab or a grid column
    QString text;  // the whole text
    QString why;   // what does not fit: "width 120 > 96", "height", "covered by fraX"
    QString toolTip;
};

QList<CutText> cutTexts(QWidget* window, const QString& windowName);

// The accepted entries: where, and the reason. A pending entry waits for its window's mend and
// needs no tool tip yet.
struct AcceptedCut
{
    const char* where;
    const char* reason;
    bool pending = false;
};

// The found entries that the accepted list does not hold, each as one line; the accepted entries
// whose tool tip does not hold the whole text are listed too.
QStringList unacceptedCuts(const QList<CutText>& found, const QList<AcceptedCut>& accepted);
// One line per entry, for the record of a run.
QString describeCuts(const QList<CutText>& found);

} // namespace testsupport
