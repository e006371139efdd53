// frmRZQProfileKEPL: the "Data logging" pages and the sampling period (see frmRZQProfileKEPL.h).
#include "profiles/frmRZQProfileKEPL.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleProfile.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"
#include "profiles/KEPLDesign.h"
#include "profiles/KEPLPeriods.h"
#include "profiles/ProfileLists.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace profiles;
using namespace kepldesign;

namespace {

// Makes the label that takes a date picker's place when the module has no date. It is put 30 below
// the picker's top and at the same left edge, so one of the two has to be hidden.
QLabel* noDateLabel(QWidget* container, const char* name, int left, int top)
{
    return design::Label(container, QString::fromLatin1(name), design::Id(sharedtexts::kDateNotInitialized),
                         left, top, 2400, design::kLabelHeight, false);
}

} // namespace

// Fills the three data logging pages in turn: the log, the extended index and the logging
// parameters. dataLoggingPages must already hold these pages in this order.
void frmRZQProfileKEPL::BuildDataLogging()
{
    const int listWidth = 7500 + kPageExtra;
    QWidget* logged = dataLoggingPages.at(0);
    lstvwDataLogResults = ListView(logged, "lstvwDataLogResults", 120, 120, listWidth, 2880);
    DTPicker3 = Picker(logged, "DTPicker3", 120, 3120, 2400, PickerShows::DateAndTime);
    // Mind the pairs: lblNoDate2 belongs to DTPicker3 on this page, and lblNoDate to DTPicker2 on
    // the next. ShowNoDateLabels has to be given the two controls that share a place.
    lblNoDate2 = noDateLabel(logged, "lblNoDate2", 120, 3150);
    Text1 = design::TextBox(logged, QStringLiteral("Text1"), 2640, 3120, 900);
    Combo2 = design::Combo(logged, QStringLiteral("Combo2"), 3660, 3120, 1200);
    cmd_GET_Datalog = ReadButton(logged, "cmd_GET_Datalog", design::Id(20605), kFirstButton + kPageExtra);
    cmdClearResults = ReadButton(logged, "cmdClearResults", design::Id(20501), kSecondButton + kPageExtra);
    connect(cmd_GET_Datalog, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_Datalog_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetDataLog"));
            // Stands outside the Named() test, so picker and label are settled on each click that
            // gets this far, whether or not a log was read.
            ShowNoDateLabels(DTPicker3, lblNoDate2);
        });
    });
    // Empties the rows on the screen and sends nothing to the module. QTreeWidget::clear() keeps
    // the column headers, so the next read finds them in place.
    connect(cmdClearResults, &QPushButton::clicked, this, [this] { lstvwDataLogResults->clear(); });

    QWidget* extended = dataLoggingPages.at(1);
    // Position 0 is an empty slot that makes the list's positions agree with the control's Index
    // of 1. Code walking through ListView1 must skip the null pointer.
    ListView1.append(nullptr);
    ListView1.append(ListView(extended, "ListView1", 120, 120, listWidth, 2880));
    ListView1.at(1)->setProperty("Index", 1);
    // Takes the very rectangle of ListView1(1). The two are different views in one place, so the
    // one not in use has to be hidden.
    tbxExtendedIndexResults =
        design::RichText(extended, QStringLiteral("tbxExtendedIndexResults"), 120, 120, listWidth, 2880);
    for (int i = 0; i < 4; ++i) {
        Label15.append(
            ArrayLabel(extended, "Label15", i, QString(QChar(u'A' + i)), 120 + 1200 * i, 3060, 300));
        Text2.append(ArrayBox(extended, "Text2", i, 420 + 1200 * i, 3030, 780));
    }
    tbx_MeasureCoef = design::TextBox(extended, QStringLiteral("tbx_MeasureCoef"), 120, 3420, 900);
    Combo1 = design::Combo(extended, QStringLiteral("Combo1"), 1140, 3420, 1200);
    DTPicker2 = Picker(extended, "DTPicker2", 120, 3120, 2400, PickerShows::DateAndTime);
    lblNoDate = noDateLabel(extended, "lblNoDate", 120, 3150);
    cmd_Get_Extended_Index = design::Button(extended, QStringLiteral("cmd_Get_Extended_Index"),
                                            design::Id(20613), 2700 + kPageExtra, kButtonTop, 3600, 375);
    cmd_ClearExtDatalog =
        ReadButton(extended, "cmd_ClearExtDatalog", design::Id(20501), kSecondButton + kPageExtra);
    connect(cmd_Get_Extended_Index, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_Get_Extended_Index_Click);
    connect(cmd_ClearExtDatalog, &QPushButton::clicked, this, [this] { ListView1.at(1)->clear(); });

    QWidget* parameters = dataLoggingPages.at(2);
    fraDataloggingParameters = design::Frame(parameters, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 120, 60, 7500 + kPageExtra, 3300);
    Label19 =
        design::Label(fraDataloggingParameters, QStringLiteral("Label19"),
                      QStringLiteral("Period Multiple Coef"), 120, 390, 2400, design::kLabelHeight, false);
    txt_DatalogPeriodMultiple = design::TextBox(fraDataloggingParameters,
                                                QStringLiteral("txt_DatalogPeriodMultiple"), 2640, 360, 900);
    // Filled by ShowDatalogPeriod and never typed into: it shows the multiple beside it worked out
    // as a period of time.
    txt_DatalogPeriodRepresentation = design::TextBox(
        fraDataloggingParameters, QStringLiteral("txt_DatalogPeriodRepresentation"), 3660, 360, 1800);
    txt_DatalogPeriodRepresentation->setReadOnly(true);
    Frame11 = design::Frame(fraDataloggingParameters, QStringLiteral("Frame11"), design::Id(20581), 120, 840,
                            3360, 1080);
    // The frame's title serves as the name of this box when its value is refused, see
    // cmd_SET_DataLogParamsKEPL_Click.
    txtDatalogDayWeekMonth =
        design::TextBox(Frame11, QStringLiteral("txtDatalogDayWeekMonth"), 120, 420, 900);
    design::Label(fraDataloggingParameters, QStringLiteral("Label23"), design::Id(20540), 3720, 1290, 600,
                  design::kLabelHeight, false);
    DTPicker4 = Picker(fraDataloggingParameters, "DTPicker4", 4380, 1260, 900, PickerShows::Hour);
    design::Label(fraDataloggingParameters, QStringLiteral("Label24"), design::Id(20622), 5400, 1290, 600,
                  design::kLabelHeight, false);
    Label12 =
        design::Label(fraDataloggingParameters, QStringLiteral("Label12"),
                      QStringLiteral("Total Number Records"), 120, 2250, 2400, design::kLabelHeight, false);
    Text6 = design::TextBox(fraDataloggingParameters, QStringLiteral("Text6"), 2640, 2220, 900);
    Text6->setReadOnly(true);
    cmd_GET_DataLogParamsKEPL =
        ReadButton(parameters, "cmd_GET_DataLogParamsKEPL", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_DataLogParamsKEPL =
        ReadButton(parameters, "cmd_SET_DataLogParamsKEPL", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GET_DataLogParamsKEPL, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_DataLogParamsKEPL_Click", [this](vb::Err&) {
            Run(QStringLiteral("GetDataLogParameters"));
            // A read that brings back the multiple already in the box causes no textChanged, so
            // the period is worked out here as well. Without this call a changed sampling period
            // could leave an old text standing.
            ShowDatalogPeriod();
        });
    });
    connect(cmd_SET_DataLogParamsKEPL, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_SET_DataLogParamsKEPL_Click);
    // textChanged is sent for typed text and for text set by the program, so the period follows
    // both the user and a read.
    connect(txt_DatalogPeriodMultiple, &QLineEdit::textChanged, this, [this] { ShowDatalogPeriod(); });
}

