// Draws the pictures of the main window's image lists into data/mainwindow: the toolbar buttons
// (48 by 48, with a greyed twin for the disabled-button lists), the mode tabs and the network
// tree's nodes (16 by 16). Each picture is a device glyph with a small badge, drawn on a 48-unit
// design grid and scaled to its size.
//   orvalis_makemainwindowimages data/mainwindow
#include "mainwindow/ImageListKeys.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kInk(40, 44, 52);
const QColor kSteel(112, 122, 138);
const QColor kPaper(252, 252, 246);
const QColor kLight(214, 220, 228);
const QColor kBlue(42, 104, 212);
const QColor kSky(150, 196, 242);
const QColor kGreen(40, 160, 64);
const QColor kRed(214, 40, 40);
const QColor kYellow(246, 196, 40);
const QColor kOrange(236, 132, 28);
const QColor kWood(232, 196, 140);

using Draw = std::function<void(QPainter&)>;

// Round caps reach half a pen width beyond a line's end points, which closes small gaps where
// strokes meet. Widths are in the painter's units and shrink with its scale.
QPen pen(const QColor& colour, double width = 2.0)
{
    QPen p(colour, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// --- Device glyphs, in the 48-unit square ---

void concentrator(QPainter& p, const QRectF& r)
{
    // One design unit within r. The glyphs place their points at r's corner plus multiples of u,
    // so they can be drawn anywhere at a reduced size: r 30 wide gives u = 0.625 and a body 22.5
    // wide. The width alone sets the scale, so a rectangle that is not square does not stretch the
    // glyph.
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    // Drawn before the body, whose top edge at 16 then covers the foot of the line.
    p.drawLine(QPointF(r.left() + 34 * u, r.top() + 16 * u), QPointF(r.left() + 40 * u, r.top() + 2 * u));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(r.left() + 6 * u, r.top() + 16 * u, 36 * u, 28 * u), 4 * u, 4 * u);
    p.setBrush(QColor(150, 210, 120));
    p.drawRect(QRectF(r.left() + 11 * u, r.top() + 21 * u, 18 * u, 10 * u));
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(r.left() + 35 * u, r.top() + 37 * u), 2.5 * u, 2.5 * u);
}

void repeater(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    const QPointF top(r.left() + 24 * u, r.top() + 10 * u);
    p.setPen(pen(kInk, 2.5 * u));
    p.drawLine(top, QPointF(r.left() + 12 * u, r.top() + 46 * u));
    p.drawLine(top, QPointF(r.left() + 36 * u, r.top() + 46 * u));
    // At height 32 the two legs are about 16.7 and 31.3 units from the left, so a bar from 17 to
    // 31 meets both within the pen's width.
    p.drawLine(QPointF(r.left() + 17 * u, r.top() + 32 * u), QPointF(r.left() + 31 * u, r.top() + 32 * u));
    p.setPen(pen(kBlue, 2.5 * u));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: -40 to 40
    // is the right side, 140 to 220 the left. The radii are 7 and 14 units; the larger arc rises
    // about 9 above its centre at 10 and so stays inside the square.
    for (int i = 1; i <= 2; ++i) {
        const double rad = 7.0 * i * u;
        const QRectF arc(top.x() - rad, top.y() - rad, 2 * rad, 2 * rad);
        p.drawArc(arc, -40 * 16, 80 * 16);
        p.drawArc(arc, 140 * 16, 80 * 16);
    }
    // Painted last, over the point where the legs meet.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(top, 3 * u, 3 * u);
}

