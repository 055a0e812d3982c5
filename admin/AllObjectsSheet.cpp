/*
 * Lists the access objects of one user in an editable grid whose code column can be changed in
 * place. openFor sets the user, and reopen reads the rows or closes the model when there is no
 * user or the read fails. Methods that move the selection or replace the rows first ask the grid
 * to post a pending edit and stop if it is refused. Codes are stored either row by row through the
 * model or for all objects at once through the shared query, and both ways end in codesChanged.
 */
#include "admin/AllObjectsSheet.h"

#include "admin/AccessCodes.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/xShowForms.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Access code of the advanced functions.
const QString kAdvancedFunctionsCode = QStringLiteral("k47PV29#");

// The order matters: the constructor sets the widths of columns 0 and 1, the key and the name, and
// lets the last one, the code, stretch.
QList<EditableColumn> allObjectsColumns()
{
    EditableColumn key(QStringLiteral("KEYCODE"), QStringLiteral("KeyCode"));
    key.readOnly = true;
    EditableColumn name(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    name.readOnly = true;
    EditableColumn code(QStringLiteral("CODE"), QStringLiteral("Zugriffsrecht"), CellEditor::FixedList);
    // The cell shows the caption while the code is the value behind it. The selection box for all
    // objects is filled from the same list.
    for (const AccessCode& c : allObjectsCodes())
        code.items << ListItem{QString::fromUtf8(c.caption), c.code};
    return {key, name, code};
}

QStringList allObjectsStatement(const QString& user)
{
    // The outer join keeps objects that have no entry in JYVUSE3; they appear with an empty name.
    // USERNAME is not a grid column but is selected because it is part of the key for writing a
    // row back.
    return {QStringLiteral("select B.KEYCODE, C.BEZEICHNUNG, B.CODE, B.CODE2, B.USERNAME"),
            QStringLiteral("from ~JYVUSE2 B"),
            QStringLiteral("left outer join ~JYVUSE3 C on C.KEYCODE=B.KEYCODE"),
            QStringLiteral("where B.USERNAME=") + GetSQLStringExact(user),
            QStringLiteral("order by B.KEYCODE")};
}

} // namespace

AllObjectsSheet::AllObjectsSheet(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("tsAccessAllObjects"));
    m_tblUse2 = makeNamed<AdoQuery>("tblUse2", this);
    m_tblUse2->setConnection(m_dm.ADOConnection1);
    m_tblUse2->setReadOnly(false);
    // The statement joins two tables, so the target of updates is named explicitly. USERNAME and
    // KEYCODE together identify the row to write, and the model below is given the same pair.
    m_tblUse2->setUpdateTable(QStringLiteral("JYVUSE2"),
                              {QStringLiteral("USERNAME"), QStringLiteral("KEYCODE")});
    m_model = new EditableGridModel(m_tblUse2, QStringLiteral("JYVUSE2"),
                                    {QStringLiteral("USERNAME"), QStringLiteral("KEYCODE")},
                                    allObjectsColumns(), this);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_header = makeNamed<QLabel>("labAlleZugriffsobjekte", QString(), this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    bar->addWidget(m_header, 1);
    auto* unlock = makeNamed<QPushButton>("btnGeheimeFunktionen", QString(), this);
    unlock->setFlat(true);
    unlock->setFixedWidth(24);
    connect(unlock, &QPushButton::clicked, this, &AllObjectsSheet::btnGeheimeFunktionenClick);
    bar->addWidget(unlock);
    layout->addLayout(bar);

    // An edit in the grid is announced by forwarding the model's signal. The change of all codes
    // bypasses the model and therefore emits codesChanged itself.
    connect(m_model, &EditableGridModel::rowWritten, this, &AllObjectsSheet::codesChanged);

    m_grdUse2 = makeNamed<EditableGridView>("grdUse2", this);
    m_grdUse2->setGridModel(m_model);
    m_grdUse2->horizontalHeader()->setStretchLastSection(true);
    // Must follow setGridModel, because the columns exist only once the view has its model.
    m_grdUse2->setColumnWidth(0, m_grdUse2->fontMetrics().averageCharWidth() * 30);
    m_grdUse2->setColumnWidth(1, m_grdUse2->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(m_grdUse2, 1);

    layout->addWidget(buildSearch(QStringLiteral("KeyCode suchen:"), "editKeyCodeSuchen", "btnKeyCodeSuchen",
                                  "btnKeyCodeWeiterSuchen", QStringLiteral("KEYCODE"), false));
    layout->addWidget(buildSearch(QStringLiteral("In der Bezeichnung suchen:"), "editBezeichnungSuchen",
                                  "btnBezeichnungSuchen", "btnBezeichnungWeiterSuchen",
                                  QStringLiteral("BEZEICHNUNG"), true));
    layout->addWidget(buildPanGeheim());
    // The pointer is set inside buildPanGeheim, so hiding can only come after that call.
    m_panGeheim->hide();
}

QWidget* AllObjectsSheet::buildSearch(const QString& caption, const char* editName, const char* buttonName,
                                      const char* nextName, const QString& field, bool anywhere)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = makeNamed<QLineEdit>(editName, row);
    auto* label = new QLabel(caption, row);
    label->setBuddy(edit);
    auto* search = makeNamed<QPushButton>(buttonName, QStringLiteral("Suchen"), row);
    auto* next = makeNamed<QPushButton>(nextName, QStringLiteral("Weiter suchen..."), row);
    layout->addWidget(label);
    layout->addWidget(edit, 1);
    layout->addWidget(search);
    layout->addWidget(next);
    // Captured by value, since the parameters and this lambda are gone when the method returns
    // while the three connections below keep their own copies. The text is read at each search, so
    // a changed entry also counts for the next "Weiter suchen...".
    auto locate = [this, edit, field, anywhere](bool further) {
        // A search moves the current row. If the pending edit is refused, the search is dropped
        // and the grid stays on the row with the edit.
        if (!m_grdUse2->postPending())
            return;
        const QString text = edit->text().trimmed();
        if (anywhere)
            xLocateHard_ALL_String(m_grdUse2->selectionModel(), field, text, further);
        else
            xLocateHard_LIKE_String(m_grdUse2->selectionModel(), field, text, further);
    };
    // The search button and the Enter key pass false for a new search; only the second button
    // passes true to continue.
    connect(search, &QPushButton::clicked, this, [locate] { locate(false); });
    connect(next, &QPushButton::clicked, this, [locate] { locate(true); });
    connect(edit, &QLineEdit::returnPressed, this, [locate] { locate(false); });
    return row;
}

