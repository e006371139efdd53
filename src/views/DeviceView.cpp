/*
 * Builds a module's tile, carries readings into it and keeps its selection in step with the
 * monitoring object. Setters called before the controls exist go through Held, which queues them;
 * MakeControls builds the controls and replays the queue in order, while getters force the making
 * through Made. The view's own Poll and the server's GotPollResult signal meet in
 * ShowObjectReading, which shows the sensors and then the status. Texts too wide for their control
 * are kept whole in a property and moved by one shared timer, which stops itself when no such text
 * is left.
 */
#include "views/DeviceView.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/colSensors.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/PlainBorderStyle.h"
#include "platform/ui/Twips.h"
#include "radio/EndModuleReader.h"
#include "views/ViewTexts.h"
#include "views/clsDMObj.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {

// These numbers are set as texts and tips; MakeControls has them translated once the controls
// stand.
constexpr qint32 kQuery = 20826;
constexpr qint32 kProfile = 20710;
constexpr qint32 kNotUpdated = 20827;
constexpr qint32 kAdditionTime = 456;
// Room left in the status bar beside its text, and beside a check box's caption (twips).
constexpr int kStatusMargin = 400;
// A caption 80 pixels wide gives a check box of 80 * kTwipsPerPixel + 400 twips, which leaves room
// for the box itself.
constexpr int kCaptionMargin = 400;
constexpr const char* kVisibleProperty = "Visible";
// Calls a view not yet shown holds for its controls; past them it makes the controls.
constexpr size_t kHeldCalls = 64;

QString id(qint32 number)
{
    return QString::number(number);
}

} // namespace

DeviceView::DeviceView(const Design& design, QWidget* parent, Making making)
    : QWidget(parent), m_design(design), m_making(making)
{
    mdlScreenFunctions::SetCompositeControl(this);
    // The panels lay the cells out by the view's size before any is shown.
    twips::Move(this, 0, 0, design.width, design.height);
}

DeviceView::~DeviceView()
{
    // The monitoring object is shared and can outlive the view, so its signal is cut before the
    // view's members go.
    if (m_objDM) disconnect(m_objDM.get(), nullptr, this, nullptr);
}

// A family calls this from its own constructor: MakeControls reaches the pure virtual
// CreateValueControls, which cannot be called while the base class is still being constructed.
void DeviceView::Initialize()
{
    if (m_making == Making::AtOnce) MakeControls();
}

