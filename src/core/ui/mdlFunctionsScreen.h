#pragma once
// The shared helpers that work on windows and captions: keeping a window on top, fitting and
// scrolling long texts in the device views' captions, and a battery counter as a percentage.
#include <QString>

class QWidget;

namespace mdlFunctions {

// The main window frmParameters while it is open (the top-level window of that name), null
// otherwise. Texts of the lists and captions are measured in its font.
QWidget* MainWindow();

// Above all windows that are not on top, or back among them, without moving, sizing or
// activating the window.
void SetTopMost(QWidget* frm, bool blnOnTop);

// 0 when the text fits sngWidth (twips) in the main window's current font, or in the font of the
// control that draws it when given; otherwise one character less than the longest beginning of the
// text that fits.
qint16 TextFitsWidth(const QString& strText, float sngWidth, const QWidget* drawnBy = nullptr);

// One step of the back-and-forth scrolling of a long text in a label's or a button's caption or a
// status bar's text, lngVisible characters showing. The full text is kept in the control's "Tag": first the
// text alone, then text "#" position "#" direction "#", the position being where the visible part
// starts (from 1) and the direction "l" (towards the end) or "r" (back). True when a round is
// complete (the start is shown again after the way back).
bool AlignCaptionText(QWidget* ctl, qint32 lngVisible);

// A battery counter as a percentage of its full scale 49500, with two decimals and "%"; a text
// that is no number is given back unchanged.
QString CounterToPercent(const QString& strCounter);

} // namespace mdlFunctions
