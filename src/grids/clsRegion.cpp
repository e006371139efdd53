/*
 * Turns a picture into a window mask. ScanPicture makes a 24-bit copy, PictureRuns cuts that copy
 * into rectangles one pixel high, and their union stays in m_region until ApplyRgn hands it to a
 * window, so the scan has to come first.
 */
#include "grids/clsRegion.h"

#include "grids/clsDIBSection.h"

#include <QImage>
#include <QWidget>

clsRegion::clsRegion() = default;
clsRegion::~clsRegion() = default;

qint32 clsRegion::PixelValue(const uchar* bytes)
{
    // Bytes 10, 20, 30 give 10 + 5120 + 1966080 = 1971210.
    return qint32(bytes[0]) + 256 * qint32(bytes[1]) + 65536 * qint32(bytes[2]);
}

QList<QRect> clsRegion::PictureRuns(const clsDIBSection& picture, qint32 transparentColour)
{
    QList<QRect> runs;
    const uchar* bits = picture.DIBSectionBitsPtr();
    if (!bits) return runs;
    const int width = picture.Width();
    const int height = picture.Height();
    const int stride = picture.BytesPerScanLine();
    for (int row = 0; row < height; ++row) {
        const uchar* line = bits + qint64(row) * stride;
        // Row 0 of the bytes is the picture's bottom row.
        const int top = height - row - 1;
        // -1 means no run is open. In a row of five with pixels 1, 2 and 4 opaque, the runs are 1
        // to 2 and 4 to 4.
        int start = -1;
        for (int x = 0; x < width; ++x) {
            const bool opaque = PixelValue(line + x * 3) != transparentColour;
            if (opaque && start < 0) start = x;
            if (!opaque && start >= 0) {
                runs.append(QRect(QPoint(start, top), QPoint(x - 1, top)));
                start = -1;
            }
        }
        // A run that reaches the right edge meets no transparent pixel to close it.
        if (start >= 0) runs.append(QRect(QPoint(start, top), QPoint(width - 1, top)));
    }
    return runs;
}

bool clsRegion::ScanPicture(const QImage& picture, qint32& transparentColour)
{
    m_region = QRegion();
    if (!m_picture) m_picture = std::make_unique<clsDIBSection>();
    m_picture->CreateFromPicture(picture);
    if (!m_picture->DIBSectionBitsPtr()) return false;
    if (transparentColour == 1) transparentColour = PixelValue(m_picture->DIBSectionBitsPtr());
    for (const QRect& run : PictureRuns(*m_picture, transparentColour))
        m_region += run;
    return true;
}

void clsRegion::ApplyRgn(QWidget* window) const
{
    if (window) window->setMask(m_region);
}
