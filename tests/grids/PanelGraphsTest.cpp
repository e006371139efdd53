// The panels' graphs: the live graph of a polling panel and what it is handed, the report graph
// of the selected modules, and the results graph a profile editor asks for; the graph windows are
// a fake that records what each window was given.
#include "DataManagementFixture.h"

#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/DataManagementFamilies.h"
#include "radio/EndModuleReader.h"
#include "radio/clsPresko05.h"
#include "radio/clsRivlo.h"
#include "views/GraphWindowsViews.h"
#include "views/clsDMObj.h"
#include "views/frmGraph.h"
#include "views/frmRealTimeGraph.h"

#include <QApplication>

#include <QFile>
#include <QPushButton>

namespace gridtest {

// Profile editors as CallShowGraph knows them: only their type names and their module property
// matter.
namespace editors {

// Q_OBJECT gives each editor a meta object with its own class name; without it className() would
// answer QWidget for all of them. As these classes are declared in a source file, the generated
// .moc has to be included at its end.
class frmRZQProfileKEPL : public QWidget
{
    Q_OBJECT
};
class frmRZQProfileNBX2 : public QWidget
{
    Q_OBJECT
};
class frmDQXProfile : public QWidget
{
    Q_OBJECT
};
class frmPZQ05Profile : public QWidget
{
    Q_OBJECT
};
class frmVQKProfile : public QWidget
{
    Q_OBJECT
};
// A name that belongs to no profile editor, for the case where the caller must be left as it is.
class frmSomethingElse : public QWidget
{
    Q_OBJECT
};

} // namespace editors

namespace {

using namespace radiotest;

// The tests reach the graphs by three ways: the panel buttons, direct calls on the panels, and
// CallShowGraph with an editor made by EditorOf. What each window received is then read from the
// graphs recorder, whose calls list also keeps the order.
class Graphs : public DataManagementTest
{
protected:
    const dmfamilies::Family& Family(int panel) const { return dmfamilies::Panel(panel); }
    // The order matters: the panel is shown first, its view is selected, and the poll is started
    // last, on that selection. The view must be loaded, as ViewOf's result is used unchecked.
    void Start(int panel, const QString& address)
    {
        ShowPanel(panel);
        ViewOf(panel, address)->setSelected(true);
        Click(Family(panel).startPoll);
    }
    // A reader of the module, as an editor holds it, under the editor's property.
    template <typename Editor>
    std::unique_ptr<Editor> EditorOf(const char* property, const std::shared_ptr<EndModuleReader>& reader)
    {
        m_editorModules.append(reader); // the editor's module lives as long as the test
        auto editor = std::make_unique<Editor>();
        // The property holds a bare QObject pointer, which does not keep the reader alive; the
        // list filled above does.
        editor->setProperty(property, QVariant::fromValue<QObject*>(reader.get()));
        // Shown so that a test can tell from isVisible() whether the call closed the editor.
        editor->show();
        return editor;
    }
    // Looks for the exact address among all end modules and gives null when there is none, so the
    // modules must be in the model before ReaderOf is called.
    static std::shared_ptr<clsModuleFinal> Record(const QString& address)
    {
        for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
            if (module->strAdresseRadio() == address) return module;
        return nullptr;
    }
    // Makes a reader of its own for the record, distinct from the LumoX() of the panel's object. A
    // graph that holds the object's LumoX() has therefore found the module in the panel and not
    // taken over the editor's reader.
    template <typename Reader> std::shared_ptr<Reader> ReaderOf(const QString& address)
    {
        auto reader = std::make_shared<Reader>();
        reader->setModuleFinal(Record(address));
        return reader;
    }
    QString Text(qint32 id) const { return mdlResources::GetResString(id); }
    const QDateTime from = QDateTime(QDate(2009, 7, 1), QTime(0, 0));
    const QDateTime to = QDateTime(QDate(2009, 7, 4), QTime(23, 59));

private:
    QList<std::shared_ptr<EndModuleReader>> m_editorModules;
};

// Goes through the six families in turn, each with its own poll period, start, graph and stop, so
// that no poll is left running when the next one starts.
TEST_F(Graphs, TheLiveGraphGetsThePollListAndTheFamilysBoundsAndIsRedrawnByEveryPass)
{
    const struct
    {
        int panel;
        QString address;
        double low, high;
    } cases[] = {{kPulse, kRivlo4, -1, 1000000000},   {kLogger, kDatrix, -300, 1000},
                 {kSensor05, kPresko05, -5, 6},       {kSensor420, kPresko420, -5, 21},
                 {kTemperature, kCalden, -300, 1000}, {kTank, kVasko, 0, 100}};
    // All modules are paired before the switch, so that the panels are built with every family's
    // module in place.
    for (const auto& c : cases)
        Pair(c.address);
    ASSERT_TRUE(SwitchToDataManagement());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        ChoosePeriod(c.panel, QStringLiteral("30"), QStringLiteral("s"));
        Start(c.panel, c.address);
        // Read before the clock moves, because the graph's time window has to begin at the poll's
        // start and not at the moment the graph is opened.
        const QDateTime started = panels->PollStart(c.panel);
        testsupport::clock().advance(1000);
        Click(Family(c.panel).realTimeGraph);
        EXPECT_FALSE(Button(Family(c.panel).realTimeGraph)->isEnabled());
        EXPECT_TRUE(panels->RealTimeGraphShown(c.panel));
        const auto graph = graphs.realTimeGraphs.last();
        // The list and the bounds are handed over before Show, and the first drawing comes after
        // it.
        EXPECT_EQ(graph->calls,
                  (QStringList{"Modules", "LowLimit", "HighLimit", "Show", "UpdateRealTimeGraph"}));
        EXPECT_EQ(graph->modules, panels->PollList(c.panel));
        EXPECT_EQ(graph->lowLimit, c.low);
        EXPECT_EQ(graph->highLimit, c.high);
        ASSERT_EQ(graph->updates.size(), 1);
        EXPECT_EQ(graph->updates[0].first, started);
        EXPECT_EQ(graph->updates[0].second, testsupport::clock().Now());
        // The clock now stands 31 seconds after the start, but the pass fell due at 30. The second
        // update must carry the time of the pass, hence addSecs(30) and not the clock's time.
        testsupport::clock().advance(30000);
        EXPECT_EQ(graph->updates.size(), 2) << "the pass redraws it";
        EXPECT_EQ(graph->updates[1].second, started.addSecs(30)) << "at the pass";
        // Stopping closes the graph and leaves its button disabled, since there is no poll left to
        // draw.
        Click(Family(c.panel).stopPoll);
        EXPECT_TRUE(graph->unloaded);
        EXPECT_FALSE(Button(Family(c.panel).realTimeGraph)->isEnabled());
        EXPECT_FALSE(panels->RealTimeGraphShown(c.panel));
    }
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
}

TEST_F(Graphs, WithoutAPollStartTheLiveGraphOpensWithoutTimeWindowAndOnlyTheLogHearsOfIt)
{
    // Logging is on just for this one call and the old file is removed first, so whatever the log
    // holds afterwards comes from it.
    mdlLog::blnErrorLog = true;
    QFile::remove(mdlLog::LogFilePath());
    panels->ShowRealTimeGraph(kLogger, true);
    mdlLog::blnErrorLog = false;
    ASSERT_EQ(graphs.realTimeGraphs.size(), 1);
    // The calls end at Show: with no poll start there is no time window to pass, so
    // UpdateRealTimeGraph is missing from the list.
    EXPECT_EQ(graphs.realTimeGraphs[0]->calls, (QStringList{"Modules", "LowLimit", "HighLimit", "Show"}));
    EXPECT_TRUE(panels->RealTimeGraphShown(kLogger));
    EXPECT_FALSE(Button("btnDQX_RealTimeGraph")->isEnabled());
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    const QString log = QString::fromUtf8(testsupport::readFile(mdlLog::LogFilePath()));
    EXPECT_TRUE(log.contains(Text(20072))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ShowDQXRealTimeGraph")));
}

TEST_F(Graphs, AShowMemberWithoutGraphWindowsSaysSo)
{
    // Replaces the fixture's recorder with nothing until the end of the test, so the request finds
    // no one to open a window.
    testsupport::InstalledSeam<GraphWindows> none{nullptr};
    panels->ShowRealTimeGraph(kPulse, true);
    EXPECT_EQ(ShownErrors(), QStringList{"ShowRZQRealTimeGraph: No graph windows are installed"});
    EXPECT_FALSE(panels->RealTimeGraphShown(kPulse));
}

// Each family's button is clicked with one object selected, then the pulse button again with two.
// The selection is made on the object and not on its view, so no panel has to be shown first.
TEST_F(Graphs, TheReportGraphGetsTheSelectedModulesWithTheFamilysLabelsAndBounds)
{
    // Mind the order of the columns: the label ids come high then low, the bounds low then high.
    const struct
    {
        int panel;
        QString address;
        const char* button;
        const char* key;
        qint32 high, low;
        double lowBound, highBound;
    } cases[] = {{kPulse, kRivlo4, "btnRZQ_ReportGraph", "Rivlo", 20624, 20654, -1, 1000000000},
                 {kLogger, kDatrix, "btnDQ_ShowGraph", "Datrix", 20017, 20018, -1, 2},
                 {kSensor05, kPresko05, "btnPZ05_ReportGraph", "Presko 0-5 V", 20625, 20655, -5, 6},
                 {kSensor420, kPresko420, "btnPZ420_ReportGraph", "Presko 4-20 mA", 20625, 20655, -5, 21},
                 {kTemperature, kCalden, "btnCQZ_ReportGraph", "Calden", 20625, 20655, -300, 1000},
                 {kTank, kVasko, "btnVQk_ShowGraph", "Presko Ohm", 20625, 20655, 0, 100}};
    for (const auto& c : cases)
        Pair(c.address);
    // Paired but not selected until the loop is over, so the first pulse graph, with its single
    // module, also shows that unselected ones are left out.
    Pair(kRivlo2);
    ASSERT_TRUE(SwitchToDataManagement());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const DMObjectRef object = Object(c.panel, c.address);
        object->setSelected(true);
        Click(c.button);
        const auto graph = graphs.resultsGraphs.last();
        EXPECT_EQ(graph->calls, (QStringList{"Modules", "TypeModuleName", "HighThresholdLabel",
                                             "LowThresholdLabel", "LowLimit", "HighLimit", "Show"}))
            << "the window's own time window";
        EXPECT_EQ(graph->modules, QList<std::shared_ptr<EndModuleReader>>{object->LumoX()});
        EXPECT_EQ(graph->typeModuleName, QLatin1String(c.key));
        EXPECT_EQ(graph->highThresholdLabel, Text(c.high));
        EXPECT_EQ(graph->lowThresholdLabel, Text(c.low));
        EXPECT_EQ(graph->lowLimit, c.lowBound);
        EXPECT_EQ(graph->highLimit, c.highBound);
    }
    // Both selected pulse meters, in panel order.
    Object(kPulse, kRivlo2)->setSelected(true);
    // kRivlo4 is still selected from the loop, so this click covers both pulse meters.
    Click("btnRZQ_ReportGraph");
    // Takes every object of the panel without asking whether it is selected, which holds as long
    // as these two are its only modules.
    QList<std::shared_ptr<EndModuleReader>> expected;
    for (const DMObjectRef& object : panels->Objects(kPulse)->NewEnum())
        expected.append(object->LumoX());
    EXPECT_EQ(graphs.resultsGraphs.last()->modules, expected);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(Graphs, TheReportGraphWithNothingSelectedOrNoWindowsSaysSo)
{
    Pair(kVasko);
    ASSERT_TRUE(SwitchToDataManagement());
    Click("btnVQk_ShowGraph");
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text, Text(20047));
    EXPECT_EQ(testsupport::prompts().shown()[0].title, Text(9000));
    EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbExclamation);
    EXPECT_TRUE(graphs.resultsGraphs.isEmpty());