// A paper disc of radius 12 over a blue one of radius 18 leaves a ring 6 units wide. The hand, 8
// across and 6 up, is 10 long and ends inside the paper disc; the small hub is drawn after it to
// cover its start.
void meter(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    const QPointF c(r.left() + 24 * u, r.top() + 26 * u);
    p.setPen(pen(kInk, 2 * u));
    p.setBrush(kSky);
    p.drawEllipse(c, 18 * u, 18 * u);
    p.setBrush(kPaper);
    p.drawEllipse(c, 12 * u, 12 * u);
    p.setPen(pen(kRed, 2.5 * u));
    p.drawLine(c, QPointF(c.x() + 8 * u, c.y() - 6 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(c, 2 * u, 2 * u);
}

void hub(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    QPainterPath hex;
    const QPointF c(r.left() + 24 * u, r.top() + 25 * u);
    for (int i = 0; i < 6; ++i) {
        // Corners lie 60 degrees apart. The -90 puts the first one at the top, because y grows
        // downwards: it falls at 25 - 20 = 5.
        const double a = (60.0 * i - 90.0) * 3.14159265 / 180.0;
        const QPointF v(c.x() + 20 * u * std::cos(a), c.y() + 20 * u * std::sin(a));
        if (i == 0)
            hex.moveTo(v);
        else
            hex.lineTo(v);
    }
    // Closing the path gives the last corner a proper join instead of two loose line ends.
    hex.closeSubpath();
    p.setPen(pen(kInk, 2 * u));
    p.setBrush(kOrange);
    p.drawPath(hex);
    p.setPen(pen(kPaper, 2.5 * u));
    for (int i = 0; i < 3; ++i) {
        // The angles -90, 30 and 150 point at every second corner of the hexagon; 11 units keep
        // the spokes well short of the edge at 20.
        const double a = (120.0 * i - 90.0) * 3.14159265 / 180.0;
        p.drawLine(c, QPointF(c.x() + 11 * u * std::cos(a), c.y() + 11 * u * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(c, 4 * u, 4 * u);
}

void modem(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kLight);
    // Starts at 28, two units under the body that ends at 30. The body is drawn afterwards and
    // hides the overlap, so the order matters.
    p.drawRect(QRectF(r.left() + 28 * u, r.top() + 18 * u, 14 * u, 12 * u));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(r.left() + 4 * u, r.top() + 14 * u, 26 * u, 20 * u), 4 * u, 4 * u);
    p.setPen(pen(kPaper, 2 * u));
    p.drawLine(QPointF(r.left() + 10 * u, r.top() + 24 * u), QPointF(r.left() + 22 * u, r.top() + 24 * u));
}

void viewer(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kYellow);
    p.drawRoundedRect(QRectF(r.left() + 13 * u, r.top() + 4 * u, 22 * u, 40 * u), 5 * u, 5 * u);
    p.setBrush(QColor(150, 210, 120));
    p.drawRect(QRectF(r.left() + 17 * u, r.top() + 9 * u, 14 * u, 12 * u));
    p.setBrush(kInk);
    // Six keys in two rows: columns at 18, 24 and 30, rows at 28 and 35.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawEllipse(QPointF(r.left() + (18 + 6 * col) * u, r.top() + (28 + 7 * row) * u), 1.6 * u,
                          1.6 * u);
}

void folder(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(QColor(150, 110, 20), 1.5 * u));
    p.setBrush(kYellow);
    QPainterPath path;
    // Runs clockwise from the tab's left corner. The tab stands 5 units above the folder's top
    // edge and slopes down to it between 18 and 22.
    path.moveTo(r.left() + 4 * u, r.top() + 12 * u);
    path.lineTo(r.left() + 18 * u, r.top() + 12 * u);
    path.lineTo(r.left() + 22 * u, r.top() + 17 * u);
    path.lineTo(r.left() + 44 * u, r.top() + 17 * u);
    path.lineTo(r.left() + 44 * u, r.top() + 40 * u);
    path.lineTo(r.left() + 4 * u, r.top() + 40 * u);
    path.closeSubpath();
    p.drawPath(path);
}

void sheet(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 10 * u, r.top() + 4 * u, 28 * u, 38 * u));
    p.setPen(pen(kSteel, 2 * u));
    // Lines at heights 12 to 36 in steps of 6, inside a page that reaches from 4 to 42.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(r.left() + 15 * u, r.top() + (12 + 6 * i) * u),
                   QPointF(r.left() + 33 * u, r.top() + (12 + 6 * i) * u));
}

void table(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kPaper);
    const QRectF t(r.left() + 6 * u, r.top() + 8 * u, 36 * u, 32 * u);
    p.drawRect(t);
    p.setBrush(kSky);
    p.drawRect(QRectF(t.left(), t.top(), t.width(), 8 * u));
    // Inner lines only, the outline being there already: 36 units in steps of 12 make three
    // columns, and 32 in steps of 8 make four rows, the first of them the coloured heading.
    // QRectF's right and bottom are the true edges, so the lines end on the frame.
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(t.left() + 12 * u * i, t.top()), QPointF(t.left() + 12 * u * i, t.bottom()));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(t.left(), t.top() + 8 * u * i), QPointF(t.right(), t.top() + 8 * u * i));
}

void chip(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kSteel, 2 * u));
    // The pins are lines running the full height from 8 to 40. The body painted over them from 13
    // to 35 leaves 5 units showing above and below.
    for (int i = 0; i < 4; ++i) {
        const double x = r.left() + (14 + 7 * i) * u;
        p.drawLine(QPointF(x, r.top() + 8 * u), QPointF(x, r.top() + 40 * u));
    }
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(QColor(58, 60, 70));
    p.drawRoundedRect(QRectF(r.left() + 9 * u, r.top() + 13 * u, 30 * u, 22 * u), 2 * u, 2 * u);
}

void signalBars(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.2 * u));
    // Heights of 10, 18, 26 and 34 all stand on the line at 44, hence the top at 44 - h. The
    // fourth bar stays pale, which shows three out of four.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i < 3 ? kGreen : kLight);
        const double h = (10 + 8 * i) * u;
        p.drawRect(QRectF(r.left() + (6 + 10 * i) * u, r.top() + 44 * u - h, 7 * u, h));
    }
}

