// The plain pulse-meter editor's leak thresholds: the lower and the upper frame of the "Threshold
// management" page, each read and written as one element of two or four inputs. The two frames
// differ only in their row of the kind table.
#include "profiles/frmRZQProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsMdlThreshold.h"
#include "model/clsModuleProfile.h"
#include "model/colMdlPulseWeight.h"
#include "model/colThreshold.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "platform/KeyedList.h"
#include "platform/Vb.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "radio/DriverFailureText.h"
#include "radio/clsRivlo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {

namespace {

using RivloOperation = bool (Lorvane::Rivlo::*)(const QString&, const QString&, QString&, QString&, bool&);

const QString kBreak = QStringLiteral("\r\n");
// A position here is the input number: 0 is A, 3 is D. The letter ends the attribute names of a
// request and is the key of the level texts in ShowLeaks.
const QString kLetters = QStringLiteral("ABCD");

} // namespace

// One frame's row: its handlers, boxes, operations, names and bounds.
struct frmRZQProfile::LeakKind
{
    // Passed to Trap as the handler's name, since the shared ReadLeaks and WriteLeaks serve both
    // frames.
    const char* readHandler;
    const char* writeHandler;
    // Chooses the high or the low side wherever the profile holds both, such as HighLevel against
    // LowLevel.
    bool high;
    // Pointers to members, not to widgets: the rows are static constants that exist without a
    // form, and this->* finds the boxes of the form in use.
    QList<QLineEdit*> PulseMeterProfileFrame::*values;
    QList<QLineEdit*> PulseMeterProfileFrame::*times;
    QLineEdit* PulseMeterProfileFrame::*interval;
    // The four share one signature, so the choice by input count can be made in a single
    // expression at the call.
    RivloOperation readTwo, readFour, writeTwo, writeFour;
    const char* prefix; // of the roots and the level attributes
    // What a write's text, and a failed pulse-weight read's error, follow in the results box.
    const char* lead;
};

const frmRZQProfile::LeakKind frmRZQProfile::kLowLeak = {"cmd_GET_LOW_LEVEL_SENSOR_Click",
                                                         "cmd_SET_LOW_LEVEL_SENSOR_Click",
                                                         false,
                                                         &PulseMeterProfileFrame::txt_LLS_Value,
                                                         &PulseMeterProfileFrame::txt_LLS_Time,
                                                         &PulseMeterProfileFrame::txt_LLS_TBM,
                                                         &Lorvane::Rivlo::GetLowLeak,
                                                         &Lorvane::Rivlo::GetFourInputsLowLeak,
                                                         &Lorvane::Rivlo::SetLowLeak,
                                                         &Lorvane::Rivlo::SetFourInputsLowLeak,
                                                         "LowLeak",
                                                         "\r\n\r\n"};

const frmRZQProfile::LeakKind frmRZQProfile::kHighLeak = {"cmd_GET_HIGH_LEVEL_SENSOR_Click",
                                                          "cmd_SET_HIGH_LEVEL_SENSOR_Click",
                                                          true,
                                                          &PulseMeterProfileFrame::txt_HLS_Value,
                                                          &PulseMeterProfileFrame::txt_HLS_Time,
                                                          &PulseMeterProfileFrame::txt_HLS_TBM,
                                                          &Lorvane::Rivlo::GetHighLeak,
                                                          &Lorvane::Rivlo::GetFourInputsHighLeak,
                                                          &Lorvane::Rivlo::SetHighLeak,
                                                          &Lorvane::Rivlo::SetFourInputsHighLeak,
                                                          "HighLeak",
                                                          "\r\n"};

void frmRZQProfile::BuildThresholdButtons()
{
    const struct
    {
        QGroupBox* frame;
        // Address of the member that will hold the button, so that the loop can assign it after
        // creating the widget.
        QPushButton** read;
        QPushButton** write;
        const char* readName;
        const char* writeName;
        const LeakKind& kind;
    } frames[] = {{fr_LLS_Alarm_SensorA, &cmd_GET_LOW_LEVEL_SENSOR, &cmd_SET_LOW_LEVEL_SENSOR,
                   "cmd_GET_LOW_LEVEL_SENSOR", "cmd_SET_LOW_LEVEL_SENSOR", kLowLeak},
                  {fr_HLS_Alarm_SensorA, &cmd_GET_HIGH_LEVEL_SENSOR, &cmd_SET_HIGH_LEVEL_SENSOR,
                   "cmd_GET_HIGH_LEVEL_SENSOR", "cmd_SET_HIGH_LEVEL_SENSOR", kHighLeak}};
    // One row position below the thresholds plus a gap of 120, shared by both frames so their
    // buttons line up.
    const int top = ThresholdRowTop(5) + 120;
    for (const auto& f : frames) {
        *f.read =
            design::Button(f.frame, QString::fromLatin1(f.readName), design::Id(20605), 1260, top, 1140, 375);
        *f.write = design::Button(f.frame, QString::fromLatin1(f.writeName), design::Id(20748), 2520, top,
                                  1140, 375);
        // Points at the static row, kLowLeak or kHighLeak, which outlives the local table.
        // Capturing f by reference would leave the click handler with a dangling reference.
        const LeakKind* kind = &f.kind;
        connect(*f.read, &QPushButton::clicked, this, [this, kind] { ReadLeaks(*kind); });
        connect(*f.write, &QPushButton::clicked, this, [this, kind] { WriteLeaks(*kind); });
    }
}

