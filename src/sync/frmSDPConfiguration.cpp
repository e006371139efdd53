/*
 * Shows the shared values of a list of device records in one dialog, checks what was typed and
 * carries it into the records, the devices and the database. The table kFields ties a text field
 * to its label, record member and default, and the methods that fill, check and copy the fields
 * walk it by the same index as m_fields. OK runs the steps in a fixed order: check, copy into the
 * records, radio write, database write, close. A refused field ends the run before a record
 * changes and leaves the window open.
 */
#include "sync/frmSDPConfiguration.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "drivers/Modari.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/mdlFunctions.h"
#include "platform/Clock.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/DriverFailureText.h"
#include "radio/clsLorvane.h"
#include "views/DeviceView.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

const QString kModule = QStringLiteral("frmSDPConfiguration");
// The look is kept as a dynamic property on the field itself, since a palette cannot be turned
// back into one of the three looks. setLook writes it and LookOf reads it.
constexpr const char* kLookProperty = "sdpLook";

constexpr qint32 kTextCaption = 2160;
constexpr qint32 kTextInitialSearch = 2147;
constexpr qint32 kTextRealRoot = 2148;
constexpr qint32 kTextTemporaryRoot = 2149;
constexpr qint32 kTextNothingWritten = 2123;
constexpr qint32 kTextSavedInDatabase = 2142;
constexpr qint32 kTextWrittenToDevices = 2144;
constexpr qint32 kErrorRadioWrite = 758;
constexpr qint32 kWaitAfterDevice = 5000;
constexpr qint16 kMaxHopLimit = 3;
// Serves twice: as the longest text the device class field takes and as the exact length that
// CheckValues demands.
constexpr int kClassLength = 18;
// Red sits in the low byte here, the reverse of the usual RRGGBB order, so the value has to go
// through colorref::ToQColor.
constexpr quint32 kRefusedColour = 0x0000FF; // red

// One field: its control and label, where it sits (column 0 or 1, row from 0), the member it
// mirrors (none for the device class, which is text) and the window's own default.
struct FieldRow
{
    // A pointer to the window's public member, through which Build stores the field it creates.
    QLineEdit* frmSDPConfiguration::*control;
    const char* name;
    const char* labelName;
    qint32 caption;
    int maxLength;
    // Null marks the one text field. Build, valueText, CheckValues and
    // LoadFormDataToModulesCollection test it before using it, so a new loop over the table must
    // do the same.
    qint16 clsEquipement::*member;
    const char* defaultText;
    int column;
    int row;
};

// In the order of the checks and of the members.
const FieldRow kFields[] = {
    {&frmSDPConfiguration::tbxFMinQoS, "tbxFMinQoS", "lblFMinQoS", 2150, 3, &clsEquipement::intSdpFMinQoS,
     "5", 0, 0},
    {&frmSDPConfiguration::tbxFMaxTry, "tbxFMaxTry", "lblFMaxTry", 2151, 3, &clsEquipement::intSdpFMaxTry,
     "2", 0, 1},
    {&frmSDPConfiguration::tbxFRssiStep, "tbxFRssiStep", "lblFRssiStep", 2152, 3,
     &clsEquipement::intSdpFRssiStep, "3", 0, 2},
    {&frmSDPConfiguration::tbxUMinQoS, "tbxUMinQoS", "lblUMinQoS", 2153, 3, &clsEquipement::intSdpUMinQoS,
     "5", 1, 0},
    {&frmSDPConfiguration::tbxUMaxTry, "tbxUMaxTry", "lblUMaxTry", 2154, 3, &clsEquipement::intSdpUMaxTry,
     "1", 1, 1},
    {&frmSDPConfiguration::tbxURssiStep, "tbxURssiStep", "lblURssiStep", 2155, 3,
     &clsEquipement::intSdpURssiStep, "3", 1, 2},
    {&frmSDPConfiguration::tbxMaxHop, "tbxMaxHop", "lblMaxHop", 2156, 1, &clsEquipement::intSdpMaxHop, "3", 0,
     3},
    {&frmSDPConfiguration::tbxMaxRoutedDevices, "tbxMaxRoutedDevices", "lblMaxRoutedDevices", 2157, 3,
     &clsEquipement::intSdpMaxRoutDev, "100", 0, 4},
    {&frmSDPConfiguration::tbxCheckAlivePeriod, "tbxCheckAlivePeriod", "lblCheckAlivePeriod", 2158, 3,
     &clsEquipement::intSdpChkAlivePer, "720", 0, 5},
    {&frmSDPConfiguration::tbxClassOfDevice, "tbxClassOfDevice", "lblClassOfDevice", 2159, kClassLength,
     nullptr, "140000000000000000", 0, 6},
};
// Ten entries. The last one must keep the highest row, because Build takes the number of rows and
// the place of the OK button from it.
constexpr int kFieldCount = int(std::size(kFields));
// Position of tbxMaxHop in kFields, counted from 0. Adding or moving an entry before it would put
// the range check of CheckValues on another field unless this number is changed too.
constexpr int kMaxHopIndex = 6;

