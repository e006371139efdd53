/*
 * Shows the program's options in a modal window, loading them from the registry and saving them on
 * OK. One table ties each setting to its control and to the kind that decides how it is read,
 * shown and written; loading and saving both walk it in order. The constructor builds the tabs,
 * connects the handlers and only then loads, so the handlers also run for loaded values. The
 * routing lists and the preset list keep each other in step through their signals, and m_changed
 * decides only whether OK ends with the restart message.
 */
#include "mainwindow/frmOptions.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/ProgramSettings.h"
#include "model/mdlFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <memory>

namespace {

constexpr qint32 kTextCaption = 458;
constexpr qint32 kTextRestart = 483;
constexpr qint32 kTextDebugMode = 2018;
constexpr qint32 kTextSteps = 30225;
// The order must follow the preset indices below: the texts become items 0, 1 and 2 of the list,
// and the code compares the list's index with those constants.
constexpr qint32 kPresetTexts[] = {30222, 30223, 30224};

// The tab switched off at load.
constexpr int kPortTab = 1;
// The preset list's items and the routing values each fixed preset stands for.
constexpr int kOpenNetwork = 0;
constexpr int kClosedNetwork = 1;
constexpr int kUserDefined = 2;
// The values are kept as text because they are selected by matching a list item's text exactly.
struct Preset
{
    const char* maxHop;
    const char* initialLevel;
    const char* maxRoutedDevices;
};
// Indexed by the open and closed network constants. The user-defined item has no entry, so its
// index must not be used here.
constexpr Preset kPresets[] = {{"3", "1", "8"}, {"1", "2", "0"}};

// The swatch keeps its COLORREF in this dynamic property; the palette only displays it, and saving
// reads the property back.
const char kBackColorProperty[] = "BackColor";

// --- Design helpers (twips) ---

QLabel* newLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    twips::Move(label, left, top, width, 255);
    return label;
}

QLineEdit* newTextBox(QWidget* parent, const QString& name, int left, int top, int width, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // A length of 0 leaves Qt's own limit in place.
    if (maxLength > 0) box->setMaxLength(maxLength);
    twips::Move(box, left, top, width, 315);
    return box;
}

// A drop-down list: the user can only pick one of its items.
QComboBox* newList(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    twips::Move(list, left, top, width, 315);
    return list;
}

QCheckBox* newCheck(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    twips::Move(box, left, top, 5800, 300);
    return box;
}

QWidget* newPage(platform::TabbedDialog* tabs, const QString& name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

void setSwatchColor(QLabel* swatch, quint32 colour)
{
    swatch->setProperty(kBackColorProperty, colour);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colorref::ToQColor(colour));
    swatch->setPalette(palette);
}

// Element 0 the caption, element 1 the swatch, under one name.
QList<QLabel*> newColorPair(QWidget* parent, const QString& name, const QString& caption, int top)
{
    QLabel* text = newLabel(parent, name, caption, 240, top, 3000);
    auto* swatch = new QLabel(parent);
    swatch->setObjectName(name);
    // A label does not paint its background by default, so without this the palette colour would
    // not show.
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Box);
    twips::Move(swatch, 3480, top - 60, 375, 375);
    setSwatchColor(swatch, 0);
    return {text, swatch};
}

QString hexItem(int value)
{
    // Gives at least two digits, so 5 becomes "05" and 32 becomes "20". Stored values must take
    // this same form to match an item.
    return mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(QString::number(value), 10, 16),
                                        2, QStringLiteral("0"));
}

bool readHex(const QString& text, qint16& value)
{
    // The text goes from base 16 to decimal text and then to a 16-bit number: "20" becomes "32"
    // and then 32. False means that the number could not be converted.
    return vb::CInt(QVariant(mdlConversionFunctions::ConvertBase(text, 16, 10)), value, nullptr);
}

// SelectListItem: the first item whose text equals the text exactly; none leaves the selection.
void SelectListItem(QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text) {
            list->setCurrentIndex(i);
            return;
        }
}

