// Saves the whole screen of the display it runs on as a PNG: the window test's camera.
//   orvalis_screengrab OUTPUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvalis_screengrab OUTPUT.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "orvalis_screengrab: no screen\n");
        return 1;
    }
    // Window 0 is the root window: everything the display shows.
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "orvalis_screengrab: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