// The design, in twips.
constexpr int kMargin = 120;
constexpr int kFieldWidth = 600;
constexpr int kLabelGap = 90;
constexpr int kLabelWidth = 4800;
// 600 + 90 + 4800 + 240 = 5730 twips, where 240 is the gap to the next column.
constexpr int kColumnWidth = kFieldWidth + kLabelGap + kLabelWidth + 240;
constexpr int kFirstRowTop = 1260;
constexpr int kRowStep = 375;
// Two columns and two margins, less the gap that the second column does not need: 240 + 11460 -
// 240 = 11460 twips.
constexpr int kClientWidth = 2 * kMargin + 2 * kColumnWidth - 240;
constexpr int kClassFieldWidth = 2700;
constexpr int kFrmSDPConfigurationButtonWidth = 1215;
constexpr int kFrmSDPConfigurationButtonHeight = 375;

QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

void showErrors(const vb::Err& err, const QString& procedure)
{
    core::ShowRuntimeError(err, kModule, procedure);
}

// Gives null for a null reference as well as for an object of another kind, so callers test the
// result before they use it.
std::shared_ptr<clsEquipement> recordOf(const ObjectRef& device)
{
    return std::dynamic_pointer_cast<clsEquipement>(device);
}

// Numbers come out as plain digits, the form in which ShowValues compares them with a field's
// text.
QString valueText(const FieldRow& row, const clsEquipement& record)
{
    return row.member ? QString::number(record.*row.member) : record.strSdpClsDevice;
}

// An optional sign, digits with an optional decimal part, an optional exponent, blanks around.
bool readsAsNumber(const QString& value)
{
    // Escaped because a point would otherwise match any character in the expression below.
    const QString separator = QRegularExpression::escape(QString(platform::decimalSeparator()));
    // Both %1 marks take the locale's separator. With a comma, "12", " +5 ", "1,5", ",5" and "2e3"
    // match, while "", "1.5" and "5 a" do not.
    const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(separator));
    return number.match(value).hasMatch();
}

void setLook(QLineEdit* field, frmSDPConfiguration::Look look)
{
    // Starting from the parent's palette drops the colours of the previous look, so Normal needs
    // no colours of its own.
    QPalette palette = field->parentWidget()->palette();
    switch (look) {
    case frmSDPConfiguration::Look::Normal:
        break;
    case frmSDPConfiguration::Look::Mixed:
        // The window's background and the disabled text colour make the field look greyed, yet it
        // stays enabled and can be edited.
        palette.setColor(QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
        palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
        break;
    case frmSDPConfiguration::Look::Refused:
        // The text keeps the colour of the look it had.
        palette = field->palette();
        palette.setColor(QPalette::Base, colorref::ToQColor(kRefusedColour));
        break;
    }
    field->setPalette(palette);
    field->setProperty(kLookProperty, int(look));
}

} // namespace

