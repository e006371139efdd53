#pragma once
// Pictures of the controls as a user sees them, laid out and painted offscreen, kept beside the
// test executable for a look.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace controlpictures {

// Shows the control at its size and hands back what it paints.
inline QImage shown(QWidget& control)
{
    control.show();
    QApplication::processEvents();
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage saved(QWidget& control, const QString& name)
{
    const QImage image = shown(control);
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/control-") + name +
               QStringLiteral(".png"));
    return image;
}

} // namespace controlpictures
