// frmImportExportXML: the controls, the tabs, the browse buttons and the three actions.
#include "interchange/frmImportExportXML.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlDate.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/frmTreatment.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/EngineFailure.h"
#include "database/MemoryReload.h"
#include "database/Recordset.h"
#include "database/WriteLock.h"
#include "database/mdlDatabaseFunctions.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/InterchangeOperationsXml.h"
#include "interchange/InterchangeTexts.h"
#include "interchange/mdlExportTSV.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/frmParameters.h"
#include "platform/Clock.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/NetworkRedraw.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlFunctionsModari.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kModule = QStringLiteral("frmImportExportXML");
const QString kSettings = QStringLiteral("Settings");
const QString kEncodingExport = QStringLiteral("EncodingExport");

constexpr qint32 kTextImport = 10009;
constexpr qint32 kTextPleaseWait = 20637;
constexpr qint32 kTextExport = 10002;
constexpr qint32 kTextExportTSV = 12080;
constexpr qint32 kTextImportDisplay = 10011;
constexpr qint32 kTextSource = 10010;
constexpr qint32 kTextExportDisplay = 10004;
constexpr qint32 kTextDestination = 10003;
constexpr qint32 kTextExportTSVDisplay = 12079;
constexpr qint32 kTextExported = 10016;
constexpr qint32 kTextImported = 10017;
constexpr qint32 kTextImportRemoves = 10019;
constexpr qint32 kTextNotImported = 10020;
constexpr qint32 kTextImportRemovesNone = 10026;
constexpr qint32 kTextResultsExported = 12081;
constexpr qint32 kTextResultsStoredMeanwhile = 41401;
constexpr qint32 kTextDatabaseInUse = 41516;

const char* const kEncodings[] = {"ISO-8859-1", "GB2312"};

// The tabs in their order: caption and the frame each one shows (its tag).
struct TabEntry
{
    qint32 caption;
    const char* frame;
};
const TabEntry kTabs[] = {
    {interchangetexts::kImportXml, "fraImport"},
    {interchangetexts::kExportXml, "fraExport"},
    {kTextExportTSV, "fraExportTSV"},
};

QLabel* newLabel(QWidget* parent, const QString& name, int left, int top, int width,
                 const QString& caption = QString())
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    twips::Move(label, left, top, width, 255);
    return label;
}

QLineEdit* newTextBox(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    twips::Move(box, left, top, width, 315);
    return box;
}

QPushButton* newButton(QWidget* parent, const QString& name, int left, int top, int width, int height,
                       const QString& caption = QString())
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    twips::Move(button, left, top, width, height);
    return button;
}

QGroupBox* newFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    twips::Move(frame, 120, 540, 6495, 2535);
    return frame;
}

// One path row of a frame: explanation, caption, path box and browse button.
struct PathRow
{
    QLabel* display;
    QLabel* caption;
    QLineEdit* path;
    QPushButton* browse;
};

PathRow newPathRow(QGroupBox* frame, const QString& stem)
{
    PathRow row;
    // The explanation wraps onto a second line above the path when it is long.
    row.display = newLabel(frame, QStringLiteral("lbl") + stem + QStringLiteral("Display"), 240, 300, 6015);
    row.display->setWordWrap(true);
    row.display->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::Move(row.display, 240, 300, 6015, 510);
    row.caption = newLabel(frame, QStringLiteral("lbl") + stem + QStringLiteral("Path"), 240, 900, 1335);
    row.path = newTextBox(frame, QStringLiteral("txt") + stem + QStringLiteral("Path"), 1620, 870, 4095);
    row.browse = newButton(frame, QStringLiteral("cmd") + stem + QStringLiteral("Browse"), 5775, 870, 480,
                           315, QStringLiteral("..."));
    return row;
}

QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

void showInformation(qint32 id)
{
    platform::prompts().MsgBox(text(id), platform::vbInformation, mdlMain::GetAppTitle());
}

frmParameters* mainWindowOf(QWidget* window)
{
    return qobject_cast<frmParameters*>(window->parentWidget());
}

} // namespace

