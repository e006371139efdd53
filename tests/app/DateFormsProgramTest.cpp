// Each kind of date has one form of the language in every window, on a system left in English: a
// date and time in the general form, a date alone in the short date, a time alone in the long time
// (to the minute where a time axis counts minutes). Every date column of the network holds one
// afternoon; the main window's import and export dates, every device list and assigned list with
// its link levels' dates, the property list, the property windows, a view's last reading, the
// results graph's pickers and time axis and the data-log list's pickers are read as shown, in
// English and in French.
#include "PulseMeterPanelProgram.h"

#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/Strip.h"
#include "views/frmGraph.h"
#include "views/uclRivlogui.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The stored afternoon: the day before the clock's, day and month told apart, with seconds.
const QDateTime kStored(QDate(2009, 7, 4), QTime(15, 47, 9));
// The instant of the view's query: the clock's day, an afternoon.
const QDateTime kQueried(QDate(2009, 7, 5), QTime(15, 47, 9));

struct Forms
{
    const char* language;
    qint32 id;
    const char* stored;  // kStored: date and time
    const char* queried; // kQueried: date and time
    const char* now;     // the clock's start: date and time
    const char* today;   // the clock's day alone
    const char* midnight;
    const char* minutes; // a time to the minute
};
const Forms kForms[] = {
    {"English", 1033, "7/4/2009 3:47:09 PM", "7/5/2009 3:47:09 PM", "7/5/2009 8:03:09 AM", "7/5/2009",
     "12:00 AM", "6:00 AM"},
    {"French", 1036, "04/07/2009 15:47:09", "05/07/2009 15:47:09", "05/07/2009 08:03:09", "05/07/2009",
     "00:00", "06:00"},
};

void PrintTo(const Forms& forms, std::ostream* out)
{
    *out << forms.language;
}

// A text that holds a date or a time of day.
bool HoldsDate(const QString& text)
{
    static const QRegularExpression date(QStringLiteral("\\d{1,4}/\\d{1,2}/\\d{2,4}|\\b\\d{1,2}:\\d{2}\\b"));
    return text.contains(date);
}

