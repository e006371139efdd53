#include "views/uclRivlogui.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/NumberBoxes.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "frames/mdlKEPLBinding.h"
#include "model/clsField.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsPulseWeight.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "model/mdlPulseWeight.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Odometer.h"
#include "platform/ui/Twips.h"
#include "radio/clsRivlo.h"
#include "views/clsDMObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <iterator>

namespace {

const QString kLetters = QStringLiteral("ABCD");
constexpr qint32 kHide = 484;
constexpr qint32 kSetIndex = 20833;
// A plain module of this device type cannot take indexes.
constexpr qint32 kNoIndexWriting = 103;
constexpr const char* kVisibleProperty = "Visible";
// An index box's name in a refusal: the key's caption and the input's.
constexpr qint32 kSetIndexCaption = 20833;
constexpr qint32 kInputACaption = 20555;
constexpr qint32 kConfirmIndexes = 41760;
constexpr qint32 kIndexToWrite = 41761;
constexpr qint32 kNoIndexTyped = 41762;
// An input whose index is not written: the plain driver's largest 32-bit count, an edition's -1.
const QString kPlainNotWritten = QStringLiteral("4294967295");
constexpr double kEditionNotWritten = -1;
// The largest index a module takes: the plain driver's marker is one more.
constexpr double kLargestIndex = 4294967294.0;
constexpr numberboxes::NumberRule kIndexRule = numberboxes::WholeIn(0, kLargestIndex);
// Keys that would change what a typed index means: refused out loud, where a letter just does
// nothing.

// The counters' frames in a two-by-two grid, in twips inside the values.
const QPoint kCounterAt[] = {{0, 0}, {2400, 0}, {0, 1215}, {2400, 1215}};

constexpr qint16 kStartStep = 5;
constexpr qint16 kBeforeWriteStep = 15;
// Odometer decimals by edition: a KEPL pulse module's after a weight change, an encoder's at most.
constexpr int kKEPLPulseDecimals = 4;
constexpr int kEncoderDecimals = 3;
constexpr int kEncoderWeightExponent = 6;
const QString kUclRivloguiModule = QStringLiteral("uclRivlogui");

// The frame-engine bindings of the counters' controls; "#" stands for the input's letter.
const char* const kUnitTag = "<id pulse=\"Unit#\" encoder=\"Unit#\" forceVisibility=\"1\" />";
const char* const kWeightTag = "<id pulse=\"Value#\" encoder=\"Value#\" old=\"Value#\"/>";
const char* const kIndexTag = "<id pulse=\"Index\" encoder=\"Index\" old=\"Index\" />";
const char* const kUnitLabelTag = "<id old=\"\" forceVisibility=\"1\" />";

// The index box holds the longest index a module reports, ten digits (a 32-bit count), whole in
// the box's own font and frame; never narrower than designed.
int IndexBoxWidth(const QLineEdit* box)
{
    constexpr int kDesigned = 855;
    const QFontMetrics metrics(box->font());
    // What the box adds around its text: its size hint is seventeen "x" wide plus that.
    const int chrome = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    const int needed = metrics.horizontalAdvance(QString(10, QLatin1Char('0'))) + chrome + 1;
    return qMax(kDesigned, twips::FromPixels(needed) + twips::kTwipsPerPixel);
}

void bind(QWidget* control, const char* tag, QChar letter, int index)
{
    control->setProperty(mdlScreenFunctions::kTagProperty,
                         QString::fromLatin1(tag).replace(QLatin1Char('#'), letter));
    control->setProperty("Index", index);
}

const DeviceView::Design kUclRivloguiDesign{
    "uclRivlogui", "fraRZWgui",  "btnRZWProfile_Click", 5040, 3900, 40, 80,
    false,         "btnRZWPoll", "btnRZWProfile"};

QString pulseWeightText(double weight)
{
    return QStringLiteral("x ") + vb::CStr(weight);
}

// A KEPL pulse module's weight field holds a code of its enumeration ("5" for a weight of 1): the
// text of the weight the code stands for; empty for a text that is no code of it.
QString codedWeightText(const std::shared_ptr<colFields>& fields, QChar letter, const QString& text)
{
    const FieldRef field = fields ? fields->Item(QStringLiteral("Value") + letter) : nullptr;
    if (!field || !field->Properties) return QString();
    const auto enumeration =
        field->Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>();
    const QString code = text.trimmed();
    if (!enumeration || !enumeration->Exists(code)) return QString();
    // The descriptions are written with a decimal point, whatever the locale.
    bool number = false;
    const double weight = enumeration->value(code).toString().toDouble(&number);
    return number ? pulseWeightText(weight) : QString();
}

} // namespace