    // Installed after the first half, which had to stop at the empty selection. With a module
    // selected the same button gets as far as opening a window and reports that there is none.
    testsupport::InstalledSeam<GraphWindows> none{nullptr};
    Object(kTank, kVasko)->setSelected(true);
    Click("btnVQk_ShowGraph");
    EXPECT_EQ(ShownErrors(), QStringList{"DMObjectsShowGraph: No graph windows are installed"});
}

TEST_F(Graphs, AResultsGraphTakesItsTimeWindowOnlyWhenGivenAStart)
{
    Pair(kVasko);
    // ReaderOf searches the loaded end modules, so they have to be read before the reader is made.
    LoadModules();
    const auto reader = ReaderOf<clsPresko05>(kPresko05);
    ASSERT_TRUE(frmParametersDataManagement::ShowResultsGraph(reader, QStringLiteral("Presko 0-5 V"),
                                                              QStringLiteral("up"), QStringLiteral("down"),
                                                              -5, 6, true, from, to));
    ASSERT_EQ(graphs.resultsGraphs.size(), 1);
    EXPECT_TRUE(graphs.resultsGraphs[0]->timeLimits);
    EXPECT_TRUE(graphs.resultsGraphs[0]->fullDay);
    EXPECT_EQ(graphs.resultsGraphs[0]->from, from);
    EXPECT_EQ(graphs.resultsGraphs[0]->to, to);
    EXPECT_EQ(graphs.resultsGraphs[0]->calls.last(), QStringLiteral("Show"));

    // An invalid QDateTime and the zero date both count as no start; the time limits are then left
    // out although an end is given.
    for (const QDateTime& zero : {QDateTime(), vb::ZeroDateTime()}) {
        ASSERT_TRUE(frmParametersDataManagement::ShowResultsGraph(reader, QStringLiteral("Presko 0-5 V"), {},
                                                                  {}, -5, 6, false, zero, to));
        EXPECT_FALSE(graphs.resultsGraphs.last()->timeLimits);
    }
    // No module, no window.
    ASSERT_TRUE(frmParametersDataManagement::ShowResultsGraph(std::shared_ptr<EndModuleReader>(), {}, {}, {},
                                                              0, 1, false, from, to));
    // One graph with a window and two without make three. The call with a null reader returns true
    // as well but adds no fourth.
    EXPECT_EQ(graphs.resultsGraphs.size(), 3);
}

