/*
 * Finds the texts that a window shows only in part, by comparing the room each needs, from font
 * metrics and style measures, with the room its control has. cutTexts sends a walker over the
 * window's visible descendants; each goes to the check for its kind, which records the place, the
 * text, the reason and the tool tip. The checks read the geometry as it stands, so the window must
 * have its final size, fonts and texts beforehand. unacceptedCuts then sets the findings against a
 * list of agreed exceptions, and describeCuts prints them.
 */
#include "TextFit.h"

#include "platform/ui/AGauge.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>

namespace testsupport {

namespace {

// A push button's caption keeps this much room on each side, within its frame.
constexpr int kButtonInset = 4;
// A frame caption starts and ends this far inside the frame's border.
constexpr int kCaptionInset = 6;
// The grid's text rectangle lies inside the cell by its margins and grid line.
constexpr int kCellInset = 5;
// A text box keeps this much room on each side of its text, within its contents, and one pixel
// for the cursor.
constexpr int kBoxMargin = 2;
// A status bar's message starts this far in and keeps the size grip's room at its right.
constexpr int kStatusInset = 4;
// Points along the gauge's needle looked at for a scale value it covers.
constexpr int kNeedleSteps = 40;

// Gives a caption as it is drawn. The private-use character U+E000 stands in for a doubled marker
// while the single ones are removed: "Save && &Quit" loses its single marker and ends as "Save &
// Quit".
QString shown(QString text)
{
    // A mnemonic marker takes no room; a doubled one shows one "&".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

// The lines are measured one by one because a line break starts again at the left; an empty text
// gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A control without an object name goes by its class, so unnamed labels under one parent are told
// apart by their place.
QString plainName(const QObject* object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The control's name; a control of an array (siblings sharing the name) with its place among them.
QString nameOf(const QWidget* widget)
{
    const QString name = plainName(widget);
    const QObject* parent = widget->parent();
    if (!parent) return name;
    // The index is the number of namesakes met before the widget. For the second of three siblings
    // named "lbl", count is 1 when it is met and 3 at the end, which gives "lbl(1)"; a lone "lbl"
    // keeps its plain name.
    int index = -1, count = 0;
    for (const QObject* sibling : parent->children()) {
        // Only widgets count, so a layout or another object with the same name does not shift the
        // numbers.
        if (!sibling->isWidgetType() || plainName(sibling) != name) continue;
        if (sibling == widget) index = count;
        ++count;
    }
    return count > 1 ? name + QStringLiteral("(%1)").arg(index) : name;
}

// Serves one run: the findings gather in a member that is not cleared, so a second run would list
// them twice.
class Walker
{
public:
    Walker(QWidget* window, const QString& windowName) : m_window(window), m_name(windowName) {}

    QList<CutText> run()
    {
        // The search goes through all levels but leaves out the window itself. Parts inside a
        // control, such as the text box of an editable list, are visited as controls of their own.
        for (QWidget* widget : m_window->findChildren<QWidget*>()) {
            // Visibility is asked relative to the window, so the window need not be on screen,
            // while controls on a hidden page are skipped.
            if (!widget->isVisibleTo(m_window) || widget->width() <= 0) continue;
            if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabel(label);
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                checkButton(button);
            else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
                checkIndicator(static_cast<QAbstractButton*>(widget));
            else if (auto* frame = qobject_cast<QGroupBox*>(widget))
                checkFrame(frame);
            else if (auto* tabs = qobject_cast<QTabBar*>(widget))
                checkTabs(tabs);
            else if (auto* grid = qobject_cast<platform::FlexGrid*>(widget))
                checkHeaders(grid);
            else if (auto* box = qobject_cast<QLineEdit*>(widget))
                checkBox(box);
            else if (auto* list = qobject_cast<QComboBox*>(widget))
                checkList(list);
            else if (auto* bar = qobject_cast<QStatusBar*>(widget))
                checkStatus(bar);
            else if (auto* gauge = qobject_cast<platform::AGauge*>(widget))
                checkGauge(gauge);
        }
        return m_found;
    }

private:
    // The place is window, slash, control and suffix, as in "Main/Tabs#2". An accepted cut has to
    // match this string exactly, so a change of its form breaks the accepted lists.
    void add(const QWidget* widget, const QString& suffix, const QString& text, const QString& why,
             const QString& toolTip)
    {
        m_found.append({m_name + QLatin1Char('/') + nameOf(widget) + suffix, text, why, toolTip});
    }
    static QString widthWhy(int needed, int room)
    {
        return QStringLiteral("width %1 > %2").arg(needed).arg(room);
    }

    void checkLabel(QLabel* label)
    {
        if (label->text().isEmpty() || !label->pixmap().isNull()) return;
        QString text = label->text();
        // Follows QLabel's own choice between rich and plain text. Rich text is reduced to its
        // letters, so that tags add no width; it is then measured in the label's font, without
        // bold or size changes from the markup.
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        // QLabel treats "&" as a marker only when it has a buddy; otherwise the character is drawn
        // and has to be counted.
        if (label->buddy()) text = shown(text);
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        if (label->wordWrap()) {
            // A wrapped text can run out of height instead of width. heightForWidth already
            // includes the label's margins, so it is compared with the full height and not with
            // the inner room.
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                add(label, QString(), text, QStringLiteral("height %1 > %2").arg(needed).arg(label->height()),
                    label->toolTip());
            return;
        }
        const int needed = widestLine(metrics, text);
        // The spacing of the last line includes leading that no line follows, so one leading is
        // allowed on top. With a spacing of 16 and a leading of 1, three lines need 48: a room of
        // 47 passes, one of 46 is reported. The height of a single line is not checked.
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (needed > room.width())
            add(label, QString(), text, widthWhy(needed, room.width()), label->toolTip());
        else if (lines > 1 && lines * metrics.lineSpacing() > room.height() + metrics.leading())
            add(label, QString(), text,
                QStringLiteral("height %1 > %2").arg(lines * metrics.lineSpacing()).arg(room.height()),
                label->toolTip());
    }

    void checkButton(QPushButton* button)
    {
        if (button->text().isEmpty()) return;
        const QString text = shown(button->text());
        const QFontMetrics metrics(button->font());
        // A caption of 60 pixels in a frame 2 wide needs 60 + 8 + 4 = 72; an icon 16 wide adds 16
        // + 4, which makes 92.
        int needed = widestLine(metrics, text) + 2 * kButtonInset +
                     2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        if (!button->icon().isNull()) needed += button->iconSize().width() + kButtonInset;
        if (needed > button->width())
            add(button, QString(), text, widthWhy(needed, button->width()), button->toolTip());
    }

    void checkIndicator(QAbstractButton* button)
    {
        if (button->text().isEmpty()) return;
        const QString text = shown(button->text());
        const QFontMetrics metrics(button->font());
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        // The text starts after the mark and its spacing, which the style gives separately for
        // check boxes and radio buttons. A mark of 13, a spacing of 6 and a text of 80 need 100
        // with the spare pixel.
        const int indicator =
            button->style()->pixelMetric(
                check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
            button->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                               : QStyle::PM_RadioButtonLabelSpacing,
                                         nullptr, button);
        const int needed = indicator + widestLine(metrics, text) + 1;
        if (needed > button->width())
            add(button, QString(), text, widthWhy(needed, button->width()), button->toolTip());
    }

    // Looks first at the width, then at the enclosing frame's caption, then at the siblings. It
    // stops at the first trouble, so a frame is reported at most once.
    void checkFrame(QGroupBox* frame)
    {
        if (frame->title().isEmpty()) return;
        const QString text = shown(frame->title());
        const QFontMetrics metrics(frame->font());
        const int needed = metrics.horizontalAdvance(text) + 2 * kCaptionInset;
        if (needed > frame->width()) {
            add(frame, QString(), text, widthWhy(needed, frame->width()), frame->toolTip());
            return;
        }
        // The caption's strip along the frame's top, in the parent's coordinates: a sibling shown
        // over it, or the caption of the frame it lies in, hides the caption's letters.
        const QRect caption = captionRect(frame).translated(frame->pos());
        QWidget* parent = frame->parentWidget();
        if (!parent) return;
        if (auto* outer = qobject_cast<QGroupBox*>(parent); outer && !outer->title().isEmpty()) {
            // Both rectangles are in the outer frame's coordinates: its own caption by nature, the
            // inner one by the shift above.
            if (captionRect(outer).intersects(caption)) {
                add(frame, QString(), text, QStringLiteral("covered by the caption of ") + nameOf(outer),
                    frame->toolTip());
                return;
            }
        }
        const QObjectList siblings = parent->children();
        // Children later in the list are painted over earlier ones unless the order was changed
        // outside it, so the search begins just after the frame; what comes before it lies
        // underneath.
        for (qsizetype i = siblings.indexOf(frame) + 1; i < siblings.size(); ++i) {
            auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
            // A child that is a window of its own, such as a dialog, has its geometry in screen
            // coordinates and covers nothing here.
            if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(m_window)) continue;
            if (sibling->geometry().intersects(caption)) {
                add(frame, QString(), text, QStringLiteral("covered by ") + nameOf(sibling),
                    frame->toolTip());
                return;
            }
        }
    }

    // Asks the style where it draws the title, in the frame's own coordinates. The option is
    // filled by hand because the group box's initStyleOption is protected.
    static QRect captionRect(QGroupBox* frame)
    {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    }

    void checkTabs(QTabBar* tabs)
    {
        const QFontMetrics metrics(tabs->font());
        // The style's value is for both sides of the tab together, so it is added once.
        const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || tabs->tabText(i).isEmpty()) continue;
            const QString text = shown(tabs->tabText(i));
            const QRect rect = tabs->tabRect(i);
            int needed = metrics.horizontalAdvance(text) + padding;
            if (!tabs->tabIcon(i).isNull()) needed += tabs->iconSize().width() + kButtonInset;
            const QString suffix = QLatin1Char('#') + QString::number(i);
            // QRect::right() is left + width - 1. In a strip 200 wide, a tab at 150 that is 50
            // wide ends at 199 and fits; at 51 wide it ends at 200 and is reported as outside,
            // whatever its text needs.
            if (rect.right() >= tabs->width() || rect.left() < 0)
                add(tabs, suffix, text, QStringLiteral("outside the strip"), tabs->tabToolTip(i));
            else if (needed > rect.width())
                add(tabs, suffix, text, widthWhy(needed, rect.width()), tabs->tabToolTip(i));
        }
    }