frmImportExportXML::frmImportExportXML(QWidget* parent)
    : QWidget(parent, Qt::Window | platform::kFixedWindowHints),
      m_dicCaptions(std::make_unique<platform::OrderedDictionary>()),
      m_dicToolTips(std::make_unique<platform::OrderedDictionary>())
{
    setObjectName(QStringLiteral("frmImportExportXML"));
    buildControls();
    Form_Load();
}

frmImportExportXML::~frmImportExportXML() = default;

void frmImportExportXML::buildControls()
{
    // Translated with the window: the caption is set when the window opens.
    setWindowTitle(QString::number(kTextImport));

    tabTreatmentType = new platform::TabStrip(this);
    tabTreatmentType->setObjectName(QStringLiteral("tabTreatmentType"));
    twips::Move(tabTreatmentType, 120, 120, 6495, 390);
    for (const TabEntry& tab : kTabs) {
        tabTreatmentType->AddTab(0, QString(), QString());
        tabTreatmentType->setTabData(tabTreatmentType->TabCount() - 1, QString::fromLatin1(tab.frame));
    }

    fraImport = newFrame(this, QStringLiteral("fraImport"));
    const PathRow import = newPathRow(fraImport, QStringLiteral("Import"));
    lblImportDisplay = import.display;
    lblImportPath = import.caption;
    txtImportPath = import.path;
    cmdImportBrowse = import.browse;
    cmdImport = newButton(fraImport, QStringLiteral("cmdImport"), 4980, 1950, 1275, 375);

    fraExport = newFrame(this, QStringLiteral("fraExport"));
    const PathRow exportRow = newPathRow(fraExport, QStringLiteral("Export"));
    lblExportDisplay = exportRow.display;
    lblExportPath = exportRow.caption;
    txtExportPath = exportRow.path;
    cmdExportBrowse = exportRow.browse;
    lblEncoding = newLabel(fraExport, QStringLiteral("lblEncoding"), 240, 1380, 1335, QStringLiteral("454"));
    cmbEncoding = new QComboBox(fraExport);
    cmbEncoding->setObjectName(QStringLiteral("cmbEncoding"));
    twips::Move(cmbEncoding, 1620, 1350, 2055, 315);
    for (const char* encoding : kEncodings)
        cmbEncoding->addItem(QString::fromLatin1(encoding));
    cmdExport = newButton(fraExport, QStringLiteral("cmdExport"), 4980, 1950, 1275, 375);

    fraExportTSV = newFrame(this, QStringLiteral("fraExportTSV"));
    const PathRow tsv = newPathRow(fraExportTSV, QStringLiteral("ExportTSV"));
    lblExportTSVDisplay = tsv.display;
    lblExportTSVPath = tsv.caption;
    txtExportTSVPath = tsv.path;
    cmdExportTSVBrowse = tsv.browse;
    cmdExportTSV = newButton(fraExportTSV, QStringLiteral("cmdExportTSV"), 4980, 1950, 1275, 375);

    twips::SetClientSize(this, 6735, 3195);
    twips::CentreOnScreen(this);

    connect(tabTreatmentType, &platform::TabStrip::Click, this, &frmImportExportXML::tabTreatmentType_Click);
    connect(cmdImportBrowse, &QPushButton::clicked, this, &frmImportExportXML::cmdImportBrowse_Click);
    connect(cmdExportBrowse, &QPushButton::clicked, this, &frmImportExportXML::cmdExportBrowse_Click);
    connect(cmdExportTSVBrowse, &QPushButton::clicked, this, &frmImportExportXML::cmdExportTSVBrowse_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportExportXML::cmdImport_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmImportExportXML::cmdExport_Click);
    connect(cmdExportTSV, &QPushButton::clicked, this, &frmImportExportXML::cmdExportTSV_Click);
}

void frmImportExportXML::Form_Load()
{
    mdlScreenFunctions::TranslateForm(this, *m_dicCaptions, *m_dicToolTips);
    const QString saved = mdlRegistryFunctions::GetSetting(kEncodingExport, kSettings, QString());
    cmbEncoding->setCurrentIndex(0);
    if (saved.isEmpty()) {
        mdlRegistryFunctions::SaveSetting(kEncodingExport, cmbEncoding->currentText(), kSettings);
    } else {
        const int found = cmbEncoding->findText(saved, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0) cmbEncoding->setCurrentIndex(found);
    }
    // Until a tab is chosen, the frame of the selected (first) tab shows.
    tabTreatmentType_Click();
}

