#pragma once
// The graph windows' printing: the print toolbar's three keys ("cmdPageSetup", "cmdPrintPreview",
// "cmdPrintLogGraph" with the images "SETTINGS", "PREVIEW" and "PRINT"), the page setup, print
// preview and print dialogs (modal, through the prompt service), and the one page they print: the
// window's caption, the modules' names, the period, the chart and its legend. The page layout
// chosen in the page setup holds for the window's later previews and prints; the file last printed
// to is proposed by every later print dialog of the program.
#include <QObject>
#include <QString>

#include <memory>

class GraphMachinery;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace platform {
class ImageList;
class Toolbar;
class ToolbarButton;
} // namespace platform

class GraphPrint : public QObject
{
    Q_OBJECT
public:
    // The window (the dialogs' parent and the page's caption) and the graph it shows.
    GraphPrint(QWidget* window, GraphMachinery& graph);
    ~GraphPrint() override;

    // The three keyed buttons, with their pictures, appended to the toolbar; its clicks reach
    // ButtonClick.
    void AddButtons(platform::Toolbar& toolbar);
    // By the button's key; any other key does nothing.
    void ButtonClick(platform::ToolbarButton* button);

    void ShowPageSetupDialog();
    void ShowPrintPreviewDialog();
    void ShowPrintLogGraphDialog();

    // The page on the printer; false when the printer cannot be painted on (a file that cannot
    // be written).
    [[nodiscard]] bool PrintPage(QPrinter& printer) const;
    QPrinter& Printer() const { return *m_printer; }

private:
    // PrintPage, a failure shown as the run time's "Path/File access error" of the procedure.
    void printShowingFailure(QPrinter& printer, const QString& procedure) const;
    double drawHeader(QPainter& painter, const QRectF& page) const;
    double legendHeight(const QRectF& page) const;
    void drawLegend(QPainter& painter, const QRectF& area) const;
    QString moduleNames() const;
    QString period() const;

    QWidget* m_window;
    GraphMachinery& m_graph;
    std::unique_ptr<QPrinter> m_printer;
    platform::ImageList* m_images = nullptr;
};