QString bit(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

// --- The settings, in the order they are loaded and saved ---

enum class Kind {
    IntegerText, // a number shown without leading zeros or blanks, written as typed
    PortText,    // as IntegerText, but a missing value writes the port in use
    BooleanText, // a Boolean shown as "True" or "False", written as typed
    Colour,      // a swatch's COLORREF as decimal text
    Check,       // "0" or "1"
    Choice,      // one of two fixed texts, the second only when stored exactly
    DecimalList, // a list item; the global setting takes its number
    HexList,     // a list item of two hexadecimal digits; the global setting takes its value
    Switch,      // "True" or "False", through the global setting
};

using Control = QWidget* (*)(const frmOptions& window);

// One row of the table. The kind also fixes the widget class that load and save cast the control
// to without a check, so it must suit the control. The control is given as a function of the
// window because the table is static and outlives each window; it is asked anew at every load and
// save.
struct Setting
{
    Kind kind;
    const char* name; // the program's setting: its section, default and global from its table
    Control control;
    // A text or check box whose saving sets the global setting too; lists and switches always
    // do, a swatch reads its colour in use.
    bool withGlobal = false;
    qint32 checkedText = 0; // shown before a checked box is written
    const char* choices[2] = {nullptr, nullptr};
    bool writtenAtLoad = false; // a choice written back at every opening
};

// Set withGlobal only for a setting whose global is a 16-bit number, since saveText stores it as
// one.
Setting text(Kind kind, const char* name, Control control, bool withGlobal = false)
{
    Setting setting{kind, name, control};
    setting.withGlobal = withGlobal;
    return setting;
}

Setting swatch(const char* name, Control control)
{
    return {Kind::Colour, name, control};
}

// Here withGlobal needs a Boolean global. A checkedText of 0 means that saving shows no message.
Setting check(const char* name, Control control, bool withGlobal = false, qint32 checkedText = 0)
{
    Setting setting{Kind::Check, name, control};
    setting.withGlobal = withGlobal;
    setting.checkedText = checkedText;
    return setting;
}

// The first text doubles as the fallback: loadChoice selects it for a missing or unknown value.
Setting choice(const char* name, Control control, const char* first, const char* second, bool writtenAtLoad)
{
    Setting setting{Kind::Choice, name, control};
    setting.choices[0] = first;
    setting.choices[1] = second;
    setting.writtenAtLoad = writtenAtLoad;
    return setting;
}

Setting list(Kind kind, const char* name, Control control)
{
    return {kind, name, control};
}

Setting switched(const char* name, Control control)
{
    return {Kind::Switch, name, control};
}

// The preset list has no row, because it is derived from the three routing lists. While those load
// one after another, DetectSDPPreset runs after each change but finds an empty list until the
// third has its value: stored 3, 1 and 8 select the open network only once MaxRoutedDevices is
// set.
const Setting kSettingsTable[] = {
    text(Kind::PortText, "VyxComCOMPort", [](const frmOptions& w) -> QWidget* { return w.txtVyxComCOMPort; }),
    text(Kind::IntegerText, "VyxComNbRetry",
         [](const frmOptions& w) -> QWidget* { return w.txtVyxComNbRetry; }),
    text(Kind::BooleanText, "VyxComLog", [](const frmOptions& w) -> QWidget* { return w.txtVyxComLog; }),
    text(Kind::IntegerText, "VyxComCallInterval",
         [](const frmOptions& w) -> QWidget* { return w.txtVyxComCallInterval; }),
    text(Kind::IntegerText, "RSSISeuil", [](const frmOptions& w) -> QWidget* { return w.txtRSSISeuil; }),
    swatch("CriticalRSSIColor", [](const frmOptions& w) -> QWidget* { return w.lblCriticalRSSIColor.at(1); }),
    swatch("CorrectRSSIColor", [](const frmOptions& w) -> QWidget* { return w.lblCorrectRSSIColor.at(1); }),
    swatch("LowRSSIColor", [](const frmOptions& w) -> QWidget* { return w.lblLowRSSIColor.at(1); }),
    swatch("SelectedColor", [](const frmOptions& w) -> QWidget* { return w.lblSelectedColor.at(1); }),
    check("DisplayDecimalAdress", [](const frmOptions& w) -> QWidget* { return w.chkDisplayDecimalAddress; }),
    choice(
        "NumeroGSM", [](const frmOptions& w) -> QWidget* { return w.cmbGSM_NR_Type; }, "SMS", "GPRS", true),
    check(
        "RunWithLogFile", [](const frmOptions& w) -> QWidget* { return w.chkRunWithLogFile; }, false,
        kTextDebugMode),
    choice(
        "EncodingExport", [](const frmOptions& w) -> QWidget* { return w.cmbXML_Encoding; }, "ISO-8859-1",
        "GB2312", false),
    check(
        "ForceSynchronization", [](const frmOptions& w) -> QWidget* { return w.chkSyncForce; }, true),
    text(
        Kind::IntegerText, "MinRSSIMasterToSlave",
        [](const frmOptions& w) -> QWidget* { return w.txtSyncMinimumRSSIMasterToSlave; }, true),
    text(
        Kind::IntegerText, "MinRSSISlaveToMaster",
        [](const frmOptions& w) -> QWidget* { return w.txtSyncMinimumRSSISlaveToMaster; }, true),
    list(Kind::DecimalList, "MaxHop", [](const frmOptions& w) -> QWidget* { return w.cbxMaxHop; }),
    list(Kind::DecimalList, "InitialLevel",
         [](const frmOptions& w) -> QWidget* { return w.cbxInitialLevel; }),
    list(Kind::DecimalList, "MaxRoutedDevices",
         [](const frmOptions& w) -> QWidget* { return w.cbxMaxRoutedDevices; }),
    list(Kind::HexList, "FMinQoS", [](const frmOptions& w) -> QWidget* { return w.cbxFMinQoS; }),
    list(Kind::DecimalList, "FMaxTry", [](const frmOptions& w) -> QWidget* { return w.cbxFMaxTry; }),
    list(Kind::HexList, "FRssiStep", [](const frmOptions& w) -> QWidget* { return w.cbxFRssiStep; }),
    list(Kind::HexList, "UMinQoS", [](const frmOptions& w) -> QWidget* { return w.cbxUMinQoS; }),
    list(Kind::DecimalList, "UMaxTry", [](const frmOptions& w) -> QWidget* { return w.cbxUMaxTry; }),
    list(Kind::HexList, "URssiStep", [](const frmOptions& w) -> QWidget* { return w.cbxURssiStep; }),
    switched("UseRepeaters", [](const frmOptions& w) -> QWidget* { return w.chkUseRepeaters; }),
    switched("DisplayZentors", [](const frmOptions& w) -> QWidget* { return w.chkDisplayZentors; }),
};

QString nameOf(const Setting& setting)
{
    return QString::fromLatin1(setting.name);
}

QString sectionOf(const Setting& setting)
{
    return programsettings::Get(setting.name).Section();
}

// The global setting the program's table gives the setting, of type T.
template <typename T> GlobalProperty<T>& globalOf(const Setting& setting)
{
    // T must be the type of the setting's global and the setting must have one, since the pointer
    // is dereferenced directly.
    return *programsettings::Get(setting.name).GlobalOf<T>();
}

// The program's default as the window shows it: a hexadecimal list item has two digits.
QString fallbackOf(const Setting& setting)
{
    const QString fallback = programsettings::Get(setting.name).Default();
    // A default of "6" becomes "06", which is how the hexadecimal lists spell their items.
    return setting.kind == Kind::HexList ? fallback.rightJustified(2, QLatin1Char('0')).toUpper() : fallback;
}

QString read(const Setting& setting)
{
    // The empty fallback makes a missing value and an empty one look the same to the load
    // functions.
    return mdlRegistryFunctions::GetSetting(nameOf(setting), sectionOf(setting), QString());
}

void write(const Setting& setting, const QString& value)
{
    mdlRegistryFunctions::SaveSetting(nameOf(setting), value, sectionOf(setting));
}

// A stored text that does not convert is shown as it is: the text box writes what it shows.
void loadText(const Setting& setting, QLineEdit* box)
{
    const QString stored = read(setting);
    if (stored.isEmpty()) {
        if (setting.kind == Kind::PortText) {
            box->setText(fallbackOf(setting));
            write(setting, QString::number(globalOf<qint16>(setting)()));
        } else if (setting.kind == Kind::BooleanText) {
            box->setText(vb::BoolText(false));
            write(setting, fallbackOf(setting));
        } else {
            box->setText(fallbackOf(setting));
            write(setting, fallbackOf(setting));
        }
        return;
    }
    if (setting.kind == Kind::BooleanText) {
        bool value = false;
        // Converting and formatting again gives every accepted spelling of a Boolean the one form
        // that BoolText produces.
        box->setText(vb::CBool(QVariant(stored), value, nullptr) ? vb::BoolText(value) : stored);
        return;
    }
    qint16 value = 0;
    // A stored "007" is shown as "7". A text such as "abc", or a number beyond 16 bits such as
    // "70000", does not convert and appears unchanged.
    box->setText(vb::CInt(QVariant(stored), value, nullptr) ? QString::number(value) : stored);
}

// A colour that does not convert shows the colour in use.
void loadColour(const Setting& setting, QLabel* swatch)
{
    const QString stored = read(setting);
    qint32 value = 0;
    if (stored.isEmpty()) {
        value = fallbackOf(setting).toInt();
        write(setting, fallbackOf(setting));
    } else if (!vb::CLng(QVariant(stored), value, nullptr)) {
        // CLng works on a signed number while a colour is unsigned; the casts here and below carry
        // the same 32 bits across.
        value = qint32(globalOf<quint32>(setting)());
    }
    setSwatchColor(swatch, quint32(value));
}

// A number sets the box (any number but 0 checks it, as the program reads it); any other text
// clears it and "0" is written.
void loadCheck(const Setting& setting, QCheckBox* box)
{
    const QString stored = read(setting);
    double value = 0;
    // "2" and "-1" check the box and stay stored as they are, while "True" is not numeric and so
    // ends up as "0".
    if (!stored.isEmpty() && vb::IsNumeric(QVariant(stored)) && vb::CDbl(QVariant(stored), value, nullptr)) {
        box->setChecked(value != 0);
        return;
    }
    box->setChecked(false);
    write(setting, bit(false));
}

void loadChoice(const Setting& setting, QComboBox* list)
{
    // The signals are live here, so filling the list can set m_changed; Form_Load clears the flag
    // after all settings are loaded.
    list->clear();
    const QString first = QString::fromLatin1(setting.choices[0]);
    const QString second = QString::fromLatin1(setting.choices[1]);
    list->addItem(first);
    list->addItem(second);
    // The comparison is exact, including case: "gprs" would select the first item.
    list->setCurrentIndex(read(setting) == second ? 1 : 0);
    if (setting.writtenAtLoad) write(setting, list->currentText());
}

// The list's own form of a stored number: the start-up writes its defaults as decimal text ("6"),
// a list shows two hexadecimal digits ("06"). A text of anything but digits (a sign, a blank) is
// no number of the list and selects nothing.
QString listFormOf(const Setting& setting, const QString& stored)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    static const QRegularExpression decimalDigits(QStringLiteral("^[0-9]{1,4}$"));
    if (setting.kind == Kind::HexList) {
        qint16 value = 0;
        // The pattern is tested first, so that signs and blanks never reach the conversion. "6"
        // becomes "06", whereas "FFFF" passes the pattern but exceeds 16 bits and is returned as
        // stored.
        return hexDigits.match(stored).hasMatch() && readHex(stored, value) ? hexItem(value).toUpper()
                                                                            : stored;
    }
    // The trip through a number drops leading zeros: "08" becomes "8", the form used by the
    // decimal lists.
    return decimalDigits.match(stored).hasMatch() ? QString::number(stored.toInt()) : stored;
}