    // The fixed rows: the header and, in a grid that has one, the filter row under it.
    void checkHeaders(platform::FlexGrid* grid)
    {
        const QFontMetrics plain(grid->font());
        // The lower of the two counts is taken, so a grid with fewer rows than fixed rows is not
        // read past its end.
        for (int r = 0; r < qMin(grid->FixedRows(), grid->Rows()); ++r) {
            if (grid->RowHeight(r) == 0) continue;
            for (int c = 0; c < grid->Cols(); ++c) {
                // Column widths are divided by 15 to compare with pixels, rounding down: 1510
                // gives 100. A text of 96 then needs 101 with the inset and is reported.
                const int width = grid->ColWidth(c) / 15;
                const QString text = grid->TextMatrix(r, c);
                if (width <= 0 || text.isEmpty()) continue;
                const int needed = plain.horizontalAdvance(text) + kCellInset;
                // Cells of the first row are marked by column alone, as "#3"; those of the next
                // row as "row1#3".
                const QString where = r == 0 ? QString() : QStringLiteral("row%1").arg(r);
                if (needed > width)
                    add(grid, where + QLatin1Char('#') + QString::number(c), text, widthWhy(needed, width),
                        grid->toolTip());
            }
        }
    }

    // A text box whose text is wider than its room scrolls it: the first or the last letters hide.
    void checkBox(QLineEdit* box)
    {
        // A box in another echo mode does not show its text as it stands, so its width says
        // nothing.
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal) return;
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->contentsRect();
        // Without a frame the width is 0, so the style takes no border off the contents.
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QMargins margins = box->textMargins();
        // Contents 100 wide with no text margins leave 100 - 4 - 1 = 95 for the letters.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
                         margins.left() - margins.right() - 2 * kBoxMargin - 1;
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text());
        if (needed > room) add(box, QString(), box->text(), widthWhy(needed, room), box->toolTip());
    }

    // A list shows its current text in its edit field, cut short when it is wider; an editable
    // list's text is its text box's, checked as one.
    void checkList(QComboBox* list)
    {
        const QString text = list->currentText();
        if (list->isEditable() || text.isEmpty()) return;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.frame = list->hasFrame();
        QRect room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // The current entry's icon stands before the text, so one 16 wide moves the left edge by
        // 20.
        if (!list->itemIcon(list->currentIndex()).isNull())
            room.adjust(list->iconSize().width() + 4, 0, 0, 0);
        // The label is drawn one pixel in from each side of the field.
        const int width = room.width() - 2;
        const int needed = QFontMetrics(list->font()).horizontalAdvance(text);
        if (needed > width) add(list, QString(), text, widthWhy(needed, width), list->toolTip());
    }

    // A status line too long for its bar is shown in part and scrolled: its whole text is kept in
    // the bar's tag.
    void checkStatus(QStatusBar* bar)
    {
        QString text = bar->currentMessage();
        const QString whole = bar->property("Tag").toString();
        // The tag is used only when it is longer and begins with the message shown; a tag left
        // from another message is ignored.
        if (whole.size() > text.size() && whole.startsWith(text)) text = whole;
        if (text.isEmpty()) return;
        // A bar 400 wide leaves 392 between the insets, less the size grip where there is one.
        int room = bar->width() - 2 * kStatusInset;
        if (bar->isSizeGripEnabled())
            room -= bar->style()->pixelMetric(QStyle::PM_SizeGripSize, nullptr, bar);
        const int needed = QFontMetrics(bar->font()).horizontalAdvance(text);
        if (needed > room) add(bar, QString(), text, widthWhy(needed, room), bar->toolTip());
    }

    // The needle at rest, on the scale's minimum, must leave the scale's values readable.
    void checkGauge(platform::AGauge* gauge)
    {
        const double shown = gauge->NeedleValue();
        // The needle is moved only to read where its tip lies at rest; the value it had is put
        // back right after, so the check leaves the gauge as it found it.
        gauge->SetNeedleValue(gauge->Minimum());
        const QPointF pivot = QRectF(gauge->rect()).center();
        const QPointF tip = gauge->NeedleTip();
        gauge->SetNeedleValue(shown);
        const QStringList texts = gauge->ScaleTexts();
        const QList<QRectF> places = gauge->ScaleRects();
        // Each scale value is tested against 41 points from the pivot (step 0) to the tip (step
        // 40); on a needle 80 long they lie 2 pixels apart. The break ends only the steps, so a
        // value is reported once and the next is still looked at.
        for (int i = 0; i < places.size(); ++i)
            for (int step = 0; step <= kNeedleSteps; ++step)
                if (places.at(i).contains(pivot + (tip - pivot) * step / kNeedleSteps)) {
                    add(gauge, QLatin1Char('#') + QString::number(i), texts.value(i),
                        QStringLiteral("covered by the needle at rest"), gauge->toolTip());
                    break;
                }
    }

    QWidget* m_window;
    QString m_name;
    QList<CutText> m_found;
};

} // namespace