frmSDPConfiguration::frmSDPConfiguration(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    // The controls must exist before TranslateForm is handed the window.
    Build();
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
}

frmSDPConfiguration::~frmSDPConfiguration() = default;

void frmSDPConfiguration::Build()
{
    setObjectName(kModule);
    setWindowTitle(design::Id(kTextCaption));
    const int frameWidth = kClientWidth - 2 * kMargin;
    gbtInitialSearch = design::Frame(this, QStringLiteral("gbtInitialSearch"), design::Id(kTextInitialSearch),
                                     kMargin, kMargin, frameWidth, 960);
    obtRealRoot = new QRadioButton(design::Id(kTextRealRoot), gbtInitialSearch);
    obtRealRoot->setObjectName(QStringLiteral("obtRealRoot"));
    twips::Move(obtRealRoot, 240, 300, frameWidth - 480, 255);
    obtRepeaterTMPRoot = new QRadioButton(design::Id(kTextTemporaryRoot), gbtInitialSearch);
    obtRepeaterTMPRoot->setObjectName(QStringLiteral("obtRepeaterTMPRoot"));
    twips::Move(obtRepeaterTMPRoot, 240, 600, frameWidth - 480, 255);

    // Created row by row, left before right: that is the tab order.
    m_fields.resize(kFieldCount);
    // Qt's default tab order is the order of creation, so the table is searched once for each cell
    // of the layout. Row 0 gives entry 0 (tbxFMinQoS) and then entry 3 (tbxUMinQoS); a cell
    // without an entry creates nothing.
    for (int row = 0; row <= kFields[kFieldCount - 1].row; ++row)
        for (int column = 0; column < 2; ++column)
            for (int i = 0; i < kFieldCount; ++i) {
                const FieldRow& f = kFields[i];
                if (f.row != row || f.column != column) continue;
                const int top = kFirstRowTop + row * kRowStep;
                const int left = kMargin + column * kColumnWidth;
                QLineEdit* field = nullptr;
                if (f.member) {
                    field = design::TextBox(this, QString::fromLatin1(f.name), left, top, kFieldWidth);
                    design::Label(this, QString::fromLatin1(f.labelName), design::Id(f.caption),
                                  left + kFieldWidth + kLabelGap, top + 30, kLabelWidth, design::kLabelHeight,
                                  false);
                } else {
                    // The device class: its label first, a wide field under it.
                    design::Label(this, QString::fromLatin1(f.labelName), design::Id(f.caption), left,
                                  top + 60, kLabelWidth, design::kLabelHeight, false);
                    field = design::TextBox(this, QString::fromLatin1(f.name), left, top + kRowStep,
                                            kClassFieldWidth);
                }
                field->setMaxLength(f.maxLength);
                // Lets eventFilter see the clicks on the field.
                field->installEventFilter(this);
                setLook(field, Look::Normal);
                this->*f.control = field;
                // Stored at the table's index, not in order of creation, so that m_fields[i] and
                // kFields[i] describe the same field.
                m_fields[i] = field;
            }

    // The device class field lies one row below its label, hence 2 rows more than the last row
    // number: 1260 + 8 * 375 + 180 = 4440 twips.
    const int bottom = kFirstRowTop + (kFields[kFieldCount - 1].row + 2) * kRowStep + 180;
    cmdSetSDPInitialisation =
        design::Button(this, QStringLiteral("cmdSetSDPInitialisation"), design::Id(sharedtexts::kOk),
                       kClientWidth - kMargin - kFrmSDPConfigurationButtonWidth, bottom,
                       kFrmSDPConfigurationButtonWidth, kFrmSDPConfigurationButtonHeight);
    pbProgressBar1 = new ViewProgressBar(this);
    pbProgressBar1->setObjectName(QStringLiteral("pbProgressBar1"));
    pbProgressBar1->setTextVisible(false);
    twips::Move(pbProgressBar1, kMargin, bottom + 45,
                kClientWidth - 3 * kMargin - kFrmSDPConfigurationButtonWidth, 285);
    pbProgressBar1->hide();
    connect(cmdSetSDPInitialisation, &QPushButton::clicked, this,
            [this] { cmdSetSDPInitialisation_Click(); });
    twips::SetClientSize(this, kClientWidth, bottom + kFrmSDPConfigurationButtonHeight + kMargin);
}