void loadListItem(const Setting& setting, QComboBox* list)
{
    const QString stored = read(setting);
    if (stored.isEmpty()) {
        SelectListItem(list, fallbackOf(setting));
        write(setting, fallbackOf(setting));
        return;
    }
    // A number the list does not offer, such as a MaxHop of 9, leaves the list without a
    // selection. The registry keeps that value until OK, when saveListItem puts the default in its
    // place.
    SelectListItem(list, listFormOf(setting, stored));
}

// The stored Boolean goes to the global setting first; a text that is none keeps the setting.
void loadSwitch(const Setting& setting, QCheckBox* box)
{
    // The default is handed to the lookup itself, so a missing value is not written back at load.
    const QString stored =
        mdlRegistryFunctions::GetSetting(nameOf(setting), sectionOf(setting), fallbackOf(setting));
    bool value = false;
    GlobalProperty<bool>& flag = globalOf<bool>(setting);
    if (vb::CBool(QVariant(stored), value, nullptr)) flag = value;
    // The box follows the global setting and not the text, so it shows what the program uses even
    // when the text did not convert.
    box->setChecked(flag());
}

void load(const Setting& setting, QWidget* control)
{
    switch (setting.kind) {
    case Kind::IntegerText:
    case Kind::PortText:
    case Kind::BooleanText:
        loadText(setting, static_cast<QLineEdit*>(control));
        break;
    case Kind::Colour:
        loadColour(setting, static_cast<QLabel*>(control));
        break;
    case Kind::Check:
        loadCheck(setting, static_cast<QCheckBox*>(control));
        break;
    case Kind::Choice:
        loadChoice(setting, static_cast<QComboBox*>(control));
        break;
    case Kind::DecimalList:
    case Kind::HexList:
        loadListItem(setting, static_cast<QComboBox*>(control));
        break;
    case Kind::Switch:
        loadSwitch(setting, static_cast<QCheckBox*>(control));
        break;
    }
}