uclRivlogui::uclRivlogui(QWidget* parent, Making making) : DeviceView(kUclRivloguiDesign, parent, making)
{
    Initialize();
}

void uclRivlogui::FinishControls()
{
    // No address box: the caption carries the address. The counters take the rows below the name.
    AddressLabel()->hide();
    AddressBox()->hide();
    twips::Move(m_valueArea, 120, 380, 4800, 2430);
    twips::Move(PollButton(), 120, 2860, 1575, 375);
    twips::Move(ProfileButton(), 1800, 2860, 2295, 375);
    m_write = new QPushButton(m_frame);
    m_write->setObjectName(QStringLiteral("cmdWriteValues"));
    m_write->setIcon(StandardIcon(QStyle::SP_DialogSaveButton));
    m_write->setToolTip(mdlResources::GetResString(kSetIndex));
    twips::Move(m_write, 4200, 2860, 615, 375);
    connect(m_write, &QPushButton::clicked, this, [this] { WriteIndexes(); });
    twips::Move(StatusBar(), 120, 3300, 4695, 400);
    twips::Move(ProgressBar(), 140, 3340, 4655, 320);
    for (QCheckBox* chk : m_chk)
        chk->setProperty(mdlScreenFunctions::kTagProperty, QString());
}

void uclRivlogui::CreateValueControls(QWidget* area)
{
    for (int i = 0; i < kCounters; ++i) {
        auto* counter = new QFrame(area);
        counter->setObjectName(QStringLiteral("Counter"));
        counter->setProperty("Index", i);
        counter->setFrameShape(QFrame::StyledPanel);
        twips::Move(counter, kCounterAt[i].x(), kCounterAt[i].y(), 2295, 1215);
        m_counter[i] = counter;

        m_chk[i] = new QCheckBox(counter);
        m_chk[i]->setObjectName(QStringLiteral("chk"));
        twips::Move(m_chk[i], 60, 0, 1935, 255);
        m_hide[i] = new QPushButton(QStringLiteral("x"), counter);
        m_hide[i]->setObjectName(QStringLiteral("btnRZWHideCounter"));
        m_hide[i]->setToolTip(QString::number(kHide));
        twips::Move(m_hide[i], 2010, 15, 255, 255);
        connect(m_hide[i], &QPushButton::clicked, this, [this, i] { HideCounter(i); });

        m_index[i] = new QLineEdit(QStringLiteral("0"), counter);
        m_index[i]->setObjectName(QStringLiteral("tbxValueToWrite"));
        const int indexWidth = IndexBoxWidth(m_index[i]);
        twips::Move(m_index[i], 60, 300, indexWidth, 285);
        m_index[i]->installEventFilter(this);
        connect(m_index[i], &QLineEdit::textChanged, this, [this, i] { OnIndexChanged(i); });
        m_weight[i] = new QLineEdit(counter);
        m_weight[i]->setObjectName(QStringLiteral("tbx_PWL"));
        m_weight[i]->setReadOnly(true);
        m_weight[i]->setFocusPolicy(Qt::NoFocus);
        m_weight[i]->setBackgroundRole(QPalette::Button);
        // The weight takes what the index leaves of the row; the hide button sits above it.
        const int weightLeft = 60 + indexWidth + 45;
        twips::Move(m_weight[i], weightLeft, 300, 2295 - 60 - weightLeft, 285);
        connect(m_weight[i], &QLineEdit::textChanged, this, [this, i] { OnPulseWeightChanged(i); });

        m_odometer[i] = new platform::Odometer(counter);
        m_odometer[i]->setObjectName(QStringLiteral("Odometer"));
        QFont wheels;
        wheels.setFamily(platform::installedFamily(QStringLiteral("Courier")));
        m_odometer[i]->setFont(wheels);
        twips::Move(m_odometer[i], 30, 600, 2190, 300);
        m_unitLabel[i] = new QLabel(QStringLiteral("m³"), counter);
        m_unitLabel[i]->setObjectName(QStringLiteral("lblRZWMeterReading"));
        twips::Move(m_unitLabel[i], 60, 930, 400, 240);
        m_unit[i] = new QComboBox(counter);
        m_unit[i]->setObjectName(QStringLiteral("cbxUnitPulse"));
        twips::Move(m_unit[i], 480, 900, 1755, 285);
        connect(m_unit[i], &QComboBox::currentTextChanged, this, [this, i] { OnUnitChanged(i); });

        const QChar letter = kLetters.at(i);
        bind(m_unit[i], kUnitTag, letter, i);
        bind(m_weight[i], kWeightTag, letter, i);
        bind(m_index[i], kIndexTag, letter, i);
        bind(m_unitLabel[i], kUnitLabelTag, letter, i);
    }
}