// Builds the sampling period page. The coefficient can be typed or picked, the unit only picked,
// and the read-only result beside them is redrawn by ChangeUnitCoef at each change of either list.
void frmRZQProfileKEPL::BuildSamplingPeriod(QWidget* page)
{
    QGroupBox* frame = design::Frame(page, QStringLiteral("fraSamplingPeriod"), design::Id(20700), 120, 120,
                                     7500 + kPageExtra, 3000);
    Label17 = design::Label(frame, QStringLiteral("Label17"), QStringLiteral("Sampling Activation Type"), 120,
                            420, 3300, design::kLabelHeight, false);
    Combo5 = design::Combo(frame, QStringLiteral("Combo5"), 3540, 390, 2400);
    design::Label(frame, QStringLiteral("Label11"), design::Id(20564), 120, 1020, 900, design::kLabelHeight,
                  false);
    cmb_SamplingPeriodCoef = EditableCombo(frame, QStringLiteral("cmb_SamplingPeriodCoef"), 120, 1320, 900);
    design::Label(frame, QStringLiteral("Label16"), design::Id(20819), 1140, 1350, 300, design::kLabelHeight,
                  false);
    design::Label(frame, QStringLiteral("Label13"), design::Id(20787), 1500, 1020, 1200, design::kLabelHeight,
                  false);
    cmb_SamplingPeriodUnit = design::Combo(frame, QStringLiteral("cmb_SamplingPeriodUnit"), 1500, 1320, 1800);
    txt_SamplingPeriodResult =
        design::TextBox(frame, QStringLiteral("txt_SamplingPeriodResult"), 3480, 1320, 1800);
    txt_SamplingPeriodResult->setReadOnly(true);
    cmd_Get_SamplingPeriod =
        ReadButton(page, "cmd_Get_SamplingPeriod", design::Id(20605), kFirstButton + kPageExtra);
    cmd_Set_SamplingPeriod =
        ReadButton(page, "cmd_Set_SamplingPeriod", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_Get_SamplingPeriod, &QPushButton::clicked, this, [this] {
        Handle("cmd_Get_SamplingPeriod_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetSamplingPeriod"));
        });
    });
    connect(cmd_Set_SamplingPeriod, &QPushButton::clicked, this, [this] {
        Handle("cmd_Set_SamplingPeriod_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("SetSamplingPeriod"));
        });
    });
    // Passes no second box, so just the sampling period's own result is redrawn and the multiple
    // of 1 has no effect.
    const auto samplingPeriod = [this] {
        ChangeUnitCoef(cmb_SamplingPeriodCoef, cmb_SamplingPeriodUnit, txt_SamplingPeriodResult, nullptr, 1);
    };
    for (QComboBox* combo : {cmb_SamplingPeriodCoef, cmb_SamplingPeriodUnit}) {
        connect(combo, &QComboBox::currentTextChanged, this, samplingPeriod);
        connect(combo, qOverload<int>(&QComboBox::activated), this, samplingPeriod);
    }
}