void DeviceView::MakeControls()
{
    if (m_made) return;
    // Set before anything is built, so that a member called by the family's hooks neither queues
    // itself nor enters here again. While CreateValueControls runs, the frame, name, address and
    // value area exist, but the buttons, status, progress bar and timer are still null.
    m_made = true;
    const int w = m_design.width;
    const int h = m_design.height;

    m_frame = new QFrame(this);
    m_frame->setObjectName(QLatin1String(m_design.frameName));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setAutoFillBackground(true);
    twips::Move(m_frame, 50, 50, w - 100, h - 100);

    m_chkName = new QCheckBox(m_frame);
    m_chkName->setObjectName(QStringLiteral("chkName"));
    twips::Move(m_chkName, 120, 100, w - 340, 300);
    connect(m_chkName, &QCheckBox::clicked, this, [this] {
        if (!m_applyingSelection) setSelected(!m_selected);
    });

    m_lblAddress = new QLabel(id(sharedtexts::kAddressLabel), m_frame);
    m_lblAddress->setObjectName(QStringLiteral("lblAddress"));
    twips::Move(m_lblAddress, 120, 470, 900, 285);
    m_txtAddress = new QLineEdit(m_frame);
    m_txtAddress->setObjectName(QStringLiteral("txtAddress"));
    // 1050 + (w - 1270) ends at w - 220, which leaves 120 inside a frame w - 100 wide, the same
    // margin as on the left. A tile 3000 wide gets a box of 1730; from 3070 on it stays at 1800.
    twips::Move(m_txtAddress, 1050, 440, qMin(1800, w - 1270), 315);

    m_valueArea = new QWidget(m_frame);
    m_valueArea->setObjectName(QStringLiteral("values"));
    // The area ends at 820 + h - 2050 = h - 1230, 50 twips above the buttons; a change to either
    // row has to keep these in step.
    twips::Move(m_valueArea, 120, 820, w - 340, h - 2050);
    CreateValueControls(m_valueArea);

    m_cmdPoll = new QPushButton(m_frame);
    m_cmdPoll->setObjectName(QLatin1String(m_design.pollName));
    m_cmdPoll->setIcon(StandardIcon(QStyle::SP_BrowserReload));
    m_cmdPoll->setToolTip(id(kQuery));
    twips::Move(m_cmdPoll, 120, h - 1180, 600, 450);
    connect(m_cmdPoll, &QPushButton::clicked, this, [this] { Poll(); });
    m_cmdProfile = new QPushButton(m_frame);
    m_cmdProfile->setObjectName(QLatin1String(m_design.profileName));
    m_cmdProfile->setIcon(StandardIcon(QStyle::SP_FileDialogDetailedView));
    m_cmdProfile->setToolTip(id(kProfile));
    twips::Move(m_cmdProfile, 780, h - 1180, 600, 450);
    connect(m_cmdProfile, &QPushButton::clicked, this, [this] { OnProfileClick(); });

    m_status = new QStatusBar(m_frame);
    m_status->setObjectName(QStringLiteral("sbStatusBar"));
    m_status->setSizeGripEnabled(false);
    m_status->setStyle(PlainBorderStyle::Instance());
    m_status->showMessage(id(kNotUpdated));
    m_status->setToolTip(id(kAdditionTime));
    twips::Move(m_status, 100, h - 660, w - 300, 450);
    // The status bar would otherwise keep its clicks from selecting the tile in a controlled way;
    // eventFilter handles them.
    m_status->installEventFilter(this);

    m_progress = new ViewProgressBar(m_frame);
    m_progress->setObjectName(QStringLiteral("pbProgressBar"));
    m_progress->setTextVisible(false);
    // With barTop 60 and barShrink 150 the bar starts 60 below the top of the status bar and is
    // about 450 - 150 = 300 high. A barShrink of 0 ignores barTop as well.
    const int barTop =
        m_design.barShrink ? twips::Top(m_status) + m_design.barTop : twips::Top(m_status) + 40;
    const int barHeight = m_design.barShrink ? twips::Height(m_status) - m_design.barShrink : 300;
    twips::Move(m_progress, twips::Left(m_status) + 20, barTop, twips::Width(m_status) - 40, barHeight);
    m_progress->hide();
    m_progress->setValue(m_progress->minimum());

    m_tmrLabels = new platform::VbTimer(this);
    m_tmrLabels->setInterval(1000);
    m_tmrLabels->setEnabled(false);
    connect(m_tmrLabels, &platform::VbTimer::Timer, this, [this] { OnLabelsTimer(); });

    // Runs while the controls still carry resource numbers, and before the held calls put the
    // module's own name, address and status in them. The two dictionaries are kept for
    // ChangeLanguage.
    mdlScreenFunctions::TranslateControls(this, m_captions, m_toolTips);
    FinishControls();

    // Keeps SetStatus from pumping events during the replay, when some of the held calls are still
    // to be applied.
    m_applyingHeld = true;
    // m_made is already true, so each replayed member finds Held false and works on the controls
    // directly. The list is moved out first, so the loop runs over one that no call can change.
    const std::vector<std::function<void()>> held = std::move(m_held);
    m_held.clear();
    for (const std::function<void()>& call : held)
        call();
    m_applyingHeld = false;
    // Controls made for a view already shown show with it.
    if (isVisible()) m_frame->show();
}

// A member passes a call to itself with its arguments copied, and returns at once when this is
// true. The queue takes 64 calls; the 65th makes the controls, which replays those 64, and gets
// false, so its caller applies it last and the order holds.
bool DeviceView::Held(std::function<void()> call)
{
    if (m_made) return false;
    if (m_held.size() >= kHeldCalls) {
        MakeControls();
        return false;
    }
    m_held.push_back(std::move(call));
    return true;
}

DeviceView& DeviceView::Made() const
{
    // Callers see a plain read, yet the first one may build the controls and replay the queue, so
    // a getter called early ends the saving of a late making.
    auto* self = const_cast<DeviceView*>(this);
    self->MakeControls();
    return *self;
}

void DeviceView::showEvent(QShowEvent* event)
{
    MakeControls();
    QWidget::showEvent(event);
}