void clock(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    const QPointF c(r.left() + 24 * u, r.top() + 24 * u);
    p.setPen(pen(kInk, 2 * u));
    p.setBrush(kPaper);
    p.drawEllipse(c, 19 * u, 19 * u);
    p.setPen(pen(kInk, 3 * u));
    // The upright hand is 12 units long and the other about 9.8; the pen is the same, so length
    // alone tells them apart.
    p.drawLine(c, QPointF(c.x(), c.y() - 12 * u));
    p.drawLine(c, QPointF(c.x() + 9 * u, c.y() + 4 * u));
}

// Two arcs of 140 degrees on a circle of radius 15 leave gaps of 40 degrees at the left and right,
// where the heads sit. The left head points down and the right one up, so the pair turns
// anticlockwise. The colour is a parameter, and for that reason this cannot be handed to withBadge
// or whole.
void syncArrows(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double u = r.width() / 48.0;
    const QRectF ring(r.left() + 9 * u, r.top() + 9 * u, 30 * u, 30 * u);
    p.setPen(pen(colour, 4 * u));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygonF head1({QPointF(r.left() + 3 * u, r.top() + 20 * u),
                     QPointF(r.left() + 15 * u, r.top() + 20 * u),
                     QPointF(r.left() + 9 * u, r.top() + 29 * u)});
    QPolygonF head2({QPointF(r.left() + 33 * u, r.top() + 28 * u),
                     QPointF(r.left() + 45 * u, r.top() + 28 * u),
                     QPointF(r.left() + 39 * u, r.top() + 19 * u)});
    p.drawPolygon(head1);
    p.drawPolygon(head2);
}

void text(QPainter& p, const QRectF& r, const QString& words, const QColor& colour, double size)
{
    // Qt takes another family when this one is not installed, so the letters can differ from one
    // machine to the next while the other shapes stay the same.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size is in units of a 48-wide rectangle and shrinks with r: 16 in a box 24 wide gives 8
    // pixels. The floor is 6, which is just what 9 in a box 32 wide comes to. The painter's own
    // scale applies on top.
    font.setPixelSize(qMax(6, int(size * r.width() / 48.0)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, words);
}

void bubble(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r.left() + 2 * u, r.top() + 8 * u, 44 * u, 26 * u), 8 * u, 8 * u);
    // The tail starts at 33, inside the body that ends at 34, so no gap opens between the two.
    QPolygonF tail({QPointF(r.left() + 12 * u, r.top() + 33 * u),
                    QPointF(r.left() + 22 * u, r.top() + 33 * u),
                    QPointF(r.left() + 10 * u, r.top() + 44 * u)});
    p.drawPolygon(tail);
}

// Built around x = 22: the prongs stand 6 units to either side, and the cable leaves from the
// middle of the body.
void plug(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 2.5 * u));
    p.drawLine(QPointF(r.left() + 16 * u, r.top() + 4 * u), QPointF(r.left() + 16 * u, r.top() + 14 * u));
    p.drawLine(QPointF(r.left() + 28 * u, r.top() + 4 * u), QPointF(r.left() + 28 * u, r.top() + 14 * u));
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(r.left() + 9 * u, r.top() + 14 * u, 26 * u, 16 * u), 3 * u, 3 * u);
    p.setPen(pen(kInk, 4 * u));
    p.drawLine(QPointF(r.left() + 22 * u, r.top() + 30 * u), QPointF(r.left() + 22 * u, r.top() + 44 * u));
}

void link(QPainter& p, const QRectF& r, const QColor& colour, bool broken)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(colour, 4.5 * u));
    p.setBrush(Qt::NoBrush);
    p.save();
    // Moves the origin to the centre and turns the axes, so both links can be laid out along one
    // straight line. The minus sign turns it anticlockwise, from lower left to upper right.
    p.translate(r.left() + 24 * u, r.top() + 24 * u);
    p.rotate(-45);
    // Unbroken, the links cover -20 to 2 and -2 to 20 and overlap by 4 units. Broken, each moves
    // outwards by 5, to -25 to -3 and 3 to 25, which leaves 6 units open.
    const double gap = broken ? 5 * u : 0;
    p.drawRoundedRect(QRectF(-20 * u - gap, -6 * u, 22 * u, 12 * u), 6 * u, 6 * u);
    p.drawRoundedRect(QRectF(-2 * u + gap, -6 * u, 22 * u, 12 * u), 6 * u, 6 * u);
    // Without this a badge drawn next on the same painter would come out turned and displaced.
    p.restore();
}

void bell(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    QPainterPath path;
    path.moveTo(r.left() + 10 * u, r.top() + 36 * u);
    // The two curves mirror each other about x = 24: the control points at 14 and 12 on the left
    // have 34 and 36 as their partners.
    path.cubicTo(r.left() + 14 * u, r.top() + 30 * u, r.left() + 12 * u, r.top() + 8 * u, r.left() + 24 * u,
                 r.top() + 8 * u);
    path.cubicTo(r.left() + 36 * u, r.top() + 8 * u, r.left() + 34 * u, r.top() + 30 * u, r.left() + 38 * u,
                 r.top() + 36 * u);
    path.closeSubpath();
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kYellow);
    p.drawPath(path);
    p.drawEllipse(QPointF(r.left() + 24 * u, r.top() + 40 * u), 4 * u, 4 * u);
}

