/*
 * Searches persons and resources, keeps marks on them and hands back their short names. MakeSQL
 * opens the search from the search text and the kind filter; rowsChanged copies names and inactive
 * flags into two parallel lists that painting, marking and save read by row number. Marks hold
 * names instead of row numbers, so they outlast a new search. save leaves the result in
 * editKurznamenSelected, where pickPersonShortNames fetches it.
 */
#include "dialogs/DAuswahlPersonen.h"

#include "dialogs/DialogButtons.h"
#include "dialogs/RadioGroup.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/xBibMessages.h"

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace picklist;

namespace {

const QString kKindSection = QStringLiteral("TerminManagerAuswPers");
const QString kKindKey = QStringLiteral("rgrpResArt");

} // namespace

TDlgAuswahlPersonen::TDlgAuswahlPersonen(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgAuswahlPersonen"), connection)
{
    setWindowTitle(QStringLiteral("Personen/Ressourcen"));
    setMinimumWidth(936);
    setSystemMenu(true);
    nameButtons(false);
    searchQuery()->setObjectName(QStringLiteral("qryPers"));

    createSearchEdit(QStringLiteral("EditSearch"), QStringLiteral("&Suchen:"),
                     SearchKeyRule{ExcludedFunctionKeys::None, false});
    btnAnzeigeAktualisieren = namedButton(searchBar(), QStringLiteral("btnAnzeigeAktualisieren"),
                                          QStringLiteral("Anzeige aktualisieren"));
    searchBar()->layout()->addWidget(btnAnzeigeAktualisieren);

    auto* filters = new QWidget(this);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    rgrpResArt = createResourceKindFilter(QStringLiteral("Filter Ressourcen-Art:"), m_kinds);
    row->addWidget(rgrpResArt);
    grpBisherVerwendet = new QGroupBox(QStringLiteral("Bisher verwendet"), filters);
    grpBisherVerwendet->setObjectName(QStringLiteral("grpBisherVerwendet"));
    labeditBisher = new QPlainTextEdit(grpBisherVerwendet);
    labeditBisher->setObjectName(QStringLiteral("labeditBisher"));
    labeditBisher->setReadOnly(true);
    // Room for three text lines plus 12 pixels for the frame and margins.
    labeditBisher->setMaximumHeight(labeditBisher->fontMetrics().height() * 3 + 12);
    (new QVBoxLayout(grpBisherVerwendet))->addWidget(labeditBisher);
    row->addWidget(grpBisherVerwendet, 1);
    contentLayout()->addWidget(filters);

    createGrid(QStringLiteral("grdPers"), personenColumns());

    btnAlle = namedButton(panAppBar(), QStringLiteral("btnAlle"), QStringLiteral("Alle"));
    btnKeine = namedButton(panAppBar(), QStringLiteral("btnKeine"), QStringLiteral("Keine"));
    // Both buttons start hidden but are public and connected below, so an opener can show them.
    btnAlle->hide();
    btnKeine->hide();
    // Both go in at position 0, so btnAlle, inserted last, ends up left of btnKeine.
    buttonLayout()->insertWidget(0, btnKeine);
    buttonLayout()->insertWidget(0, btnAlle);
    editKurznamenSelected = new QLineEdit(this);
    editKurznamenSelected->setObjectName(QStringLiteral("editKurznamenSelected"));
    // Not meant for display: the field only carries the result to the opener.
    editKurznamenSelected->hide();

    // idClicked follows a click on a button, not a setChecked call, which is why loadOnShow runs
    // the search itself after setting the kind.
    connect(m_kinds, &QButtonGroup::idClicked, this, &TDlgAuswahlPersonen::MakeSQL);
    connect(btnAnzeigeAktualisieren, &QPushButton::clicked, this, &TDlgAuswahlPersonen::MakeSQL);
    connect(btnAlle, &QPushButton::clicked, this, &TDlgAuswahlPersonen::markAll);
    connect(btnKeine, &QPushButton::clicked, this, &TDlgAuswahlPersonen::markNone);
}

int TDlgAuswahlPersonen::resourceKind() const
{
    // checkedId gives -1 when no button is checked; the maximum keeps the result from falling
    // below kAllKinds.
    return std::max(m_kinds->checkedId(), int(kAllKinds));
}

void TDlgAuswahlPersonen::setResourceKind(int kind)
{
    checkRadioId(*m_kinds, kind);
}

void TDlgAuswahlPersonen::loadOnShow()
{
    // A disabled filter means the opener has fixed the kind, so the stored one must not replace
    // it.
    if (rgrpResArt->isEnabled())
        setResourceKind(readProfileInteger(kKindSection, kKindKey, kAllKinds));
    grpBisherVerwendet->setVisible(!labeditBisher->toPlainText().isEmpty());
    // Has to come before the loop, which looks the earlier names up in m_rowNames.
    MakeSQL();
    for (const QString& name : shortNamesOf(labeditBisher->toPlainText())) {
        // With no match find_if returns the end, so row equals the list size. With three rows that
        // is 3, and the check below skips the name; an earlier choice that the search does not
        // list stays unmarked.
        const int row = int(std::find_if(m_rowNames.cbegin(), m_rowNames.cend(),
                                         [&name](const QString& rowName) {
                                             return rowName.compare(name, Qt::CaseInsensitive) == 0;
                                         }) -
                            m_rowNames.cbegin());
        if (row < m_rowNames.size())
            mark(row);
    }
    refreshRowData();
    searchEdit()->setFocus();
}

void TDlgAuswahlPersonen::MakeSQL()
{
    openSearch(personenSearchStatement(searchEdit()->text(), resourceKind()));
}

void TDlgAuswahlPersonen::rowsChanged()
{
    // Cleared before the query is checked, so a closed query leaves no rows behind from the
    // previous search.
    m_rowNames.clear();
    m_rowInactive.clear();
    AdoQuery* query = searchQuery();
    if (!query->active())
        return;
    for (int row = 0; row < query->recordCount(); ++row) {
        query->moveToRecord(row);
        m_rowNames.append(xGetFieldAsString(query, QStringLiteral("KURZZEICHEN")));
        m_rowInactive.append(xGetFieldAsInteger(query, QStringLiteral("INAKTIV")) > 0);
    }
    // The loop has moved the query's record; this puts it back on the grid's current row, or on
    // the first when there is none.
    query->moveToRecord(grid()->currentIndex().isValid() ? grid()->currentIndex().row() : 0);
}

// Index into m_marks, found without regard to case, or -1 when the name is not marked.
int TDlgAuswahlPersonen::markOf(const QString& shortName) const
{
    for (int i = 0; i < m_marks.size(); ++i) {
        if (m_marks.at(i).shortName.compare(shortName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TDlgAuswahlPersonen::mark(int row)
{
    // A name enters the marks only once. Its inactive flag is copied along, because a later search
    // may no longer list the row.
    if (markOf(m_rowNames.at(row)) < 0)
        m_marks.append({m_rowNames.at(row), m_rowInactive.at(row)});
}

void TDlgAuswahlPersonen::toggleCurrentMark()
{
    const QModelIndex current = grid()->currentIndex();
    // Without this check a grid row beyond the copied names would be used as an index into them.
    if (!current.isValid() || current.row() >= m_rowNames.size())
        return;
    const int existing = markOf(m_rowNames.at(current.row()));
    if (existing >= 0)
        m_marks.removeAt(existing);
    else
        mark(current.row());
    refreshRowData();
}

void TDlgAuswahlPersonen::markAll()
{
    // Adds to the present marks: those from earlier searches stay, and names already marked keep
    // their place in the order.
    for (int row = 0; row < m_rowNames.size(); ++row)
        mark(row);
    refreshRowData();
}

void TDlgAuswahlPersonen::markNone()
{
    m_marks.clear();
    refreshRowData();
}

QStringList TDlgAuswahlPersonen::markedShortNames() const
{
    QStringList names;
    for (const Mark& m : m_marks)
        names << m.shortName;
    return names;
}

bool TDlgAuswahlPersonen::save()
{
    const QModelIndex current = grid()->currentIndex();
    const bool hasCurrent = current.isValid() && current.row() < m_rowNames.size();
    // The check covers the current row as well as the marks, including marks on persons that the
    // present search does not list.
    bool inactive = hasCurrent && m_rowInactive.at(current.row());
    for (const Mark& m : std::as_const(m_marks))
        inactive = inactive || m.inactive;
    if (inactive) {
        xMessageDlg(QStringLiteral("Inaktive Ressource kann nicht ausgewählt werden!"), {},
                    MsgDlgType::Warning, mbOK);
        return false;
    }
    // Both sources are passed on, the marks and the current row; an empty string stands for no
    // current row.
    editKurznamenSelected->setText(
        choiceText(markedShortNames(), hasCurrent ? m_rowNames.at(current.row()) : QString()));
    return true;
}

bool TDlgAuswahlPersonen::formKeyPress(QKeyEvent* event)
{
    // Only a plain Space toggles the mark; with Ctrl or Shift held the key is reported as not
    // handled.
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier)
        return false;
    toggleCurrentMark();
    return true;
}

QVariant TDlgAuswahlPersonen::rowData(int row, int column, int role) const
{
    if (row >= m_rowNames.size())
        return {};
    if (role == Qt::ForegroundRole && m_rowInactive.at(row))
        return QColor(Qt::gray);
    // The mark is looked up by name, so rows sharing a short name show the same check state.
    if (role == Qt::CheckStateRole && column == 0)
        return markOf(m_rowNames.at(row)) >= 0 ? Qt::Checked : Qt::Unchecked;
    return {};
}

void TDlgAuswahlPersonen::reject()
{
    // Closes through done with its own result code, so the kind filter is stored on this path too.
    done(kResultAborted);
}

void TDlgAuswahlPersonen::done(int result)
{
    // A kind fixed by the opener is not written, so it cannot replace the one the user last chose.
    if (rgrpResArt->isEnabled())
        writeProfileInteger(kKindSection, kKindKey, resourceKind());
    PickListDialog::done(result);
}

std::optional<QString> pickPersonShortNames(QWidget* owner, DbConnection* connection)
{
    TDlgAuswahlPersonen dlg(owner, connection);
    dlg.setWindowTitle(QStringLiteral("Person auswählen:"));
    dlg.setResourceKind(kPersons);
    // Must happen before exec: while the filter is enabled, loadOnShow would replace kPersons with
    // the stored kind, and done would store the kind afterwards.
    dlg.rgrpResArt->setEnabled(false);
    if (dlg.exec() != kResultSaved)
        return std::nullopt;
    return dlg.editKurznamenSelected->text();
}