// An empty text keeps the stored value and the global setting.
void saveText(const Setting& setting, const QLineEdit* box)
{
    const QString text = box->text();
    if (text.isEmpty()) return;
    write(setting, text);
    qint16 value = 0;
    // The text is written to the registry even if it does not convert; only the global setting
    // then keeps its old value. CheckMinimumRSSI has already refused such texts for the two radio
    // levels, which are the rows that use withGlobal.
    if (setting.withGlobal && vb::CInt(QVariant(text), value, nullptr)) globalOf<qint16>(setting) = value;
}

void saveListItem(const Setting& setting, QComboBox* list)
{
    // A stored value that matched no item left the list empty. Selecting the default here runs the
    // list's handlers, just as a choice by the user would.
    if (list->currentIndex() < 0) SelectListItem(list, fallbackOf(setting));
    const QString text = list->currentText();
    write(setting, text);
    qint16 value = 0;
    // The same text means different numbers by kind: "10" is 16 in a hexadecimal list and 10 in a
    // decimal one.
    const bool read =
        setting.kind == Kind::HexList ? readHex(text, value) : vb::CInt(QVariant(text), value, nullptr);
    if (read) globalOf<qint16>(setting) = value;
}

void save(const Setting& setting, QWidget* control)
{
    switch (setting.kind) {
    case Kind::IntegerText:
    case Kind::PortText:
    case Kind::BooleanText:
        saveText(setting, static_cast<QLineEdit*>(control));
        break;
    case Kind::Colour:
        // SwatchColor reads only element 1, so the caption's place can be null.
        write(setting, QString::number(frmOptions::SwatchColor({nullptr, static_cast<QLabel*>(control)})));
        break;
    case Kind::Check: {
        const bool checked = static_cast<QCheckBox*>(control)->isChecked();
        // The message comes at each save with the box checked, not only when the user has just
        // checked it.
        if (checked && setting.checkedText != 0)
            platform::prompts().MsgBox(mdlResources::GetResString(setting.checkedText),
                                       platform::vbExclamation, mdlMain::GetAppTitle());
        write(setting, bit(checked));
        if (setting.withGlobal) globalOf<bool>(setting) = checked;
        break;
    }
    case Kind::Choice: {
        const QString text = static_cast<QComboBox*>(control)->currentText();
        if (!text.isEmpty()) write(setting, text);
        break;
    }
    case Kind::DecimalList:
    case Kind::HexList:
        saveListItem(setting, static_cast<QComboBox*>(control));
        break;
    case Kind::Switch: {
        // The global setting is set first and the registry text is formed from it, so the two
        // agree.
        GlobalProperty<bool>& flag = globalOf<bool>(setting);
        flag = static_cast<QCheckBox*>(control)->isChecked();
        write(setting, vb::BoolText(flag()));
        break;
    }
    }
}

} // namespace