std::shared_ptr<EndModuleReader> uclRivlogui::NewFamilyObject() const
{
    return std::make_shared<clsRivlo>();
}

std::shared_ptr<clsRivlo> uclRivlogui::Rivlo()
{
    return std::static_pointer_cast<clsRivlo>(FamilyObject());
}

void uclRivlogui::setRivlo(const std::shared_ptr<clsRivlo>& reader)
{
    DeviceView::setFamilyObject(reader);
    if (Held([this, reader] { setRivlo(reader); })) return;
    m_write->setEnabled(true);
    if (reader && mdlFunctions::GetTypeFromRadioAddress(reader->address()) == kNoIndexWriting)
        m_write->setEnabled(false);
    if (reader && reader->SupportsTraming()) SetInFormXMLValues();
}

bool uclRivlogui::SetInFormXMLValues()
{
    MakeControls();
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    vb::Err err;
    FrameEngine* engine = frameEngine::Installed(err);
    if (!engine) {
        ShowFailure(err.number, QStringLiteral("SetInFormXMLValues"));
        return false;
    }
    if (!engine->SetInFormXMLValues(this, *reader)) return false;
    if (reader->isKEPLPulse()) {
        m_write->setEnabled(true);
        for (int i = 0; i < kCounters; ++i) {
            m_odometer[i]->SetDecimals(0);
            m_index[i]->setReadOnly(false);
        }
    } else if (reader->isKEPLEncoder()) {
        for (QLineEdit* box : m_index)
            box->setReadOnly(true);
        m_write->setEnabled(false);
    }
    return true;
}

void uclRivlogui::WriteIndexes()
{
    MakeControls();
    // A meter's counters are set in the field: nothing goes out before the user has said yes to
    // what is written.
    QVariantList values;
    if (!IndexesToWrite(values) || !ConfirmIndexes(values) || !Rivlo()->ReadCheminsRepeteurIfLeft()) return;
    ViewProgressBar* bar = ProgressBar();
    vb::Err err;
    bar->show();
    bar->setValue(bar->minimum());
    if (mdlFunctions::AdvanceActivityMarker(ProgressBar(), kStartStep, &err) &&
        mdlFunctions::AdvanceActivityMarker(ProgressBar(), kBeforeWriteStep, &err)) {
        const std::shared_ptr<clsRivlo> reader = Rivlo();
        const QString result = reader->WriteIndexes(ProgressBar(), values, this);
        if (!result.isEmpty()) {
            SetStatus(result);
        } else {
            for (QLineEdit* box : m_index)
                box->setModified(false);
            if (mdlDatabaseFunctions::SaveDeviceResultsToDB(reader.get())) {
                if (!reader->SupportsTraming()) ShowResultsFromSensors(reader->SensorList());
                SetLastReadingStatus();
            }
        }
        bar->hide();
        return;
    }
    if (err) ShowFailure(err.number, QStringLiteral("cmdWriteValues_Click"));
    bar->setValue(bar->minimum());
    bar->hide();
}

void uclRivlogui::BeforeRead()
{
    for (QLineEdit* box : m_index)
        box->setText(QStringLiteral("0"));
    mdlPulseWeight::strPulseMeterCommand = QStringLiteral("GetIndex");
}

