/*
 * Puts a picture file behind a window and optionally cuts the window to its outline; the checks
 * and the reading come before the first change to the window.
 */
#include "grids/mdlShapedForms.h"

#include "grids/clsRegion.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace mdlShapedForms {

namespace {

constexpr int kInvalidPicture = 481;
// Take the transparent colour from the picture.
constexpr qint32 kColourOfPicture = 1;

} // namespace

bool LoadFormPicture(QWidget* frm, const QString& strPicturePath, bool blnShaped, vb::Err* err)
{
    if (!frm) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (!QFileInfo::exists(strPicturePath)) {
        if (err) err->raise(vb::errFileNotFound);
        return false;
    }
    QImageReader reader(strPicturePath);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (err) err->raise(kInvalidPicture, QStringLiteral("Invalid picture"));
        return false;
    }
    clsRegion region;
    if (blnShaped) {
        qint32 colour = kColourOfPicture;
        region.ScanPicture(picture, colour);
    }
    QPalette palette = frm->palette();
    // The pixmap becomes a texture brush, which repeats rather than stretches: a 300-pixel-wide
    // picture on a 400-pixel-wide window starts again at pixel 300.
    palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(picture)));
    frm->setPalette(palette);
    // A child widget does not paint its Window brush without this flag.
    frm->setAutoFillBackground(true);
    if (blnShaped) region.ApplyRgn(frm);
    return true;
}

} // namespace mdlShapedForms