QIcon DeviceView::StandardIcon(QStyle::StandardPixmap pixmap) const
{
    // Views are made on the interface thread only; a style's icons go with the style.
    static QHash<const QStyle*, QHash<int, QIcon>> icons;
    QStyle* const owner = style();
    auto styleIcons = icons.find(owner);
    if (styleIcons == icons.end()) {
        // Connected once per style, when its entry is added. Without the removal, a new style
        // allocated at the same address would be given the old one's icons.
        QObject::connect(owner, &QObject::destroyed, [owner] { icons.remove(owner); });
        styleIcons = icons.insert(owner, {});
    }
    auto icon = styleIcons->find(int(pixmap));
    if (icon == styleIcons->end())
        icon = styleIcons->insert(int(pixmap), owner->standardIcon(pixmap, nullptr, this));
    return *icon;
}

// The address is read from its box at this moment and setAddress does not refresh the caption, so
// the address has to be set first. Name "Pump" with address "0123" shows "Pump (0123)"; with an
// empty box it shows "Pump".
void DeviceView::setCaption(const QString& name)
{
    if (Held([this, name] { setCaption(name); })) return;
    QString caption = name;
    if (!m_txtAddress->text().isEmpty())
        caption += QStringLiteral(" (") + m_txtAddress->text() + QLatin1Char(')');
    // A name is no mnemonic: an "&" in it shows as itself.
    m_chkName->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Measured on the undoubled text: "A&B" is stored as "A&&B" but drawn with three characters.
    const int width = QFontMetrics(m_chkName->font()).horizontalAdvance(caption) * twips::kTwipsPerPixel;
    twips::Move(m_chkName, twips::Left(m_chkName), twips::Top(m_chkName), width + kCaptionMargin,
                twips::Height(m_chkName));
    m_chkName->setToolTip(caption);
}

// Undoes the doubling of "&" done by setCaption. The result still includes the address in
// brackets.
QString DeviceView::Caption() const
{
    return QString(Made().m_chkName->text()).replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
}

QString DeviceView::address() const
{
    return Made().m_txtAddress->text();
}

void DeviceView::setAddress(const QString& text)
{
    if (Held([this, text] { setAddress(text); })) return;
    m_txtAddress->setText(text);
}

void DeviceView::setSelected(bool value)
{
    // The replay repeats the whole setter, so a monitoring object bound after this call still
    // learns the selection when the controls are made.
    if (Held([this, value] { setSelected(value); })) {
        // What the panels read back stands at once.
        m_selected = value;
        if (m_objDM) m_objDM->setSelected(value);
        return;
    }
    m_applyingSelection = true;
    m_selected = value;
    m_chkName->setChecked(value);
    // The tile's own mark of a selection: a highlighted background.
    setProperty("SelectedMark", value ? 1 : 0);
    m_frame->setBackgroundRole(value ? QPalette::AlternateBase : QPalette::Window);
    if (m_objDM) m_objDM->setSelected(value);
    m_applyingSelection = false;
}

void DeviceView::setObjDM(const DMObjectRef& object)
{
    // Without this, results of the former object would still reach the view, and binding the same
    // object twice would show each result twice.
    if (m_objDM) disconnect(m_objDM.get(), nullptr, this, nullptr);
    m_objDM = std::dynamic_pointer_cast<clsDMObj>(object);
    if (m_objDM) connect(m_objDM.get(), &clsDMObj::GotPollResult, this, [this] { OnGotPollResult(); });
}

std::shared_ptr<EndModuleReader> DeviceView::FamilyObject()
{
    // The reader made here is kept, because ReadingObject compares readers by pointer; a new one
    // per call would never match.
    if (!m_reader) m_reader = NewFamilyObject();
    return m_reader;
}

void DeviceView::setFamilyObject(const std::shared_ptr<EndModuleReader>& reader)
{
    m_reader = reader;
}

// Runs the read to its end before returning. The controls are made first because the query is
// handed the progress bar itself, and BeforeRead comes before the object is chosen, so the
// family's settings are in place when the query starts.
bool DeviceView::Poll()
{
    MakeControls();
    setCursor(Qt::WaitCursor);
    m_progress->show();
    // The bar and the pointer come back however the read ends.
    struct Restore
    {
        DeviceView* view;
        ~Restore()
        {
            view->m_progress->hide();
            view->unsetCursor();
        }
    } restore{this};

    BeforeRead();
    clsDMObj& object = ReadingObject();
    if (!object.Query(m_progress, this)) {
        // A failed read says its text; a failed store has said why and leaves the status.
        if (!object.PollMessage().isEmpty()) SetStatus(object.PollMessage());
        return false;
    }
    ShowObjectReading(object, false);
    return true;
}

