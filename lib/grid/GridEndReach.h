#pragma once

class QTableView;
class LazyQueryModel;

// The model that reads the rows behind a view lazily (through proxies), or nullptr.
LazyQueryModel* lazySourceModel(const QTableView* view);

// Lets the end of a grid over a lazily read model be reached: Ctrl+End and the scroll
// bar's end (dragged there, or its "Ende" command) read every row first, in one whole
// read with progress, and then go to the last row. A read that fails is shown once under
// "Die Tabelle konnte nicht gelesen werden:"; a cancelled read goes to the last row held.
void reachEndReadsAllRows(QTableView* view);