void uclRivlogui::ShowStoredReading(const std::shared_ptr<colSensors>& sensors, bool throughServer)
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    // A framed query of this view has already put its fields into the controls (the command fills
    // the window it reads for); one through the server ran without the window.
    if (!reader->SupportsTraming())
        ShowResultsFromSensors(sensors);
    else if (throughServer)
        ShowFields(*reader);
    const int inputs = reader->KnownInputs();
    if (inputs >= 0) HideUnusedCounters(inputs);
}

// What the frame engine does for the window of a command: the fields into the bound controls.
void uclRivlogui::ShowFields(clsRivlo& reader)
{
    vb::Err err;
    FrameEngine* engine = frameEngine::Installed(err);
    const QString profile = engine ? reader.GetModuleProfile(&err) : QString();
    if (err) return ShowFailure(err.number, QStringLiteral("ShowResultsFromSensors"));
    engine->UpdateFormFromFieldsCollection(this, reader.Fields(), profile);
}

void uclRivlogui::HideUnusedCounters(int inputs)
{
    for (int i = kCounters - 1; i >= inputs && i >= 0; --i)
        m_counter[i]->hide();
}

void uclRivlogui::HideCounter(int index)
{
    if (Held([this, index] { HideCounter(index); })) return;
    if (index >= 0 && index < kCounters) m_counter[index]->hide();
}

namespace {

// A whole index as the box takes it: digits only (a paste may hold anything), within a count.
bool readIndex(const QString& text, double& value)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return vb::CDbl(text, value, nullptr) && value <= kLargestIndex;
}

} // namespace

QString uclRivlogui::IndexBoxName(int i)
{
    return numberboxes::NumberBoxName({kSetIndexCaption, kInputACaption + i});
}

bool uclRivlogui::IndexesToWrite(QVariantList& values)
{
    MakeControls();
    values.clear();
    const bool edition = Rivlo()->SupportsTraming();
    for (int i = 0; i < kCounters; ++i) {
        QLineEdit* box = m_index[i];
        // The box's own visibility: a hidden counter frame still writes its box. A box the user
        // has not typed into since the program filled it is left alone.
        if (box->isHidden() || !box->isModified()) {
            values.append(edition ? QVariant(kEditionNotWritten) : QVariant(kPlainNotWritten));
            continue;
        }
        // A text that is not a count (emptied, pasted, too long) is refused by the box's name, as
        // the editors refuse theirs; a signed zero too, which the editors' rule lets by.
        double value = 0;
        if (!numberboxes::NumberBoxesFit({{box, IndexBoxName(i), kIndexRule}})) {
            values.clear();
            return false;
        }
        if (!readIndex(box->text(), value)) {
            values.clear();
            RefuseIndex(box);
            box->setFocus();
            box->selectAll();
            return false;
        }
        values.append(value);
    }
    return true;
}

bool uclRivlogui::ConfirmIndexes(const QVariantList& values)
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    QStringList lines;
    for (int i = 0; i < values.size() && i < kCounters; ++i)
        if (values.at(i).typeId() == QMetaType::Double && values.at(i).toDouble() != kEditionNotWritten)
            lines.append(mdlResources::GetResString(kIndexToWrite,
                                                    {QStringLiteral("%Input%"), QStringLiteral("%Index%")},
                                                    {kLetters.mid(i, 1), vb::CStr(values.at(i))}));
    if (lines.isEmpty()) {
        platform::prompts().MsgBox(mdlResources::GetResString(kNoIndexTyped), platform::vbInformation,
                                   mdlMain::GetAppTitle());
        return false;
    }
    const QString question = mdlResources::GetResString(
        kConfirmIndexes,
        {QStringLiteral("%ModuleName%"), QStringLiteral("%Address%"), QStringLiteral("%Indexes%")},
        {reader->Name(), reader->address(), lines.join(QLatin1Char('\n'))});
    return platform::prompts().MsgBox(question,
                                      platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                      mdlMain::GetAppTitle()) == platform::vbYes;
}

