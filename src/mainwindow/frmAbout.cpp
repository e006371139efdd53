/*
 * Builds and runs the about window, and starts the system information program. The constructor
 * creates the controls first and lets Form_Load fill in the texts last. The button's handler reads
 * a path from the registry through GetKeyValue, tries to start it through the shell, and shows a
 * message when that does not succeed.
 */
#include "mainwindow/frmAbout.h"

#include "core/mdlMain.h"
#include "core/ui/mdlShell.h"
#include "platform/PromptService.h"
#include "platform/Registry.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <optional>

namespace {

const QString kDescription =
    QStringLiteral("Software tool for managing Lorvane enabled fixed and wireless networks");
const QString kDisclaimer = QStringLiteral("Copyright (C) Quellis-Systems. All rights reserved.\r\n"
                                           "Use this program only as its licence agreement allows.");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

const QString kInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kInfoValue = QStringLiteral("PATH");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kLocationValue = QStringLiteral("MSINFO");
const QString kInfoProgram = QStringLiteral("\\MSINFO32.EXE");

// The value buffer's size in characters; a longer value cannot be read.
constexpr int kBufferSize = 1024;
constexpr qint32 kShowNormalFocus = 1;
// A shell result up to this one is a failure.
constexpr qint32 kShellFailureLimit = 32;

std::optional<platform::RegRoot> rootOf(quint32 key)
{
    // Only these two roots are mapped; for another handle the empty result makes GetKeyValue fail
    // without a registry access.
    if (key == frmAbout::HKEY_CURRENT_USER) return platform::RegRoot::HKEY_CURRENT_USER;
    if (key == frmAbout::HKEY_LOCAL_MACHINE) return platform::RegRoot::HKEY_LOCAL_MACHINE;
    return std::nullopt;
}

QString nativePath(const QString& path)
{
    // QFileInfo splits paths at forward slashes on every platform. The copy is needed because
    // replace changes the string in place.
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The bytes of the number from the last in memory (the most significant) to the first, two
// digits each, so that the text gives the number back.
QString dwordText(quint32 value)
{
    // For 0x1234 the shifts 24, 16, 8 and 0 give 00, 00, 12 and 34, so the text is "&h00001234".
    // The padding to two digits keeps the length fixed.
    QString digits;
    for (int shift = 24; shift >= 0; shift -= 8)
        digits += QStringLiteral("%1").arg((value >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("&h") + digits;
}

// As a program in a normal window with the focus, started in its own folder.
bool startProgram(const QString& path)
{
    ShellRequest request;
    request.verb = QStringLiteral("open");
    request.file = path;
    // For "C:\Tools\Info.exe" this is "C:/Tools".
    request.folder = QFileInfo(nativePath(path)).absolutePath();
    request.showCommand = kShowNormalFocus;
    DesktopShell desktop;
    // An opener installed in the seam takes precedence; the local desktop shell serves otherwise
    // and lives until the call returns.
    ShellOpener* shell = ShellOpenerSeam::get() ? ShellOpenerSeam::get() : &desktop;
    return shell->Execute(request) > kShellFailureLimit;
}

// The product picture: a gateway sending to three devices.
QPixmap productPicture()
{
    QPixmap picture(128, 128);
    picture.fill(QColor(0, 64, 128));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255), 3));
    painter.drawLine(QPointF(64, 70), QPointF(64, 112));
    painter.drawLine(QPointF(48, 112), QPointF(80, 112));
    painter.setBrush(QColor(255, 204, 0));
    painter.drawEllipse(QPointF(64, 64), 9, 9);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 3; ++ring) {
        // The three rings get the radii 26, 38 and 50, all centred on the gateway's dot at (64,
        // 64).
        const qreal radius = 14.0 + 12.0 * ring;
        const QRectF box(64 - radius, 64 - radius, 2 * radius, 2 * radius);
        // The rings fade outwards, with opacities of 205, 155 and 105.
        painter.setPen(QPen(QColor(255, 255, 255, 255 - 50 * ring), 3));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 30 to 150 degrees and so lies above the dot.
        painter.drawArc(box, 30 * 16, 120 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 220, 120));
    // Each point is the centre of a 14 by 12 box, hence the offsets of 7 and 6.
    for (const QPointF& device : {QPointF(18, 30), QPointF(110, 30), QPointF(64, 10)})
        painter.drawRoundedRect(QRectF(device.x() - 7, device.y() - 6, 14, 12), 3, 3);
    return picture;
}