clsDMObj& DeviceView::ReadingObject()
{
    // A panel binds the view to its object's reader; they differ only when the object holds none
    // (the view made its own), the view was given another reader since, or it has no object.
    const std::shared_ptr<EndModuleReader> reader = FamilyObject();
    // The same reader is required, not just an equal one: the query must fill the reader that this
    // view shows and its profile editor uses.
    if (m_objDM && m_objDM->LumoX() == reader) return *m_objDM;
    // A view bound to no monitoring object of its module reads through one of its own, and stays
    // bound to the panel's for the panel's polls.
    if (!m_ownObjDM || m_ownObjDM->LumoX() != reader) {
        // Built again only when the reader has changed; otherwise successive polls share one
        // object.
        m_ownObjDM = std::make_shared<clsDMObj>();
        m_ownObjDM->Init(reader, 0);
    }
    return *m_ownObjDM;
}

void DeviceView::ShowObjectReading(clsDMObj& object, bool throughServer)
{
    ShowStoredReading(object.Sensors(), throughServer);
    // The time of the read follows what the values said of themselves (a warning, no sensors).
    SetStatus(object.PollMessage());
    // Marks the reading as shown, so a GotPollResult signal that comes afterwards for it is
    // dropped by OnGotPollResult.
    object.setPolled(false);
}

// The base shows both origins alike and leaves the flag unnamed; a family that must tell them
// apart overrides this.
void DeviceView::ShowStoredReading(const std::shared_ptr<colSensors>& sensors, bool)
{
    ShowResultsFromSensors(sensors);
}

QString DeviceView::LastReadingText()
{
    return clsDMObj::LastReadingText();
}

void DeviceView::SetLastReadingStatus()
{
    SetStatus(LastReadingText());
}

QWidget* DeviceView::AddressLabel() const
{
    return Made().m_lblAddress;
}

QWidget* DeviceView::AddressBox() const
{
    return Made().m_txtAddress;
}

void DeviceView::ShowResultsFromSensors(const std::shared_ptr<colSensors>& sensors)
{
    // The queued call shares the list instead of copying it, so the replay shows the list as it
    // stands then.
    if (Held([this, sensors] { ShowResultsFromSensors(sensors); })) return;
    if (m_objDM) m_objDM->setPolled(false);
    // A missing list and an empty one take the same path, so ShowValues can count on at least one
    // sensor.
    if (!sensors || sensors->Count() == 0)
        ShowNoSensors();
    else
        ShowValues(*sensors);
}

void DeviceView::ShowNoSensors()
{
    SetStatus(mdlResources::GetResString(viewtexts::kNoSensors));
}

void DeviceView::ShowNoSensorsBox()
{
    platform::prompts().MsgBox(mdlResources::GetResString(viewtexts::kNoSensors), platform::vbExclamation,
                               mdlMain::GetAppTitle());
}

void DeviceView::ShowFailure(int number, const QString& procedure) const
{
    core::ShowRuntimeError(vb::makeErr(number), QLatin1String(m_design.moduleName), procedure);
}

void DeviceView::SetStatus(const QString& text)
{
    if (Held([this, text] { SetStatus(text); })) return;
    // Zero means that the whole text fits; otherwise it is the number of characters that do. For
    // 60 characters with room for 40, the first 40 are shown, the tag keeps all 60, and the timer
    // uses the 40 for its steps.
    m_statusVisible =
        mdlFunctions::TextFitsWidth(text, float(twips::Width(m_status) - kStatusMargin), m_status);
    if (m_statusVisible != 0) {
        m_status->setProperty(mdlScreenFunctions::kTagProperty, text);
        m_status->showMessage(text.left(m_statusVisible));
        StartScrolling();
    } else {
        m_status->showMessage(text);
        // The empty tag also ends the scrolling of an earlier, longer status; otherwise the timer
        // would write that text back.
        m_status->setProperty(mdlScreenFunctions::kTagProperty, QString());
    }
    // Events can run before this member returns, so a caller must expect clicks and timers to have
    // been handled in between.
    m_status->setToolTip(text);
    // Reads are long and synchronous: the text is painted now; a socket's handler may not pump, nor
    // the making of the controls.
    if (!platform::InHandler() && !m_applyingHeld) QCoreApplication::processEvents();
}

QString DeviceView::GetStatus() const
{
    return Made().m_status->currentMessage();
}