// Two editor types lead to the same panel, the same type key and the same labels. The module is
// found by its address, and the graph gets the reader of the panel's object.
TEST_F(Graphs, TheFrameDrivenEditorsUseThePulseMeterPanelWithItsLeakLabels)
{
    const QStringList pulse = AddMemoryModules(kPulse, 3);
    ASSERT_TRUE(Build());
    // All three start selected, so that the first object's cleared selection is the work of the
    // call. Nothing selects them again, so this is put to the proof in the first turn only.
    for (const DMObjectRef& object : panels->Objects(kPulse)->NewEnum())
        object->setSelected(true);
    const auto cases = {std::make_pair("KEPL", 0), std::make_pair("NBX2", 1)};
    for (const auto& [edition, which] : cases) {
        SCOPED_TRACE(edition);
        const auto reader = ReaderOf<clsRivlo>(pulse[2]);
        // The editor's type is a template argument and must be fixed at compile time, so the
        // number in the table picks between two instantiations.
        std::unique_ptr<QWidget> editor =
            which == 0
                ? std::unique_ptr<QWidget>(EditorOf<editors::frmRZQProfileKEPL>("RivloModule", reader))
                : std::unique_ptr<QWidget>(EditorOf<editors::frmRZQProfileNBX2>("RivloModule", reader));
        vb::Err err;
        ASSERT_TRUE(panels->CallShowGraph(editor.get(), true, from, to, &err))
            << err.description.toStdString();
        // The editor is closed, not destroyed: the unique_ptr still owns it, which is why it can
        // be asked here.
        EXPECT_FALSE(editor->isVisible()) << "the editor is closed";
        const auto graph = graphs.resultsGraphs.last();
        EXPECT_EQ(graph->modules, QList<std::shared_ptr<EndModuleReader>>{Object(kPulse, pulse[2])->LumoX()});
        EXPECT_EQ(graph->typeModuleName, QStringLiteral("Rivlo"));
        EXPECT_EQ(graph->highThresholdLabel, QStringLiteral("Extreme leak"));
        EXPECT_EQ(graph->lowThresholdLabel, QStringLiteral("Residual leak"));
        EXPECT_EQ(graph->lowLimit, -1);
        EXPECT_EQ(graph->highLimit, 1000000000);
        EXPECT_TRUE(graph->timeLimits && graph->fullDay);
        EXPECT_EQ(graph->from, from);
        EXPECT_EQ(graph->to, to);
        EXPECT_FALSE(Object(kPulse, pulse[0])->Selected());
        EXPECT_TRUE(Object(kPulse, pulse[2])->Selected());
    }
}

