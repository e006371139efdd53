// The progress window on its gauge, the column filter window on its own, and a window cut to the
// outline of its picture.
#include "GridsFixture.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/clsDIBSection.h"
#include "grids/clsRegion.h"
#include "grids/core/frmColumnFilter.h"
#include "grids/frmProgressForm.h"
#include "grids/mdlShapedForms.h"
#include "platform/ui/Percent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace gridtest;

namespace {

// The value of a pixel as the scan reads it: blue + 256 x green + 65536 x red.
qint32 valueOf(QColor colour)
{
    // For kMargin this gives 30 + 256 x 200 + 65536 x 10 = 706590.
    return colour.blue() + 256 * colour.green() + 65536 * colour.red();
}

// The three channels differ, so a mix-up of red and blue cannot go unnoticed.
const QColor kMargin(10, 200, 30);

// A 40 x 30 picture: a margin of 5 pixels in the colour of its bottom-left pixel around a blue
// card, and a red bar on row 10 from x = 20 to the right edge.
QImage cardPicture()
{
    // The card covers x 5 to 34 and y 5 to 24. The bar runs on to x = 39, through the right
    // margin, so one row has opaque pixels up to its very end.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(kMargin);
    QPainter painter(&picture);
    painter.fillRect(QRect(5, 5, 30, 20), QColor(0, 0, 255));
    painter.fillRect(QRect(20, 10, 20, 1), QColor(255, 0, 0));
    return picture;
}

class HelperWindows : public GridsTest
{
protected:
    // Registers what to do when the next modal window opens, so it must be called before
    // OpenWindow, which blocks until the answer is given. The action is captured by value because
    // it runs after this function has returned.
    void openFilter(std::function<void(frmColumnFilter&)> act)
    {
        testsupport::prompts().answerModal([act](QWidget* window) {
            auto* frm = qobject_cast<frmColumnFilter*>(window);
            EXPECT_NE(frm, nullptr);
            // EXPECT_NE records the failure but does not stop the lambda, so a window of another
            // type is turned away here.
            if (!frm) return 0;
            frm->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
            act(*frm);
            return frm->result();
        });
    }
};

} // namespace

TEST_F(HelperWindows, TheProgressWindowShowsTheShareOfTheWorkDone)
{
    frmProgressForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Processing..."));
    EXPECT_EQ(form.ProgressBar(), form.Percent1);
    EXPECT_EQ(form.lblStatus->text(), QString());
    form.Reset();
    form.addTask(100);
    form.addReadyTask(50);
    // 50 done give 25 percent, so the total is 200: the 100 declared above and 100 already counted
    // after Reset.
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 25);
    shot(form, QStringLiteral("progress-window"));

    // 50 + 200 would be 250 of 200, so the work done is held at 200. The next report of 10 changes
    // nothing either.
    form.addReadyTask(200);
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 100) << "capped at the total";
    form.addReadyTask(10);
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 100);
    form.addStandardTask(); // 300 to do, 200 done
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 100) << "a new total leaves the gauge";
    // The cap also held the count, not just the display: 200 + 25 of 300 is 75 percent, whereas an
    // uncapped 285 would give 95.
    form.addReadyTask(25);
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 75);
    form.Reset();
    EXPECT_DOUBLE_EQ(form.Percent1->Value(), 0);

    // A new window without Reset or a declared task has no total to divide by, and the gauge still
    // has to end at a defined value.
    frmProgressForm fresh;
    fresh.addReadyTask(1);
    EXPECT_DOUBLE_EQ(fresh.Percent1->Value(), 100) << "nothing declared: the first report fills the gauge";
}

