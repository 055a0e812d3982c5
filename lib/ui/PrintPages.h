#pragma once

#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;
class QRectF;

// Pages that are painted when they are shown or printed, one at a time: nothing of a
// page is kept once it is painted, so a report of many pages takes no more memory
// than its rows.
class PrintPages
{
public:
    virtual ~PrintPages();
    virtual int pageCount() const = 0;
    // The printable area of a page in the units paintPage paints in.
    virtual QSizeF pageSize() const = 0;
    // Paints page `page` (0: the first) with its printable area at (0, 0) and pageSize().
    virtual void paintPage(QPainter& painter, int page) const = 0;
};

// Paints the page into `target` (the printable area on the painter's device), scaled
// to its width.
void paintPageInto(QPainter& painter, const PrintPages& pages, int page, const QRectF& target);

// Prints the pages the printer's range names (all when it names none) with progress
// that can be cancelled. A printer writing to a file writes a whole file or none: an
// older file of that name stays as it was when the printing fails or is cancelled.
// False when cancelled (errorText empty) or failed (errorText says why).
bool printPages(const PrintPages& pages, QPrinter& printer, QString* errorText = nullptr);