// Object and view may disagree after this call: the objects of the first and third loggers lose
// their selection while their boxes stay ticked.
TEST_F(Graphs, ADataLoggersGraphSelectsItsObjectAloneWhileTheOtherViewsKeepTheirBoxes)
{
    const QStringList loggers = AddMemoryModules(kLogger, 3);
    ASSERT_TRUE(Build());
    ShowPanel(kLogger);
    for (const QString& address : loggers)
        ViewOf(kLogger, address)->setSelected(true);
    // The reader is a clsRivlo although the editor is a data logger's; what leads to the panel's
    // object here is the record it carries.
    auto editor = EditorOf<editors::frmDQXProfile>("DatrixModule", ReaderOf<clsRivlo>(loggers[1]));
    vb::Err err;
    ASSERT_TRUE(panels->CallShowGraph(editor.get(), false, from, to, &err))
        << err.number << err.description.toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Object(kLogger, loggers[i])->Selected(), i == 1) << i;
        EXPECT_TRUE(ViewOf(kLogger, loggers[i])->Selected()) << i << " keeps its box";
    }
    const auto graph = graphs.resultsGraphs.last();
    EXPECT_EQ(graph->typeModuleName, QStringLiteral("Datrix"));
    EXPECT_EQ(graph->modules, QList<std::shared_ptr<EndModuleReader>>{Object(kLogger, loggers[1])->LumoX()});
    EXPECT_EQ(graph->lowLimit, -1);
    EXPECT_EQ(graph->highLimit, 2);
}

