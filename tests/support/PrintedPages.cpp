/*
 * Steers Qt's print dialog into a PDF file and examines the result through the external tools
 * pdftoppm and pdftotext. RenderedPages has the pages written as images into the test's folder and
 * loads them in a form PixelsOf can count over; PageText takes the text from the tool's standard
 * output. Each tool gets 30 seconds and must exit normally with code 0.
 */
#include "PrintedPages.h"

#include "TestArtifacts.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

std::function<int(QWidget*)> PrintToPdf(const QString& pdf)
{
    return [pdf](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        EXPECT_NE(dialog, nullptr) << "not the print dialog";
        // EXPECT_NE lets the function go on, so a null dialog needs its own way out.
        if (!dialog) return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
}

QList<QImage> RenderedPages(const QString& pdf, const QString& name, int dpi)
{
    const QString prefix = tempDir() + QStringLiteral("/rendered-") + name;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    const bool rendered = render.waitForFinished(30000) && render.exitStatus() == QProcess::NormalExit &&
                          render.exitCode() == 0;
    EXPECT_TRUE(rendered) << "pdftoppm: " << render.readAllStandardError().toStdString();
    QList<QImage> pages;
    if (!rendered) return pages;
    // pdftoppm pads page numbers to one width, so name order is page order: 01, 02, up to 10.
    const QFileInfoList files = QDir(tempDir()).entryInfoList(
        {QStringLiteral("rendered-") + name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QImage page(file.absoluteFilePath());
        page.save(artifactFolder() + QLatin1Char('/') + name + QStringLiteral("-") +
                  QString::number(pages.size() + 1) + QStringLiteral(".png"));
        // PixelsOf reads scan lines as 32-bit QRgb values, and this format has that layout.
        pages.append(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

QString PageText(const QString& pdf)
{
    QProcess read;
    read.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    const bool done =
        read.waitForFinished(30000) && read.exitStatus() == QProcess::NormalExit && read.exitCode() == 0;
    EXPECT_TRUE(done) << "pdftotext: " << read.readAllStandardError().toStdString();
    return done ? QString::fromUtf8(read.readAllStandardOutput()) : QString();
}

// The image must be in a 32-bit RGB format. With tolerance 30, the pixel (245, 10, 10) against
// pure red differs by 10 + 10 + 10 = 30 and counts; (245, 10, 11) differs by 31 and does not.
int PixelsOf(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAbs(qRed(line[x]) - colour.red()) + qAbs(qGreen(line[x]) - colour.green()) +
                    qAbs(qBlue(line[x]) - colour.blue()) <=
                tolerance)
                ++count;
    }
    return count;
}

} // namespace testsupport