frmSDPConfiguration::Look frmSDPConfiguration::LookOf(const QLineEdit* field)
{
    // A field without the property reads as 0, which is Look::Normal.
    return Look(field->property(kLookProperty).toInt());
}

// A click on a field takes away its mixed or refused look; the text stays.
bool frmSDPConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse press resets the look; reaching the field with the keyboard leaves it as it is.
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* field = qobject_cast<QLineEdit*>(watched); field && m_fields.contains(field))
            setLook(field, Look::Normal);
    // The event goes on to the field, so the click still places the cursor.
    return QDialog::eventFilter(watched, event);
}

void frmSDPConfiguration::Display(const QList<ObjectRef>& devices)
{
    // Kept before the window is shown, since the OK handler works on this list while the modal
    // window is open.
    m_devices = devices;
    ShowValues(devices);
    platform::prompts().ShowModal(this);
}

// The first device fills the fields and the others can only empty them. With values 5, 5 and 7 in
// a field, the third device clears it and sets the mixed look, and the last loop then puts the
// default text in it.
void frmSDPConfiguration::ShowValues(const QList<ObjectRef>& devices)
{
    for (QLineEdit* field : m_fields) {
        field->clear();
        setLook(field, Look::Normal);
    }
    // -1 for both options cleared, else whether the temporary root is chosen.
    int temporaryRoot = 0;
    if (!devices.isEmpty()) {
        const std::shared_ptr<clsEquipement> first = recordOf(devices.first());
        if (!first) {
            showErrors(vb::makeErr(vb::errTypeMismatch), QStringLiteral("ShowValues"));
            return;
        }
        temporaryRoot = first->blnSdpInitSearch ? 1 : 0;
        // blnSdpMaJ is set by a successful radio write. Without it the first record supplies no
        // texts and the fields end up with their defaults.
        if (first->blnSdpMaJ)
            for (int i = 0; i < kFieldCount; ++i)
                m_fields[i]->setText(valueText(kFields[i], *first));
        for (int d = 1; d < devices.size(); ++d) {
            const std::shared_ptr<clsEquipement> record = recordOf(devices.at(d));
            if (!record) {
                showErrors(vb::makeErr(vb::errTypeMismatch), QStringLiteral("ShowValues"));
                return;
            }
            // Once at -1 the choice stays there, because a single pair that differs is enough.
            if (temporaryRoot >= 0 && record->blnSdpInitSearch != (temporaryRoot == 1)) temporaryRoot = -1;
            for (int i = 0; i < kFieldCount; ++i) {
                QLineEdit* field = m_fields[i];
                // An empty field has already been given up or was never filled, so further devices
                // have nothing to compare.
                if (field->text().isEmpty() || field->text() == valueText(kFields[i], *record)) continue;
                field->clear();
                setLook(field, Look::Mixed);
            }
        }
    }
    obtRepeaterTMPRoot->setChecked(temporaryRoot == 1);
    // The real root is checked for 0 and for -1 alike. Checking it also releases the other option,
    // since radio buttons in one parent exclude each other.
    obtRealRoot->setChecked(temporaryRoot != 1);
    // Only the text is set here, so a field in the mixed look keeps that look while it shows the
    // default.
    for (int i = 0; i < kFieldCount; ++i)
        if (m_fields[i]->text().isEmpty()) m_fields[i]->setText(QString::fromLatin1(kFields[i].defaultText));
}