void pencil(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.save();
    p.translate(r.left() + 24 * u, r.top() + 24 * u);
    // The pencil is laid out upright with its point at the bottom, 18 units below the centre. A
    // positive angle turns clockwise, which takes the point to the lower left, near (11, 37).
    p.rotate(45);
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kOrange);
    p.drawRect(QRectF(-4 * u, -20 * u, 8 * u, 30 * u));
    p.setBrush(kWood);
    QPolygonF tip({QPointF(-4 * u, 10 * u), QPointF(4 * u, 10 * u), QPointF(0, 18 * u)});
    p.drawPolygon(tip);
    p.restore();
}

void floppy(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(r.left() + 6 * u, r.top() + 6 * u, 36 * u, 36 * u), 3 * u, 3 * u);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 12 * u, r.top() + 6 * u, 24 * u, 13 * u));
    p.setBrush(kLight);
    // The label ends at 42, on the lower edge of the body, just as the shutter above starts on the
    // upper edge at 6.
    p.drawRect(QRectF(r.left() + 12 * u, r.top() + 27 * u, 24 * u, 15 * u));
}

void headphones(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 4 * u));
    p.setBrush(Qt::NoBrush);
    // The upper half of a circle of radius 16 about (24, 22). Its ends reach height 22 at x 8 and
    // 40, the top of the two ear pads, which are drawn later and cover them.
    p.drawArc(QRectF(r.left() + 8 * u, r.top() + 6 * u, 32 * u, 32 * u), 0, 180 * 16);
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(r.left() + 4 * u, r.top() + 22 * u, 10 * u, 18 * u), 3 * u, 3 * u);
    p.drawRoundedRect(QRectF(r.left() + 34 * u, r.top() + 22 * u, 10 * u, 18 * u), 3 * u, 3 * u);
}

void wave(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(QColor(30, 40, 30));
    p.drawRoundedRect(QRectF(r.left() + 2 * u, r.top() + 6 * u, 44 * u, 36 * u), 4 * u, 4 * u);
    QPainterPath trace;
    trace.moveTo(r.left() + 6 * u, r.top() + 24 * u);
    // Points one unit apart from 6 to 42. With 0.35 radians a step the trace covers 12.6 radians,
    // about two full waves; the minus sign makes the first swing go up. An amplitude of 10 keeps
    // it between 14 and 34, inside the screen.
    for (int i = 0; i <= 36; ++i)
        trace.lineTo(r.left() + (6 + i) * u, r.top() + (24 - 10 * std::sin(i * 0.35)) * u);
    p.setPen(pen(QColor(120, 240, 120), 2.5 * u));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

void bars(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.2 * u));
    const QColor colours[] = {kBlue, kGreen, kOrange};
    const int heights[] = {20, 34, 26};
    // Bars 10 wide and 3 apart, standing on the line at 44; the two arrays are read in step and
    // must keep the same length as the loop.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(
            QRectF(r.left() + (6 + 13 * i) * u, r.top() + (44 - heights[i]) * u, 10 * u, heights[i] * u));
    }
}

void network(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    const QPointF nodes[] = {{24, 8}, {10, 26}, {38, 26}, {18, 42}, {32, 42}};
    p.setPen(pen(kInk, 2 * u));
    // Turns a node's design position into painter coordinates. The joining lines are drawn before
    // the nodes, whose discs then hide the line ends.
    auto at = [&](int i) { return QPointF(r.left() + nodes[i].x() * u, r.top() + nodes[i].y() * u); };
    p.drawLine(at(0), at(1));
    p.drawLine(at(0), at(2));
    p.drawLine(at(1), at(3));
    p.drawLine(at(2), at(4));
    p.setBrush(kBlue);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 0 ? kOrange : kSky);
        p.drawEllipse(at(i), 6 * u, 6 * u);
    }
}

// A cylinder made in layers, so the order counts. The lower ellipse covers the box's bottom edge
// at 38, the fill without a pen then wipes out that ellipse's upper arc, and the lid goes on last.
void database(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kSky);
    p.drawRect(QRectF(r.left() + 10 * u, r.top() + 10 * u, 28 * u, 28 * u));
    p.drawEllipse(QRectF(r.left() + 10 * u, r.top() + 32 * u, 28 * u, 10 * u));
    p.setPen(Qt::NoPen);
    // One unit in from either side, so that the box's side lines survive.
    p.drawRect(QRectF(r.left() + 11 * u, r.top() + 12 * u, 26 * u, 25 * u));
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kLight);
    p.drawEllipse(QRectF(r.left() + 10 * u, r.top() + 5 * u, 28 * u, 10 * u));
}