// Turns a coefficient and a unit into the text of a period, and on request writes a second text
// for a multiple of it. The sampling page uses the first result alone; ShowDatalogPeriod asks for
// both, since the logging period is a multiple of the sampling period.
void frmRZQProfileKEPL::ChangeUnitCoef(QComboBox* coefficient, QComboBox* unit, QLineEdit* result,
                                       QLineEdit* second, qint32 multiple)
{
    Handle("ChangeUnitCoef", [&](vb::Err&) {
        // While either list is still empty there is nothing to work out, and the result boxes keep
        // what they show.
        if (coefficient->count() == 0 || unit->count() == 0) return;
        const QString cut = KEPLCutCoefficient(coefficient->currentText());
        // Cutting the text runs this once more, which finds it short enough.
        if (cut != coefficient->currentText()) coefficient->setEditText(cut);
        const qint32 c = KEPLCoefficient(cut);
        // The unit is known by its position in the list, not by its text, so the order of the
        // items must agree with what KEPLPeriodUnitMinutes expects.
        const qint32 u = KEPLPeriodUnitMinutes(unit->currentIndex());
        result->setText(KEPLPeriodText(u, c));
        // A coefficient of -1 stands for none and must be passed on as it is: multiplied by 4 it
        // would become -4 and lose that meaning. With coefficient 15 and multiple 4 the second box
        // shows the period for 60 units.
        if (second) second->setText(KEPLPeriodText(u, c == -1 ? -1 : multiple * c));
    });
}

// Shows the logging period for the multiple in the box, and redraws the sampling result along the
// way because ChangeUnitCoef writes both.
void frmRZQProfileKEPL::ShowDatalogPeriod()
{
    const QString text = txt_DatalogPeriodMultiple->text();
    double multiple = 0;
    // Empty or non-numeric text ends here without a message, which is normal while the user is
    // typing; the last period stays on view. A multiple with a fraction is cut further down, 2.9
    // counting as 2.
    if (text.trimmed().isEmpty() || !vb::IsNumeric(text) || !vb::CDbl(text, multiple, nullptr)) return;
    ChangeUnitCoef(cmb_SamplingPeriodCoef, cmb_SamplingPeriodUnit, txt_SamplingPeriodResult,
                   txt_DatalogPeriodRepresentation, qint32(multiple));
}

void frmRZQProfileKEPL::cmd_Get_Extended_Index_Click()
{
    Handle("cmd_Get_Extended_Index_Click", [this](vb::Err&) {
        if (Named()) Run(QStringLiteral("GetExtendedIndex"));
        // Runs after the command, because the read may bring the date that decides whether the
        // picker or the label is shown.
        ShowNoDateLabels(DTPicker2, lblNoDate);
    });
}

// Checks both numbers before anything is sent: the multiple must be whole and from 1 to 63, the
// day whole and from 0 to 28. A multiple of 64, for example, ends the handler with no command run.
void frmRZQProfileKEPL::cmd_SET_DataLogParamsKEPL_Click()
{
    Handle("cmd_SET_DataLogParamsKEPL_Click", [this](vb::Err&) {
        // Named by the captions the binding gave them.
        if (!NumberBoxesFit({{txt_DatalogPeriodMultiple, Label19->text(), WholeIn(1, 63)},
                             {txtDatalogDayWeekMonth, Frame11->title(), WholeIn(0, 28)}}))
            return;
        Run(QStringLiteral("SetDataLogParameters"));
    });
}
