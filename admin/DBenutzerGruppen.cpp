/*
 * Runs the dialog for user groups and their members, with the groups in the upper grid and the
 * members of the current group in the lower one. A change of the group row calls
 * MakeSQLGruppenUser(), which reads the members again. Cell edits go through the two grid models,
 * while adding, removing and deleting use helper functions on m_query and then reload the grid
 * concerned. Database work is wrapped in the grid's run(), and a false result keeps the following
 * step from being carried out.
 */
#include "admin/DBenutzerGruppen.h"

#include "admin/UserGroups.h"
#include "admin/UserWrites.h"
#include "dialogs/DSuchJyvUser.h"
#include "dialogs/DialogButtons.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kMinimumWidth = 850;

// Key field of both tables; the reloads also use it to find the remembered row again.
const QString kId = QStringLiteral("ID");
const QString kKeineGruppe = QStringLiteral("Bitte zuerst Gruppe festlegen!");

EditableColumn column(const char* field, const QString& title, CellEditor editor = CellEditor::Text,
                      bool readOnly = false)
{
    EditableColumn c(QString::fromLatin1(field), title, editor);
    c.readOnly = readOnly;
    return c;
}

QList<EditableColumn> groupColumns()
{
    EditableColumn name = column("GRUPPENNAME", QStringLiteral("Gruppe"));
    // Shown when a group is to be stored without a name.
    name.requiredMessage = QStringLiteral("Feld 'Gruppe' muss einen Wert haben.");
    return {name,
            column("WiedervorlageArtikelNeu", QStringLiteral("Wiedervorlage~Neuer Artikel"),
                   CellEditor::CheckBox),
            column("AuftrVerwaltung", QStringLiteral("Anzeige in Auftr.~Verwaltung"), CellEditor::CheckBox),
            column("ID", QStringLiteral("ID"), CellEditor::Text, true)};
}

// The short name and the ID are not edited here: a rename would leave the user's
// rights behind. The date of leaving is shown only.
QList<EditableColumn> memberColumns()
{
    EditableColumn persNr = column("PERSNR", QStringLiteral("PERSNR"), CellEditor::SpinBox);
    persNr.minimum = 0;
    // Nine digits fit into a 32-bit int, whose limit is 2147483647, so the toInt() in the check
    // before posting loses nothing.
    persNr.maximum = 999999999;
    return {column("KURZNAME", QStringLiteral("KURZNAME"), CellEditor::Text, true),
            column("NACHNAME", QStringLiteral("NACHNAME")),
            column("VORNAME", QStringLiteral("VORNAME")),
            column("KOSTNR", QStringLiteral("KOSTNR"), CellEditor::SpinBox),
            column("AUSGESCHKENNZ", QStringLiteral("Ausgeschieden?"), CellEditor::CheckBox),
            column("AUSGESCHDATUM", QStringLiteral("AUSGESCHDATUM"), CellEditor::Text, true),
            persNr,
            column("NICKNAME", QStringLiteral("NICKNAME")),
            column("FILIALE", QStringLiteral("FILIALE"))};
}

// Gives 0 when there is no row or its ID is still empty, and the callers treat 0 as nothing
// chosen.
int idOfRow(const EditableGridModel* model, int row)
{
    return row < 0 ? 0 : model->fieldValue(row, kId).toInt();
}

