/*
 * Keeps a picture as one zero-filled block of 24-bit pixels and copies image data into it.
 * CreateFromPicture runs the whole path: release the old block, allocate a new one, then copy.
 * Width, height and block are set and cleared together, so a null block goes with a size of 0 by
 * 0.
 */
#include "grids/clsDIBSection.h"

#include <QImage>

#include <cstring>
#include <new>

namespace {

// Bigger pictures than this are no window outline.
constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

// Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16.
int bytesPerScanLine(int width)
{
    return (width * 3 + 3) & ~3;
}

} // namespace

clsDIBSection::clsDIBSection() = default;

clsDIBSection::~clsDIBSection()
{
    ClearUp();
}

bool clsDIBSection::CreateDIB(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    const qint64 size = qint64(bytesPerScanLine(width)) * height;
    if (width > (1 << 24) || size > kMaxBytes) return false;
    std::unique_ptr<uchar[]> bits(new (std::nothrow) uchar[size_t(size)]);
    if (!bits) return false;
    std::memset(bits.get(), 0, size_t(size));
    // Members change only after the allocation succeeded, so a failing CreateDIB keeps the old
    // picture; Create has already released it by then.
    m_bits = std::move(bits);
    m_width = width;
    m_height = height;
    return true;
}

bool clsDIBSection::Create(int width, int height)
{
    ClearUp();
    return CreateDIB(width, height);
}

void clsDIBSection::CreateFromPicture(const QImage& picture)
{
    if (Create(picture.width(), picture.height())) LoadPictureBlt(picture);
}

int clsDIBSection::BytesPerScanLine() const
{
    return bytesPerScanLine(m_width);
}

void clsDIBSection::LoadPictureBlt(const QImage& source, int srcLeft, int srcTop, int width, int height)
{
    if (!m_bits) return;
    if (width < 0) width = m_width;
    if (height < 0) height = m_height;
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    const int stride = BytesPerScanLine();
    for (int y = 0; y < height && y < m_height; ++y) {
        const int sy = srcTop + y;
        // Rows and pixels outside the source are skipped, and the bitmap keeps what it held there.
        if (sy < 0 || sy >= rgb.height()) continue;
        const uchar* from = rgb.constScanLine(sy);
        // Flips the rows: with a height of 4, picture row 0 goes to stored row 3.
        uchar* to = m_bits.get() + qint64(m_height - 1 - y) * stride;
        for (int x = 0; x < width && x < m_width; ++x) {
            const int sx = srcLeft + x;
            if (sx < 0 || sx >= rgb.width()) continue;
            // Red and blue change places, as the converted source is stored red first.
            to[x * 3] = from[sx * 3 + 2];
            to[x * 3 + 1] = from[sx * 3 + 1];
            to[x * 3 + 2] = from[sx * 3];
        }
    }
}

void clsDIBSection::ClearUp()
{
    m_bits.reset();
    m_width = 0;
    m_height = 0;
}
