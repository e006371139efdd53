#pragma once
// An in-memory 24-bit copy of a picture whose pixel bytes are read in place: rows bottom-up (row
// 0 of the bytes is the picture's bottom row), each pixel blue, green, red, each row padded to a
// multiple of 4 bytes.
#include <QtGlobal>

#include <memory>

class QImage;

class clsDIBSection
{
public:
    clsDIBSection();
    ~clsDIBSection();
    clsDIBSection(const clsDIBSection&) = delete;
    clsDIBSection& operator=(const clsDIBSection&) = delete;

    // A black bitmap of that size; False when the size is not positive or the bytes cannot be had.
    bool CreateDIB(int width, int height);
    // Releases what the object holds, then CreateDIB.
    bool Create(int width, int height);
    // A bitmap of the picture's size holding the whole picture; nothing when it cannot be made.
    void CreateFromPicture(const QImage& picture);

    int BytesPerScanLine() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Copies a block of the source, from (left, top) in picture coordinates, to the bitmap's
    // top-left corner; a negative width or height stands for the bitmap's own.
    void LoadPictureBlt(const QImage& source, int srcLeft = 0, int srcTop = 0, int width = -1,
                        int height = -1);
    // Null while nothing is held.
    const uchar* DIBSectionBitsPtr() const { return m_bits.get(); }
    uchar* DIBSectionBitsPtr() { return m_bits.get(); }
    void ClearUp();

private:
    std::unique_ptr<uchar[]> m_bits;
    int m_width = 0;
    int m_height = 0;
};