void gear(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 48.0;
    const QPointF c(r.left() + 24 * u, r.top() + 24 * u);
    p.setPen(pen(kInk, 1.5 * u));
    p.setBrush(kSteel);
    QPainterPath teeth;
    // Eight teeth, 45 degrees apart, each drawn upright on turned axes. They run from 10 to 20
    // units out, and the disc of radius 14 drawn next covers their inner ends. save and restore
    // keep the turns from adding up.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        p.drawRect(QRectF(-4 * u, -20 * u, 8 * u, 10 * u));
        p.restore();
    }
    p.drawEllipse(c, 14 * u, 14 * u);
    p.setBrush(kPaper);
    p.drawEllipse(c, 5 * u, 5 * u);
}

// --- Badges, in the lower right quarter ---

QRectF badgeArea(const QRectF& r)
{
    // For the full square this is the 24-unit quarter that starts at (24, 24). A caller moves or
    // enlarges a badge by passing a different r.
    return QRectF(r.left() + r.width() * 0.5, r.top() + r.height() * 0.5, r.width() * 0.5, r.height() * 0.5);
}

// Ground of the round badges. In a 24-unit area the white rim is 2 wide and half of it lies
// outside the ellipse, so the inset of 1 keeps the rim within the area.
void disc(QPainter& p, const QRectF& b, const QColor& colour)
{
    p.setPen(pen(Qt::white, b.width() / 12.0));
    p.setBrush(colour);
    p.drawEllipse(b.adjusted(1, 1, -1, -1));
}

void plus(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    disc(p, b, kGreen);
    p.setPen(pen(Qt::white, b.width() / 6.0));
    const QPointF c = b.center();
    // Half the length of an arm: 6.24 units in a 24-unit badge, drawn with a stroke 4 wide.
    const double a = b.width() * 0.26;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
}

void minus(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    disc(p, b, kRed);
    p.setPen(pen(Qt::white, b.width() / 6.0));
    const QPointF c = b.center();
    const double a = b.width() * 0.26;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
}

void cross(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    disc(p, b, kRed);
    p.setPen(pen(Qt::white, b.width() / 6.0));
    const QPointF c = b.center();
    // Smaller than the 0.26 of plus and minus because it is measured along both axes: the diagonal
    // arm comes to about 0.28 of the width.
    const double a = b.width() * 0.2;
    p.drawLine(QPointF(c.x() - a, c.y() - a), QPointF(c.x() + a, c.y() + a));
    p.drawLine(QPointF(c.x() - a, c.y() + a), QPointF(c.x() + a, c.y() - a));
}

void check(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    disc(p, b, kGreen);
    p.setPen(pen(Qt::white, b.width() / 6.0));
    const double w = b.width();
    // Heights are taken from the width as well, which relies on the badge area being square.
    p.drawPolyline(QPolygonF({QPointF(b.left() + w * 0.25, b.top() + w * 0.52),
                              QPointF(b.left() + w * 0.44, b.top() + w * 0.7),
                              QPointF(b.left() + w * 0.76, b.top() + w * 0.32)}));
}

void properties(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    p.setPen(pen(kInk, b.width() / 16.0));
    p.setBrush(kPaper);
    // Narrowed by 15 percent on both sides, so a square area yields an upright sheet.
    p.drawRect(b.adjusted(b.width() * 0.15, 1, -b.width() * 0.15, -1));
    p.setPen(pen(kBlue, b.width() / 10.0));
    // Three lines at 0.3, 0.5 and 0.7 of the height.
    for (int i = 0; i < 3; ++i) {
        const double y = b.top() + b.height() * (0.3 + 0.2 * i);
        p.drawLine(QPointF(b.left() + b.width() * 0.3, y), QPointF(b.right() - b.width() * 0.3, y));
    }
}

void arrow(QPainter& p, const QRectF& r, bool down, const QColor& colour)
{
    const QRectF b = badgeArea(r);
    const double w = b.width();
    QPolygonF shape;
    // The two outlines mirror each other top to bottom. The shaft takes 0.4 of the width and the
    // head 0.9, and the head starts at half the height.
    if (down)
        shape << QPointF(b.left() + w * 0.3, b.top()) << QPointF(b.left() + w * 0.7, b.top())
              << QPointF(b.left() + w * 0.7, b.top() + w * 0.5)
              << QPointF(b.left() + w * 0.95, b.top() + w * 0.5) << QPointF(b.left() + w * 0.5, b.bottom())
              << QPointF(b.left() + w * 0.05, b.top() + w * 0.5)
              << QPointF(b.left() + w * 0.3, b.top() + w * 0.5);
    else
        shape << QPointF(b.left() + w * 0.3, b.bottom()) << QPointF(b.left() + w * 0.7, b.bottom())
              << QPointF(b.left() + w * 0.7, b.top() + w * 0.5)
              << QPointF(b.left() + w * 0.95, b.top() + w * 0.5) << QPointF(b.left() + w * 0.5, b.top())
              << QPointF(b.left() + w * 0.05, b.top() + w * 0.5)
              << QPointF(b.left() + w * 0.3, b.top() + w * 0.5);
    p.setPen(pen(Qt::white, w / 14.0));
    p.setBrush(colour);
    p.drawPolygon(shape);
}

