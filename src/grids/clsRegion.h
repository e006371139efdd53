#pragma once
// A window outline made from a picture: every pixel of the transparent colour is cut away, the
// rest stays. A pixel's value is blue + 256 x green + 65536 x red, read from its three bytes in
// the 24-bit copy (clsDIBSection), so pure red is 255 x 65536 and pure blue 255.
#include <QList>
#include <QRect>
#include <QRegion>

#include <memory>

class QImage;
class QWidget;
class clsDIBSection;

class clsRegion
{
public:
    clsRegion();
    ~clsRegion();
    clsRegion(const clsRegion&) = delete;
    clsRegion& operator=(const clsRegion&) = delete;

    // The region of the picture's pixels that differ from the transparent colour; a colour of 1
    // takes the value of the bottom-left pixel instead and hands it back. False (the region
    // empty, the colour as given) when no copy of the picture could be made.
    bool ScanPicture(const QImage& picture, qint32& transparentColour);
    // Gives the window a copy of the region as its outline; this object keeps its own. An empty
    // region (a scan that could not be made) leaves the whole window shown. The region is in the
    // window's client coordinates, where QWidget::setMask takes it: no shift by the frame.
    void ApplyRgn(QWidget* window) const;

    const QRegion& Region() const { return m_region; }

    // The rectangles of the scan, in memory order (bottom row first), one per run of pixels that
    // differ from the colour, in picture coordinates from the top-left corner.
    static QList<QRect> PictureRuns(const clsDIBSection& picture, qint32 transparentColour);
    static qint32 PixelValue(const uchar* bytes);

private:
    QRegion m_region;
    std::unique_ptr<clsDIBSection> m_picture;
};