// Any answer other than Yes counts as a refusal.
bool confirmed(const QString& text, const QStringList& values)
{
    return xMessageDlg(text, values, MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

// Without a program state the name is empty, and the HTML export gets that empty name.
QString loggedInUser()
{
    const ProgramState* state = EditorDialogBase::programState();
    return state ? state->strKurzname : QString();
}

} // namespace

TDlgBenutzerGruppen::TDlgBenutzerGruppen(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgBenutzerGruppen")), m_dm(dm),
      m_groupQuery(makeNamed<AdoQuery>("qryGruppen", this)),
      m_memberQuery(makeNamed<AdoQuery>("qryGruppenUser", this)),
      m_query(makeNamed<AdoQuery>("qryHilfe", this))
{
    setWindowTitle(QStringLiteral("Benutzer-Gruppen"));
    setSystemMenu(true);
    setPlacementFromProfile();
    setWindowState(Qt::WindowMaximized);
    // The three queries share one connection, and dm is used here unchecked by the constructor, so
    // a data module is required.
    for (AdoQuery* query : {m_groupQuery, m_memberQuery, m_query})
        query->setConnection(dm->ADOConnection1);

    m_groups =
        new EditableGridModel(m_groupQuery, QStringLiteral("JYVUSERGRUPPE"), {kId}, groupColumns(), this);
    grdGruppen = makeNamed<EditableGridView>("grdGruppen", this);
    grdGruppen->setGridModel(m_groups);
    navGruppen =
        new GridNavigator(grdGruppen, {NavButton::Neu, NavButton::Bearbeiten, NavButton::Speichern}, this);
    navGruppen->setAppendOnNew(true);
    navGruppen->button(NavButton::Neu)->setText(QStringLiteral("&Neu"));
    navGruppen->button(NavButton::Bearbeiten)->setText(QStringLiteral("Bea&rbeiten"));
    btnLoeschen = namedButton(navGruppen, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    navGruppen->layout()->addWidget(btnLoeschen);
    btnExportHtml = makeNamed<QToolButton>("btnExportHtml", this);
    btnExportHtml->setText(QStringLiteral("HTML"));
    btnExportHtml->setToolTip(QStringLiteral("Tabelle als HTML anzeigen"));
    navGruppen->layout()->addWidget(btnExportHtml);

    m_members = new EditableGridModel(m_memberQuery, QStringLiteral("JYVUSER"), {kId}, memberColumns(), this);
    // A staff number belongs to one user only, as in the user editor.
    m_members->setBeforePost([this](AdoQuery& row) {
        const int persNr = row.fieldByName(QStringLiteral("PERSNR")).value().toInt();
        // The row's own ID goes along so that a user who keeps a number does not clash with
        // himself: for ID 7 and number 1234, a name comes back if some other user holds 1234. The
        // exception then leaves the hook before the row is written.
        const QString holder = otherUserWithPersNr(m_query, persNr, row.fieldByName(kId).value().toInt());
        if (!holder.isEmpty())
            throw DbError(xMessageText(kPersNrTakenWarning, {QString::number(persNr), holder}));
    });
    grdBenutzer = makeNamed<EditableGridView>("grdBenutzer", this);
    grdBenutzer->setGridModel(m_members);
    btnHinzufuegen = namedButton(this, QStringLiteral("btnHinzufuegen"), QStringLiteral("Hinzufügen"));
    btnHinzufuegen->setToolTip(
        QStringLiteral("Benutzer/in hinzufügen. Benutzer/in verliert seine bisherigen Rechte "
                       "und erbt die Zugriffsrechte der Gruppe"));
    btnEntfernen = namedButton(this, QStringLiteral("btnEntfernen"), QStringLiteral("Entfernen"));
    chkRechteAusGruppe = makeNamed<QCheckBox>(
        "chkRechteAusGruppe", QStringLiteral("Rechte der hinzugefügten Personen an Gruppe anpassen"), this);
    auto* warning =
        makeNamed<QLabel>("labAchtung", QStringLiteral("ACHTUNG! Kann bestehende Rechte entziehen!"), this);
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* memberBar = new QHBoxLayout;
    memberBar->addWidget(makeNamed<QLabel>("labBenutzer", QStringLiteral("Benutzer*innen: "), this));
    memberBar->addWidget(btnHinzufuegen);
    memberBar->addWidget(btnEntfernen);
    memberBar->addWidget(warning);
    memberBar->addWidget(chkRechteAusGruppe);
    memberBar->addStretch(1);

    contentLayout()->addWidget(navGruppen);
    contentLayout()->addWidget(grdGruppen, 1);
    contentLayout()->addLayout(memberBar);
    contentLayout()->addWidget(grdBenutzer, 1);

    btnOK()->setText(QStringLiteral("&OK"));
    btnCancel()->setText(QStringLiteral("&Schließen"));
    // Closing returns the same result as saving, because added or removed members and deleted
    // groups are already stored by then.
    setCancelResult(kResultSaved);
    // At least 850 wide, and never so narrow that the member bar's texts are cut.
    setMinimumWidth(qMax(kMinimumWidth, minimumSizeHint().width()));

    // This connection alone fills the lower grid at the start: loadOnShow() reads the groups, and
    // the members follow when a group row becomes current.
    connect(m_groups, &EditableGridModel::currentRowChanged, this, &TDlgBenutzerGruppen::MakeSQLGruppenUser);
    connect(btnLoeschen, &QPushButton::clicked, this, &TDlgBenutzerGruppen::deleteGroup);
    connect(btnHinzufuegen, &QPushButton::clicked, this, &TDlgBenutzerGruppen::addMembers);
    connect(btnEntfernen, &QPushButton::clicked, this, &TDlgBenutzerGruppen::removeMember);
    connect(btnExportHtml, &QToolButton::clicked, this, [this] { ExportToHtml(grdGruppen, loggedInUser()); });
}

void TDlgBenutzerGruppen::loadOnShow()
{
    // Gives no result of its own and shows its error itself, so the open state of the model tells
    // whether the reading worked.
    MakeSQLGruppen();
    if (!m_groups->isOpen())
        markLoadFailed(); // said; without the groups nothing can be changed
}

int TDlgBenutzerGruppen::currentGroupId() const
{
    return m_groups->isOpen() ? idOfRow(m_groups, m_groups->currentRow()) : 0;
}

// Callers make sure of a group ID first, so there is a current row to read from.
QString TDlgBenutzerGruppen::currentGroupName() const
{
    return m_groups->fieldValue(m_groups->currentRow(), QStringLiteral("GRUPPENNAME")).toString();
}

void TDlgBenutzerGruppen::MakeSQLGruppen()
{
    // Taken before the statement is opened again, since that replaces the rows. If group 12 was
    // current, openStatement() gets ID and 12 to return to it; 0 means there was none.
    const int remembered = currentGroupId();
    grdGruppen->run(
        [&] {
            m_groups->openStatement({QStringLiteral("select * from ~JYVUSERGRUPPE order by GRUPPENNAME")},
                                    kId, remembered);
        },
        QStringLiteral("Die Benutzergruppen konnten nicht gelesen werden:"));
}

void TDlgBenutzerGruppen::MakeSQLGruppenUser()
{
    const int group = currentGroupId();
    // Closes the lower grid, so that it does not go on showing the members of the group left
    // before.
    if (group <= 0) {
        m_members->close();
        return;
    }
    // Remembered for a reload within the same group; after a change of group this ID belongs to a
    // member of the former one.
    const int remembered = m_members->isOpen() ? idOfRow(m_members, m_members->currentRow()) : 0;
    grdBenutzer->postPending();
    grdBenutzer->run(
        [&] {
            m_members->openStatement(
                {QStringLiteral("select * from ~JYVUSER where JyvUserGruppe_ID=") + GetSQLInt(group),
                 QStringLiteral("order by KURZNAME")},
                kId, remembered);
        },
        QStringLiteral("Die Benutzer der Gruppe konnten nicht gelesen werden:"));
}

void TDlgBenutzerGruppen::deleteGroup()
{
    const int group = currentGroupId();
    if (group == 0)
        return;
    if (!confirmed(QStringLiteral("Wollen Sie die Gruppe [S] wirklich löschen?"), {currentGroupName()}))
        return;
    const bool removed = grdGruppen->run(
        [&] {
            // Counted inside run(), so that a database error here is shown under the same heading
            // as a failed deletion. A group with members needs a second Yes; the return after a No
            // leaves the lambda, not the method.
            const int members = groupMemberCount(m_query, group);
            if (members > 0 &&
                !confirmed(QStringLiteral(
                               "In der Gruppe sind [S] Benutzer/innen![LF][LF]Wollen Sie die Gruppe trotzdem "
                               "löschen?[LF](Die Gruppen-Zugehörigkeit wird ebenfalls entfernt!)"),
                           {QString::number(members)}))
                return;
            // Drops a pending edit of the group row, which would otherwise wait to be posted for a
            // deleted group. The leading :: in the next statement is needed because the plain name
            // would find this member function.
            m_groups->cancel();
            ::deleteGroup(m_query, group);
        },
        QStringLiteral("Die Gruppe wurde nicht gelöscht:"));
    if (removed)
        MakeSQLGruppen();
}

// A group must be chosen (a new one saved first) before members change.
bool TDlgBenutzerGruppen::groupChosen()
{
    // Posting comes before the test because a new group has no usable ID until it is stored. A
    // refused post ends here without the warning about a missing group.
    if (!grdGruppen->postPending())
        return false;
    if (currentGroupId() > 0)
        return true;
    xMessageDlg(kKeineGruppe, {}, MsgDlgType::Warning, mbOK);
    return false;
}

void TDlgBenutzerGruppen::addMembers()
{
    if (!groupChosen())
        return;
    const int group = currentGroupId();
    TDlgSuchJyvUser picker(this, m_dm->ADOConnection1);
    // Tells the picker which group the users are meant for.
    picker.setIJyvUserGruppe_ID(group);
    if (picker.exec() == kResultSaved) {
        QStringList chosen = picker.markedShortNames();
        // Marked users take precedence. With two marked, those two are added; with none marked,
        // the single selected user is taken, if there is one.
        if (chosen.isEmpty() && !picker.sAuswahlEiner().isEmpty())
            chosen << picker.sAuswahlEiner();
        // One transaction: after a refusal the members shown are still the stored ones.
        if (!grdBenutzer->run(
                [&] { addGroupMembers(m_query, group, chosen, chkRechteAusGruppe->isChecked()); },
                QStringLiteral("Die Benutzer wurden nicht in die Gruppe aufgenommen:")))
            return;
    }
    // Also reached when the picker was cancelled; then it just reads the members again.
    MakeSQLGruppenUser();
}

void TDlgBenutzerGruppen::removeMember()
{
    if (!groupChosen())
        return;
    if (!confirmed(QStringLiteral("Benutzer aus der Gruppe [S] entfernen?"), {currentGroupName()}))
        return;
    // The reload at the end replaces the rows, so an edit in the member grid has to be stored
    // first; if that is refused, nobody is removed.
    if (!grdBenutzer->postPending())
        return;
    const int member = m_members->isOpen() ? idOfRow(m_members, m_members->currentRow()) : 0;
    // With no current member the ID is 0, run() is skipped and the list is merely read again. A
    // failed removal returns without a reload.
    if (member > 0 && !grdBenutzer->run([&] { removeGroupMember(m_query, member); },
                                        QStringLiteral("Der Benutzer wurde nicht aus der Gruppe entfernt:")))
        return;
    MakeSQLGruppenUser();
}

bool TDlgBenutzerGruppen::save()
{
    // Groups go first, and if their post is refused the member grid is not tried.
    return grdGruppen->postPendingOnClose() && grdBenutzer->postPendingOnClose();
}

void TDlgBenutzerGruppen::discard()
{
    // Drops the edits not yet posted in both grids; what the buttons have already written stays in
    // the database.
    m_groups->cancel();
    m_members->cancel();
}