// The order matters: connectHandlers needs every control to exist, and Form_Load comes after it so
// that loading the lists also sets the preset and the step texts.
frmOptions::frmOptions(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmOptions"));
    // The captions given as digits are text ids, which TranslateForm replaces in Form_Load.
    setWindowTitle(QString::number(kTextCaption));

    SST_Settings = new platform::TabbedDialog(this);
    SST_Settings->setObjectName(QStringLiteral("SST_Settings"));
    twips::Move(SST_Settings, 120, 120, 7800, 4200);
    buildGeneralTab();
    buildPortTab();
    buildColorsTab();
    buildSynchronizationTab();
    buildSdpTab();
    buildSdpAdvancedTab();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    twips::Move(cmdOK, 5280, 4440, 1215, 375);
    cmdCancel = new QPushButton(QStringLiteral("108"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // This keeps Enter on OK even while the cancel button has the focus.
    cmdCancel->setAutoDefault(false);
    twips::Move(cmdCancel, 6705, 4440, 1215, 375);

    twips::SetClientSize(this, 8040, 4980);
    setFixedSize(size());
    connectHandlers();
    Form_Load();
}

frmOptions::~frmOptions() = default;

void frmOptions::ShowModal()
{
    // A new window is built for each opening, so its controls start from the stored values and are
    // destroyed on return.
    frmOptions window;
    platform::prompts().ShowModal(&window);
}

quint32 frmOptions::SwatchColor(const QList<QLabel*>& pair)
{
    // A pair without a swatch, or a swatch without the property, reads as 0, which is black.
    return pair.size() > 1 && pair.at(1) ? pair.at(1)->property(kBackColorProperty).toUInt() : 0;
}

void frmOptions::buildGeneralTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabGeneral"), QStringLiteral("470"));
    chkDisplayDecimalAddress =
        newCheck(page, QStringLiteral("chkDisplayDecimalAddress"), QStringLiteral("471"), 240, 240);
    lblXML_Encoding =
        newLabel(page, QStringLiteral("lblXML_Encoding"), QStringLiteral("473"), 240, 750, 2400);
    cmbXML_Encoding = newList(page, QStringLiteral("cmbXML_Encoding"), 2760, 720, 1800);
    chkRunWithLogFile = newCheck(page, QStringLiteral("chkRunWithLogFile"), QStringLiteral("481"), 240, 1200);
    chkUseRepeaters = newCheck(page, QStringLiteral("chkUseRepeaters"), QStringLiteral("492"), 240, 1680);
    chkDisplayZentors = newCheck(page, QStringLiteral("chkDisplayZentors"), QStringLiteral("495"), 240, 2160);

    lblGSM_NR_Type = newLabel(page, QStringLiteral("lblGSM_NR_Type"), QStringLiteral("472"), 240, 2670, 2400);
    cmbGSM_NR_Type = newList(page, QStringLiteral("cmbGSM_NR_Type"), 2760, 2640, 1800);
    lblRSSISeuil = newLabel(page, QStringLiteral("lblRSSISeuil"), QStringLiteral("480"), 240, 3150, 2400);
    txtRSSISeuil = newTextBox(page, QStringLiteral("txtRSSISeuil"), 2760, 3120, 600, 2);
    // The hidden controls still have rows in the settings table, so their values are loaded and
    // saved like the others. They must be kept for those rows to work.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{lblGSM_NR_Type, cmbGSM_NR_Type, lblRSSISeuil, txtRSSISeuil})
        hidden->setVisible(false);
}

void frmOptions::buildPortTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabPortSettings"), QStringLiteral("474"));
    struct Row
    {
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    // Each row holds the address of a member pointer, so the loop can create the box and store it
    // in the window's own field. The rows are placed at 240, 720, 1200 and 1680 twips.
    const Row rows[] = {
        {&txtVyxComCallInterval, "VyxComCallInterval", "475"},
        {&txtVyxComCOMPort, "VyxComCOMPort", "476"},
        {&txtVyxComLog, "VyxComLog", "477"},
        {&txtVyxComNbRetry, "VyxComNbRetry", "478"},
    };
    int top = 240;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // The 30 twips centre the label on its box, as the label is 255 high and the box 315.
        newLabel(page, QStringLiteral("lbl") + name, QString::fromLatin1(row.caption), 240, top + 30, 2760);
        *row.box = newTextBox(page, QStringLiteral("txt") + name, 3120, top, 1200, 0);
        top += 480;
    }
}

void frmOptions::buildColorsTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabColors"), QStringLiteral("465"));
    lblCriticalRSSIColor =
        newColorPair(page, QStringLiteral("lblCriticalRSSIColor"), QStringLiteral("467"), 300);
    lblCorrectRSSIColor =
        newColorPair(page, QStringLiteral("lblCorrectRSSIColor"), QStringLiteral("466"), 780);
    lblLowRSSIColor = newColorPair(page, QStringLiteral("lblLowRSSIColor"), QStringLiteral("468"), 1260);
    lblSelectedColor = newColorPair(page, QStringLiteral("lblSelectedColor"), QStringLiteral("469"), 1740);
}