// Gives gear the manner of a badge: gear fills the rectangle it receives, while a badge is handed
// the full square and finds its quarter itself.
void smallGear(QPainter& p, const QRectF& r)
{
    gear(p, badgeArea(r));
}

void magnifier(QPainter& p, const QRectF& r)
{
    const QRectF b = badgeArea(r);
    const double w = b.width();
    p.setPen(pen(kInk, w / 7.0));
    // The handle comes first, so that the lens covers its upper end. The lens colour is slightly
    // transparent and lets the glyph show through.
    p.drawLine(QPointF(b.left() + w * 0.6, b.top() + w * 0.6), QPointF(b.right() - 1, b.bottom() - 1));
    p.setPen(pen(kInk, w / 12.0));
    p.setBrush(QColor(220, 240, 255, 220));
    p.drawEllipse(QPointF(b.left() + w * 0.4, b.top() + w * 0.4), w * 0.32, w * 0.32);
}

// The glyph in the upper left, leaving the badge its quarter.
QRectF glyphArea(const QRectF& r)
{
    // 38.4 of 48 units. The badge starts at 24, so the two overlap and the badge has to be drawn
    // second.
    return QRectF(r.left(), r.top(), r.width() * 0.8, r.height() * 0.8);
}

// Takes plain functions of painter and rectangle; a drawing that needs a colour or a direction as
// well is written as a lambda in the table. The two pointers are captured by value, so the result
// can outlive this call.
Draw withBadge(void (*glyph)(QPainter&, const QRectF&), void (*badge)(QPainter&, const QRectF&))
{
    return [glyph, badge](QPainter& p) {
        const QRectF all(0, 0, 48, 48);
        glyph(p, glyphArea(all));
        badge(p, all);
    };
}

Draw whole(void (*glyph)(QPainter&, const QRectF&))
{
    return [glyph](QPainter& p) { glyph(p, QRectF(0, 0, 48, 48)); };
}

