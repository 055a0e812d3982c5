#pragma once

#include <QList>
#include <QStringList>

class PrintPages;

namespace testsupport {

// The texts painted on each page (0 ... pageCount-1, at most maxPages of them when
// given), in the order they were painted: read back from a paint device that records
// every text drawn on it.
QList<QStringList> paintedPageTexts(const PrintPages& pages, int maxPages = -1);

} // namespace testsupport