void frmOptions::buildSynchronizationTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabSynchronization"), QStringLiteral("30148"));
    chkSyncForce = newCheck(page, QStringLiteral("chkSyncForce"), QStringLiteral("30169"), 240, 240);
    fraSyncRSSI = new QGroupBox(QStringLiteral("30180"), page);
    fraSyncRSSI->setObjectName(QStringLiteral("fraSyncRSSI"));
    twips::Move(fraSyncRSSI, 240, 720, 6000, 1320);
    newLabel(fraSyncRSSI, QStringLiteral("lblSyncMinimumRSSIMasterToSlave"), QStringLiteral("30170"), 120,
             390, 3960);
    // Three characters leave room for a sign and two digits, such as "-90".
    txtSyncMinimumRSSIMasterToSlave =
        newTextBox(fraSyncRSSI, QStringLiteral("txtSyncMinimumRSSIMasterToSlave"), 4200, 360, 600, 3);
    newLabel(fraSyncRSSI, QStringLiteral("lblSyncUnit"), QStringLiteral("db"), 4860, 390, 480);
    newLabel(fraSyncRSSI, QStringLiteral("lblSyncMinimumRSSISlaveToMaster"), QStringLiteral("30171"), 120,
             870, 3960);
    txtSyncMinimumRSSISlaveToMaster =
        newTextBox(fraSyncRSSI, QStringLiteral("txtSyncMinimumRSSISlaveToMaster"), 4200, 840, 600, 3);
    newLabel(fraSyncRSSI, QStringLiteral("lblSyncUnit"), QStringLiteral("db"), 4860, 870, 480);
}

void frmOptions::buildSdpTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabSDP"), QStringLiteral("30166"));
    cbxSDPSettings = newList(page, QStringLiteral("cbxSDPSettings"), 240, 240, 3000);
    newLabel(page, QStringLiteral("lblMaxHop"), QStringLiteral("2156"), 240, 870, 3300);
    cbxMaxHop = newList(page, QStringLiteral("cbxMaxHop"), 3660, 840, 1200);
    newLabel(page, QStringLiteral("lblInitialLevel"), QStringLiteral("30181"), 240, 1350, 3300);
    cbxInitialLevel = newList(page, QStringLiteral("cbxInitialLevel"), 3660, 1320, 1200);
    newLabel(page, QStringLiteral("lblMaxRoutedDevices"), QStringLiteral("2157"), 240, 1830, 3300);
    cbxMaxRoutedDevices = newList(page, QStringLiteral("cbxMaxRoutedDevices"), 3660, 1800, 1200);
}

void frmOptions::buildSdpAdvancedTab()
{
    QWidget* page = newPage(SST_Settings, QStringLiteral("tabSDPAdvanced"), QStringLiteral("30182"));
    struct Row
    {
        QComboBox** list;
        const char* name;
        const char* caption;
    };
    // The order carries meaning: the first three rows form the F group and the last three the U
    // group, and a step line follows each group at index 2 and 5.
    const Row rows[] = {
        {&cbxFMinQoS, "FMinQoS", "2150"},     {&cbxFMaxTry, "FMaxTry", "2151"},
        {&cbxFRssiStep, "FRssiStep", "2152"}, {&cbxUMinQoS, "UMinQoS", "2153"},
        {&cbxUMaxTry, "UMaxTry", "2154"},     {&cbxURssiStep, "URssiStep", "2155"},
    };
    // The F rows stand at 240, 660 and 1080 with their steps at 1530; the U rows follow at 2100,
    // 2520 and 2940 with their steps at 3390.
    int top = 240;
    for (int i = 0; i < 6; ++i) {
        const QString name = QString::fromLatin1(rows[i].name);
        newLabel(page, QStringLiteral("lbl") + name, QString::fromLatin1(rows[i].caption), 240, top + 30,
                 3600);
        *rows[i].list = newList(page, QStringLiteral("cbx") + name, 3960, top, 1200);
        top += 420;
        if (i == 2 || i == 5) {
            QLabel* steps = newLabel(page, i == 2 ? QStringLiteral("lblFSteps") : QStringLiteral("lblUSteps"),
                                     QStringLiteral("Steps:"), 240, top + 30, 5400);
            (i == 2 ? lblFSteps : lblUSteps) = steps;
            top += 600;
        }
    }
}

