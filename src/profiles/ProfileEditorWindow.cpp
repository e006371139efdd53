/*
 * Builds the modal, fixed-size window that the profile editors share: a profile page and a log
 * page switched by a tab strip, with a results box under the profile's tabs. The constructor lays
 * it out from the family record; setModule then binds a reader, runs the one-time load and hands
 * over to the family's own code. Handlers run inside Trap, which gathers their errors and shows
 * them, while driver answers pass through TakeAnswer and reach the results box through
 * AppendResult. Closing the window drops the reader, but the window can be bound again.
 */
#include "profiles/ProfileEditorWindow.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlResources.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "core/ui/mdlScreenFunctions.h"
#include "drivers/ProfileDriver.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleProfile.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/DriverFailureText.h"
#include "radio/EndModuleReader.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>

namespace profiles {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

} // namespace

// familyWord holds alternatives separated by a bar, tried in order with letter case respected; the
// first one found is replaced wherever it occurs. With "Module|Modul" and the name "Tank 3", the
// caption "Module profile" becomes "Tank 3 profile". Without a match the caption stays whole.
QString ProfileEditorWindow::CaptionWithName(const QString& name) const
{
    QString caption = mdlResources::GetResString(m_family.caption);
    for (const QString& word : QString::fromLatin1(m_family.familyWord).split(QLatin1Char('|')))
        if (caption.contains(word)) return caption.replace(word, name);
    return caption;
}

ProfileEditorWindow::ProfileEditorWindow(const ProfileEditorFamily& family, QWidget* parent)
    : QDialog(parent, platform::kFixedDialogFlags), m_family(family)
{
    setObjectName(QString::fromLatin1(family.window));
    setWindowTitle(design::Id(family.caption));
    setModal(true);

    ilstProfileTabs = new platform::ImageList(this);
    ilstProfileTabs->setObjectName(QStringLiteral("ilstProfileTabs"));
    ilstProfileTabs->Add(QStringLiteral("PROFILE"),
                         QApplication::style()->standardPixmap(QStyle::SP_FileDialogDetailedView));
    ilstProfileTabs->Add(QStringLiteral("LOG"),
                         QApplication::style()->standardPixmap(QStyle::SP_FileDialogContentsView));

    m_tabStrip = design::TabStrip(this, QString::fromLatin1(family.tabStrip), 0, 0, 7995, 360);
    m_tabStrip->setImageList(ilstProfileTabs);
    // Each key is passed for the tab and again for its picture, so it must match a key in the
    // image list above and one tested in tstrpProLog_Click.
    m_tabStrip->AddTab(0, QStringLiteral("PROFILE"), design::Id(20710), QStringLiteral("PROFILE"));
    m_tabStrip->AddTab(0, QStringLiteral("LOG"), design::Id(20651), QStringLiteral("LOG"));

    uclLog1 = new uclLog(this);
    uclLog1->setObjectName(QStringLiteral("uclLog1"));
    // The log starts below the 360 twips of the tab strip and takes the rest of the client height.
    twips::Move(uclLog1, 0, 360, kClientWidth, kClientHeight - 360);

    // The profile page shares the window's name; its contents cover its own caption.
    m_profilePage = design::Frame(this, QString::fromLatin1(family.window), QString(), 0, 360, 8895, 8055);
    design::SetBorderless(m_profilePage, true);
    // The window opens on the profile page; tstrpProLog_Click shows the log later.
    uclLog1->hide();
    SSTab1 = new platform::TabbedDialog(m_profilePage);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    twips::Move(SSTab1, 0, 0, 7935, 5055);
    cmd_CLEAR_DISPLAY_RESULTS = design::Button(m_profilePage, QStringLiteral("cmd_CLEAR_DISPLAY_RESULTS"),
                                               design::Id(20501), 0, 5040, 7935, 375);
    txt_DSP_RESULTS = design::RichText(m_profilePage, QStringLiteral("txt_DSP_RESULTS"), 0, 5400, 7935, 2175);
    // The style hint and the fixed pitch steer Qt to another fixed-width font when the family
    // asked for cannot be matched.
    QFont fixedPitch;
    fixedPitch.setFamily(platform::installedFamily(QLatin1String(platform::kDesignedFixedFace)));
    fixedPitch.setStyleHint(QFont::TypeWriter);
    fixedPitch.setFixedPitch(true);
    txt_DSP_RESULTS->setFont(fixedPitch);
    txt_DSP_RESULTS->setAcceptRichText(false);
    // Only the program writes it: what it shows is what was appended.
    txt_DSP_RESULTS->setReadOnly(true);

    connect(m_tabStrip, &platform::TabStrip::Click, this, &ProfileEditorWindow::tstrpProLog_Click);
    connect(uclLog1, &uclLog::ShowGraph, this, &ProfileEditorWindow::uclLog1_ShowGraph);
    // Both the stored text and the box must be emptied: AppendText rewrites the box from
    // m_results, so old results would return with the next line.
    connect(cmd_CLEAR_DISPLAY_RESULTS, &QPushButton::clicked, this, [this] {
        m_results.clear();
        txt_DSP_RESULTS->setPlainText(QString());
    });

    m_profilePage->raise();
    m_tabStrip->raise();
    // The client size comes first, because setFixedSize freezes whatever size the window has at
    // that moment.
    twips::SetClientSize(this, kClientWidth, kClientHeight);
    setFixedSize(size());
}

