// frmRZQProfileKEPL: the time-of-use buckets, the encoder and meter models and the leakage page
// (see frmRZQProfileKEPL.h).
#include "profiles/frmRZQProfileKEPL.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/KEPLChecks.h"
#include "profiles/KEPLControlFragments.h"
#include "profiles/KEPLDesign.h"
#include "profiles/TOUBuckets.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

using namespace profiles;
using namespace kepldesign;

namespace {

constexpr qint32 kActivationUndecided = 30055;
// This text is shown with the faulty row's number appended directly to it, so its wording has to
// end in a way that a number can follow.
constexpr qint32 kStartHourOutOfOrder = 30056;
// Raised when a bucket read fails: vbObjectError + 101 and + 102.
constexpr qint32 kConfigurationReadFailed = -2147221403;
constexpr qint32 kBucketReadFailed = -2147221402;
// In twips, added to the picker's height to get the distance from one bucket row to the next.
constexpr int kRowGap = 60;
// Columns 1 to 4 of the bucket lists stand for inputs A to D; column 0 is not an input.
constexpr int kInputs = 4;

// The normal value of a field as a number.
bool normalNumber(const std::shared_ptr<colFields>& fields, const QString& id, double& value, vb::Err& err)
{
    // A missing field set and a missing field are treated alike: both raise the object-not-set
    // error, and value is then left untouched.
    const FieldRef field = fields ? fields->Item(id) : nullptr;
    if (!field) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // Reading and converting report into the same err, so the caller may use value after a true
    // result and otherwise finds the cause in err.
    return vb::CDbl(field->NormalValue(&err), value, &err);
}

// The tolerant counterpart of normalNumber: a missing field gives an empty text, and an error
// while reading stays in the local Err and is dropped, so the caller can go on to build its
// report.
QString rawValue(const std::shared_ptr<colFields>& fields, const QString& id)
{
    const FieldRef field = fields ? fields->Item(id) : nullptr;
    vb::Err lenient;
    return field ? field->Value(&lenient) : QString();
}

} // namespace

// Builds the two inner tabs, one to configure the buckets and one to read them. Just the first
// bucket row is made here; BuildTOUBucketControls copies its geometry for the others.
void frmRZQProfileKEPL::BuildBuckets(QWidget* page)
{
    // InnerTabs fills bucketPages, so at(0) and at(1) below depend on this call coming first.
    SSTab5 = InnerTabs(page, QStringLiteral("SSTab5"), {12001, 30042}, bucketPages);
    twips::Move(SSTab5, twips::Left(SSTab5), twips::Top(SSTab5), twips::Width(SSTab5) + kPageExtra,
                twips::Height(SSTab5));
    QWidget* management = bucketPages.at(0);
    // This box has to become entry 1, so the operating mode page must have added its own box
    // beforehand. The write handler asks for at(1) by position.
    chkTOUBucketsManagement.append(
        FlagBox(management, "chkTOUBucketsManagement", design::Id(30043), 120, 150, kFlagWidth));
    chkTOUBucketsManagement.at(1)->setProperty("Index", 1);
    design::Label(management, QStringLiteral("lblTOUBucketsNr"), design::Id(30046), 120, 540, 2400,
                  design::kLabelHeight, false);
    cbo_Nb_TOUBuckets = design::Combo(management, QStringLiteral("cbo_Nb_TOUBuckets"), 2640, 510, 900);
    fraTOUBuckets = design::Frame(management, QStringLiteral("fraTOUBuckets"), design::Id(30044), 3840, 60,
                                  3600 + kPageExtra, 1000);
    lblTOUBucket.append(ArrayLabel(fraTOUBuckets, "lblTOUBucket", 0, design::Id(30045), 120, 360, 1800));
    lblTOUBucketIndex.append(
        ArrayLabel(fraTOUBuckets, "lblTOUBucketIndex", 0, QStringLiteral("nr 1"), 2040, 360, 900));
    DTPTOUBucket.append(Picker(fraTOUBuckets, "DTPTOUBucket", 3060, 330, 900, PickerShows::Hour));
    DTPTOUBucket.at(0)->setProperty("Index", 0);
    cmd_Read_TOUParameter =
        ReadButton(management, "cmd_Read_TOUParameter", design::Id(20605), kFirstButton + kPageExtra);
    cmd_Write_TOUParameter =
        ReadButton(management, "cmd_Write_TOUParameter", design::Id(20748), kSecondButton + kPageExtra);

    QWidget* reading = bucketPages.at(1);
    const int width = 7500 + kPageExtra;
    ArrayLabel(reading, "lblTOUBucketsIndex", 1, design::Id(30048), 120, 90, width);
    lstvwTOUBucketsIndex = ListView(reading, "lstvwTOUBucketsIndex", 120, 360, width, 1320);
    design::Label(reading, QStringLiteral("lblTOUBuckets"), design::Id(30047), 120, 1770, width,
                  design::kLabelHeight, false);
    lstvwTOUBuckets = ListView(reading, "lstvwTOUBuckets", 120, 2040, width, 1320);
    cmd_Read_TOUBucket =
        ReadButton(reading, "cmd_Read_TOUBucket", design::Id(20605), kSecondButton + kPageExtra);

    // Both boxes are connected here, the one on the operating mode page included. The signal is
    // clicked, which Qt sends for a user's click and not for a state set by code, so the handler
    // can set both boxes without calling itself again.
    for (int i = 0; i < chkTOUBucketsManagement.size(); ++i)
        connect(chkTOUBucketsManagement.at(i), &QCheckBox::clicked, this,
                [this, i] { chkTOUBucketsManagement_Click(i); });
    // currentIndexChanged is also sent when code changes the choice, so the rows follow a number
    // filled in by a read as well as one picked by the user.
    connect(cbo_Nb_TOUBuckets, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ShowTOUBuckets(); });
    connect(cmd_Read_TOUParameter, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_Read_TOUParameter_Click);
    connect(cmd_Write_TOUParameter, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_Write_TOUParameter_Click);
    connect(cmd_Read_TOUBucket, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmd_Read_TOUBucket_Click);
}