// Every field reads as a number and every number fits a signed 16-bit integer (a larger one
// could not be stored); the maximum hops lie in 0 to 3, the device class has 18 characters.
bool frmSDPConfiguration::CheckValues(QLineEdit*& failing)
{
    // The fields are tested in table order and the first bad one ends the check, so the user is
    // led to one field at a time.
    failing = nullptr;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& f = kFields[i];
        QLineEdit* field = m_fields[i];
        const QString value = field->text();
        // This applies to the device class too: it is kept as text but has to read as a number.
        bool valid = readsAsNumber(value);
        if (valid && f.member) {
            qint16 number = 0;
            // The expression tests only the form. "9e9" fits a field of three characters and
            // passes it, but exceeds 32767 and is refused here.
            valid = vb::CInt(QVariant(value), number, nullptr);
            if (valid && i == kMaxHopIndex) valid = number >= 0 && number <= kMaxHopLimit;
        }
        // The field takes at most 18 characters, so a blank at either end makes the trimmed text
        // too short and it is refused.
        if (valid && !f.member) valid = value.trimmed().size() == kClassLength;
        if (!valid) {
            failing = field;
            return false;
        }
    }
    return true;
}

// Gives all the devices the same values. A field still in the mixed look is copied like the
// others, so the default it shows replaces the values the devices disagreed on.
bool frmSDPConfiguration::LoadFormDataToModulesCollection()
{
    for (const ObjectRef& device : m_devices) {
        const std::shared_ptr<clsEquipement> record = recordOf(device);
        vb::Err err;
        if (!record) {
            showErrors(vb::makeErr(vb::errTypeMismatch), QStringLiteral("LoadFormDataToModulesCollection"));
            return false;
        }
        record->blnSdpInitSearch = !obtRealRoot->isChecked();
        for (int i = 0; i < kFieldCount; ++i) {
            const FieldRow& f = kFields[i];
            if (!f.member) {
                record->strSdpClsDevice = m_fields[i]->text();
                continue;
            }
            // CheckValues has already made the same conversion, so a failure is not expected here.
            // If one occurs, the records handled before it keep their new values.
            if (!vb::CInt(QVariant(m_fields[i]->text()), record.get()->*f.member, &err)) {
                showErrors(err, QStringLiteral("LoadFormDataToModulesCollection"));
                return false;
            }
        }
    }
    return true;
}

// Writes the devices one after the other from their records and returns how many accepted the
// values. The errors are gathered and shown together at the end, so no message interrupts the run.
qint16 frmSDPConfiguration::UpdateModulesCollectionOnModules()
{
    const QString procedure = QStringLiteral("UpdateModulesCollectionOnModules");
    colErreurs errors;
    qint16 written = 0;
    // The devices share what is left of the bar, so that it is full when the last one is written:
    // a whole turn of the activity marker would bring it back near its start.
    const int start = pbProgressBar1->value();
    const qint64 count = qMax<qsizetype>(m_devices.size(), 1);
    qint64 done = 0;
    for (const ObjectRef& device : m_devices) {
        const std::shared_ptr<clsEquipement> record = recordOf(device);
        // The port is asked for again for each device, so one that is gone during the run is
        // noticed before the next write.
        const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
        if (!record || !modem) {
            errors.AddRuntime(vb::makeErr(record ? vb::errObjectNotSet : vb::errTypeMismatch), kModule,
                              procedure);
            // Without a port, or with a record of the wrong type, the remaining devices are not
            // tried. Those already written stay counted.
            break;
        }
        QString error;
        // The initial search option is passed as a number: -1 is Visual Basic's True, 0 its False.
        if (modem->SetSDPParameters(true, record->strAdresseRadio(), record->blnSdpInitSearch ? -1 : 0,
                                    record->intSdpFMinQoS, record->intSdpFMaxTry, record->intSdpFRssiStep,
                                    record->intSdpUMinQoS, record->intSdpUMaxTry, record->intSdpURssiStep,
                                    record->intSdpMaxHop, record->intSdpMaxRoutDev, record->intSdpChkAlivePer,
                                    record->strSdpClsDevice, error)) {
            // The general date form, which is day first where the locale is: the store reads the
            // text with the locale, so a day-first text would become another date in a month-first one.
            record->strSdpDateMaJ = vb::FormatGeneralDate(platform::clock().Now());
            // The mark and the date are set only after a successful write, and before the database
            // step so that they are stored with the record.
            record->blnSdpMaJ = true;
            ++written;
        } else {
            // A device that fails does not stop the loop. Its name goes into the procedure text,
            // which tells the entries of the list apart.
            errors.Add(kErrorRadioWrite, radio::ShownDriverFailure(error), kModule,
                       procedure + QStringLiteral("\r\nName\t: ") + record->strNom, NowText());
        }
        // The wait also follows a failed write and the last device.
        platform::clock().Sleep(kWaitAfterDevice);
        // Multiplied before the division to keep the fraction. With start 10, maximum 25 and two
        // devices the bar goes to 10 + 15 * 1 / 2 = 17, then to 25.
        pbProgressBar1->setValue(start + int((pbProgressBar1->maximum() - start) * ++done / count));
    }
    if (errors.Count() > 0) core::ShowErrors(errors);
    return written;
}