bool frmImportExportXML::OpenWindow(bool keepInFront, colErreurs& errors)
{
    KeepInFront = keepInFront;
    // A window left loaded by its close box speaks the language now in force: its designed ids
    // go back in and are translated anew.
    if (m_opened) {
        mdlScreenFunctions::RetranslateForm(this, *m_dicCaptions, *m_dicToolTips);
        platform::OrderedDictionary captions, toolTips;
        mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    }
    m_opened = true;
    if (!InitControlDisplay(errors)) return false;
    show();
    raise();
    activateWindow();
    return true;
}

bool frmImportExportXML::CloseWindow(colErreurs&)
{
    close();
    return true;
}

bool frmImportExportXML::InitControlDisplay(colErreurs&)
{
    setWindowTitle(text(kTextImport) + QLatin1Char('/') + text(kTextExport));
    fraExport->setTitle(text(interchangetexts::kExportXml));
    cmdExport->setText(text(kTextExport));
    lblExportPath->setText(text(kTextDestination));
    lblExportDisplay->setText(text(kTextExportDisplay));
    fraImport->setTitle(text(interchangetexts::kImportXml));
    cmdImport->setText(text(kTextImport));
    lblImportPath->setText(text(kTextSource));
    lblImportDisplay->setText(text(kTextImportDisplay));
    fraExportTSV->setTitle(text(kTextExportTSV));
    cmdExportTSV->setText(text(kTextExport));
    lblExportTSVPath->setText(text(kTextDestination));
    lblExportTSVDisplay->setText(text(kTextExportTSVDisplay));
    for (int i = 0; i < tabTreatmentType->TabCount(); ++i)
        tabTreatmentType->setTabText(i, text(kTabs[i].caption));
    return true;
}

// Esc closes the window as its close box does, like every dialog of the program.
void frmImportExportXML::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmImportExportXML::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        // The window that becomes active is known once the change is over.
        QTimer::singleShot(0, this, &frmImportExportXML::Form_Deactivate);
}

// Back in front, unless the progress window of a long treatment or a modal window is the active one.
void frmImportExportXML::Form_Deactivate()
{
    if (!KeepInFront || !isVisible()) return;
    QWidget* active = QApplication::activeWindow();
    if (!active || active == this || qobject_cast<frmTreatment*>(active) || QApplication::activeModalWidget())
        return;
    raise();
}

void frmImportExportXML::tabTreatmentType_Click()
{
    const int selected = tabTreatmentType->SelectedItem();
    if (selected < 1) return;
    const QString tag = tabTreatmentType->tabData(selected - 1).toString();
    if (tag.isEmpty()) return;
    QGroupBox* const frames[] = {fraImport, fraExport, fraExportTSV};
    bool known = false;
    for (QGroupBox* frame : frames)
        known = known || frame->objectName() == tag;
    if (!known) return;
    for (QGroupBox* frame : frames)
        frame->setVisible(frame->objectName() == tag);
}

bool frmImportExportXML::ShowCommonDialog(bool save, const QString& kind)
{
    platform::FileDialogRequest request;
    request.fileName = m_commonDialogFileName;
    request.filter =
        text(sharedtexts::kFile) + QLatin1Char(' ') + kind + QStringLiteral("|*.") + kind.toLower();
    QString chosen;
    const bool ok = save ? platform::prompts().GetSaveFileName(request, chosen)
                         : platform::prompts().GetOpenFileName(request, chosen);
    if (ok) m_commonDialogFileName = chosen;
    return ok;
}

// Cancelled, the path box still receives the dialog's name: the last one chosen in this window.
void frmImportExportXML::cmdImportBrowse_Click()
{
    ShowCommonDialog(false, QStringLiteral("XML"));
    txtImportPath->setText(m_commonDialogFileName);
}

void frmImportExportXML::cmdExportBrowse_Click()
{
    if (ShowCommonDialog(true, QStringLiteral("XML"))) txtExportPath->setText(m_commonDialogFileName);
}

void frmImportExportXML::cmdExportTSVBrowse_Click()
{
    if (ShowCommonDialog(true, QStringLiteral("TSV"))) txtExportTSVPath->setText(m_commonDialogFileName);
}