bool uclRivlogui::HideSelectedCounters()
{
    if (Held([this] { HideSelectedCounters(); })) return true;
    for (int i = 0; i < kCounters; ++i)
        if (m_chk[i]->isChecked()) m_counter[i]->hide();
    return true;
}

bool uclRivlogui::ShowPairedMateriels(const QString& visible, const QString& checked)
{
    // Held, a failure is told once the controls are made.
    if (Held([this, visible, checked] { ShowPairedMateriels(visible, checked); })) return true;
    for (QWidget* counter : m_counter)
        counter->hide();
    const auto module = Rivlo()->ModuleFinal();
    if (!module || !module->Materiels) {
        ShowFailure(vb::errObjectNotSet, QStringLiteral("ShowPairedMateriels"));
        return false;
    }
    for (const auto& meter : module->Materiels->NewEnum()) {
        const int i = meter->Index.size() == 1 ? kLetters.indexOf(meter->Index) : -1;
        if (!meter->Appaire || i < 0) continue;
        // Each flag is one digit; a missing one is a conversion error, as Val of nothing would be.
        const QString shown = visible.mid(i, 1);
        const QString ticked = checked.mid(i, 1);
        if (shown.isEmpty() || !shown[0].isDigit() || ticked.isEmpty() || !ticked[0].isDigit()) {
            ShowFailure(vb::errTypeMismatch, QStringLiteral("ShowPairedMateriels"));
            return false;
        }
        m_counter[i]->setVisible(shown == QLatin1String("1"));
        m_chk[i]->setChecked(ticked == QLatin1String("1"));
    }
    return true;
}

QString uclRivlogui::CountersVisible() const
{
    made();
    QString flags;
    for (QWidget* counter : m_counter)
        flags += counter->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    return flags;
}

QString uclRivlogui::CountersChecked() const
{
    made();
    QString flags;
    for (QCheckBox* chk : m_chk)
        flags += chk->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void uclRivlogui::InitializeCountersNames()
{
    if (Held([this] { InitializeCountersNames(); })) return;
    const auto module = Rivlo()->ModuleFinal();
    if (!module || !module->Materiels) return;
    for (int i = 0; i < kCounters; ++i) {
        const auto meter = module->Materiels->Item(kLetters.mid(i, 1));
        if (!meter) continue;
        const QString text = kLetters.mid(i, 1) + QStringLiteral(" - ") + meter->Reference;
        const qint16 visible =
            mdlFunctions::TextFitsWidth(text, float(twips::Width(m_chk[i]) - 400), m_chk[i]);
        m_chk[i]->setProperty(kVisibleProperty, int(visible));
        if (visible != 0) {
            m_chk[i]->setProperty(mdlScreenFunctions::kTagProperty, text);
            m_chk[i]->setText(text.left(visible));
            StartScrolling();
        } else {
            m_chk[i]->setText(text);
            m_chk[i]->setProperty(mdlScreenFunctions::kTagProperty, QString());
        }
        m_chk[i]->setToolTip(text);
    }
}

QList<QWidget*> uclRivlogui::ScrolledLabels() const
{
    return {m_chk[0], m_chk[1], m_chk[2], m_chk[3]};
}

bool uclRivlogui::PulseWeightOf(int i, double& weight)
{
    const auto weights = Rivlo()->PulseWeights();
    if (!weights || i + 1 > weights->Count()) return false;
    const auto item = weights->ItemAt(i + 1);
    if (!item) return false;
    weight = item->ValueToShow();
    return true;
}

void uclRivlogui::ShowValues(const colSensors& sensors)
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    if (reader->NbCountersOK()) HideUnusedCounters(reader->NbCounters());
    for (const SensorRef& sensor : sensors.NewEnum()) {
        const int i = sensor->Name.size() == 1 ? kLetters.indexOf(sensor->Name) : -1;
        if (i < 0 || m_counter[i]->isHidden()) continue;
        // An input whose weight is not known (an encoder's before its units are read) shows its
        // index alone, as the index box of a read does.
        double weight = 0;
        if (PulseWeightOf(i, weight)) {
            m_odometer[i]->SetValue(mdlFunctions::GetVolumeFromIndex(vb::Val(sensor->Value), weight, 0));
            m_weight[i]->setText(pulseWeightText(weight));
        }
        m_index[i]->setText(sensor->Value);
    }
}

