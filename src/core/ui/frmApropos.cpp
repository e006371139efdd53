/*
 * Shows one window with a picture and the version text, modeless as the splash or modal as the
 * about window. Both ways unload the current instance, run Load on a new window and enter it in
 * g_instance only after Load succeeded, so a failed load shows nothing. Clicks, keys and reject
 * all end in Unload, which closes the window according to the way it was opened.
 */
#include "core/ui/frmApropos.h"

#include "core/mdlMain.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace {

constexpr int kInvalidPicture = 481;

// The one loaded instance, as the splash or as the about window.
QPointer<frmApropos> g_instance;

} // namespace

frmApropos::frmApropos(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmApropos"));

    lblVersion = new QLabel(QStringLiteral("20792"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(platform::designedFont(QLatin1String(platform::kDesignedFace)));
    twips::Move(lblVersion, 2130, 3960, 525, 240);

    twips::SetClientSize(this, 11505, 5445);
    twips::CentreOnScreen(this);
}

frmApropos::~frmApropos() = default;

QString frmApropos::PicturePath()
{
    return mdlMain::GetInstallFolder() + QStringLiteral("/Splash-Screen.jpg");
}

bool frmApropos::Load(vb::Err* err)
{
    QCoreApplication::processEvents();
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    // Set after TranslateForm, so the version is what remains in the label in place of the design
    // text.
    lblVersion->setText(mdlMain::GetVersion(true));
    // The label sizes itself to the version text, which is wider than its design.
    lblVersion->adjustSize();

    const QString path = PicturePath();
    if (!QFileInfo::exists(path)) {
        if (err) err->raise(vb::errFileNotFound);
        return false;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    // The file exists here but could not be decoded, which is reported apart from a missing file.
    if (image.isNull()) {
        if (err) err->raise(kInvalidPicture, QStringLiteral("Invalid picture"));
        return false;
    }
    m_picture = QPixmap::fromImage(image);
    mdlFunctions::SetTopMost(this, true);
    return true;
}

bool frmApropos::ShowSplash(vb::Err* err)
{
    UnloadInstance();
    auto window = std::make_unique<frmApropos>();
    if (!window->Load(err)) return false;
    // From here no smart pointer owns the splash: Unload frees it through deleteLater.
    g_instance = window.release();
    g_instance->show();
    return true;
}

bool frmApropos::ShowAbout(vb::Err* err)
{
    UnloadInstance();
    auto window = std::make_unique<frmApropos>();
    if (!window->Load(err)) return false;
    // Tells Unload to end the dialog only, because the unique_ptr here deletes the window.
    window->m_modal = true;
    g_instance = window.get();
    platform::prompts().ShowModal(window.get());
    // Closed by now, outside its own handlers: released here.
    return true;
}

frmApropos* frmApropos::Instance()
{
    return g_instance.data();
}

void frmApropos::UnloadInstance()
{
    if (g_instance) g_instance->Unload();
}

void frmApropos::Unload()
{
    // Cleared first, so Instance no longer returns a window that is closing.
    if (g_instance == this) g_instance = nullptr;
    if (m_modal) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    // Often called from the window's own click or key handler: deleted once that has returned.
    hide();
    deleteLater();
}

void frmApropos::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_picture.isNull()) return;
    QPainter painter(this);
    // Drawn unscaled from the top left corner; the version label is a child widget and so paints
    // over it.
    painter.drawPixmap(0, 0, m_picture);
}

void frmApropos::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Unload();
}

void frmApropos::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    Unload();
}

void frmApropos::reject()
{
    // QDialog turns a close request into reject, whose own version would leave g_instance set.
    Unload();
}