const QHash<QString, Draw>& pictures()
{
    // Built once, at the first call. A key is also the name of the picture's file, and it must
    // match the key lists that main passes to writeAll. Keys used by two toolbars, such as
    // CLEARTABLE, need one entry here.
    static const QHash<QString, Draw> kPictures = {
        // Network toolbar
        {"Associate", [](QPainter& p) { link(p, QRectF(0, 0, 48, 48), kGreen, false); }},
        {"Disassociate", [](QPainter& p) { link(p, QRectF(0, 0, 48, 48), kRed, true); }},
        {"EditEq",
         [](QPainter& p) {
             // Both shapes are shrunk and set apart, the pencil ending at 48 across and 44 down,
             // so that the sheet stays recognisable beneath it.
             sheet(p, QRectF(0, 0, 40, 40));
             pencil(p, QRectF(14, 10, 34, 34));
         }},
        {"RSSI_CONC",
         [](QPainter& p) {
             // The device takes the upper left 30 units and the bars the lower right 34. They
             // overlap from 14 to 30, where the bars lie on top.
             concentrator(p, QRectF(0, 0, 30, 30));
             signalBars(p, QRectF(14, 14, 34, 34));
         }},
        {"RSSI", whole(signalBars)},
        {"Pairing",
         [](QPainter& p) {
             bell(p, QRectF(0, 0, 40, 40));
             link(p, QRectF(22, 22, 26, 26), kGreen, false);
         }},
        {"XML",
         [](QPainter& p) {
             sheet(p, QRectF(0, 0, 48, 48));
             text(p, QRectF(4, 16, 40, 18), QStringLiteral("XML"), kRed, 14);
         }},
        {"SynchroM",
         [](QPainter& p) {
             syncArrows(p, QRectF(0, 0, 48, 48), kBlue);
             // The box is centred on the ring. Being 24 wide it halves the letter, so the 16 asked
             // for is drawn at 8.
             text(p, QRectF(12, 12, 24, 24), QStringLiteral("M"), kInk, 16);
         }},
        {"SynchroS",
         [](QPainter& p) {
             syncArrows(p, QRectF(0, 0, 48, 48), kGreen);
             text(p, QRectF(12, 12, 24, 24), QStringLiteral("?"), kInk, 18);
         }},
        {"Desynchro",
         [](QPainter& p) {
             // Reduced to 40 units, while the cross takes its place from the full square and lies
             // over the lower right arrow.
             syncArrows(p, QRectF(0, 0, 40, 40), kSteel);
             cross(p, QRectF(0, 0, 48, 48));
         }},
        {"COMNOK", withBadge(plug, cross)},
        {"COMOK", withBadge(plug, check)},
        {"SDPActivation",
         [](QPainter& p) {
             bubble(p, QRectF(0, 0, 40, 40), kSky);
             text(p, QRectF(0, 4, 40, 24), QStringLiteral("SDP"), kInk, 12);
             check(p, QRectF(0, 0, 48, 48));
         }},
        {"Synchronize",
         [](QPainter& p) {
             syncArrows(p, QRectF(0, 0, 48, 48), kBlue);
             // Comes out at 6, the smallest size text allows; a narrower box would no longer
             // shrink the letters.
             text(p, QRectF(8, 14, 32, 20), QStringLiteral("SDP"), kInk, 9);
         }},
        {"Desynchronize",
         [](QPainter& p) {
             syncArrows(p, QRectF(0, 0, 30, 30), kSteel);
             syncArrows(p, QRectF(12, 12, 30, 30), kSteel);
             cross(p, QRectF(0, 0, 48, 48));
         }},
        // Concentrator toolbar
        {"ADDCON", withBadge(concentrator, plus)},
        {"DELCON", withBadge(concentrator, cross)},
        {"PROP_CONC", withBadge(concentrator, properties)},
        {"CLEARTABLE", withBadge(table, cross)},
        {"WRITEPARAM",
         [](QPainter& p) {
             // arrow needs a direction and a colour, so withBadge cannot be used and its two steps
             // are written out. In the parameter and E2PROM pairs, writing is an orange arrow down
             // and reading a green arrow up.
             sheet(p, glyphArea(QRectF(0, 0, 48, 48)));
             arrow(p, QRectF(0, 0, 48, 48), true, kOrange);
         }},
        {"READPARAM",
         [](QPainter& p) {
             sheet(p, glyphArea(QRectF(0, 0, 48, 48)));
             arrow(p, QRectF(0, 0, 48, 48), false, kGreen);
         }},
        {"READINTERNALMETER", withBadge(meter, magnifier)},
        {"READE2PROM",
         [](QPainter& p) {
             chip(p, glyphArea(QRectF(0, 0, 48, 48)));
             arrow(p, QRectF(0, 0, 48, 48), false, kGreen);
         }},
        {"WRITEE2PROM",
         [](QPainter& p) {
             chip(p, glyphArea(QRectF(0, 0, 48, 48)));
             arrow(p, QRectF(0, 0, 48, 48), true, kOrange);
         }},
        {"CHANGEMODESMS",
         [](QPainter& p) {
             bubble(p, QRectF(0, 0, 48, 48), kYellow);
             text(p, QRectF(2, 8, 44, 26), QStringLiteral("SMS"), kInk, 13);
         }},
        {"CHANGEMODEGPRS",
         [](QPainter& p) {
             bubble(p, QRectF(0, 0, 48, 48), kSky);
             // A smaller size than the 13 of the SMS picture, to fit four letters into the same
             // bubble: 10 pixels against 11.
             text(p, QRectF(2, 8, 44, 26), QStringLiteral("GPRS"), kInk, 11);
         }},
        {"DOWNCELL",
         [](QPainter& p) {
             database(p, glyphArea(QRectF(0, 0, 48, 48)));
             arrow(p, QRectF(0, 0, 48, 48), true, kBlue);
         }},
        {"UPDATE_TIME",
         [](QPainter& p) {
             clock(p, glyphArea(QRectF(0, 0, 48, 48)));
             // A whole glyph put to use as a badge, by giving it the badge's quarter as its
             // rectangle.
             syncArrows(p, badgeArea(QRectF(0, 0, 48, 48)), kGreen);
         }},
        // Repeater toolbar
        {"ADDREP", withBadge(repeater, plus)},
        {"DELREP", withBadge(repeater, cross)},
        {"PROP_REP", withBadge(repeater, properties)},
        {"REP_MODE", withBadge(repeater, smallGear)},
        {"SDP",
         [](QPainter& p) {
             // The gear keeps to the upper 34 units, and the word is centred in the strip from 28
             // to 48.
             gear(p, QRectF(0, 0, 34, 34));
             text(p, QRectF(4, 28, 44, 20), QStringLiteral("SDP"), kBlue, 14);
         }},
        // End-module toolbar
        {"ADDMOD", withBadge(meter, plus)},
        {"DELMOD", withBadge(meter, cross)},
        {"PROP_QZV", withBadge(meter, properties)},
        {"ADDPARAM", withBadge(table, plus)},
        {"DELPARAM", withBadge(table, minus)},
        // Hub toolbar
        {"ADDNQZ", withBadge(hub, plus)},
        {"DELNQZ", withBadge(hub, cross)},
        {"PROP_NQZ", withBadge(hub, properties)},
        // Designed toolbars
        {"APPLY",
         [](QPainter& p) {
             // Plain numbers without a factor u: draw has scaled the painter already, so this
             // works directly on the 48-unit square.
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(42, 24), QPointF(12, 42)}));
         }},
        {"DELRES", withBadge(sheet, cross)},
        {"SAVE", whole(floppy)},
        {"LISTEN_ON", withBadge(headphones, check)},
        {"LISTEN_OFF", withBadge(headphones, cross)},
        // Mode tabs
        {"NETWORK", whole(network)},
        {"UPDATE",
         [](QPainter& p) {
             // The same two shapes as EditEq but larger, with more overlap: this one belongs to
             // the tabs, which are drawn at the small size.
             sheet(p, QRectF(0, 0, 44, 44));
             pencil(p, QRectF(10, 6, 38, 38));
         }},
        {"STATISTICS", whole(bars)},
        {"DM", whole(meter)},
        {"TESTER", whole(wave)},
        // Network tree
        {"MODULEFINAL", whole(meter)},
        {"NODARRA", whole(hub)},
        {"NODARRAREP",
         [](QPainter& p) {
             hub(p, QRectF(0, 0, 40, 40));
             arrow(p, QRectF(0, 0, 48, 48), true, kBlue);
         }},
        {"MODARI", whole(modem)},
        {"DOSSIER", whole(folder)},
        {"REPETEUR", whole(repeater)},
        {"CONCENTRATEUR", whole(concentrator)},
        {"INACTIF",
         [](QPainter& p) {
             // The opacity holds for whatever is painted next, so it is put back to 1 before the
             // cross, which is to show at full strength.
             p.setOpacity(0.45);
             concentrator(p, QRectF(0, 0, 48, 48));
             p.setOpacity(1.0);
             // The larger rectangle enlarges the badge: half of 56 is 28, starting at -8 + 28 =
             // 20, so the cross fills 20 to 48.
             cross(p, QRectF(-8, -8, 56, 56));
         }},
        {"ZENTOR", whole(viewer)},
        {"ZENTORREP",
         [](QPainter& p) {
             repeater(p, QRectF(0, 0, 36, 36));
             // The height of 34 has no effect on the scale: viewer goes by the width of 30.
             viewer(p, QRectF(18, 14, 30, 34));
         }},
    };
    return kPictures;
}