// Each record through the writer of its kind; the records of another kind are left alone.
bool frmSDPConfiguration::UpdateModulesCollectionInDB()
{
    // False here keeps the message about saved data from appearing when there was nothing to save.
    if (m_devices.isEmpty()) return false;
    colErreurs errors;
    bool stored = true;
    for (const ObjectRef& device : m_devices) {
        if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(device)) {
            // A record that cannot be stored makes the result false, but the loop goes on with the
            // next one.
            if (!mdlDatabaseFunctions::ModuleFinalUpdate(module, errors)) stored = false;
        } else if (auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device)) {
            if (!mdlDatabaseFunctions::RepeteurUpdate(repeater, errors)) stored = false;
        }
    }
    if (errors.Count() > 0) core::ShowErrors(errors);
    return stored;
}

void frmSDPConfiguration::cmdSetSDPInitialisation_Click()
{
    setCursor(Qt::WaitCursor);
    pbProgressBar1->show();
    // Ten steps a device and five more: two devices give 25.
    pbProgressBar1->setMaximum(int(10 * m_devices.size() + 5));
    mdlFunctions::AdvanceActivityMarker(pbProgressBar1, 5);
    QLineEdit* failing = nullptr;
    // The check comes before the copy, so that a refused text never reaches a record.
    if (!CheckValues(failing)) {
        Refuse(failing);
        return;
    }
    // Must precede both writes, which read the records and not the fields.
    LoadFormDataToModulesCollection();
    mdlFunctions::AdvanceActivityMarker(pbProgressBar1, 5);
    const qint16 written = UpdateModulesCollectionOnModules();
    if (written <= 0) {
        platform::prompts().MsgBox(text(kTextNothingWritten), platform::vbExclamation,
                                   mdlMain::GetAppTitle());
    } else {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextWrittenToDevices,
                                                              {QStringLiteral("%MdlNumber%")},
                                                              {QString::number(written)}),
                                   platform::vbInformation, mdlMain::GetAppTitle());
    }
    // The database step follows whatever the radio step gave, even when no device took the values.
    // Its message appears only if no record failed.
    if (UpdateModulesCollectionInDB())
        platform::prompts().MsgBox(text(kTextSavedInDatabase), platform::vbInformation,
                                   mdlMain::GetAppTitle());
    EndWrite();
}

// The colour and the focus are set before the message box, so the user can see behind it which
// field is meant.
void frmSDPConfiguration::Refuse(QLineEdit* field)
{
    setLook(field, Look::Refused);
    field->setFocus();
    platform::prompts().MsgBox(text(sharedtexts::kCheckParameters), platform::vbExclamation,
                               text(sharedtexts::kError));
    unsetCursor();
}

// Undoes what the OK handler set up, then closes the window.
void frmSDPConfiguration::EndWrite()
{
    pbProgressBar1->setValue(pbProgressBar1->minimum());
    pbProgressBar1->hide();
    unsetCursor();
    close();
}