TEST_F(Graphs, ASensorWhoseViewIsNotLoadedClosesTheEditorAndOpensNoGraph)
{
    // Twelve modules are enough for the last one to lie outside the loaded views, which the
    // assertion below makes sure of before the test relies on it.
    const QStringList sensors = AddMemoryModules(kSensor05, 12);
    ASSERT_TRUE(Build());
    ASSERT_FALSE(Object(kSensor05, sensors.last())->HasControl());
    auto editor = EditorOf<editors::frmPZQ05Profile>("Presko05Module", ReaderOf<clsPresko05>(sensors.last()));
    // Returns true although no graph opens: a sensor without a loaded view is passed over and is
    // not an error.
    EXPECT_TRUE(panels->CallShowGraph(editor.get(), false, from, to));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(graphs.resultsGraphs.isEmpty());
    // One that is loaded is found through its view.
    auto shown = EditorOf<editors::frmPZQ05Profile>("Presko05Module", ReaderOf<clsPresko05>(sensors[1]));
    EXPECT_TRUE(panels->CallShowGraph(shown.get(), false, from, to));
    ASSERT_EQ(graphs.resultsGraphs.size(), 1);
    EXPECT_EQ(graphs.resultsGraphs[0]->typeModuleName, QStringLiteral("Presko 0-5 V"));
    EXPECT_TRUE(ViewOf(kSensor05, sensors[1])->Selected());
    EXPECT_TRUE(Object(kSensor05, sensors[1])->Selected());
    EXPECT_FALSE(ViewOf(kSensor05, sensors[0])->Selected());
}

// The program's graph windows: the panels open the real results graph and live graph, and the
// live graph's closing reaches the panel's show member.
template <typename Window> QList<Window*> OpenWindows()
{
    // Hidden windows are skipped, because a closed window can remain among the top-level widgets
    // until it is deleted.
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            if (window->isVisible()) windows.append(window);
    return windows;
}