void uclRivlogui::OnIndexChanged(int i)
{
    vb::Err err;
    if (!previewIndex(i, err)) ShowFailure(err.number, QStringLiteral("tbxValueToWrite_Change"));
}

bool uclRivlogui::previewIndex(int i, vb::Err& err)
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    const auto weights = reader->PulseWeights();
    if (!weights || i + 1 > weights->Count() || m_index[i]->isHidden()) return true;
    const QString text = m_index[i]->text();
    const double index = vb::IsNumeric(text) ? vb::Val(text) : 0;
    if (reader->SupportsTraming()) {
        // An edition's weight counts only once its unit and value fields hold something; an
        // encoder's unit alone gives it (its meter keeps no pulse weight).
        const std::shared_ptr<colFields> fields = reader->Fields();
        const QString letter = kLetters.mid(i, 1);
        const bool encoder = reader->isKEPLEncoder();
        const FieldRef unit = fields ? fields->Item(QStringLiteral("Unit") + letter) : nullptr;
        const FieldRef value = fields && !encoder ? fields->Item(QStringLiteral("Value") + letter) : nullptr;
        if (!unit || (!value && !encoder)) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        const QString unitValue = unit->Value(&err);
        const QString weightValue = err || encoder ? QString() : value->Value(&err);
        if (err) return false;
        if (unitValue.isEmpty() || (weightValue.isEmpty() && !encoder)) return true;
    }
    double weight = 0;
    if (!PulseWeightOf(i, weight)) return true;
    m_weight[i]->setText(pulseWeightText(weight));
    m_odometer[i]->SetValue(mdlFunctions::GetVolumeFromIndex(index, weight, 0));
    return true;
}

// Each step goes on whatever the one before it did; the box's own change re-enters at once.
void uclRivlogui::OnPulseWeightChanged(int i)
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    if (!reader->SupportsTraming()) return;
    platform::Odometer* odometer = m_odometer[i];
    const QString text = m_weight[i]->text();
    if (reader->isKEPLEncoder()) {
        qint32 exponent = 0;
        vb::Err lenient;
        int decimals = 0;
        const auto weights = reader->PulseWeights();
        if (vb::IsNumeric(text) && vb::CLng(QVariant(text), exponent, &lenient))
            decimals = kEncoderWeightExponent - exponent;
        else if (weights && i < weights->Count() && weights->ItemAt(i + 1))
            // The weight text once reformatted: the decimals its unit exponent gives.
            decimals = kEncoderWeightExponent - weights->ItemAt(i + 1)->Unit;
        if (odometer->Decimals() < decimals || odometer->Decimals() > kEncoderDecimals)
            odometer->SetDecimals(decimals > kEncoderDecimals ? decimals : kEncoderDecimals);
        double weight = 0;
        if (weights && i < weights->Count() && PulseWeightOf(i, weight) && text != pulseWeightText(weight))
            m_weight[i]->setText(pulseWeightText(weight));
    } else if (reader->isKEPLPulse()) {
        if (odometer->Decimals() != kKEPLPulseDecimals) odometer->SetDecimals(kKEPLPulseDecimals);
        // The bound field gives the weight's code (5 for a weight of 1): the box shows the weight.
        double weight = 0;
        const QString shown = PulseWeightOf(i, weight)
                                  ? pulseWeightText(weight)
                                  : codedWeightText(reader->Fields(), kLetters.at(i), text);
        if (!shown.isEmpty() && text != shown) m_weight[i]->setText(shown);
    } else if (reader->isNBX2()) {
        if (odometer->Decimals() != 0) odometer->SetDecimals(0);
    }
    if (m_unit[i]->currentIndex() == -1) {
        const std::shared_ptr<colFields> fields = reader->Fields();
        const FieldRef unit = fields ? fields->Item(QStringLiteral("Unit") + kLetters.mid(i, 1)) : nullptr;
        if (unit) mdlKEPL::UpdateControlFromValue(m_unit[i], unit->NormalValue(), this);
    }
    if (!m_weight[i]->text().startsWith(QLatin1String("x ")))
        m_weight[i]->setText(QStringLiteral("x ") + m_weight[i]->text());
}

