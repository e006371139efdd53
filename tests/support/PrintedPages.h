#pragma once
// Printing in tests: the print dialog answered as a user printing to a PDF file, and the file's
// pages rendered by pdftoppm and their text read by pdftotext (poppler-utils, installed by
// scripts/setup) to be looked at and read.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace testsupport {

// A driver for FakePromptService::answerModal: the print dialog it is given prints to that PDF
// file (accepted); any other window fails the test and is cancelled.
std::function<int(QWidget*)> PrintToPdf(const QString& pdf);
// The pages of a PDF file at the resolution, in order, each also saved as name-N.png in the
// artifact folder; empty (with a test failure) when pdftoppm cannot render it.
QList<QImage> RenderedPages(const QString& pdf, const QString& name, int dpi = 60);
// The text of the PDF file's pages, in reading order; empty (with a test failure) when pdftotext
// cannot read it.
QString PageText(const QString& pdf);
// How many pixels of the image lie within the tolerance of the colour (the sum of the three
// channels' differences).
int PixelsOf(const QImage& image, const QColor& colour, int tolerance = 30);

} // namespace testsupport