TEST_F(Graphs, TheProgramsGraphWindowsAreTheOnesOpened)
{
    // Declared before the seam that points to it, so that the seam is undone first when the test
    // ends.
    GraphWindowsViews windows;
    testsupport::InstalledSeam<GraphWindows> installed{&windows};
    Pair(kRivlo4);
    Pair(kVasko);
    ASSERT_TRUE(SwitchToDataManagement());

    Object(kTank, kVasko)->setSelected(true);
    Click("btnVQk_ShowGraph");
    const QList<frmGraph*> results = OpenWindows<frmGraph>();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0]->TypeModuleName(), QStringLiteral("Presko Ohm"));
    EXPECT_EQ(results[0]->LowLimit(), 0);
    EXPECT_EQ(results[0]->HighLimit(), 100);
    EXPECT_EQ(results[0]->HighThresholdLabel(), Text(20625));
    ASSERT_NE(results[0]->Modules(), nullptr);
    ASSERT_EQ(results[0]->Modules()->Count(), 1);
    // The collection counts from 1 and its items are dereferenced to reach the reader, which must
    // be the very one of the panel's object.
    EXPECT_EQ(*results[0]->Modules()->Item(1), Object(kTank, kVasko)->LumoX());
    results[0]->close();

    Start(kPulse, kRivlo4);
    Click("btnRZQ_RealTimeGraph");
    QList<frmRealTimeGraph*> live = OpenWindows<frmRealTimeGraph>();
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live[0]->LowLimit(), -1);
    EXPECT_EQ(live[0]->HighLimit(), 1000000000);
    ASSERT_EQ(live[0]->Modules()->Count(), 1);
    const DMObjectRef polled = Object(kPulse, kRivlo4);
    // The live graph's list holds panel objects under their ColKey, unlike the results graph,
    // whose items are readers.
    EXPECT_EQ((*live[0]->Modules()->Item(polled->ColKey()))->LumoX(), polled->LumoX());
    // Closed by its frame: the window tells the panel's show member.
    live[0]->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panels->RealTimeGraphShown(kPulse));
    // The poll goes on after the window is closed, so the button is offered again. After Stop,
    // further down, it stays disabled.
    EXPECT_TRUE(Button("btnRZQ_RealTimeGraph")->isEnabled());
    EXPECT_EQ(panels->RealTimeGraph(kPulse), nullptr);

    // Opened again, then closed by Stop.
    Click("btnRZQ_RealTimeGraph");
    live = OpenWindows<frmRealTimeGraph>();
    ASSERT_EQ(live.size(), 1);
    // A QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching a dead window.
    QPointer<frmRealTimeGraph> second = live[0];
    Click("btnRZQ_StopPoll");
    EXPECT_TRUE(second->Unloading());
    // Deletion by deleteLater waits for an event; sending the posted DeferredDelete events carries
    // it out here. Unloading() has to be read before this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(Button("btnRZQ_RealTimeGraph")->isEnabled());
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Graphs, AWindowThatIsNoProfileEditorChangesNothing)
{
    const QStringList tanks = AddMemoryModules(kTank, 2);
    ASSERT_TRUE(Build());
    ViewOf(kTank, tanks[0])->setSelected(true);
    // The window has a valid module under the tank editor's property name, so its type name alone
    // makes the difference.
    auto other = EditorOf<editors::frmSomethingElse>("VaskoModule", ReaderOf<clsRivlo>(tanks[1]));
    EXPECT_TRUE(panels->CallShowGraph(other.get(), false, from, to));
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(graphs.resultsGraphs.isEmpty());
    // The earlier selection survives, and the window's own module is not selected in its place.
    EXPECT_TRUE(Object(kTank, tanks[0])->Selected());
    EXPECT_FALSE(Object(kTank, tanks[1])->Selected());
    // The tank editor finds it by its view, under its own type key.
    auto tank = EditorOf<editors::frmVQKProfile>("VaskoModule", ReaderOf<clsRivlo>(tanks[1]));
    EXPECT_TRUE(panels->CallShowGraph(tank.get(), false, from, to));
    ASSERT_EQ(graphs.resultsGraphs.size(), 1);
    EXPECT_EQ(graphs.resultsGraphs[0]->typeModuleName, QStringLiteral("Presko Ohm"));
    EXPECT_EQ(graphs.resultsGraphs[0]->lowLimit, 0);
    EXPECT_EQ(graphs.resultsGraphs[0]->highLimit, 100);
    // An editor without its module property leaves the failure to it.
    auto bare = std::make_unique<editors::frmVQKProfile>();
    vb::Err err;
    EXPECT_FALSE(panels->CallShowGraph(bare.get(), false, from, to, &err));
    EXPECT_EQ(err.number, vb::errNoSuchMember);
}

} // namespace

} // namespace gridtest

#include "PanelGraphsTest.moc"