QLabel* frmAboutNewLabel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    twips::Move(label, left, top, width, height);
    return label;
}

QFrame* newLine(QWidget* parent, const QString& name, int top, const QColor& colour)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in the palette's WindowText colour, so changing that entry
    // colours the line.
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    twips::Move(line, 120, top, 5490, 15);
    return line;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    twips::Move(button, 4320, top, 1290, 375);
    return button;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmAbout"));

    picIcon = frmAboutNewLabel(this, QStringLiteral("picIcon"), 240, 240, 1920, 1920);
    picIcon->setPixmap(productPicture());
    lblTitle = frmAboutNewLabel(this, QStringLiteral("lblTitle"), 2400, 240, 3210, 480);
    QFont title = lblTitle->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = frmAboutNewLabel(this, QStringLiteral("lblVersion"), 2400, 780, 3210, 255);
    lblDescription = frmAboutNewLabel(this, QStringLiteral("lblDescription"), 2400, 1140, 3210, 900);
    lblDescription->setWordWrap(true);
    // The etched separator: a grey line over a white one.
    newLine(this, QStringLiteral("linSeparator"), 2280, QColor(128, 128, 128));
    newLine(this, QStringLiteral("linSeparatorLight"), 2295, QColor(255, 255, 255));
    lblDisclaimer = frmAboutNewLabel(this, QStringLiteral("lblDisclaimer"), 240, 2460, 3960, 900);
    lblDisclaimer->setWordWrap(true);

    cmdOK = newButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 2460);
    cmdOK->setDefault(true);
    cmdSysInfo = newButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."), 2940);
    // Otherwise the button would become the default when it gets the focus, and Enter would start
    // the tool instead of closing the window.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    twips::SetClientSize(this, 5730, 3540);
    // The size is fixed only after the client size is set, because it freezes the size the window
    // has at that moment.
    setFixedSize(size());
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::ShowModal(QWidget* owner)
{
    // The window lives on the stack, so it is destroyed as soon as the modal call returns.
    frmAbout window(owner);
    platform::prompts().ShowModal(&window);
}

void frmAbout::Form_Load()
{
    const QString title = mdlMain::GetProductName();
    setWindowTitle(QStringLiteral("About ") + title);
    lblVersion->setText(mdlMain::GetVersion(true));
    lblTitle->setText(title);
    lblDescription->setText(kDescription);
    lblDisclaimer->setText(kDisclaimer);
}

bool frmAbout::GetKeyValue(quint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    const std::optional<platform::RegRoot> root = rootOf(KeyRoot);
    std::optional<platform::RegValue> data;
    if (root && platform::Registry::KeyExists(*root, KeyName))
        data = platform::Registry::QueryValue(*root, KeyName, SubKeyRef);
    // The length limit applies to texts only, as a number has no text to measure. It is tested
    // before the terminating NUL is removed, so that NUL counts towards the 1024 characters.
    if (!data || (data->type != platform::RegType::Dword && data->text.size() > kBufferSize)) {
        KeyVal.clear();
        return false;
    }
    switch (data->type) {
    case platform::RegType::String: {
        // A text stored with its terminating NUL counts it in its size.
        QString text = data->text;
        // Only one NUL is taken off; any further ones stay part of the text.
        if (text.endsWith(QChar(0))) text.chop(1);
        KeyVal = text;
        break;
    }
    case platform::RegType::Dword:
        KeyVal = dwordText(data->dword);
        break;
    case platform::RegType::ExpandString:
        break; // a type the window does not read: the text stays as it was
    }
    return true;
}

void frmAbout::StartSysInfo()
{
    QString path;
    // A path read from the first key settles the choice: if its program does not start, the second
    // key is not tried and the message follows.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, kInfoKey, kInfoValue, path)) {
        if (startProgram(path)) return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, kLocationKey, kLocationValue, path)) {
        // The second key names a folder, so the program's file name is added: "C:\Tools" becomes
        // "C:\Tools\MSINFO32.EXE". The file must exist before a start is tried.
        path += kInfoProgram;
        if (QFileInfo(nativePath(path)).isFile() && startProgram(path)) return;
    }
    platform::prompts().MsgBox(kUnavailable, platform::vbOKOnly, mdlMain::GetProductName());
}