void frmOptions::connectHandlers()
{
    // The flag asks only for the restart message at OK. SaveSettings writes the whole table
    // whether it is set or not, so a control that is not connected here is still saved.
    const auto touched = [this] { m_changed = true; };
    for (QLineEdit* box :
         {txtVyxComCallInterval, txtVyxComCOMPort, txtVyxComLog, txtVyxComNbRetry, txtRSSISeuil})
        connect(box, &QLineEdit::textChanged, this, touched);
    for (QCheckBox* box : {chkDisplayDecimalAddress, chkDisplayZentors, chkRunWithLogFile})
        connect(box, &QCheckBox::toggled, this, touched);
    connect(cmbGSM_NR_Type, &QComboBox::currentIndexChanged, this, touched);

    // A label has no click signal, so eventFilter watches both the caption and the swatch for the
    // mouse.
    for (const QList<QLabel*>* pair :
         {&lblCriticalRSSIColor, &lblCorrectRSSIColor, &lblLowRSSIColor, &lblSelectedColor})
        for (QLabel* label : *pair)
            label->installEventFilter(this);

    // The preset list sets the three routing lists, and each of those runs the preset detection in
    // turn. The loop ends because Qt sends currentIndexChanged only when the index really changes.
    connect(cbxSDPSettings, &QComboBox::currentIndexChanged, this, &frmOptions::cbxSDPSettings_Click);
    for (QComboBox* list : {cbxMaxHop, cbxInitialLevel, cbxMaxRoutedDevices})
        connect(list, &QComboBox::currentIndexChanged, this, &frmOptions::DetectSDPPreset);
    for (QComboBox* list : {cbxFMinQoS, cbxFMaxTry, cbxFRssiStep})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { UpdateStepsLabel(1); });
    for (QComboBox* list : {cbxUMinQoS, cbxUMaxTry, cbxURssiStep})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { UpdateStepsLabel(2); });

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
}

void frmOptions::Form_Load()
{
    // The modal dialog is never translated again: its id stores are not kept.
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    vb::Err err;
    // Shown as every window shows its own: one record naming the window; the window still opens.
    if (!mdlScreenFunctions::TranslateForm(this, captions, toolTips, &err))
        core::ShowRuntimeError(err, QStringLiteral("frmOptions"), QStringLiteral("Form_Load"));
    fillLists();
    SST_Settings->SetTabEnabled(kPortTab, false);
    // An ampersand marks a shortcut key in a menu or button caption, but a title bar would show it
    // as a plain character.
    setWindowTitle(windowTitle().remove(QLatin1Char('&')));
    twips::CentreOnScreen(this);
    LoadSettings();
    // This must come after LoadSettings: the loaded values run the same handlers as the user's
    // edits and would otherwise call for the restart message.
    m_changed = false;
}

void frmOptions::fillLists()
{
    // Filled in silence: an item added to an empty list would select it and run the list's
    // handlers, and the lists start without a selection, the stored values choosing.
    const QList<QComboBox*> lists = findChildren<QComboBox*>();
    // QSignalBlocker cannot be copied, so shared pointers let the list hold the blockers. They are
    // released when the function returns, after the selections below have been cleared.
    QList<std::shared_ptr<QSignalBlocker>> quiet;
    for (QComboBox* list : lists)
        quiet.append(std::make_shared<QSignalBlocker>(list));

    for (qint32 text : kPresetTexts)
        cbxSDPSettings->addItem(mdlResources::GetResString(text));
    for (int i = 0; i <= 3; ++i)
        for (QComboBox* list : {cbxMaxHop, cbxInitialLevel, cbxMaxRoutedDevices})
            list->addItem(QString::number(i));
    // Only the device list goes on to 16; the open network preset needs its item "8".
    for (int i = 4; i <= 16; ++i)
        cbxMaxRoutedDevices->addItem(QString::number(i));
    // The items run from "05" to "20", which is 5 to 32 in hexadecimal.
    for (int i = 5; i <= 32; ++i) {
        cbxFMinQoS->addItem(hexItem(i));
        cbxUMinQoS->addItem(hexItem(i));
    }
    for (int i = 1; i <= 3; ++i) {
        cbxFMaxTry->addItem(QString::number(i));
        cbxUMaxTry->addItem(QString::number(i));
    }
    // The items run from "01" to "15", which is 1 to 21 in hexadecimal.
    for (int i = 1; i <= 21; ++i) {
        cbxFRssiStep->addItem(hexItem(i));
        cbxURssiStep->addItem(hexItem(i));
    }
    // Adding the first item selected it, silently. Clearing that selection means that the first
    // loaded value is a real change and runs the handlers.
    for (QComboBox* list : lists)
        list->setCurrentIndex(-1);
}

void frmOptions::LoadSettings()
{
    for (const Setting& setting : kSettingsTable)
        load(setting, setting.control(*this));
}

void frmOptions::SaveSettings()
{
    // A message for a checked box can appear in the middle of this loop, when the rows above it
    // are already written.
    for (const Setting& setting : kSettingsTable)
        save(setting, setting.control(*this));
}

