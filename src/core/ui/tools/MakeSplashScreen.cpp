// Draws the splash picture that the about window shows: the product's name over a radio field,
// with a light band at the place where the window writes the version.
//   orvalis_makesplash data/Splash-Screen.jpg
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// The window's client area, 11505 by 5445 twips.
constexpr int kWidth = 767;
// Twips become pixels at 15 to one: 5445 / 15 = 363.
constexpr int kHeight = 363;
// Where the window puts its version label (2130, 3960 twips).
constexpr int kVersionLeft = 142;
constexpr int kVersionTop = 264;

// Draws each ring as two arcs, open at the sides: Qt counts angles in sixteenths of a degree from
// three o'clock, so they span 30 to 150 and 210 to 330 degrees. Opacity falls from 0.47 on ring 1
// to 0.23 on ring 4 and would turn negative at ring 7, so rings must stay at 6 or below. The
// painter is left without a pen and with the colour as brush.
void drawWaves(QPainter& painter, const QPointF& centre, int rings, double step, const QColor& colour)
{
    for (int i = 1; i <= rings; ++i) {
        QColor c = colour;
        c.setAlphaF(0.55 - 0.08 * i);
        painter.setPen(QPen(c, 2.0));
        const double r = step * i;
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 210 * 16, 120 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, 5, 5);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.jpg\n", argv[0]);
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(18, 52, 96));
    sky.setColorAt(0.62, QColor(40, 104, 160));
    sky.setColorAt(1.0, QColor(214, 228, 240));
    painter.fillRect(image.rect(), sky);

    // Beyond the radius the last colour stop continues, here fully transparent, so filling the
    // whole picture leaves the sky unchanged there.
    QRadialGradient glow(QPointF(600, 110), 260);
    glow.setColorAt(0.0, QColor(120, 190, 240, 150));
    glow.setColorAt(1.0, QColor(120, 190, 240, 0));
    painter.fillRect(image.rect(), glow);

    // A network: a gateway, relays and meters, linked and sending.
    const QPointF gateway(600, 120);
    const QPointF relays[] = {{470, 170}, {690, 205}};
    const QPointF meters[] = {{390, 185}, {420, 225}, {560, 235}, {720, 280}, {650, 60}};
    // The links come first so that the symbols cover their ends, and because drawWaves replaces
    // this pen.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.2, Qt::DashLine));
    for (const QPointF& relay : relays)
        painter.drawLine(gateway, relay);
    painter.drawLine(relays[0], meters[0]);
    painter.drawLine(relays[0], meters[1]);
    painter.drawLine(relays[0], meters[2]);
    painter.drawLine(relays[1], meters[3]);
    painter.drawLine(gateway, meters[4]);
    drawWaves(painter, gateway, 4, 16, QColor(255, 214, 90));
    for (const QPointF& relay : relays)
        drawWaves(painter, relay, 3, 12, QColor(150, 230, 255));
    // Only the brush is set: the last drawWaves call left no pen, which keeps the squares without
    // an outline.
    painter.setBrush(QColor(255, 255, 255));
    for (const QPointF& meter : meters)
        painter.drawRoundedRect(QRectF(meter.x() - 6, meter.y() - 6, 12, 12), 3, 3);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(46);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255));
    // The point is the left end of the text's baseline, so the letters rise above y = 110.
    painter.drawText(QPointF(40, 110), QStringLiteral("Orvalis Monitor"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(17);
    painter.setFont(subtitle);
    painter.setPen(QColor(200, 224, 245));
    painter.drawText(QPointF(44, 142), QStringLiteral("Radio network supervision and reading"));

    // The version is written by the window in black: a light band keeps it readable.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 242, 248, 220));
    // Starts 10 pixels left of the label and 4 above it, covering x 132 to 332 and y 260 to 284.
    painter.drawRoundedRect(QRectF(kVersionLeft - 10, kVersionTop - 4, 200, 24), 4, 4);

    QFont company(QStringLiteral("DejaVu Sans"));
    company.setPixelSize(13);
    painter.setFont(company);
    painter.setPen(QColor(30, 60, 100));
    painter.drawText(QPointF(40, kHeight - 22), QStringLiteral("Quellis-Systems"));
    // Painting has to be finished before the image is saved.
    painter.end();

    // The format is named explicitly, so the file is a JPEG whatever its extension. A failed write
    // exits with 1, a wrong argument count with 2.
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