void frmRZQProfileKEPL::BuildLeakageStatus(QWidget* page)
{
    fraLekageDetectionStatus = design::Frame(page, QStringLiteral("fraLekageDetectionStatus"), QString(), 120,
                                             120, 7500 + kPageExtra, 3000);
    const char* const boxes[] = {"Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "chk"};
    // Two columns of four, filled downwards: i = 5 gives column 5 / 4 = 1 and row 5 % 4 = 1, hence
    // left 3720 and top 750.
    for (int i = 0; i < 8; ++i)
        FlagBox(fraLekageDetectionStatus, boxes[i], QString(), 120 + 3600 * (i / 4), 300 + 450 * (i % 4),
                600);
    Command1 = ReadButton(page, "Command1", design::Id(20605), kSecondButton + kPageExtra);
}

// Rows 1 to 5 below the designed row, each picker bound to its bucket's start hour.
void frmRZQProfileKEPL::BuildTOUBucketControls()
{
    // Row k lies k steps below the designed row. With a picker 315 twips high, the step is 375 and
    // row 3 starts 1125 below.
    const int step = twips::Height(DTPTOUBucket.at(0)) + kRowGap;
    for (int k = 1; k < kTOUBucketRows; ++k) {
        // The copies are created with zero geometry and take place and size from the designed
        // control, so a change to row 0 carries over to the rows below it.
        const auto place = [&](QWidget* model, QWidget* made) {
            twips::Move(made, twips::Left(model), twips::Top(model) + k * step, twips::Width(model),
                        twips::Height(model));
            // A child added to a parent that is already on screen stays hidden until it is shown,
            // hence the explicit call.
            made->setVisible(true);
        };
        QLabel* label = ArrayLabel(fraTOUBuckets, "lblTOUBucket", k, lblTOUBucket.at(0)->text(), 0, 0, 0);
        place(lblTOUBucket.at(0), label);
        QLabel* number =
            ArrayLabel(fraTOUBuckets, "lblTOUBucketIndex", k, QStringLiteral("nr %1").arg(k + 1), 0, 0, 0);
        place(lblTOUBucketIndex.at(0), number);
        QDateTimeEdit* picker = Picker(fraTOUBuckets, "DTPTOUBucket", 0, 0, 0, PickerShows::Hour);
        picker->setProperty("Index", k);
        // The tag carries the binding of this row, so the rows must exist before the binding pass
        // looks for tagged controls. That is why the layout runs from BeforeBinding.
        picker->setProperty("Tag", KEPLBucketRowTag(k));
        place(DTPTOUBucket.at(0), picker);
        // The three lists grow together, because ShowTOUBuckets uses one k for the label, the
        // number and the picker of a row.
        lblTOUBucket.append(label);
        lblTOUBucketIndex.append(number);
        DTPTOUBucket.append(picker);
    }
}

void frmRZQProfileKEPL::ShowTOUBuckets()
{
    // The position is -1 while nothing is chosen. The rows are then still shown or hidden and the
    // frame resized, but no picker's time is changed.
    const int position = cbo_Nb_TOUBuckets->currentIndex();
    const int shown = TOUBucketRowsShown(position);
    const std::shared_ptr<clsModuleFinal> record = RivloModule()->ModuleFinal();
    // The loop goes by the number of pickers that exist, so a call made before the extra rows are
    // built touches the first row alone.
    for (int k = 0; k < DTPTOUBucket.size(); ++k) {
        const bool visible = k < shown;
        for (QWidget* control :
             {static_cast<QWidget*>(lblTOUBucket.at(k)), static_cast<QWidget*>(lblTOUBucketIndex.at(k)),
              static_cast<QWidget*>(DTPTOUBucket.at(k))})
            control->setVisible(visible);
        if (position < 0) continue;
        QDateTimeEdit* picker = DTPTOUBucket.at(k);
        // The record counts its buckets from 1 and the rows from 0, so row 0 asks for bucket 1. A
        // shown row takes the record's hour over whatever was typed in it, and a hidden row goes
        // back to midnight.
        qint16 hour = 0;
        // An hour the record cannot give leaves the picker as it is.
        if (visible && (!record || !record->intTOUBucket(k + 1, hour) || hour < 0 || hour > 23)) continue;
        picker->setTime(QTime(visible ? hour : 0, 0));
    }
    twips::Move(fraTOUBuckets, twips::Left(fraTOUBuckets), twips::Top(fraTOUBuckets),
                twips::Width(fraTOUBuckets),
                TOUBucketFrameHeight(twips::Height(DTPTOUBucket.at(0)), position));
}

// Copies the clicked box's state to both boxes, so the pages agree and the write handler can look
// at one of them.
void frmRZQProfileKEPL::chkTOUBucketsManagement_Click(int index)
{
    const Qt::CheckState state = chkTOUBucketsManagement.at(index)->Value();
    for (TriStateCheckBox* box : chkTOUBucketsManagement)
        box->setValue(state);
}

void frmRZQProfileKEPL::cmd_Read_TOUParameter_Click()
{
    // A module of another kind and a failed command end in the same error. In the first case Run
    // is not called, so the response passed on is empty.
    Handle("cmd_Read_TOUParameter_Click", [this](vb::Err& err) {
        QString response;
        if (!RivloModule()->isKEPL() ||
            !Run(QStringLiteral("GetTOUBucketsConfigurationParameter"), &response))
            err.raise(kConfigurationReadFailed, response);
    });
}

void frmRZQProfileKEPL::cmd_Write_TOUParameter_Click()
{
    Handle("cmd_Write_TOUParameter_Click", [this](vb::Err&) {
        // The partly checked state means that activation is neither on nor off, so there is
        // nothing definite to write.
        if (chkTOUBucketsManagement.at(1)->Value() == Qt::PartiallyChecked) {
            platform::prompts().MsgBox(Text(kActivationUndecided), platform::vbExclamation,
                                       mdlMain::GetAppTitle());
            return;
        }
        // The hours of hidden rows are collected too; the chosen position is passed along so that
        // the check can tell which rows count.
        QList<int> hours;
        for (QDateTimeEdit* picker : DTPTOUBucket)
            hours.append(picker->time().hour());
        const int bad = TOUBucketOutOfOrder(hours, cbo_Nb_TOUBuckets->currentIndex());
        if (bad > 0) {
            platform::prompts().MsgBox(Text(kStartHourOutOfOrder) + QString::number(bad), platform::vbOKOnly,
                                       mdlMain::GetAppTitle());
            return;
        }
        if (RivloModule()->isKEPL()) Run(QStringLiteral("SetTOUBucketsConfigurationParameter"));
    });
}

void frmRZQProfileKEPL::cmd_Read_TOUBucket_Click()
{
    Handle("cmd_Read_TOUBucket_Click", [this](vb::Err& err) {
        QString response;
        // The return matters: without it a failed read would go on to the scaling, which would
        // multiply once more the figures left from an earlier read.
        if (!RivloModule()->isKEPL() || !Run(QStringLiteral("GetTOUBuckets"), &response)) {
            err.raise(kBucketReadFailed, response);
            return;
        }
        // Scaling rewrites the cells in place, so it belongs after a read that has put fresh
        // counts in the lists, and once per read. The second list is left alone when the first one
        // fails.
        if (ScaleTOUBucketValues(lstvwTOUBucketsIndex, err)) ScaleTOUBucketValues(lstvwTOUBuckets, err);
        ShowInputsCAndD();
    });
}

// Each input's counts times its pulse weight, or times ten to its unit code less six for an
// encoder; the first column and the empty cells stay as they are.
bool frmRZQProfileKEPL::ScaleTOUBucketValues(QTreeWidget* list, vb::Err& err)
{
    const std::shared_ptr<clsRivlo> module = RivloModule();
    const bool pulse = module->isKEPLPulse();
    const std::shared_ptr<colFields> fields = module->Fields();
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = list->topLevelItem(r);
        // The column count is tested as well, so a list with fewer than four input columns is
        // scaled as far as it goes.
        for (int j = 1; j <= kInputs && j < list->columnCount(); ++j) {
            if (row->text(j).isEmpty()) continue;
            // Column 1 gives A and column 3 gives C, so the field looked up for column 3 is ValueC
            // for a pulse module and UnitC for an encoder.
            const QString letter(QChar(u'A' + j - 1));
            const QString id = (pulse ? QStringLiteral("Value") : QStringLiteral("Unit")) + letter;
            // An input the module's fields do not describe has nothing to scale by.
            if (!fields || !fields->Item(id)) continue;
            double normal = 0;
            // A value that cannot be read as a number stops the whole list, and the cells before
            // it keep their scaled text.
            if (!normalNumber(fields, id, normal, err)) return false;
            // With a pulse weight of 10, a count of 25 is scaled to 250. With unit code 4 the
            // factor is 10 to the power -2, so a count of 1234 stands for 12.34.
            row->setText(j, ScaledBucketText(row->text(j), pulse ? normal : std::pow(10.0, normal - 6)));
        }
    }
    return true;
}