// Runs the window once for each way of closing it. The pattern and the flag are both outputs, so
// both are checked every time.
TEST_F(HelperWindows, TheFilterWindowReturnsThePatternOnlyWhenConfirmed)
{
    const struct
    {
        const char* what;
        std::function<void(frmColumnFilter&)> act;
        bool confirmed;
        QString value;
    } cases[] = {
        {"OK",
         [](frmColumnFilter& f) {
             QTest::keyClicks(f.txtColumnValue, QStringLiteral("x"));
             f.cmdOK->click();
         },
         true, QStringLiteral("12x")},
        {"OK on an empty box",
         [](frmColumnFilter& f) {
             // An empty pattern is a valid answer when confirmed, so it has to be distinguishable
             // from a cancel.
             f.txtColumnValue->clear();
             f.cmdOK->click();
         },
         true, QString()},
        {"Cancel",
         [](frmColumnFilter& f) {
             // The box is emptied before cancelling, which shows that an edit is dropped and the
             // caller keeps 12.
             f.txtColumnValue->clear();
             f.cmdCancel->click();
         },
         false, QStringLiteral("12")},
        {"Esc", [](frmColumnFilter& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false, QStringLiteral("12")},
        {"the frame's close button", [](frmColumnFilter& f) { f.close(); }, false, QStringLiteral("12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString value = QStringLiteral("12");
        // Starts as the opposite of the expected answer, so the check passes only if OpenWindow
        // sets it.
        bool confirmed = !c.confirmed;
        // Capturing by reference works because the action runs inside OpenWindow, while the locals
        // of this pass are still alive.
        openFilter([&](frmColumnFilter& frm) {
            EXPECT_EQ(frm.lblColumnName->text(), QStringLiteral("Apply filter on column Radio address"));
            EXPECT_EQ(frm.txtColumnValue->text(), QStringLiteral("12"));
            // Puts the cursor at the end with nothing selected, so the typed x is appended to give
            // 12x instead of replacing the text.
            frm.txtColumnValue->end(false);
            c.act(frm);
        });
        frmColumnFilter window;
        colErreurs errors;
        EXPECT_TRUE(window.OpenWindow(QStringLiteral("Radio address"), value, confirmed, errors));
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(errors.Count(), 0);
    }

    // In French.
    mdlResources::lngLanguageID = 1036;
    openFilter([](frmColumnFilter& frm) {
        EXPECT_EQ(frm.windowTitle(), mdlResources::GetResString(117));
        EXPECT_TRUE(frm.lblColumnName->text().startsWith(mdlResources::GetResString(118) + QLatin1Char(' ')));
        EXPECT_EQ(frm.cmdCancel->text(), mdlResources::GetResString(108));
        // The comparisons with GetResString would also hold if it returned English, so this one
        // proves that the language changed.
        EXPECT_NE(frm.windowTitle(), QStringLiteral("Filter one column"));
        shot(frm, QStringLiteral("filter-window-french"));
        frm.cmdCancel->click();
    });
    frmColumnFilter window;
    QString value;
    bool confirmed = true;
    colErreurs errors;
    EXPECT_TRUE(window.OpenWindow(QStringLiteral("Nom"), value, confirmed, errors));
    EXPECT_FALSE(confirmed);
}

TEST_F(HelperWindows, TheCopyOfAPictureIsBottomUpBlueGreenRedInPaddedRows)
{
    QImage picture(5, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Two opposite corners get distinct channel values, so a flipped row order or swapped channels
    // would show.
    picture.setPixelColor(0, 1, QColor(1, 2, 3)); // bottom-left
    picture.setPixelColor(4, 0, QColor(7, 8, 9)); // top-right
    clsDIBSection copy;
    copy.CreateFromPicture(picture);
    ASSERT_NE(copy.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.BytesPerScanLine(), 16) << "15 bytes padded to 16";
    const uchar* bits = copy.DIBSectionBitsPtr();
    EXPECT_EQ((QList<int>{bits[0], bits[1], bits[2]}), (QList<int>{3, 2, 1}))
        << "the bottom row first, blue first";
    // The top row is second in memory and starts at byte 16; its pixel 4 lies 4 x 3 = 12 bytes
    // further, at bytes 28 to 30.
    EXPECT_EQ((QList<int>{bits[16 + 12], bits[16 + 13], bits[16 + 14]}), (QList<int>{9, 8, 7}));
    // The bytes 3, 2, 1 give 66051, the same value that valueOf gives for the colour (1, 2, 3).
    EXPECT_EQ(clsRegion::PixelValue(bits), 3 + 256 * 2 + 65536 * 1);

    // A width of 0 is refused, and the earlier copy is gone too, so the pointer must be read again
    // after each Create.
    EXPECT_FALSE(copy.Create(0, 4));
    EXPECT_EQ(copy.DIBSectionBitsPtr(), nullptr);
    clsRegion region;
    // 1 asks for the colour of the bottom-left pixel. With no picture there is no such pixel, so
    // the request is left as it was.
    qint32 colour = 1;
    EXPECT_FALSE(region.ScanPicture(QImage(), colour)) << "no copy of no picture";
    EXPECT_EQ(colour, 1);
    EXPECT_TRUE(region.Region().isEmpty());
}

TEST_F(HelperWindows, EachRunOfOpaquePixelsIsOneRectangleTheLastPixelIncluded)
{
    // Rows top to bottom: T O O T O O / T T T T T T / O O O O O O, T being the transparent colour.
    const QColor t(0, 0, 0);
    const QColor o(255, 255, 255);
    const QList<QList<QColor>> rows = {{t, o, o, t, o, o}, {t, t, t, t, t, t}, {o, o, o, o, o, o}};
    QImage picture(6, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixelColor(x, y, rows.at(y).at(x));
    clsDIBSection copy;
    copy.CreateFromPicture(picture);
    // The bottom row is one run of 6 pixels, the middle row gives none, and the top row gives x 1
    // to 2 and x 4 to 5.
    const QList<QRect> runs = clsRegion::PictureRuns(copy, valueOf(t));
    // Memory order: the bottom row comes first.
    EXPECT_EQ(runs, (QList<QRect>{QRect(0, 2, 6, 1), QRect(1, 0, 2, 1), QRect(4, 0, 2, 1)}));

    clsRegion region;
    qint32 colour = valueOf(t);
    ASSERT_TRUE(region.ScanPicture(picture, colour));
    // A run that reaches the right edge has no transparent pixel after it to close it, so the end
    // of the row must do so.
    EXPECT_TRUE(region.Region().contains(QPoint(5, 0))) << "the last pixel of a row";
    EXPECT_FALSE(region.Region().contains(QPoint(3, 0)));
    EXPECT_FALSE(region.Region().contains(QPoint(2, 1))) << "a transparent row adds nothing";
}

// The scan writes the colour it found back into its argument, so the caller learns which value was
// treated as transparent.
TEST_F(HelperWindows, TransparentColourOneIsTakenFromTheBottomLeftPixel)
{
    const struct
    {
        QColor colour;
        qint32 value;
    } cases[] = {{QColor(255, 0, 0), 255 * 65536}, {QColor(0, 0, 255), 255}, {kMargin, valueOf(kMargin)}};
    for (const auto& c : cases) {
        QImage picture(3, 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // In a picture 3 pixels high the bottom-left pixel is (0, 2), as QImage counts rows from
        // the top.
        picture.setPixelColor(0, 2, c.colour);
        clsRegion region;
        qint32 colour = 1;
        ASSERT_TRUE(region.ScanPicture(picture, colour));
        EXPECT_EQ(colour, c.value) << c.colour.name().toStdString();
        EXPECT_FALSE(region.Region().contains(QPoint(0, 2)));
        EXPECT_TRUE(region.Region().contains(QPoint(1, 2)));
    }
}

TEST_F(HelperWindows, AShapedLoadCutsTheMarginsAwayAndAPlainLoadOnlyShowsThePicture)
{
    const QString path = testsupport::tempDir() + QStringLiteral("/card.png");
    ASSERT_TRUE(cardPicture().save(path));
    QWidget window;
    window.setObjectName(QStringLiteral("frmShaped"));
    window.resize(40, 30);
    vb::Err err;
    ASSERT_TRUE(mdlShapedForms::LoadFormPicture(&window, path, true, &err)) << err.description.toStdString();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRegion mask = window.mask();
    // The card alone would be 30 wide; the bar stretches the bounds to x = 39, hence 35.
    EXPECT_EQ(mask.boundingRect(), QRect(5, 5, 35, 20));
    EXPECT_TRUE(mask.contains(QPoint(5, 5)));
    EXPECT_TRUE(mask.contains(QPoint(34, 24)));
    EXPECT_TRUE(mask.contains(QPoint(39, 10))) << "the bar reaches the last pixel of its row";
    // The points (36, 4) and (39, 11) lie just outside the card and the bar, so a mask that merely
    // filled the bounding rectangle would fail.
    for (const QPoint& margin : {QPoint(0, 0), QPoint(4, 12), QPoint(36, 4), QPoint(20, 27), QPoint(39, 11)})
        EXPECT_FALSE(mask.contains(margin)) << margin.x() << "," << margin.y();

    // What the user sees: the picture, and nothing where the window is cut away.
    QImage seen(window.size(), QImage::Format_RGB32);
    // Magenta occurs nowhere in the picture, so wherever it survives the clipped drawing the
    // window is cut away.
    seen.fill(Qt::magenta);
    QPainter painter(&seen);
    painter.setClipRegion(mask);
    painter.drawImage(0, 0, window.grab().toImage());
    painter.end();
    seen.scaled(160, 120).save(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/grids-shaped-window.png"));
    EXPECT_EQ(seen.pixelColor(20, 15), QColor(0, 0, 255));
    EXPECT_EQ(seen.pixelColor(2, 2), QColor(Qt::magenta));

    // The region object keeps its own region: applying it again gives the same outline.
    clsRegion region;
    qint32 colour = 1;
    ASSERT_TRUE(region.ScanPicture(cardPicture(), colour));
    // Applied twice in a row: if the first call gave the region away, the second would have
    // nothing left to apply.
    region.ApplyRgn(&window);
    region.ApplyRgn(&window);
    EXPECT_EQ(window.mask(), region.Region());
    EXPECT_FALSE(region.Region().isEmpty());

    // The same file loaded without shaping: the margin colour is then painted like any other.
    QWidget plain;
    plain.resize(40, 30);
    ASSERT_TRUE(mdlShapedForms::LoadFormPicture(&plain, path, false, &err));
    EXPECT_TRUE(plain.mask().isEmpty()) << "unshaped";
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_EQ(plain.grab().toImage().pixelColor(1, 1), kMargin) << "the picture is the window's background";
}

// Both cases use the same window, so a mask or background left behind by the first would be caught
// by the second as well.
TEST_F(HelperWindows, AMissingOrBrokenPictureLeavesTheWindowAsItWas)
{
    QWidget window;
    // The file exists and has a picture's extension, so the load gets past the file check and
    // fails on the content.
    const QString broken =
        testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/broken.png"), "not a picture");
    const struct
    {
        QString path;
        // The number tells the two failures apart: 53 for a file that is not there, 481 for one
        // that cannot be read as a picture.
        int number;
    } cases[] = {{testsupport::tempDir() + QStringLiteral("/missing.png"), 53}, {broken, 481}};
    for (const auto& c : cases) {
        vb::Err err;
        EXPECT_FALSE(mdlShapedForms::LoadFormPicture(&window, c.path, true, &err));
        EXPECT_EQ(err.number, c.number);
        EXPECT_TRUE(window.mask().isEmpty());
        EXPECT_FALSE(window.autoFillBackground());
    }
}
