/*
 * Prints a graph window as one page and offers the toolbar keys that lead there. A key's click
 * opens a dialog on the one printer the object owns, so the settings made in one dialog are there
 * for the next. Preview and print both end in PrintPage, which lays the page out from top to
 * bottom: the header is drawn first because its height decides where the chart starts, and the
 * legend's height is worked out before the chart is drawn because it decides where the chart ends.
 * Names, period, chart and legend are read from the graph at the moment of painting.
 */
#include "views/GraphPrint.h"

#include "core/ErrorDisplay.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "model/clsModuleFinal.h"
#include "platform/PromptService.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Strip.h"
#include "platform/ui/Toolbar.h"
#include "radio/EndModuleReader.h"
#include "views/GraphMachinery.h"

#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

const QString kPageSetup = QStringLiteral("cmdPageSetup");
const QString kPrintPreview = QStringLiteral("cmdPrintPreview");
const QString kPrint = QStringLiteral("cmdPrintLogGraph");
constexpr qint32 kTextFrom = 20823;
constexpr qint32 kTextTo = 20785;

// The page is laid out in screen pixels (96 a inch), whatever the printer's resolution.
constexpr double kPageDpi = 96;
// These sizes are page pixels, so 12 comes out as an eighth of an inch on paper and a legend
// column of 280 as a little under three inches.
constexpr int kTextPixels = 12;
constexpr int kCaptionPixels = 16;
constexpr double kGap = 10;
constexpr double kLegendColumn = 280;
constexpr double kLegendRow = 18;
constexpr double kLegendMark = 12;

// The draw functions below use fixed coordinates inside a square of this side; changing it alone
// would crop the pictures or leave an empty border.
constexpr int kPicture = 24;
const QColor kInk(40, 44, 52);
const QColor kPaper(252, 252, 246);
const QColor kSteel(112, 122, 138);
const QColor kBlue(42, 104, 212);

QPen ink(double width = 1.5)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its own pen and brush set on the painter, so callers choose theirs again afterwards. The
// ruled lines start 4 below the top and stop 2 short of the bottom: a sheet from 2 to 21 gets
// lines at 6, 9, 12, 15 and 18.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawRect(r);
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A sheet with its margins' marks.
void drawSettings(QPainter& p)
{
    sheet(p, QRectF(4, 2, 14, 19));
    p.setPen(QPen(kBlue, 2));
    p.drawLine(QPointF(14, 14), QPointF(22, 22));
    p.drawLine(QPointF(22, 14), QPointF(14, 22));
}

// A sheet under a magnifying glass.
void drawPreview(QPainter& p)
{
    sheet(p, QRectF(2, 2, 14, 19));
    p.setPen(ink(2.5));
    // The handle starts at the lens's rim and is drawn first, so the lens lies over its end. The
    // lens colour is partly transparent and lets the sheet's lines show through.
    p.drawLine(QPointF(17, 17), QPointF(22, 22));
    p.setPen(ink(1.5));
    p.setBrush(QColor(172, 206, 242, 200));
    p.drawEllipse(QPointF(13, 13), 6, 6);
}

// A printer with its sheet.
void drawPrinter(QPainter& p)
{
    sheet(p, QRectF(6, 1, 12, 10));
    p.setPen(ink());
    p.setBrush(kSteel);
    // The body covers the lower edge of the sheet behind it, and the paper drawn next covers part
    // of the body, so the order of these shapes makes the picture.
    p.drawRoundedRect(QRectF(2, 9, 20, 10), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 15, 12, 7));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
}

QPixmap picture(void (*draw)(QPainter&))
{
    QPixmap pixmap(kPicture, kPicture);
    // A new pixmap's content is undefined until it is filled; the transparent fill also lets the
    // toolbar show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// A size in pixels follows the painter's scale. A size in points would already be converted with
// the printer's resolution and then be enlarged a second time by PrintPage's scale.
QFont pixelFont(const QFont& base, int pixels, bool bold = false)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The legend rows the window shows, by index: the height of the legend and its drawing count the
// same rows.
QList<int> shownLegends(const GraphMachinery& graph)
{
    QList<int> shown;
    for (int i = 0; i < graph.LegendCount(); ++i)
        if (graph.LegendButton(i) && graph.LegendLabel(i) && !graph.LegendButton(i)->isHidden())
            shown.append(i);
    return shown;
}

} // namespace

