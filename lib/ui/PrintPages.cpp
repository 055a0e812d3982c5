/*
 * Paints pages one at a time, scaled into a target rectangle, and drives a print run with them.
 * printPages() decides between a device and a file; paintAll() does the painting for both,
 * reporting progress before each page. For a file the printer is pointed at a temporary name,
 * which replaces the real one only after painting has succeeded.
 */
#include "lib/ui/PrintPages.h"

#include "lib/ui/WorkProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QTemporaryFile>

#include <cstdio>

PrintPages::~PrintPages() = default;

void paintPageInto(QPainter& painter, const PrintPages& pages, int page, const QRectF& target)
{
    const QSizeF size = pages.pageSize();
    if (size.isEmpty() || target.isEmpty())
        return;
    // One factor for both directions keeps the proportions, and the smaller one makes the page
    // fit: 500 x 700 into 1000 x 1300 is scaled by 1.857, not 2.
    const qreal scale = qMin(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    // Set after the scaling, so the clip is in page units and keeps the painting out of the
    // margins.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    pages.paintPage(painter, page);
    painter.restore();
}

namespace {

// The first and last page to print (0-based) by the printer's range.
std::pair<int, int> pagesToPrint(const PrintPages& pages, const QPrinter& printer)
{
    const int last = pages.pageCount() - 1;
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return {0, last};
    // The printer counts from 1 and uses 0 for not set. Of 10 pages, 3 to 5 gives {2, 4}, 3 with
    // no end gives {2, 9}, and an end of 20 is cut to 9.
    const int to = printer.toPage() > 0 ? printer.toPage() : last + 1;
    return {qMin(printer.fromPage() - 1, last), qMin(to - 1, last)};
}

// Paints the pages on the printer; false when cancelled or the printer could not be
// opened (errorText).
bool paintAll(const PrintPages& pages, QPrinter& printer, QString* errorText)
{
    const auto [first, last] = pagesToPrint(pages, printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (errorText)
            *errorText = QStringLiteral("Der Drucker kann nicht geöffnet werden.");
        return false;
    }
    WorkProgress progress(QStringLiteral("Drucken"));
    progress.setStep(QStringLiteral("Die Seiten werden gedruckt ..."), last - first + 1);
    // Only the size is taken: outside full page mode the painter's origin already is the corner of
    // the printable area.
    const QRectF target(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    for (int page = first; page <= last; ++page) {
        if (!progress.update(page - first)) {
            printer.abort();
            painter.end();
            return false;
        }
        // begin() has already opened the first page, so a new one is started only between pages.
        if (page > first && !printer.newPage()) {
            if (errorText)
                *errorText = QStringLiteral("Die Seite %1 kann nicht gedruckt werden.").arg(page + 1);
            printer.abort();
            painter.end();
            return false;
        }
        paintPageInto(painter, pages, page, target);
    }
    return painter.end();
}

} // namespace

bool printPages(const PrintPages& pages, QPrinter& printer, QString* errorText)
{
    if (errorText)
        errorText->clear();
    // Nothing to print counts as success and leaves an existing file untouched.
    if (pages.pageCount() <= 0)
        return true;
    const QString fileName = printer.outputFileName();
    if (fileName.isEmpty())
        return paintAll(pages, printer, errorText);
    // A file is written beside its name first and takes the name once whole.
    const QFileInfo target(fileName);
    // In the same folder, so that the rename stays within one file system.
    QTemporaryFile part(QDir(target.absolutePath()).filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!part.open()) {
        if (errorText)
            *errorText = QStringLiteral("Die Datei %1 kann nicht geschrieben werden:\r\n%2")
                             .arg(fileName, part.errorString());
        return false;
    }
    // Closed so the printer can write to it by name; the file itself remains until the object is
    // destroyed, which also removes it on the failing paths below.
    part.close();
    printer.setOutputFileName(part.fileName());
    const bool printed = paintAll(pages, printer, errorText);
    // Restored on success and failure alike, so the caller's printer keeps its own file name.
    printer.setOutputFileName(fileName);
    if (!printed)
        return false;
    // On POSIX systems this replaces an older file in one step.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(fileName).constData()) != 0) {
        if (errorText)
            *errorText = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(fileName);
        return false;
    }
    // The file now lives under its final name and must not be removed with the temporary object.
    part.setAutoRemove(false);
    // Temporary files are created for their owner alone; others could not read the result
    // otherwise.
    QFile::setPermissions(fileName,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}