// Reads the pulse weights first if the profile lacks them, then the thresholds, and shows both. A
// failure in the first read ends the method before the second is made. The boxes are filled from
// the profile after TakeAnswer has accepted the answer, not from the XML directly.
void frmRZQProfile::ReadLeaks(const LeakKind& kind)
{
    Trap(QString::fromLatin1(kind.readHandler), [this, &kind](vb::Err& err) {
        const std::shared_ptr<clsModuleProfile> profile = RivloModule()->Profile();
        // An unknown count of -1 is read as two inputs here, whereas WriteLeaks refuses it.
        const int inputs = profile->OperationMode()->NbCounters() >= 3 ? 4 : 2;
        QString weights, error;
        // ShowLeaks puts the weight in front of the thresholds, so the weights must be known by
        // then. If they are already up to date, the extra read is skipped and weights stays empty.
        if (!profile->PulseWeight()->isUpdated()) {
            const bool read = Call(Flow(),
                                   inputs == 4 ? &Lorvane::Rivlo::GetFourInputsPulseWeight
                                               : &Lorvane::Rivlo::GetPulseWeight,
                                   weights, error, err);
            if (err) return;
            if (!read)
                return AppendText(kBreak + weights + QLatin1String(kind.lead) +
                                  radio::ShownDriverFailure(error));
            if (!TakeAnswer(
                    weights,
                    {inputs == 4 ? QStringLiteral("FourInputsPulseWeight") : QStringLiteral("PulseWeight")},
                    true, err))
                return;
        }
        QString xml;
        const bool ok = Call(Flow(), inputs == 4 ? kind.readFour : kind.readTwo, xml, error, err);
        if (err) return;
        // Without a pulse-weight read this is two line breaks and then the leak answer, as weights
        // is empty.
        const QString shown = kBreak + weights + kBreak + xml;
        if (!ok) return AppendText(shown + kBreak + radio::ShownDriverFailure(error));
        const QString prefix = QLatin1String(kind.prefix);
        // Three root names are accepted. For the low frame they are LowLeak, LowLeakFlowmeter and
        // FourInputsLowLeak.
        if (!TakeAnswer(xml,
                        {prefix, prefix + QStringLiteral("Flowmeter"), QStringLiteral("FourInputs") + prefix},
                        false, err))
            return;
        AppendText(shown);
        ShowLeaks(kind, inputs, err);
        if (err) return;
        // The interval belongs to the whole frame and not to an input, so it is set here and not
        // in the loop of ShowLeaks. WriteLeaks leaves its box as entered.
        const std::shared_ptr<clsMdlThreshold> thresholds = profile->ThresholdData();
        (this->*kind.interval)
            ->setText(kind.high ? thresholds->TimeBetweenMeasuresH() : thresholds->TimeBetweenMeasuresL());
    });
}

