/*
 * Measures, scrolls and formats texts for live widgets and keeps windows on top, holding no state
 * of its own. Captions are read and written through one pair of helpers that know buttons, labels
 * and status bars, so scrolling works alike on all three. The state of a scroll lives in the
 * control's Tag property: a call parses it, moves the caption by at most one character and writes
 * it back, so the caller has to repeat the calls.
 */
#include "core/ui/mdlFunctionsScreen.h"

#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace mdlFunctions {

namespace {

// A double, so that the division keeps its fraction: a counter of 24750 gives 50.00%.
constexpr double kBatteryFullScale = 49500.0;
const char kTagProperty[] = "Tag";

// The main window's font when it is open, the application's otherwise.
QFont mainWindowFont()
{
    const QWidget* window = MainWindow();
    return window ? window->font() : QApplication::font();
}

bool captionOf(QWidget* ctl, QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(ctl)) {
        text = button->text();
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(ctl)) {
        text = label->text();
        return true;
    }
    if (auto* bar = qobject_cast<QStatusBar*>(ctl)) {
        text = bar->currentMessage();
        return true;
    }
    return false;
}

void setCaptionOf(QWidget* ctl, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(ctl))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(ctl))
        label->setText(text);
    else if (auto* bar = qobject_cast<QStatusBar*>(ctl))
        bar->showMessage(text);
}

QString scrollTag(const QString& full, qint32 position, QChar direction)
{
    return full + QLatin1Char('#') + QString::number(position) + QLatin1Char('#') + direction +
           QLatin1Char('#');
}

} // namespace

QWidget* MainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmParameters")) return window;
    return nullptr;
}

void SetTopMost(QWidget* frm, bool blnOnTop)
{
    if (!frm) return;
    QWidget* window = frm->window();
    // The flags are compared only once the native window exists; leaving early spares a shown
    // window the hiding that a flag change brings.
    if (window->testAttribute(Qt::WA_WState_Created) &&
        bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == blnOnTop)
        return;
    // Visibility and place are read before the flag changes, because the change hides the window.
    const bool wasVisible = window->isVisible();
    const QPoint position = window->pos();
    const bool withoutActivating = window->testAttribute(Qt::WA_ShowWithoutActivating);
    // Qt hides a window whose flags change; it comes back where it was, not activated.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, blnOnTop);
    if (wasVisible) {
        window->move(position);
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
    }
}

qint16 TextFitsWidth(const QString& strText, float sngWidth, const QWidget* drawnBy)
{
    const QFontMetricsF metrics(drawnBy ? drawnBy->font() : mainWindowFont());
    // Qt measures in pixels and the limit is in twips: 1440 twips to the inch at 96 pixels to the
    // inch make 15.
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) * 15.0; };
    if (widthOf(strText) <= sngWidth) return 0;
    // The whole text is known not to fit, so the search starts one character shorter. If 10
    // characters fit, the result is 9; if only the empty beginning fits, it is -1.
    qsizetype n = strText.size() - 1;
    for (; n >= 0; --n)
        if (widthOf(strText.left(n)) <= sngWidth) break;
    return qint16(qBound(qsizetype(-32768), n - 1, qsizetype(32767)));
}

bool AlignCaptionText(QWidget* ctl, qint32 lngVisible)
{
    QString shown;
    if (!captionOf(ctl, shown) || lngVisible < 0) return false;
    const QString tag = ctl->property(kTagProperty).toString();

    // First call for this text. "ABCDEF" with 4 showing gives "ABCD" and the Tag "ABCDEF#1#l#";
    // later calls show "BCDE", "CDEF", turn round, and go back the same way.
    if (!tag.endsWith(QLatin1Char('#'))) {
        setCaptionOf(ctl, tag.left(lngVisible));
        ctl->setProperty(kTagProperty, tag + QStringLiteral("#1#l#"));
        return false;
    }

    // Read from the right, so that a "#" inside the text itself does no harm.
    const qsizetype directionAt = tag.lastIndexOf(QLatin1Char('#'), -2);
    // Without the test a direction mark at index 0 would pass -1, which Qt takes as a search from
    // the last character.
    const qsizetype positionAt = directionAt > 0 ? tag.lastIndexOf(QLatin1Char('#'), directionAt - 1) : -1;
    if (positionAt < 0) return false;
    const QString full = tag.left(positionAt);
    bool isNumber = false;
    const qint32 position = tag.mid(positionAt + 1, directionAt - positionAt - 1).toInt(&isNumber);
    const QString direction = tag.mid(directionAt + 1, tag.size() - directionAt - 2);
    if (!isNumber || position < 1) return false;

    if (direction == QLatin1String("l")) {
        // The position counts from 1 and mid() from 0, so the same number already names the start
        // one character further on.
        const QString next = full.mid(position, lngVisible);
        if (next.size() < lngVisible) {
            ctl->setProperty(kTagProperty, scrollTag(full, position, QLatin1Char('r')));
            return false;
        }
        setCaptionOf(ctl, next);
        ctl->setProperty(kTagProperty, scrollTag(full, position + 1, QLatin1Char('l')));
        return false;
    }
    if (direction == QLatin1String("r")) {
        // Back at the start, also when the caption was changed on the way: the round is complete.
        if (shown == full.left(lngVisible) || position <= 1) {
            ctl->setProperty(kTagProperty, scrollTag(full, position, QLatin1Char('l')));
            return true;
        }
        // One character to the left of the visible start; the position is at least 2 here, so the
        // index cannot go negative.
        setCaptionOf(ctl, full.mid(position - 2, lngVisible));
        ctl->setProperty(kTagProperty, scrollTag(full, position - 1, QLatin1Char('r')));
        return false;
    }
    return false;
}

QString CounterToPercent(const QString& strCounter)
{
    if (!vb::IsNumeric(QVariant(strCounter))) return strCounter;
    qint32 counter = 0;
    // A number too large for 32 bits is given back unchanged as well.
    if (!vb::CLng(QVariant(strCounter), counter, nullptr)) return strCounter;
    QString text = QString::number(counter / kBatteryFullScale * 100.0, 'f', 2);
    text.replace(QLatin1Char('.'), platform::decimalSeparator());
    return text + QLatin1Char('%');
}

} // namespace mdlFunctions