// The window is the QObject parent and so deletes this object with itself. The graph is held by
// reference and has to stay alive for as long as anything can be printed.
GraphPrint::GraphPrint(QWidget* window, GraphMachinery& graph)
    : QObject(window), m_window(window), m_graph(graph),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A chart reads best across the page.
    m_printer->setPageOrientation(QPageLayout::Landscape);
}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the complete
// type to delete it.
GraphPrint::~GraphPrint() = default;

void GraphPrint::AddButtons(platform::Toolbar& toolbar)
{
    // The pictures are drawn once and belong to this object; another call uses the same list
    // again.
    if (!m_images) {
        m_images = new platform::ImageList(this);
        m_images->Add(QStringLiteral("SETTINGS"), picture(drawSettings));
        m_images->Add(QStringLiteral("PREVIEW"), picture(drawPreview));
        m_images->Add(QStringLiteral("PRINT"), picture(drawPrinter));
    }
    toolbar.setImageList(m_images);
    toolbar.AddButton(0, kPageSetup, QString(), platform::ButtonStyle::tbrDefault,
                      QStringLiteral("SETTINGS"));
    toolbar.AddButton(0, kPrintPreview, QString(), platform::ButtonStyle::tbrDefault,
                      QStringLiteral("PREVIEW"));
    toolbar.AddButton(0, kPrint, QString(), platform::ButtonStyle::tbrDefault, QStringLiteral("PRINT"));
    connect(&toolbar, &platform::Toolbar::ButtonClick, this, &GraphPrint::ButtonClick);
}

void GraphPrint::ButtonClick(platform::ToolbarButton* button)
{
    if (!button) return;
    const QString key = button->Key();
    // The three keys differ, so at most one dialog opens for a click. Upper and lower case count
    // as equal.
    if (key.compare(kPageSetup, Qt::CaseInsensitive) == 0) ShowPageSetupDialog();
    if (key.compare(kPrintPreview, Qt::CaseInsensitive) == 0) ShowPrintPreviewDialog();
    if (key.compare(kPrint, Qt::CaseInsensitive) == 0) ShowPrintLogGraphDialog();
}

void GraphPrint::ShowPageSetupDialog()
{
    QPageSetupDialog dialog(m_printer.get(), m_window);
    platform::prompts().ShowModal(&dialog);
}

void GraphPrint::ShowPrintPreviewDialog()
{
    QPrintPreviewDialog dialog(m_printer.get(), m_window);
    // The preview asks for its page whenever it has to build it anew, so this can run several
    // times while the dialog is open. It paints on the printer the dialog hands over.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        if (printer) printShowingFailure(*printer, QStringLiteral("ShowPrintPreviewDialog"));
    });
    platform::prompts().ShowModal(&dialog);
}

void GraphPrint::ShowPrintLogGraphDialog()
{
    // One file for the whole program: the dialog proposes the file chosen last, in any window.
    static QString lastFile;
    if (!lastFile.isEmpty()) m_printer->setOutputFileName(lastFile);
    QPrintDialog dialog(m_printer.get(), m_window);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (platform::prompts().ShowModal(&dialog) != QDialog::Accepted) return;
    // Remembered only after the dialog was accepted with a file name; output without a file leaves
    // the earlier proposal as it was.
    if (!m_printer->outputFileName().isEmpty()) lastFile = m_printer->outputFileName();
    printShowingFailure(*m_printer, QStringLiteral("ShowPrintLogGraphDialog"));
}

void GraphPrint::printShowingFailure(QPrinter& printer, const QString& procedure) const
{
    if (PrintPage(printer)) return;
    vb::Err err;
    err.raise(vb::errPathFileAccess);
    core::ShowRuntimeError(err, m_window->objectName(), procedure);
}

bool GraphPrint::PrintPage(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // At 1200 dots an inch the scale is 12.5, so a printable width of 12000 dots becomes a page
    // 960 units wide. Everything after this line is measured in those units.
    const double scale = printer.resolution() / kPageDpi;
    painter.scale(scale, scale);
    const QRectF device = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    const double top = drawHeader(painter, page);
    const double legend = legendHeight(page);
    // The chart takes what header, legend and one gap leave over. The lower bound of one legend
    // row keeps its height positive when a long header or legend uses up the page.
    const QRectF chart(page.left(), top, page.width(), qMax(kLegendRow, page.bottom() - top - legend - kGap));
    m_graph.Chart().Render(painter, chart.toRect());
    drawLegend(painter, QRectF(page.left(), chart.bottom() + kGap, page.width(), legend));
    // Ending the painter explicitly lets a failure at the close of the output reach the caller as
    // false.
    return painter.end();
}