// Paints one picture at its final pixel size. The key must be in pictures(): an unknown one yields
// an empty function, and calling that throws. writeAll tests for it beforehand.
QImage draw(const QString& key, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the first stroke.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 48-unit design square to the image: a factor of 1 at 48 pixels and a third at 16.
    // Pen widths shrink by the same factor.
    painter.scale(size / 48.0, size / 48.0);
    pictures().value(key)(painter);
    return image;
}

// The disabled look: grey, lighter, half-transparent, the same outline.
QImage greyed(const QImage& picture)
{
    // The loop reads pixels as QRgb, which needs a 32-bit format. In this one the colours are not
    // multiplied by alpha, so grey and alpha can be worked out separately.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Squeezes the range 0 to 255 into 150 to 240, so black becomes 150 and white 240.
            const int grey = 150 + qGray(c) * 90 / 255;
            // Full opacity 255 drops to 153 and 0 stays 0, so the empty background remains empty.
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 3 / 5);
        }
    }
    return out;
}

// Writes one PNG per key, named after it, plus a greyed twin when greyFolder is given. It stops at
// the first failure and leaves the files written until then. Running it again replaces them, as
// mkpath also succeeds for a folder that exists.
template <typename Keys>
bool writeAll(const QString& folder, const Keys& keys, int size, const QString& greyFolder = QString())
{
    if (!QDir().mkpath(folder) || (!greyFolder.isEmpty() && !QDir().mkpath(greyFolder))) return false;
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        // Catches a key added to a list without a drawing, and names it, before draw would call an
        // empty function.
        if (!pictures().contains(name)) {
            std::fprintf(stderr, "no drawing for %s\n", key);
            return false;
        }
        const QImage picture = draw(name, size);
        // The ".png" ending is what selects the file format in QImage::save.
        if (!picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) return false;
        if (!greyFolder.isEmpty() &&
            !greyed(picture).save(greyFolder + QLatin1Char('/') + name + QStringLiteral(".png")))
            return false;
    }
    return true;
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when a picture could not be drawn or written, and 0
// when the lists are complete.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s data/mainwindow\n", argv[0]);
        return 2;
    }
    // Must be set before QGuiApplication starts, which reads it to choose its platform plugin.
    // "offscreen" works without a display; a value the caller has set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text on an image needs Qt's font system, which needs this object to exist first.
    QGuiApplication app(argc, argv);
    using namespace imagelistkeys;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString toolbar = root + QStringLiteral("/toolbar");
    const QString inactive = root + QStringLiteral("/toolbar-inactive");
    // The five device toolbars get greyed twins; the statistics toolbar, the mode tabs and the
    // tree do not. A key found in two toolbar lists is written twice to the same file, which does
    // no harm because the key alone decides the picture. The && chain skips the remaining lists
    // after a failure.
    const bool ok = writeAll(toolbar, kNetworkKeys, kToolbarSize, inactive) &&
                    writeAll(toolbar, kConcentratorKeys, kToolbarSize, inactive) &&
                    writeAll(toolbar, kRepeaterKeys, kToolbarSize, inactive) &&
                    writeAll(toolbar, kModuleKeys, kToolbarSize, inactive) &&
                    writeAll(toolbar, kHubKeys, kToolbarSize, inactive) &&
                    writeAll(toolbar, kStatisticKeys, kToolbarSize) &&
                    writeAll(root + QStringLiteral("/modes"), kModeKeys, kSmallSize) &&
                    writeAll(root + QStringLiteral("/tree"), kTreeKeys, kSmallSize);
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