QWidget* AllObjectsSheet::buildPanGeheim()
{
    m_panGeheim = makeNamed<QWidget>("PanGeheim", this);
    auto* layout = new QHBoxLayout(m_panGeheim);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Dieses Recht..."), m_panGeheim));
    m_cboCodeForAll = makeNamed<QComboBox>("cboCodeForAllObjects", m_panGeheim);
    // The entries must keep the order of allObjectsCodes: setCodeOnAllObjectsClick uses the index
    // in the box as the position in that list. Sorting the box would store a different code than
    // the one shown.
    for (const AccessCode& c : allObjectsCodes())
        m_cboCodeForAll->addItem(QString::fromUtf8(c.caption), c.code);
    // No right is preselected, so a code is written to all objects only after a deliberate choice.
    m_cboCodeForAll->setCurrentIndex(-1);
    layout->addWidget(m_cboCodeForAll);
    auto* apply = makeNamed<QPushButton>(
        "btnCodeToAllObjects", QStringLiteral("...an alle Objekte des Users vergeben!"), m_panGeheim);
    connect(apply, &QPushButton::clicked, this, &AllObjectsSheet::setCodeOnAllObjectsClick);
    layout->addWidget(apply);
    layout->addStretch();
    return m_panGeheim;
}

void AllObjectsSheet::openFor(const QString& kurzname)
{
    // A refused edit stays in the grid, with the rows of its user.
    if (!m_grdUse2->postPending())
        return;
    m_user = kurzname;
    m_header->setText(kurzname + QStringLiteral("-Zugriffsrechte nach Zugriffs-Objekten:"));
    reopen();
}

// Does not look at pending edits; callers settle them with postPending first.
void AllObjectsSheet::reopen()
{
    if (m_user.isEmpty()) {
        m_model->close();
        return;
    }
    try {
        m_model->openStatement(allObjectsStatement(m_user));
    } catch (const DbError& e) {
        // Closing keeps the rows of the previous user from standing under the header of the new
        // one.
        m_model->close();
        showDbError(e, QStringLiteral("Die Zugriffsrechte konnten nicht gelesen werden:"));
    }
}

void AllObjectsSheet::reload()
{
    if (!m_grdUse2->postPending())
        return;
    const int current = m_model->currentRow();
    // Taken before reopen replaces the rows. Without a current row the key stays empty and the
    // loop below ends at once.
    const QString key =
        current >= 0 ? m_model->fieldValue(current, QStringLiteral("KEYCODE")).toString() : QString();
    reopen();
    for (int row = 0; row < m_model->rowCount() && !key.isEmpty(); ++row) {
        // The object is found by its key, ignoring case, because its row number may differ after
        // the read. If it is gone, no row is chosen here.
        if (m_model->fieldValue(row, QStringLiteral("KEYCODE"))
                .toString()
                .compare(key, Qt::CaseInsensitive) == 0) {
            m_grdUse2->run([this, row] { m_model->setCurrentRow(row); }, GridHeading::kMoveRow);
            break;
        }
    }
}

void AllObjectsSheet::btnGeheimeFunktionenClick()
{
    QString code;
    if (!uiServices().inputQuery(QStringLiteral("Erweiterte Funktionen:"), QStringLiteral("Passwort:"), code,
                                 InputEcho::Password))
        return;
    if (code == kAdvancedFunctionsCode)
        m_panGeheim->show();
}

void AllObjectsSheet::setCodeOnAllObjectsClick()
{
    if (!m_grdUse2->postPending())
        return;
    try {
        if (!m_user.isEmpty()) {
            // Duplicates are removed even when no right is chosen; with index -1 this is the only
            // write.
            DoppelteDatensaetzeEnfernen(m_dm.qry1, m_user);
            const int index = m_cboCodeForAll->currentIndex();
            if (index >= 0) {
                // The mass change goes through qry1 and not through the model, so the grid is
                // closed first and reads the new codes afterwards.
                m_model->close();
                setCodeOnAllObjects(m_dm.qry1, m_user, allObjectsCodes().at(index).code);
            }
        }
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Code wurde nicht für alle Objekte gesetzt:"));
        // The grid closed for the writes shows the stored codes again; a second
        // refusal leaves it empty without a further message.
        if (!m_model->isOpen() && !m_user.isEmpty()) {
            try {
                m_model->openStatement(allObjectsStatement(m_user));
            } catch (const DbError&) {
                m_model->close();
            }
        }
        return;
    }
    // Also runs when only duplicates were removed, because the rows may have changed then too.
    reopen();
    Q_EMIT codesChanged();
}