class DateForms : public apptest::PulseMeterPanelProgram, public ::testing::WithParamInterface<Forms>
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        apptest::store("LanguageID", QByteArray::number(GetParam().id).constData());
        writeDemoNetwork();
        ASSERT_NO_FATAL_FAILURE(dateEveryColumn());
        apptest::store("Last Import Date", "2009-7-4-15-47-9");
        apptest::store("Last Export Date", "2009-7-4-15-47-9");
        mdlImportExportXML::ResetHeldDates();
        frm = startProgram();
        ASSERT_NE(frm, nullptr);
        frm->resize(1280, 1000);
        frm->show();
        QApplication::processEvents();
        ASSERT_EQ(mdlResources::lngLanguageID, GetParam().id);
    }
    void TearDown() override
    {
        mdlImportExportXML::ResetHeldDates();
        apptest::PulseMeterPanelProgram::TearDown();
    }

    // Every date of the devices, their paths and their meters set to the stored afternoon.
    static void dateEveryColumn()
    {
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        const char* const dated[][2] = {{"EQUIPEMENTS", "EQP_DATE_CRE"},
                                        {"EQUIPEMENTS", "EQP_DATE_MODIF"},
                                        {"CONCENTRATEURS", "CCR_DATE_MAJ"},
                                        {"NODARRAS", "NQZ_DATE_RSSI_MAJ"},
                                        {"NODARRAS", "NQZ_DATE_CONF_MAJ"},
                                        {"NODARRAS", "NQZ_START_LECTURE_DATE"},
                                        {"NODARRAS", "NQZ_DATE_MAJ"},
                                        {"REPETEURS", "RPT_DATE_RSSI_MAJ"},
                                        {"REPETEURS", "RPT_DATE_APERAGE"},
                                        {"MODULES_FINAUX", "MFX_DATE_RSSI_MAJ"},
                                        {"MODULES_FINAUX", "MFX_DATE_CONF_MAJ"},
                                        {"MODULES_FINAUX", "MFX_DATE_APERAGE"},
                                        {"MATERIELS", "MTS_DATE_CRE"},
                                        {"MATERIELS", "MTS_DATE_MODIF"},
                                        {"CHEMIN_RESEAU", "CHR_DATE_RSSI_MAJ_MF"},
                                        {"CHEMIN_REPETEUR", "CRP_DATE_RSSI_MAJ"}};
        for (const auto& [table, column] : dated)
            EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(table), QLatin1String(column),
                         kStored.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                errors))
                << errors.GetString().toStdString();
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        mdlDatabaseFunctions::ResetState();
    }

    // Every cell of the list's rows that holds a date, by its row and column.
    static QMap<QString, QString> datedCells(const platform::FlexGrid* list)
    {
        QMap<QString, QString> dated;
        for (int r = list->FixedRows(); r < list->Rows(); ++r)
            for (int c = 0; c < list->Cols(); ++c)
                if (HoldsDate(list->TextMatrix(r, c)))
                    dated.insert(list->objectName() + QStringLiteral("#%1,%2").arg(r).arg(c),
                                 list->TextMatrix(r, c));
        return dated;
    }

    // Every label and box of the window that holds a date, by the box's name under its parent's.
    // The scheduler's pickers are left out: their captions name their forms ("dd/mm/yyyy" and
    // "hh:mm") in both languages.
    static QMap<QString, QString> datedTexts(const QWidget* window)
    {
        QMap<QString, QString> dated;
        const auto add = [&](const QWidget* widget, const QString& text) {
            for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
                if (w->objectName() == QLatin1String("DTPStartDate") ||
                    w->objectName() == QLatin1String("DTPStartHour"))
                    return;
            if (!HoldsDate(text)) return;
            const QString name = window->objectName() + QLatin1Char('/') +
                                 widget->parentWidget()->objectName() + QLatin1Char('/') +
                                 widget->objectName();
            dated.insert(name + QStringLiteral("#%1").arg(dated.size()), text);
        };
        for (const QLabel* label : window->findChildren<QLabel*>())
            add(label, label->text());
        for (const QLineEdit* box : window->findChildren<QLineEdit*>())
            add(box, box->text());
        return dated;
    }

    void showPage(const char* frame)
    {
        clickTab(frm->tabModeChoice, "fraModeUpdate");
        colErreurs errors;
        QString name = QLatin1String(frame);
        ASSERT_TRUE(frm->TabStripActiveTab(name, errors)) << errors.GetString().toStdString();
        QApplication::processEvents();
    }

    // Each list of the update mode on its page, its gateway list set to the demo's first gateway.
    void eachUpdateList(const std::function<void(const char* page, platform::FlexGrid* list)>& read)
    {
        const struct
        {
            const char* page;
            platform::ImageCombo* gateways;
            platform::FlexGrid* list;
        } lists[] = {{"fraConcentrateurs", nullptr, frm->msgConcentrateurs},
                     {"fraRepeteurs", frm->cmbRepConcentrateursList, frm->msgRepeteurs},
                     {"fraFlowMeter", frm->cmbFlowConcentrateursList, frm->msgFlowMeters},
                     {"fraNodarras", nullptr, frm->msgNodarras}};
        for (const auto& l : lists) {
            ASSERT_NO_FATAL_FAILURE(showPage(l.page));
            if (l.gateways) {
                ASSERT_NO_FATAL_FAILURE(pickEntry(l.gateways, QStringLiteral("Gateway North")));
            }
            read(l.page, l.list);
        }
    }

    // The dates the property window of the list's first row shows, opened by a double click on
    // the row's number and closed again.
    QMap<QString, QString> propertyWindowDates(platform::FlexGrid* list, int row)
    {
        QMap<QString, QString> dated;
        testsupport::prompts().answerModal([&dated](QWidget* window) {
            QApplication::processEvents();
            dated = datedTexts(window);
            window->close();
            return 0;
        });
        testsupport::clickCell(list, row, 1, true);
        return dated;
    }

    // Every shown text that holds a date other than the forms given: one line each.
    static QStringList otherForms(const QMap<QString, QString>& dated, const QStringList& forms)
    {
        QStringList other;
        for (auto it = dated.begin(); it != dated.end(); ++it)
            if (!forms.contains(it.value()))
                other.append(it.key() + QStringLiteral(": \"") + it.value() + '"');
        return other;
    }
};

} // namespace