void uclRivlogui::OnUnitChanged(int i)
{
    const QString unit = m_unit[i]->currentText();
    m_unitLabel[i]->setText(unit);
    m_unitLabel[i]->setToolTip(unit);
    m_odometer[i]->setToolTip(unit);
}

void uclRivlogui::setFamilyObject(const std::shared_ptr<EndModuleReader>& reader)
{
    setRivlo(std::dynamic_pointer_cast<clsRivlo>(reader));
}

void uclRivlogui::setObjDM(const DMObjectRef& object)
{
    DeviceView::setObjDM(object);
    if (ObjDM()) connect(ObjDM().get(), &clsDMObj::ShowCountersEvent, this, [this] { OnShowCounters(); });
}

void uclRivlogui::ChangeLanguage()
{
    DeviceView::ChangeLanguage();
    if (ControlsMade()) m_write->setToolTip(mdlResources::GetResString(kSetIndex));
}

void uclRivlogui::OnShowCounters()
{
    if (ObjDM()) ShowPairedMateriels(ObjDM()->CountersVisible(), CountersChecked());
}

void uclRivlogui::OpenProfile()
{
    const std::shared_ptr<clsRivlo> reader = Rivlo();
    const ProfileEditorKind kind = reader->isKEPL()   ? ProfileEditorKind::RivloKEPL
                                   : reader->isNBX2() ? ProfileEditorKind::RivloNBX2
                                                      : ProfileEditorKind::Rivlo;
    OpenDeviceProfileEditor(kind, reader, this);
}

// The refusal of an index box: its name and the counts it takes, in a box the user answers.
void uclRivlogui::RefuseIndex(QLineEdit* box)
{
    platform::prompts().MsgBox(numberboxes::NumberRefusal(IndexBoxName(IndexOf(box)), kIndexRule),
                               platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
}

int uclRivlogui::IndexOf(const QObject* box) const
{
    return int(std::find(std::begin(m_index), std::end(m_index), box) - std::begin(m_index));
}

// A key the box drops (anything but a digit) is said by a note under the box, naming it. The note
// takes no focus: the keys the user types after it still reach the box, so that "1.5" is not
// taken for 15 unseen and the 5 is not lost to a window.
void uclRivlogui::NoteRefusedKey(QLineEdit* box)
{
    if (!m_indexNote) {
        m_indexNote = new QLabel(this);
        m_indexNote->setObjectName(QStringLiteral("lblIndexNote"));
        m_indexNote->setWordWrap(true);
        m_indexNote->setFocusPolicy(Qt::NoFocus);
        m_indexNote->setFrameShape(QFrame::Box);
        m_indexNote->setAutoFillBackground(true);
        m_indexNote->setBackgroundRole(QPalette::ToolTipBase);
        m_indexNote->setForegroundRole(QPalette::ToolTipText);
        m_indexNote->setMargin(2);
    }
    m_indexNote->setText(numberboxes::NumberRefusal(IndexBoxName(IndexOf(box)), kIndexRule));
    m_notedBox = box;
    const int margin = 2;
    const int width = qMax(box->width(), this->width() - 2 * margin);
    const int height = m_indexNote->heightForWidth(width);
    const QPoint under = box->mapTo(this, QPoint(0, box->height()));
    // Under the box where the view has room, else above it.
    const int top = under.y() + height <= this->height() ? under.y() : under.y() - box->height() - height;
    m_indexNote->setGeometry(margin, qMax(0, top), width, height);
    m_indexNote->show();
    m_indexNote->raise();
}

bool uclRivlogui::eventFilter(QObject* watched, QEvent* event)
{
    if (IndexOf(watched) < kCounters) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusOut && m_indexNote && m_notedBox == box) m_indexNote->hide();
        if (event->type() != QEvent::KeyPress) return DeviceView::eventFilter(watched, event);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty()) return false;
        qint16 key = qint16(typed.at(0).unicode());
        mdlScreenFunctions::KeyPressDigitsOnly(key, QString());
        if (key == 0) NoteRefusedKey(box);
        return key == 0;
    }
    return DeviceView::eventFilter(watched, event);
}