ProfileEditorWindow::~ProfileEditorWindow() = default;

// Creates the reader on first need and keeps it. Address and Path test m_module themselves, so
// asking for them creates none.
std::shared_ptr<EndModuleReader> ProfileEditorWindow::Module()
{
    if (!m_module) m_module = NewModule();
    return m_module;
}

// The member is set before Form_Load, which does nothing without a reader. Binding null therefore
// leaves the load for a later call; the log gets the null too, and ModuleBound is skipped.
void ProfileEditorWindow::setModule(const std::shared_ptr<EndModuleReader>& module)
{
    m_module = module;
    if (!m_loaded) Form_Load();
    uclLog1->setModule(module);
    if (m_module) ModuleBound();
}

void ProfileEditorWindow::Form_Load()
{
    if (!m_module) return;
    // Marked before the work starts, so a failed translation or family load is reported once and
    // not tried again at the next binding.
    m_loaded = true;
    vb::Err err;
    platform::OrderedDictionary captions, toolTips;
    if (!mdlScreenFunctions::TranslateForm(this, captions, toolTips, &err)) {
        ShowRuntimeError(err, QStringLiteral("Form_Load"));
        return;
    }
    // The family's part runs only after the form has been translated; its error is shown under the
    // same procedure name.
    LoadFamily(err);
    if (err) ShowRuntimeError(err, QStringLiteral("Form_Load"));
}

void ProfileEditorWindow::Form_Resize()
{
    // The log keeps its top and takes the height left under it: with a window of 8000 twips and a
    // top of 360 it gets 7640.
    twips::Move(uclLog1, 0, twips::Top(uclLog1), twips::FromPixels(width()),
                twips::FromPixels(height()) - twips::Top(uclLog1));
}

void ProfileEditorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Resize();
}

void ProfileEditorWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void ProfileEditorWindow::closeEvent(QCloseEvent* event)
{
    // The unload drops the reader; the window object stays with whoever opened it.
    m_module.reset();
    QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject, so the reader has to be dropped here as well as in
// closeEvent; a second reset does nothing.
void ProfileEditorWindow::reject()
{
    m_module.reset();
    QDialog::reject();
}

void ProfileEditorWindow::tstrpProLog_Click()
{
    const QString key = m_tabStrip->TabKey(m_tabStrip->SelectedItem());
    QWidget* front = nullptr;
    QWidget* behind = nullptr;
    if (key == QLatin1String("PROFILE")) {
        front = m_profilePage;
        behind = uclLog1;
    } else if (key == QLatin1String("LOG")) {
        front = uclLog1;
        behind = m_profilePage;
    } else {
        return;
    }
    // The pages are not opaque: the one behind is hidden as well.
    front->show();
    front->raise();
    behind->hide();
    // Raising the front page puts it above its siblings, so the strip has to be raised again after
    // it.
    m_tabStrip->raise();
}

void ProfileEditorWindow::uclLog1_ShowGraph(bool wholeDay, const QDateTime& from, const QDateTime& to)
{
    // The graph belongs to the main window's data panels. If the main window is missing, is of
    // another type or has no panels, the object-not-set error is shown instead.
    auto* main = dynamic_cast<frmParameters*>(mdlFunctions::MainWindow());
    frmParametersDataManagement* panels = main ? frmParametersDataManagement::Of(main) : nullptr;
    if (!panels) {
        vb::Err err;
        err.raise(vb::errObjectNotSet);
        ShowRuntimeError(err, QStringLiteral("uclLog1_ShowGraph"));
        return;
    }
    vb::Err err;
    // A false result without an error is passed over without a message.
    if (!panels->CallShowGraph(this, wholeDay, from, to, &err) && err)
        ShowRuntimeError(err, QStringLiteral("uclLog1_ShowGraph"));
}

// Null when the family names no driver function; the function is asked anew at each call.
std::shared_ptr<Lorvane::ProfileDriver> ProfileEditorWindow::Driver() const
{
    return m_family.driver ? m_family.driver() : nullptr;
}

QString ProfileEditorWindow::Address() const
{
    return m_module ? m_module->address() : QString();
}

QString ProfileEditorWindow::Path() const
{
    return m_module ? m_module->CheminRepeteurs() : QString();
}

// The whole text is set again each time, as plain text so that XML tags stay readable, and the
// cursor goes to the end to keep the newest result in view.
void ProfileEditorWindow::AppendText(const QString& text)
{
    m_results += text;
    txt_DSP_RESULTS->setPlainText(m_results);
    txt_DSP_RESULTS->moveCursor(QTextCursor::End);
}

// The forms differ in their line breaks and in what they print. The S forms ignore driverError, F1
// puts it under the XML, and F2 prints it alone.
void ProfileEditorWindow::AppendResult(ResultForm form, const QString& xml, const QString& driverError)
{
    // A driver's own failure text in the user's language; any other text as it came.
    const QString error = radio::ShownDriverFailure(driverError);
    switch (form) {
    case ResultForm::S1:
        AppendText(kCRLF + xml);
        break;
    case ResultForm::S2:
        AppendText(kCRLF + xml + kCRLF);
        break;
    case ResultForm::S3:
        AppendText(kCRLF + kCRLF + xml);
        break;
    case ResultForm::S4:
        AppendText(xml + kCRLF);
        break;
    case ResultForm::F1:
        AppendText(kCRLF + xml + kCRLF + error);
        break;
    case ResultForm::F2:
        AppendText(kCRLF + error);
        break;
    }
}

// Checks the root and the content before the profile is touched, then lets UpdateDates take the
// answer over. Module() is used, so a reader is created if none is bound.
bool ProfileEditorWindow::TakeAnswer(const QString& xml, const QStringList& roots, bool withRecord,
                                     vb::Err& err)
{
    DriverAnswer answer;
    if (!answer.Read(xml, roots, err) || !answer.RequireContent(true, err)) return false;
    const std::shared_ptr<EndModuleReader> module = Module();
    if (module->Profile()->UpdateDates(xml, withRecord ? module->ModuleFinal() : nullptr, err)) return true;
    // UpdateDates can fail without setting err; a refusal naming the answer's root is put in then,
    // so the caller has something to show.
    if (!err) err = DriverAnswer::Refusal(QStringLiteral(" <%1>").arg(answer.Root().nodeName()));
    return false;
}

void ProfileEditorWindow::Trap(const QString& procedure, const std::function<void(vb::Err&)>& handler)
{
    vb::Err err;
    // The count is the nesting depth, since one handler can run another. An inner Trap shows its
    // own err but leaves a failure kept by FailHandler in place; the outermost one, back at 0,
    // shows that failure unless it has an err of its own, and clears it either way.
    ++m_handlers;
    handler(err);
    if (--m_handlers == 0) {
        if (!err) err = m_handlerFailure;
        m_handlerFailure = vb::Err();
    }
    if (err) ShowRuntimeError(err, procedure);
}

// Lets code deep inside a handler report a failure without an err to pass up. Only the first is
// kept until the outermost Trap ends; later ones are ignored.
void ProfileEditorWindow::FailHandler(const vb::Err& err)
{
    // Outside a handler (the reads of the binding) the caller says it itself.
    if (m_handlers > 0 && !m_handlerFailure) m_handlerFailure = err;
}

void ProfileEditorWindow::ShowRuntimeError(const vb::Err& err, const QString& procedure) const
{
    core::ShowRuntimeError(err, QString::fromLatin1(m_family.window), procedure);
}

void ProfileEditorWindow::ShowParameterMessage()
{
    platform::prompts().MsgBox(Text(sharedtexts::kCheckParameters), platform::vbExclamation,
                               Text(sharedtexts::kError));
}

QString ProfileEditorWindow::Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

QString ProfileEditorWindow::Text(qint32 id, const QStringList& names, const QVariantList& values)
{
    return mdlResources::GetResString(id, names, values);
}

QList<QWidget*> ProfileEditorWindow::MainPages(const QList<int>& captions)
{
    QList<QWidget*> pages;
    for (int caption : captions) {
        auto* page = new QWidget(SSTab1);
        SSTab1->addTab(page, design::Id(caption));
        pages.append(page);
    }
    return pages;
}

// The new pages are added to the end of the caller's list, which is not cleared, so with two pages
// already in it the first new one has index 2.
platform::TabbedDialog* ProfileEditorWindow::InnerTabs(QWidget* page, const QString& name,
                                                       const QList<int>& captions, QList<QWidget*>& pages)
{
    auto* tabs = new platform::TabbedDialog(page);
    tabs->setObjectName(name);
    twips::Move(tabs, 60, 60, 7740, 4560);
    for (int caption : captions) {
        auto* inner = new QWidget(tabs);
        tabs->addTab(inner, design::Id(caption));
        pages.append(inner);
    }
    return tabs;
}

// Gives -1 when no button is checked or the group is empty; callers treat that as no choice made.
int ProfileEditorWindow::SelectedIndex(const QList<QRadioButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group.at(i)->isChecked()) return i;
    return -1;
}

// Qt will not uncheck the checked button of an exclusive group, so exclusivity is off while each
// button is set. An index outside the group, such as -1, thus clears the whole selection.
void ProfileEditorWindow::Select(const QList<QRadioButton*>& group, int index)
{
    for (int i = 0; i < group.size(); ++i) {
        // Each button of a group has the whole group's exclusivity in hand, not its parent's.
        group.at(i)->setAutoExclusive(false);
        group.at(i)->setChecked(i == index);
        group.at(i)->setAutoExclusive(true);
    }
}

} // namespace profiles
