// Both graph windows print their chart, legend, caption, modules and period on one page, preview it
// and keep the page set up, each dialog answered through the prompt service.
#include "GraphFixture.h"

#include "core/mdlResources.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Strip.h"
#include "platform/ui/Toolbar.h"
#include "radio/clsPresko05.h"
#include "support/PrintedPages.h"
#include "views/GraphPrint.h"
#include "views/clsDMObj.h"
#include "views/frmGraph.h"
#include "views/frmRealTimeGraph.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

namespace graphtest {
namespace {

// The value line of the first input and its high threshold line (COLORREF 20000 and 30000).
const QColor kValueColour = colorref::ToQColor(20000);
// A COLORREF keeps red in its lowest byte, then green, then blue: 20000 is 0x4E20, so red 32 and
// green 78, and 30000 is 0x7530, so red 48 and green 117. The pixel counts below look for these
// colours, so they must stay equal to those the graph windows give the first input.
const QColor kHighColour = colorref::ToQColor(30000);

// Both windows are built over the same reader and the same stored readings, so a test can hold
// them to the same expectations. Dialogs are answered by handlers queued in the prompt service
// before the click that opens them.
class GraphPrinting : public GraphTest
{
protected:
    void SetUp() override
    {
        // The base opens the database and sets the clock to noon; the readings below can only be
        // stored after that.
        GraphTest::SetUp();
        reader = ReaderOf<clsPresko05>(1, {"A"}, QStringLiteral("Pressure pump"));
        SetThreshold(reader->HighThreshold(), QStringLiteral("A"), QStringLiteral("4.5"));
        // Eleven hourly readings from 1:00 to 11:00. The values run 4, 3, 2, 1 and over again:
        // hour 1 gives 1 + 7 % 4 = 4, hour 4 gives 1 + 28 % 4 = 1. They stay below the threshold
        // of 4.5, so the two lines never cover each other.
        for (int hour = 1; hour <= 11; ++hour)
            Store(1, QStringLiteral("A"), At(hour, 0), QString::number(1 + (hour * 7) % 4));
    }

    std::unique_ptr<frmGraph> ResultsGraph()
    {
        auto window = std::make_unique<frmGraph>();
        auto modules = std::make_shared<GraphReaders>();
        modules->Add(reader);
        window->setModules(modules);
        window->setTypeModuleName(mdlResources::GetResString(12004));
        window->setHighThresholdLabel(mdlResources::GetResString(20625));
        window->setLowThresholdLabel(mdlResources::GetResString(20655));
        // The limits of -5 and 6 leave both the readings and the threshold line inside.
        window->setLowLimit(-5);
        window->setHighLimit(6);
        window->Show();
        return window;
    }

    std::unique_ptr<frmRealTimeGraph> RealTimeGraph()
    {
        auto polled = std::make_shared<PolledModules>();
        auto object = std::make_shared<clsDMObj>();
        object->Init(reader, 0);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns the window.
        EXPECT_TRUE(polled->Add(object, object->ColKey()));
        auto window = std::make_unique<frmRealTimeGraph>();
        window->setModules(polled);
        window->setLowLimit(-5);
        window->setHighLimit(6);
        window->Show();
        // The period from midnight to noon takes in all the stored readings.
        window->UpdateRealTimeGraph(At(0, 0), At(12, 0));
        return window;
    }