TEST_P(DateForms, TheMainWindowAndEveryListShowTheStoredDateInTheLanguagesForm)
{
    const QString stored = QLatin1String(GetParam().stored);
    const QStringList form{stored};
    EXPECT_EQ(frm->lblImportExportInfo->text(),
              QStringLiteral("Import: ") + stored + QStringLiteral("\r\nExport: ") + stored);
    eachUpdateList([&form](const char* page, platform::FlexGrid* list) {
        const QMap<QString, QString> dated = datedCells(list);
        EXPECT_FALSE(dated.isEmpty()) << page << " shows no date";
        EXPECT_EQ(otherForms(dated, form), QStringList()) << page;
    });
    clickTab(frm->tabModeChoice, "fraModeNetwork");
    ASSERT_NO_FATAL_FAILURE(clickTreeNode(frm, "Gateway North"));
    for (int kind = 0; kind < frm->cmbEquipmentType->count(); ++kind) {
        frm->cmbEquipmentType->setCurrentIndex(kind);
        emit frm->cmbEquipmentType->activated(kind);
        QApplication::processEvents();
        for (const platform::FlexGrid* list : {frm->msgFlowMetersAffectes, frm->msgRepeteursAffectes})
            if (list->isVisibleTo(frm)) {
                const QMap<QString, QString> dated = datedCells(list);
                EXPECT_FALSE(dated.isEmpty())
                    << list->objectName().toStdString() << " shows no link level date";
                EXPECT_EQ(otherForms(dated, form), QStringList());
            }
    }
    const QMap<QString, QString> properties = datedCells(frm->msgInfoEquipement);
    EXPECT_FALSE(properties.isEmpty());
    EXPECT_EQ(otherForms(properties, form), QStringList());
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// A meter's row without a meter shows the time the window opened.
TEST_P(DateForms, EveryPropertyWindowShowsTheStoredDateInTheLanguagesForm)
{
    const QStringList form{QLatin1String(GetParam().stored), QLatin1String(GetParam().now)};
    eachUpdateList([&](const char* page, platform::FlexGrid* list) {
        SCOPED_TRACE(page);
        // The gateway list's first row is the radio modem's, which has no window.
        const int row = list == frm->msgConcentrateurs ? list->FixedRows() + 1 : list->FixedRows();
        ASSERT_GT(list->Rows(), row);
        const QMap<QString, QString> dated = propertyWindowDates(list, row);
        EXPECT_FALSE(dated.isEmpty()) << "its window shows no date";
        EXPECT_EQ(otherForms(dated, form), QStringList());
    });
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_P(DateForms, AViewsReadingItsGraphAndItsDataLogShowEachKindInTheLanguagesForm)
{
    const Forms& forms = GetParam();
    field = drivers::RadioField::Instance();
    ASSERT_TRUE(field);
    panels = showDataManagement(frm);
    ASSERT_NE(panels, nullptr);
    const DMObjectRef object = ObjectOf(kHarbour);
    ASSERT_TRUE(object);
    uclRivlogui* view = ScrolledTo(object);
    ASSERT_NE(view, nullptr);
    TickForPolling(view);
    if (HasFatalFailure()) return;
    testsupport::clock().setNow(kQueried);
    clickButton(frm, dmfamilies::Panel(kPulseMeterPanel).pollNow);
    EXPECT_EQ(view->GetStatus(), mdlResources::GetResString(20086) + QLatin1String(forms.queried));

    // The results graph of the view's module: its pickers and the first ticks of its day.
    frmGraph* graph = nullptr;
    clickButton(frm, dmfamilies::Panel(kPulseMeterPanel).reportGraph);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<frmGraph*>(window); shown && shown->isVisible()) graph = shown;
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->dtpFromPiker->text(), QLatin1String(forms.today));
    EXPECT_EQ(graph->dtpToPiker->text(), QLatin1String(forms.today));
    const QStringList ticks = graph->grpGraphic->TimeLabels();
    ASSERT_GE(ticks.size(), 2);
    EXPECT_EQ(ticks.at(0), QLatin1String(forms.midnight) + QLatin1Char('\n') + QLatin1String(forms.today));
    EXPECT_EQ(ticks.at(1), QLatin1String(forms.minutes));
    graph->close();

    // The data-log list of the module's profile editor: its date pickers.
    QStringList pickers;
    testsupport::prompts().answerModal([&pickers](QWidget* window) {
        for (const char* name : {"DTPFromDate", "DTPToDate"})
            if (const auto* picker = window->findChild<QDateTimeEdit*>(QLatin1String(name)))
                pickers.append(picker->text());
        window->close();
        return 0;
    });
    QTest::mouseClick(view->ProfileButton(), Qt::LeftButton);
    EXPECT_EQ(pickers, QStringList({QLatin1String(forms.today), QLatin1String(forms.today)}));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DateForms, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Forms>& info) {
                             return std::string(info.param.language);
                         });