// Works as SetStatus does, but keeps the count on the label, since a family may scroll several.
// The label must be listed in ScrolledLabels to move. Nothing is held here, and a text too wide
// starts the timer, so the common controls must exist.
void DeviceView::SetScrolledLabel(QLabel* label, const QString& text)
{
    const qint16 visible = mdlFunctions::TextFitsWidth(text, float(twips::Width(label)), label);
    label->setProperty(kVisibleProperty, int(visible));
    if (visible != 0) {
        label->setProperty(mdlScreenFunctions::kTagProperty, text);
        label->setText(text.left(visible));
        StartScrolling();
    } else {
        label->setText(text);
        label->setProperty(mdlScreenFunctions::kTagProperty, QString());
    }
    label->setToolTip(text);
}

void DeviceView::StartScrolling()
{
    if (!m_tmrLabels->Enabled()) m_tmrLabels->setEnabled(true);
}

// Steps each text that still has a tag and clears the tag when its round is complete. The tick
// that ends the last round still counts it in anyTag, so the timer stops one tick later.
void DeviceView::OnLabelsTimer()
{
    QList<std::pair<QWidget*, qint32>> scrolled;
    for (QWidget* label : ScrolledLabels())
        scrolled.append({label, label->property(kVisibleProperty).toInt()});
    scrolled.append({m_status, m_statusVisible});
    bool anyTag = false;
    for (const auto& [control, visible] : scrolled) {
        if (control->property(mdlScreenFunctions::kTagProperty).toString().isEmpty()) continue;
        anyTag = true;
        if (ScrollStep(control, visible)) control->setProperty(mdlScreenFunctions::kTagProperty, QString());
    }
    if (!anyTag) m_tmrLabels->setEnabled(false);
}

bool DeviceView::ScrollStep(QWidget* control, qint32 visible)
{
    return mdlFunctions::AlignCaptionText(control, visible);
}

// The search is recursive: it returns the frame and all widgets nested in it, the family's value
// controls included.
QList<QWidget*> DeviceView::Controls() const
{
    return Made().findChildren<QWidget*>();
}

void DeviceView::setReadOnly(bool value)
{
    m_readOnly = value;
    // Disables the whole tile, buttons included. The signal below is sent on each call, even when
    // the value has not changed.
    setEnabled(!value);
    emit PropertyChanged(QStringLiteral("ReadOnly"));
}

void DeviceView::ChangeLanguage()
{
    if (Held([this] { ChangeLanguage(); })) return;
    mdlScreenFunctions::RetranslateForm(this, m_captions, m_toolTips);
    // The second pass records into these local dictionaries, so it does not write over the entries
    // kept from the making, which the next language switch needs.
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    mdlScreenFunctions::TranslateControls(this, captions, toolTips);
}

void DeviceView::FrameClick()
{
    if (m_design.frameLookToggles)
        m_frame->setFrameShadow(m_frame->frameShadow() == QFrame::Raised ? QFrame::Plain : QFrame::Raised);
    setSelected(!m_selected);
}

// A press dragged off the tile and released outside it selects nothing.
void DeviceView::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks on the frame reach the tile, as clicks on the tile itself do.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FrameClick();
}

bool DeviceView::eventFilter(QObject* watched, QEvent* event)
{
    // The release is consumed in each case. Passed on, it could climb to mouseReleaseEvent and
    // toggle the selection a second time, which would undo the first. The filter sees events of a
    // disabled bar too, hence the isEnabled test.
    if (watched == m_status && event->type() == QEvent::MouseButtonRelease) {
        if (isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setSelected(!m_selected);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The polling server's answer, once stored, shows as the view's own query does; a failed poll
// shows its text alone, as a failed read does.
void DeviceView::OnGotPollResult()
{
    // A result already shown has its flag cleared, so a repeated signal ends here.
    if (!m_objDM || !m_objDM->Polled()) return;
    MakeControls();
    if (m_objDM->Stored())
        ShowObjectReading(*m_objDM, true);
    else
        SetStatus(m_objDM->PollMessage());
    // Needed for the failed poll; ShowObjectReading has already cleared the flag for a stored one.
    m_objDM->setPolled(false);
}

// Asks the bound reader alone and does not create one: with none bound, OpenProfile is called
// directly. When the reader returns false, the editor stays closed.
void DeviceView::OnProfileClick()
{
    // The editor reads and writes the module through its path.
    if (m_reader && !m_reader->ReadCheminsRepeteurIfLeft()) return;
    OpenProfile();
}