void frmRZQProfile::WriteLeaks(const LeakKind& kind)
{
    Trap(QString::fromLatin1(kind.writeHandler), [this, &kind](vb::Err& err) {
        const qint32 counters = RivloModule()->Profile()->OperationMode()->NbCounters();
        // Without a known counter count the number of inputs in the request cannot be chosen, so a
        // message is shown and nothing is sent.
        if (counters == -1) return AppendText(kBreak + Text(20934));
        const int inputs = counters < 3 ? 2 : 4;
        // Checked before the request is built, because the texts of the boxes are copied into it
        // as they stand.
        if (!LeaksWritable(kind, inputs)) return;
        const QString prefix = QLatin1String(kind.prefix);
        QString request(QLatin1Char('<'));
        // The flowmeter suffix applies to the two-input element alone; with four inputs the device
        // type makes no difference to the name.
        if (inputs == 4)
            request += QStringLiteral("FourInputs") + prefix;
        else
            request += prefix + (DeviceType() == mdlFunctions::kVyxFlowmeterType ? QStringLiteral("Flowmeter")
                                                                                 : QString());
        const QList<QLineEdit*>& values = this->*kind.values;
        const QList<QLineEdit*>& times = this->*kind.times;
        const auto attribute = [&request](const QString& name, const QString& value) {
            request += QLatin1Char(' ') + name + QStringLiteral("='") + value + QLatin1Char('\'');
        };
        // With two inputs and values 5 and 7 over periods 10 and 20, the low frame gives
        // LowLeakA='5' LowLeakPeriodA='10' LowLeakB='7' LowLeakPeriodB='20', followed by the
        // shared TimeBetweenMeasures.
        for (int i = 0; i < inputs; ++i) {
            attribute(prefix + kLetters.at(i), values.at(i)->text());
            attribute(prefix + QStringLiteral("Period") + kLetters.at(i), times.at(i)->text());
        }
        attribute(QStringLiteral("TimeBetweenMeasures"), (this->*kind.interval)->text());
        request += QStringLiteral(" />");
        // Call works on a copy that it can overwrite, so request still holds what was sent when it
        // is shown and stored below.
        QString xml = request, error;
        const bool ok = Call(Flow(), inputs == 4 ? kind.writeFour : kind.writeTwo, xml, error, err);
        if (err) return;
        const QString shown = QLatin1String(kind.lead) + request;
        if (!ok) return AppendText(shown + kBreak + radio::ShownDriverFailure(error));
        // The order matters: ShowLeaks reads the profile, so the written values must be stored
        // first. After a failed write neither step runs and the boxes keep the user's entries.
        Store(request, false);
        ShowLeaks(kind, inputs, err);
        if (err) return;
        // Comes last, so an error raised while showing the values ends the handler before the
        // request is added to the results box.
        AppendText(shown);
    });
}

// Gathers values, then times, then the interval: 5 boxes for two inputs, 9 for four. Boxes of
// inputs C and D are left out for two inputs, so their content cannot block a write that does not
// send them.
bool frmRZQProfile::LeaksWritable(const LeakKind& kind, int inputs) const
{
    QList<NumberBox> boxes;
    for (int i = 0; i < inputs; ++i)
        boxes.append(ThresholdValue(kind.high, i));
    for (int i = 0; i < inputs; ++i)
        boxes.append(ThresholdTime(kind.high, i));
    boxes.append(ThresholdBetweenMeasures(kind.high));
    return NumberBoxesFit(boxes);
}

void frmRZQProfile::ShowLeaks(const LeakKind& kind, int inputs, vb::Err& err)
{
    const std::shared_ptr<clsModuleProfile> profile = RivloModule()->Profile();
    const std::shared_ptr<colThreshold> thresholds = profile->ThresholdData()->Thresholds();
    const std::shared_ptr<colMdlPulseWeight> weights = profile->PulseWeight()->PulseWeights();
    // The level texts kept by the module under the input's letter, updated below along with the
    // boxes so that the two agree.
    const std::shared_ptr<EndModuleReader::ThresholdTexts> levels =
        kind.high ? RivloModule()->HighThreshold() : RivloModule()->LowThreshold();
    // An input the profile holds no threshold or no weight of (an answer that could not be
    // stored, a write before any pulse-weight read) keeps what its boxes show.
    for (int i = 0; i < inputs && i < thresholds->Count(); ++i) {
        // The collection counts from 1 while i and the box lists count from 0, so input A is item
        // 1.
        const std::shared_ptr<clsThreshold> threshold = thresholds->ItemAt(i + 1, &err);
        if (err) return;
        const double level = kind.high ? threshold->HighLevel : threshold->LowLevel;
        const QString key = kLetters.at(i);
        // Removed first so that the letter holds one text, the new one, instead of being added a
        // second time.
        levels->Remove(key);
        levels->Add(vb::CStr(level), key);
        // Fewer weights than thresholds is allowed: the input still gets its level and time, and
        // its weight prefix stays as it was.
        if (i < weights->Count()) {
            const auto weight = weights->ItemAt(i + 1, &err);
            if (err) return;
            const QString prefix = vb::CStr(weight->ValueToShow()) + QStringLiteral(" * ");
            tbxPW.at(i)->setText(prefix);
            // tbxPW holds two boxes per input, four positions apart: input B (i = 1) fills 1 and
            // 5. The weight does not depend on the kind, so both are set whichever frame was read
            // or written.
            tbxPW.at(i + 4)->setText(prefix);
        }
        (this->*kind.values).at(i)->setText(vb::CStr(level));
        (this->*kind.times)
            .at(i)
            ->setText(vb::CStr(kind.high ? threshold->BeyondTimeHighLevel : threshold->BeyondTimeLowLevel));
    }
}

} // namespace profiles