void frmImportExportXML::cmdImport_Click()
{
    if (txtImportPath->text().trimmed().isEmpty()) cmdImportBrowse_Click();
    const QString path = txtImportPath->text().trimmed();
    if (path.isEmpty()) return;
    // Another radio user is in the middle of an exchange: the import would replace the network
    // under it. The user is told to wait and clicks again.
    if (mdlGlobalVars::blnRadioBusy()) {
        platform::prompts().MsgBox(text(kTextPleaseWait), platform::vbInformation | platform::vbOKOnly,
                                   mdlMain::GetAppTitle());
        return;
    }
    // One radio user at a time: the alarm timer and the radio commands wait for the import, the
    // reload and the modem's registration.
    radioCommandGuard::Run([&] {
        // The question is asked with no lock held: another program goes on storing results while
        // the user reads it. From the count after it to the import's commit or rollback the write
        // lock is held: the results counted then are those the import removes, and no result
        // another program stores falls between the backup and the import.
        QString counted;
        if (!ConfirmImport(counted)) return true;
        // No window opens from here to the commit or the rollback: another program's writes wait
        // for the lock, and would fail while a box stood.
        QString removed;
        colErreurs errors;
        bool imported = false;
        {
            // Rolled back at the end of the block unless the import committed it.
            WriteLock lock;
            imported = LockForImport(lock, removed, errors) && ImportXMLData(path, lock, errors);
        }
        // A failure is shown with its own records once the lock is let go of.
        if (!imported) core::ShowErrors(errors);
        if (imported) {
            TellResultsStoredMeanwhile(counted, removed);
            if (!ReloadAfterImport(errors)) return false;
            // The device views showed the results the import removed: they go, and the panels are
            // built anew from the imported network before their next showing.
            if (auto* panels = frmParametersDataManagement::Of(mainWindowOf(this)))
                panels->UnloadDataManagement();
            networkRedraw::MarkNetworkChanged();
            // What the file held beyond the carried tables is named, so that nothing goes unseen.
            if (!m_notImported.isEmpty())
                platform::prompts().MsgBox(
                    text(kTextImported) + QStringLiteral("\n\n") +
                        text(kTextNotImported).replace(QStringLiteral("%List%"), m_notImported),
                    platform::vbInformation | platform::vbOKOnly, mdlMain::GetAppTitle());
            mdlImportExportXML::SetLastImportDate(platform::clock().Now());
            mdlImportExportXML::SetLastExportDate(mdlDate::ZeroDate());
            mdlImportExportXML::DisplayImportExportDates(mainWindowOf(this));
        }
        // A failed import was shown already with its own records; the database is as it was, and
        // so are the dates of the last import and export.
        emit evtCloseWindow();
        return true;
    });
}

namespace {

// A database another program holds is said so, in the user's language, after the engine's words.
void NameHeldDatabase(colErreurs& errors, const QString& database)
{
    using mdlDatabaseFunctions::EngineFailure;
    if (!mdlDatabaseFunctions::HasEngineFailure(errors, 0, EngineFailure::Busy) &&
        !mdlDatabaseFunctions::HasEngineFailure(errors, 0, EngineFailure::Locked))
        return;
    errors.Add(0,
               text(kTextDatabaseInUse)
                   .replace(QStringLiteral("%Database%"),
                            QDir::toNativeSeparators(database + QStringLiteral(".mdb"))),
               kModule, QStringLiteral("cmdImport_Click"), NowText());
}

// The stored results as counted now, and the backup's path; false with the failure recorded.
bool CountResults(QString& count, QString& backup, colErreurs& errors)
{
    vb::Err err;
    const QString database = mdlDatabaseFunctions::GetDatabaseName(&err);
    if (err) {
        errors.AddRuntime(err, kModule, QStringLiteral("cmdImport_Click"));
        return false;
    }
    Recordset results;
    if (mdlDatabaseFunctions::ExecuteQueryString(QStringLiteral("SELECT COUNT(*) FROM RESULTATS"), errors,
                                                 &results)) {
        count = vb::CStr(results.Fields(0));
        backup = QDir::toNativeSeparators(database + QStringLiteral(".bak"));
        return true;
    }
    NameHeldDatabase(errors, database);
    return false;
}

} // namespace