QList<CutText> cutTexts(QWidget* window, const QString& windowName)
{
    return Walker(window, windowName).run();
}

// An empty result means that each cut found is accepted. An accepted entry that matches no cut is
// not reported.
QStringList unacceptedCuts(const QList<CutText>& found, const QList<AcceptedCut>& accepted)
{
    QStringList problems;
    for (const CutText& cut : found) {
        // The loop does not stop at a match, so of two entries for the same place the later one
        // counts.
        const AcceptedCut* match = nullptr;
        for (const AcceptedCut& a : accepted)
            if (cut.where == QLatin1String(a.where)) match = &a;
        // An entry that is not pending holds only while the tool tip contains the whole text, as
        // recorded with its mnemonic markers taken out; a pending one is let through without that.
        if (!match)
            problems << cut.where + QStringLiteral(" \"") + cut.text + QStringLiteral("\": ") + cut.why;
        else if (!match->pending && !cut.toolTip.contains(cut.text))
            problems << cut.where + QStringLiteral(" is accepted (") + QLatin1String(match->reason) +
                            QStringLiteral(") but its tool tip does not hold \"") + cut.text +
                            QLatin1Char('"');
    }
    return problems;
}

// Gives one line for each cut, ending in a line break, and an empty string when there is none.
QString describeCuts(const QList<CutText>& found)
{
    QString lines;
    for (const CutText& cut : found)
        lines += cut.where + QStringLiteral(" \"") + cut.text + QStringLiteral("\": ") + cut.why +
                 QLatin1Char('\n');
    return lines;
}

} // namespace testsupport