// The window's caption, the modules' names and the period, one below the other; the height taken.
double GraphPrint::drawHeader(QPainter& painter, const QRectF& page) const
{
    const QFont base = m_window->font();
    double y = page.top();
    // Each line gets all the height that is left and may wrap; the height it really used moves y
    // on. A text 20 high at y 0 puts the next one at 25.
    const auto line = [&](const QString& text, const QFont& font) {
        painter.setFont(font);
        const QRectF box(page.left(), y, page.width(), page.height() - y);
        QRectF used;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        y += used.height() + kGap / 2;
    };
    painter.setPen(kInk);
    line(m_window->windowTitle(), pixelFont(base, kCaptionPixels, true));
    line(moduleNames(), pixelFont(base, kTextPixels));
    line(period(), pixelFont(base, kTextPixels));
    // With the half gap already added after the last line, a full gap separates the header from
    // the chart.
    return y + kGap / 2;
}

double GraphPrint::legendHeight(const QRectF& page) const
{
    const int rows = int(shownLegends(m_graph).size());
    const int columns = qMax(1, int(page.width() / kLegendColumn));
    // Rounds up to whole rows: on a page 960 wide three columns fit, so seven entries need (7 + 3
    // - 1) / 3 = 3 rows, 54 high. No entries give 0.
    return ((rows + columns - 1) / columns) * kLegendRow;
}

// Each legend row as the window shows it: its button's colour (grey for a hidden line) and label.
void GraphPrint::drawLegend(QPainter& painter, const QRectF& area) const
{
    painter.setFont(pixelFont(m_window->font(), kTextPixels));
    // Has to match the column count in legendHeight, or the rows would not fit the height reserved
    // for them; both work from the page's width.
    const int columns = qMax(1, int(area.width() / kLegendColumn));
    int shown = 0;
    for (const int i : shownLegends(m_graph)) {
        const QPushButton* button = m_graph.LegendButton(i);
        const QLabel* label = m_graph.LegendLabel(i);
        // The place follows the count of entries drawn, not the legend's index, so hidden entries
        // leave no holes. With three columns the fifth entry (shown is 4) stands in the second
        // column of the second row, at 280 and 18 from the area's corner.
        const double left = area.left() + (shown % columns) * kLegendColumn;
        const double top = area.top() + (shown / columns) * kLegendRow;
        const QVariant colour = button->property("BackColor");
        painter.setPen(kInk);
        painter.setBrush(colour.isValid() ? colorref::ToQColor(colour.toUInt()) : QColor(Qt::white));
        painter.drawRect(QRectF(left, top + 2, kLegendMark, kLegendMark));
        // The text starts 6 after the mark and ends 6 before the next column, 256 wide in all.
        painter.drawText(QRectF(left + kLegendMark + 6, top, kLegendColumn - kLegendMark - 12, kLegendRow),
                         Qt::AlignLeft | Qt::AlignVCenter, label->text());
        ++shown;
    }
}

// Readers are counted from 1. One without a final module is passed over, and a graph without
// readers gives an empty text.
QString GraphPrint::moduleNames() const
{
    QStringList names;
    if (const auto readers = m_graph.Readers())
        for (int i = 1; i <= readers->Count(); ++i)
            if (const auto& reader = readers->at(i); reader && reader->ModuleFinal())
                names.append(reader->ModuleFinal()->strNom);
    return names.join(QStringLiteral(", "));
}

QString GraphPrint::period() const
{
    const platform::Strip& chart = m_graph.Chart();
    // The second word is trimmed because the blanks around it are added here.
    return mdlResources::GetResString(kTextFrom) + QLatin1Char(' ') +
           mdlLanguageForms::DateText(chart.TimeStart()) + QStringLiteral("   ") +
           mdlResources::GetResString(kTextTo).trimmed() + QLatin1Char(' ') +
           mdlLanguageForms::DateText(chart.TimeEnd());
}