// Another program writing the database, or a read-only file, is said as soon as the lock is let go of.
bool frmImportExportXML::LockForImport(WriteLock& lock, QString& removed, colErreurs& errors)
{
    vb::Err err;
    if (!lock.Take(&err)) {
        errors.AddRuntime(err, kModule, QStringLiteral("cmdImport_Click"));
        vb::Err closed;
        const QString database = mdlDatabaseFunctions::GetDatabaseName(&closed);
        if (!closed) NameHeldDatabase(errors, database);
        return false;
    }
    QString backup;
    return CountResults(removed, backup, errors);
}

// The import replaces the whole database, its results with it: the user sees how many go and where
// the backup is kept, and may go back. What cannot be told is shown, and nothing is imported.
bool frmImportExportXML::ConfirmImport(QString& counted)
{
    QString backup;
    colErreurs errors;
    if (!CountResults(counted, backup, errors)) {
        core::ShowErrors(errors);
        return false;
    }
    QString prompt = text(counted == QLatin1String("0") ? kTextImportRemovesNone : kTextImportRemoves);
    prompt.replace(QStringLiteral("%Count%"), counted);
    prompt.replace(QStringLiteral("%Backup%"), backup);
    return platform::prompts().MsgBox(prompt, platform::vbOKCancel | platform::vbExclamation,
                                      mdlMain::GetAppTitle()) == platform::vbOK;
}

// The results another program stored while the question stood went too: the user is told, after
// the commit, how many the import removed, counted under its lock. They are in the backup.
void frmImportExportXML::TellResultsStoredMeanwhile(const QString& counted, const QString& removed)
{
    const qint64 more = removed.toLongLong() - counted.toLongLong();
    if (more <= 0) return;
    vb::Err err;
    const QString database = mdlDatabaseFunctions::GetDatabaseName(&err);
    QString message = text(kTextResultsStoredMeanwhile);
    message.replace(QStringLiteral("%More%"), QString::number(more));
    message.replace(QStringLiteral("%Count%"), removed);
    message.replace(QStringLiteral("%Backup%"), QDir::toNativeSeparators(database + QStringLiteral(".bak")));
    platform::prompts().MsgBox(message, platform::vbInformation | platform::vbOKOnly, mdlMain::GetAppTitle());
}

// The database already holds the imported network: a model that cannot follow it ends the program.
bool frmImportExportXML::ReloadAfterImport(colErreurs& errors)
{
    const QString procedure = QStringLiteral("cmdImport_Click");
    auto endProgram = [&](bool reloading) {
        errors.Add(0, text(sharedtexts::kReloadFailed), kModule, procedure, NowText());
        core::ShowErrors(errors);
        if (reloading) showInformation(kTextImported);
        QCoreApplication::exit(0);
        return false;
    };
    if (!mdlDatabaseFunctions::ClearMemory(errors, procedure)) return endProgram(false);
    if (!mdlDatabaseFunctions::ReloadMemory(errors, procedure)) return endProgram(true);
    if (mdlVyxCom::IsComOpen()) mdlFunctions::AddOrUpdateModari(false);
    return true;
}

void frmImportExportXML::cmdExport_Click()
{
    if (txtExportPath->text().isEmpty()) {
        cmdExportBrowse_Click();
    } else {
        colErreurs errors;
        const QString encoding = cmbEncoding->currentText();
        if (mdlImportExportXML::WriteXMLData(txtExportPath->text(), errors, encoding)) {
            showInformation(kTextExported);
            mdlRegistryFunctions::SaveSetting(kEncodingExport, encoding, kSettings);
            emit evtCloseWindow();
        } else {
            core::ShowErrors(errors);
        }
    }
    mdlImportExportXML::SetLastExportDate(platform::clock().Now());
    mdlImportExportXML::DisplayImportExportDates(mainWindowOf(this));
}

void frmImportExportXML::cmdExportTSV_Click()
{
    if (txtExportTSVPath->text().isEmpty()) {
        cmdExportTSVBrowse_Click();
        return;
    }
    colErreurs errors;
    if (mdlExportTSV::WriteTSVData(txtExportTSVPath->text(), errors)) {
        showInformation(kTextResultsExported);
        emit evtCloseWindow();
    } else {
        core::ShowErrors(errors);
    }
}