// The models are looked up in the module's record whatever Run returns, so a failed read still
// shows those already known. Lookup errors are gathered and shown together at the end.
void frmRZQProfileKEPL::cmdGetEncoderInfo_Click()
{
    Handle("cmdGetEncoderInfo_Click", [this](vb::Err&) {
        Run(QStringLiteral("GetEncoderInfo"));
        colErreurs errors;
        ShowEncoderModels(errors);
        if (errors.Count() > 0) core::ShowErrors(errors);
    });
}

void frmRZQProfileKEPL::ShowEncoderModels(colErreurs& errors)
{
    const std::shared_ptr<clsModuleFinal> record = RivloModule()->ModuleFinal();
    // Without a record or its meters the boxes keep their present text.
    if (!record || !record->Materiels) return;
    for (const auto& meter : record->Materiels->NewEnum()) {
        const QString letter = meter->Index.toUpper();
        // Meters at A and B have a model box here; one with another index, or none, is passed
        // over. The index may be in either case.
        const int box = letter == QLatin1String("A") ? 0 : letter == QLatin1String("B") ? 1 : -1;
        if (box < 0) continue;
        txtEncoderModel.at(box)->setText(
            mdlDatabaseFunctions::GetEncoderModel(meter->lngTypeEncoderID, errors));
    }
}

void frmRZQProfileKEPL::cmdInitEncoder_Click()
{
    Handle("cmdInitEncoder_Click", [this](vb::Err& err) {
        // The read has its own Handle call, so an error in it is dealt with under its own name and
        // this handler carries on with the fields as they stand.
        cmdGetEncoderInfo_Click();
        const std::shared_ptr<colFields> fields = RivloModule()->Fields();
        double inputs = 0;
        // The number of inputs is required, so a missing or unreadable one ends the handler with
        // an error, while a missing encoder status goes into the report as an empty text.
        if (!normalNumber(fields, QStringLiteral("NbCounters"), inputs, err)) return;
        const QString report =
            KEPLEncoderInitialisationReport(rawValue(fields, QStringLiteral("StatusEncoderA")),
                                            rawValue(fields, QStringLiteral("StatusEncoderB")), inputs);
        if (!report.isEmpty())
            platform::prompts().MsgBox(report, platform::vbInformation, mdlMain::GetAppTitle());
    });
}