    // The user's click on a key of the print toolbar.
    static void Press(platform::Toolbar* toolbar, const QString& key)
    {
        // Clicks the button's own widget, so the window's handling of the key runs as it does for
        // a user. A failed ASSERT leaves only this helper, and the calling test goes on.
        platform::ToolbarButton* button = toolbar->Button(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QWidget* widget = toolbar->widgetForAction(button->Action());
        ASSERT_NE(widget, nullptr) << key.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Prints through the toolbar into a PDF file and renders its pages.
    QList<QImage> Printed(platform::Toolbar* toolbar, const QString& name)
    {
        const QString pdf = testsupport::tempDir() + QLatin1Char('/') + name + QStringLiteral(".pdf");
        // The answer is queued first because the dialog opens and closes within the click. When
        // Press returns the file is complete and can be rendered.
        testsupport::prompts().answerModal(testsupport::PrintToPdf(pdf));
        Press(toolbar, QStringLiteral("cmdPrintLogGraph"));
        return testsupport::RenderedPages(pdf, name);
    }

    std::shared_ptr<clsPresko05> reader;
};

TEST_F(GraphPrinting, BothWindowsCarryThePrintKeysWithTheirPictures)
{
    auto results = ResultsGraph();
    auto live = RealTimeGraph();
    for (platform::Toolbar* toolbar : {results->Toolbar1, live->tlbPrint}) {
        ASSERT_EQ(toolbar->ButtonCount(), 3);
        const struct
        {
            const char* key;
            const char* image;
        } keys[] = {
            {"cmdPageSetup", "SETTINGS"}, {"cmdPrintPreview", "PREVIEW"}, {"cmdPrintLogGraph", "PRINT"}};
        for (int i = 0; i < 3; ++i) {
            // Toolbar buttons count from 1, the table from 0.
            EXPECT_EQ(toolbar->Button(i + 1)->Key(), keys[i].key);
            EXPECT_EQ(toolbar->Button(i + 1)->Image().toString(), keys[i].image);
            EXPECT_FALSE(toolbar->Images()->Shown(QString::fromLatin1(keys[i].image)).isNull())
                << keys[i].image;
        }
    }
    testsupport::saveArtifact(live.get(), QStringLiteral("RealTimeGraphWithPrintKeys"));
}

TEST_F(GraphPrinting, EachWindowPrintsOnePageWithItsCurvesColours)
{
    auto results = ResultsGraph();
    auto live = RealTimeGraph();
    const struct
    {
        const char* name;
        platform::Toolbar* toolbar;
    } windows[] = {{"results-graph", results->Toolbar1}, {"real-time-graph", live->tlbPrint}};
    for (const auto& window : windows) {
        // The names keep the two windows' files apart.
        const QList<QImage> pages = Printed(window.toolbar, QString::fromLatin1(window.name));
        ASSERT_EQ(pages.size(), 1) << window.name;
        const QImage& page = pages.first();
        EXPECT_GT(page.width(), page.height()) << window.name << ": printed across the page";
        EXPECT_GT(testsupport::PixelsOf(page, kValueColour), 40) << window.name << ": the value line";
        EXPECT_GT(testsupport::PixelsOf(page, kHighColour), 40) << window.name << ": the threshold line";
    }
    // An answer left over would mean that a print opened no dialog.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
}

TEST_F(GraphPrinting, ThePrintedPageCarriesTheCaptionAndTheAxesAsText)
{
    auto results = ResultsGraph();
    const QString pdf = testsupport::tempDir() + QStringLiteral("/results-text.pdf");
    testsupport::prompts().answerModal(testsupport::PrintToPdf(pdf));
    Press(results->Toolbar1, QStringLiteral("cmdPrintLogGraph"));
    // Text taken from a page comes with padding and blank lines. They are removed because the
    // checks below compare whole lines: "1" must be a label of its own, not part of a longer text.
    QStringList lines;
    for (const QString& line : testsupport::PageText(pdf).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    ASSERT_FALSE(lines.isEmpty());
    // The header: the window's caption, the module, the period.
    EXPECT_EQ(lines.first(), results->windowTitle());
    EXPECT_TRUE(lines.contains(QStringLiteral("Pressure pump")))
        << lines.join(QLatin1Char('|')).toStdString();
    // The period ends a minute before the next midnight. The start is at midnight, and its time is
    // left out of the text.
    EXPECT_TRUE(lines.contains(QStringLiteral("From: 7/5/2009 To: 7/5/2009 11:59:00 PM")))
        << lines.join(QLatin1Char('|')).toStdString();
    // The value axis with its unit, and the time axis by six hours from the day's start.
    for (const char* label :
         {"1", "2", "3", "4", "V", "12:00 AM", "7/5/2009", "6:00 AM", "12:00 PM", "6:00 PM"})
        EXPECT_TRUE(lines.contains(QLatin1String(label)))
            << label << " in " << lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(GraphPrinting, ThePreviewShowsThePageAndThePageSetupHoldsForThePrint)
{
    auto window = ResultsGraph();
    int previewPages = 0;
    // The handler runs while Press waits, so the captured count is set before it is checked.
    // Should the dialog hold no preview widget, the count stays 0 and the check fails.
    testsupport::prompts().answerModal([&previewPages](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return int(QDialog::Rejected);
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            // Has the pages laid out now, so that the count is that of the finished preview.
            preview->updatePreview();
            previewPages = preview->pageCount();
        }
        return int(QDialog::Rejected);
    });
    Press(window->Toolbar1, QStringLiteral("cmdPrintPreview"));
    EXPECT_EQ(previewPages, 1);

    // The user turns the page upright in the page setup: the print that follows keeps it.
    testsupport::prompts().answerModal([](QWidget* shown) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return int(QDialog::Rejected);
        // Changes the dialog's own printer, as a user's choice would. The page is wider than high
        // without this, so the upright page below shows that the accepted setup reached the print.
        dialog->printer()->setPageOrientation(QPageLayout::Portrait);
        return int(QDialog::Accepted);
    });
    Press(window->Toolbar1, QStringLiteral("cmdPageSetup"));
    const QList<QImage> pages = Printed(window->Toolbar1, QStringLiteral("results-graph-upright"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_LT(pages.first().width(), pages.first().height());
    EXPECT_GT(testsupport::PixelsOf(pages.first(), kValueColour), 40);
}

// A print dialog the user cancels prints nothing.
TEST_F(GraphPrinting, ACancelledPrintWritesNoFile)
{
    auto window = RealTimeGraph();
    const QString pdf = testsupport::tempDir() + QStringLiteral("/cancelled.pdf");
    testsupport::prompts().answerModal([pdf](QWidget* shown) {
        // Fills in the dialog as for a real print and then rejects it, so the missing file is due
        // to the cancel and not to a missing file name.
        testsupport::PrintToPdf(pdf)(shown);
        return int(QDialog::Rejected);
    });
    Press(window->tlbPrint, QStringLiteral("cmdPrintLogGraph"));
    EXPECT_FALSE(QFile::exists(pdf));
}

// A print to a file that cannot be written says so, in either window; nothing is written.
TEST_F(GraphPrinting, APrintToAFileThatCannotBeWrittenSaysSo)
{
    // The folder is not there, so the file cannot be opened for writing.
    const QString pdf = testsupport::tempDir() + QStringLiteral("/no-such-folder/graph.pdf");
    auto results = ResultsGraph();
    testsupport::prompts().answerModal(testsupport::PrintToPdf(pdf));
    Press(results->Toolbar1, QStringLiteral("cmdPrintLogGraph"));
    auto realTime = RealTimeGraph();
    testsupport::prompts().answerModal(testsupport::PrintToPdf(pdf));
    Press(realTime->tlbPrint, QStringLiteral("cmdPrintLogGraph"));
    // Each window adds one record under its own module name, in the order of the clicks.
    EXPECT_EQ(Shown(), QStringList({"frmGraph/ShowPrintLogGraphDialog: Path/File access error",
                                    "frmRealTimeGraph/ShowPrintLogGraphDialog: Path/File access error"}));
    EXPECT_FALSE(QFile::exists(pdf));
}

// Each print dialog proposes the file chosen in the last print, in this window or another.
TEST_F(GraphPrinting, ThePrintDialogProposesTheFileChosenLast)
{
    const QString first = testsupport::tempDir() + QStringLiteral("/chosen-first.pdf");
    const QString second = testsupport::tempDir() + QStringLiteral("/chosen-second.pdf");
    QStringList proposed;
    const auto choose = [&proposed](const QString& pdf) {
        // The inner handler runs after choose has returned, so it holds its own copy of the path;
        // the list is captured by reference because the test reads it at the end. The proposed
        // name is noted before PrintToPdf replaces it.
        return [&proposed, pdf](QWidget* shown) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(shown))
                proposed.append(dialog->printer()->outputFileName());
            return testsupport::PrintToPdf(pdf)(shown);
        };
    };
    auto results = ResultsGraph();
    testsupport::prompts().answerModal(choose(first));
    Press(results->Toolbar1, QStringLiteral("cmdPrintLogGraph"));
    testsupport::prompts().answerModal(choose(second));
    Press(results->Toolbar1, QStringLiteral("cmdPrintLogGraph"));
    auto realTime = RealTimeGraph();
    testsupport::prompts().answerModal(choose(second));
    Press(realTime->tlbPrint, QStringLiteral("cmdPrintLogGraph"));
    ASSERT_EQ(proposed.size(), 3);
    // The first proposal is not checked, as it depends on what was printed earlier. The second
    // dialog must propose the first file, and the third, in the other window, the second file.
    EXPECT_EQ(proposed.mid(1), QStringList({first, second}));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace graphtest