void frmOptions::PickColor(const QList<QLabel*>& pair)
{
    QLabel* swatch = pair.at(1);
    quint32 colour = SwatchColor(pair);
    // A cancelled dialog keeps the colour.
    if (platform::prompts().ChooseColor(colour, colour)) setSwatchColor(swatch, colour);
    m_changed = true;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A watched object that is not a label casts to null, which no pair contains, so its event
        // goes on to the base class.
        for (const QList<QLabel*>* pair :
             {&lblCriticalRSSIColor, &lblCorrectRSSIColor, &lblLowRSSIColor, &lblSelectedColor})
            if (pair->contains(qobject_cast<QLabel*>(watched))) {
                PickColor(*pair);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cbxSDPSettings_Click()
{
    const int preset = cbxSDPSettings->currentIndex();
    // The single values can be edited only under the user-defined item; a fixed preset locks them.
    for (QComboBox* list : {cbxMaxHop, cbxInitialLevel, cbxMaxRoutedDevices})
        list->setEnabled(preset == kUserDefined);
    // The user-defined item and an empty selection leave the three values as they are.
    if (preset != kOpenNetwork && preset != kClosedNetwork) return;
    // The preset is read once, because the selections below move the list in between. From open
    // (3, 1, 8) to closed, MaxHop 1 first gives (1, 1, 8), which matches no preset, so the
    // detection switches to user-defined. Once the other two are set, (1, 2, 0) matches and the
    // list returns to closed.
    const Preset& values = kPresets[preset];
    SelectListItem(cbxMaxHop, QString::fromLatin1(values.maxHop));
    SelectListItem(cbxInitialLevel, QString::fromLatin1(values.initialLevel));
    SelectListItem(cbxMaxRoutedDevices, QString::fromLatin1(values.maxRoutedDevices));
}

void frmOptions::DetectSDPPreset()
{
    const QString texts[] = {cbxMaxHop->currentText(), cbxInitialLevel->currentText(),
                             cbxMaxRoutedDevices->currentText()};
    // One list without a selection is enough to leave the preset undetermined, which clears the
    // preset list.
    for (const QString& text : texts)
        if (text.isEmpty()) {
            cbxSDPSettings->setCurrentIndex(-1);
            return;
        }
    int preset = kUserDefined;
    for (int i : {kOpenNetwork, kClosedNetwork}) {
        const Preset& values = kPresets[i];
        // The three values must all match as numbers. Otherwise the user-defined item stays
        // chosen: (3, 1, 7) is no preset.
        if (texts[0].toInt() == QByteArray(values.maxHop).toInt() &&
            texts[1].toInt() == QByteArray(values.initialLevel).toInt() &&
            texts[2].toInt() == QByteArray(values.maxRoutedDevices).toInt())
            preset = i;
    }
    cbxSDPSettings->setCurrentIndex(preset);
}

void frmOptions::UpdateStepsLabel(int group)
{
    // Group 1 stands for the F lists; any other number takes the U lists.
    QComboBox* minQoS = group == 1 ? cbxFMinQoS : cbxUMinQoS;
    QComboBox* maxTry = group == 1 ? cbxFMaxTry : cbxUMaxTry;
    QComboBox* rssiStep = group == 1 ? cbxFRssiStep : cbxURssiStep;
    QString steps[3] = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    qint16 quality = 0;
    qint16 step = 0;
    // All three lists need a selection and both hexadecimal texts must convert; otherwise the
    // three places keep their "-".
    if (minQoS->currentIndex() >= 0 && maxTry->currentIndex() >= 0 && rssiStep->currentIndex() >= 0 &&
        readHex(minQoS->currentText(), quality) && readHex(rssiStep->currentText(), step)) {
        // With a quality of "05", a step of "02" and three tries, the values are 5 + 4, 5 + 2 and
        // 5, shown as "09", "07" and "05". With two tries the third place stays "-". The first
        // value adds two steps whatever the number of tries.
        const int tries = maxTry->currentText().toInt();
        // One value a try: the quality raised by two, one and no radio-level step.
        steps[0] = hexItem(quality + 2 * step);
        if (tries >= 2) steps[1] = hexItem(quality + step);
        if (tries == 3) steps[2] = hexItem(quality);
    }
    // A try the maximum does not reach has no value: it shows "-", not a hexadecimal "0x-".
    QString caption = mdlResources::GetResString(kTextSteps);
    for (int i = 0; i < 3; ++i) {
        // The arg call replaces the inner %1 and leaves the outer percent signs, so the names are
        // "%1%", "%2%" and "%3%".
        const QString name = QStringLiteral("%%1%").arg(i + 1);
        // The longer form with its "0x" has to be replaced first; the next line would otherwise
        // consume the name and leave the prefix behind.
        if (steps[i] == QLatin1String("-")) caption.replace(QStringLiteral("0x") + name, steps[i]);
        caption.replace(name, steps[i]);
    }
    (group == 1 ? lblFSteps : lblUSteps)->setText(caption);
}

// The two minimum radio levels become 16-bit settings that the next start reads back: a text that
// does not convert would stop every later start, so it is refused here.
bool frmOptions::CheckMinimumRSSI()
{
    for (const QLineEdit* box : {txtSyncMinimumRSSIMasterToSlave, txtSyncMinimumRSSISlaveToMaster}) {
        qint16 value = 0;
        // An empty box passes, because saveText ignores it and the stored value stays.
        if (box->text().isEmpty() || vb::CInt(QVariant(box->text()), value, nullptr)) continue;
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kCheckParameters),
                                   platform::vbExclamation, mdlMain::GetAppTitle());
        return false;
    }
    return true;
}

void frmOptions::cmdOK_Click()
{
    // The check comes before the first write, so a refused OK leaves the registry and the global
    // settings untouched and the window open.
    if (!CheckMinimumRSSI()) return;
    SaveSettings();
    if (m_changed)
        platform::prompts().MsgBox(mdlResources::GetResString(kTextRestart), platform::vbExclamation,
                                   mdlMain::GetAppTitle());
    accept();
}

void frmOptions::cmdCancel_Click()
{
    // The edits live only in the controls until SaveSettings, so there is nothing to undo.
    // Defaults that loading wrote to the registry stay there.
    reject();
}
