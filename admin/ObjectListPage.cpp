/*
 * Runs the page where access objects are listed, edited, renamed, deleted and handed out to users.
 * The search, sort and checkbox controls become a filter, the filter becomes a statement, and the
 * grid model opens it; two line edits below the grid mirror the current row. Edits to a row go
 * through the model, which calls back into this class to check a new key and give out its rights,
 * while the other changes run directly on m_dm.qry1. Handlers that depend on the stored data first
 * post a pending row and stop if that fails. After a successful change, objectsChanged tells the
 * rest of the program.
 */
#include "admin/ObjectListPage.h"

#include "dialogs/DInput.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/ReportGrid.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ScrollingBar.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kKeyCode = QStringLiteral("KEYCODE");
const QString kBezeichnung = QStringLiteral("BEZEICHNUNG");

// Suggestions for the editable search box, where other text can be typed as well. The chosen text
// reaches the filter untrimmed, so the space at the end of "Menü " is part of the search.
const char* const kSearchItems[] = {"Adressen",   "App",     "Artikel",
                                    "Auftrag",    "Bestell", "Carnet",
                                    "Datei",      "Dispo",   "Eingangsrechnungen",
                                    "Feld",       "Faktura", "FrmStPf",
                                    "InfoCenter", "Lager",   "Menü ",
                                    "Preis",      "Report",  "Stammdaten",
                                    "Werkstatt"};

// Describes the grid's editable columns. The length limits are the same constants that buildEdits
// gives to the line edits, so both ways of typing accept the same text.
QList<EditableColumn> objectColumns()
{
    EditableColumn name(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    name.maxLength = kObjectNameWidth;
    EditableColumn key(QStringLiteral("KeyCode"), QStringLiteral("KeyCode"));
    key.maxLength = kObjectKeyWidth;
    // The key can be typed while the object is new; afterwards it changes through
    // btnUmbenennenClick, which works on the database and not on the grid row.
    key.readOnlyWhenStored = true;
    EditableColumn group(QStringLiteral("KeyGroup"), QStringLiteral("KeyGroup"), CellEditor::SpinBox);
    group.minimum = 0;
    return {name, key, group};
}

// The single [s] takes the object name that btnObjektLoeschenClick passes as the one argument.
const QString kDeleteQuestion = QStringLiteral(
    "Hiermit wird das ausgewählte Objekt aus der Liste der[LF]Zugriffsverwaltung und aus allen "
    "Benutzer-Rechten "
    "gelöscht.[LF][LF]Wollen Sie das Objekt \"[s]\" wirklich aus der Objektliste der Zugriffsverwaltung "
    "löschen?");

} // namespace

// The build calls run from top to bottom of the page, as each one appends to the page layout.
// buildGrid already connects model signals to slots that use the line edits and the Save and
// Cancel buttons, so the model must not be opened before buildButtons has created the last of
// them.
ObjectListPage::ObjectListPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsQnObjektListe"), parent), m_state(state), m_dm(dm),
      m_qryUse3(makeNamed<AdoQuery>("qryUse3", this))
{
    // A default is needed because calling an empty std::function throws; setModalRunner can
    // replace it later.
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    m_qryUse3->setConnection(m_dm.ADOConnection1);
    pageLayout()->addWidget(makeNamed<QLabel>("labObjekteImSystem",
                                              QStringLiteral("Zugriffs-Objekte im gesamten System:"), this));
    buildSearchBar();
    buildGrid();
    buildEdits();
    buildButtons();
    // Sets the starting state: with no new row pending, Save and Cancel are hidden, and with no
    // current row both line edits are disabled.
    updateNewObjectButtons();
}

void ObjectListPage::buildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Suchen:"), bar));
    m_editSuchenObjekte = makeNamed<QComboBox>("editSuchenObjekte", bar);
    m_editSuchenObjekte->setEditable(true);
    // Without this, pressing Return would add the typed text to the suggestions.
    m_editSuchenObjekte->setInsertPolicy(QComboBox::NoInsert);
    m_editSuchenObjekte->setMinimumContentsLength(20);
    for (const char* item : kSearchItems)
        m_editSuchenObjekte->addItem(QString::fromUtf8(item));
    // Qt makes the first item added to an empty combo box current, so without this reset the first
    // list would be searched for "Adressen".
    m_editSuchenObjekte->setCurrentIndex(-1);
    m_editSuchenObjekte->setEditText({});
    row->addWidget(m_editSuchenObjekte);
    auto* search = makeNamed<QPushButton>("btnSuchenObjekte", QStringLiteral("Suchen"), bar);
    row->addWidget(search);

    auto* sort = makeNamed<QGroupBox>("panObjekteOrderBy", QStringLiteral("Sortieren:"), bar);
    auto* radios = new QHBoxLayout(sort);
    m_rgrpObjekteOrderBy = makeNamed<QButtonGroup>("rgrpObjekteOrderBy", sort);
    const QString captions[] = {QStringLiteral("Code"), QStringLiteral("Bezeichn.")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(captions[i], sort);
        // The loop index becomes the button id: 0 sorts by code, 1 by name. currentFilter relies
        // on these numbers.
        m_rgrpObjekteOrderBy->addButton(radio, i);
        radios->addWidget(radio);
    }
    m_rgrpObjekteOrderBy->button(1)->setChecked(true);
    row->addWidget(sort);

    m_chkObjekteOhneInfoCenterSeiten =
        makeNamed<QCheckBox>("chkObjekteOhneInfoCenterSeiten", QStringLiteral("Ohne InfoCenter-Seiten"), bar);
    m_chkObjekteOhneUnbenutzteModule = makeNamed<QCheckBox>(
        "chkObjekteOhneUnbenutzteModule", QStringLiteral("Ohne unbenutzte Module (\"-\" am Anfang)"), bar);
    for (QCheckBox* box : {m_chkObjekteOhneInfoCenterSeiten, m_chkObjekteOhneUnbenutzteModule}) {
        // Checked before the signal is connected: toggled would otherwise start
        // MakeSQLJyvUse3_Objekte while m_grid and m_model are still null.
        box->setChecked(true);
        row->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { MakeSQLJyvUse3_Objekte(); });
    }
    row->addStretch(1);
    pageLayout()->addWidget(scrollingBar(bar, this));

    // Typing or picking a search text does not read the list by itself; the button or Return does.
    // The text still counts in any other reload, for example after a checkbox is switched.
    connect(search, &QPushButton::clicked, this, [this] { MakeSQLJyvUse3_Objekte(); });
    connect(m_editSuchenObjekte->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { MakeSQLJyvUse3_Objekte(); });
    connect(m_rgrpObjekteOrderBy, &QButtonGroup::idClicked, this, [this] { MakeSQLJyvUse3_Objekte(); });
}

void ObjectListPage::buildGrid()
{
    m_model = new EditableGridModel(m_qryUse3, QStringLiteral("JYVUSE3"), {kKeyCode}, objectColumns(), this);
    // The check rejects a key by throwing DbError out of this callback.
    m_model->setBeforePost([this](AdoQuery& row) { checkNewRow(row); });
    // Giving out the rights belongs to writing a new object; an edited one gets no new rights
    // here. The count is kept in m_rightsWritten because the message is shown later, in
    // rowWritten.
    m_model->setWriteWith([this](AdoQuery& row, bool isNew) {
        BusyCursor busy;
        // For a new object that receives 12 rights this holds 12, and 0 is also a real result that
        // is reported. An edited row sets -1, which suppresses the message.
        m_rightsWritten = isNew ? distributeNewObject(m_dm.qry1, row.fieldByName(kKeyCode).asString()) : -1;
    });
    m_grid = makeNamed<EditableGridView>("grdObjekteImSystem", this);
    m_grid->setGridModel(m_model);
    pageLayout()->addWidget(m_grid, 1);
    connect(m_model, &EditableGridModel::currentRowChanged, this, &ObjectListPage::showCurrentRow);
    // Changes made in a grid cell also have to reach the line edits, not just a move to another
    // row.
    connect(m_model, &EditableGridModel::dataChanged, this, &ObjectListPage::showCurrentRow);
    // A reset, an insert or a removal can begin or end the entry of a new object, so the buttons
    // are checked again after each of them.
    connect(m_model, &EditableGridModel::modelReset, this, &ObjectListPage::updateNewObjectButtons);
    connect(m_model, &EditableGridModel::rowsInserted, this, &ObjectListPage::updateNewObjectButtons);
    connect(m_model, &EditableGridModel::rowsRemoved, this, &ObjectListPage::updateNewObjectButtons);
    connect(m_model, &EditableGridModel::rowWritten, this, &ObjectListPage::rowWritten);
}

void ObjectListPage::buildEdits()
{
    auto* edits = new QGridLayout;
    m_dbeObjektBez = makeNamed<QLineEdit>("dbeObjektBez", this);
    m_dbeObjektBez->setMaxLength(kObjectNameWidth);
    m_dbeObjektCode = makeNamed<QLineEdit>("dbeObjektCode", this);
    m_dbeObjektCode->setMaxLength(kObjectKeyWidth);
    edits->addWidget(new QLabel(QStringLiteral("Objektbezeichnung:"), this), 0, 0);
    edits->addWidget(m_dbeObjektBez, 0, 1);
    edits->addWidget(new QLabel(QStringLiteral("Objekt-Code:"), this), 1, 0);
    edits->addWidget(m_dbeObjektCode, 1, 1);
    edits->addWidget(makeNamed<QLabel>("labObjekteHinweis",
                                       QStringLiteral("Hier werden die Objekte angezeigt, die es in der "
                                                      "Zugriffsverwaltung gibt.\r\n "),
                                       this),
                     0, 2, 2, 1);
    edits->setColumnStretch(1, 1);
    pageLayout()->addLayout(edits);
    // textEdited reports typing by the user but not setText. With textChanged, filling the edits
    // in showCurrentRow would write the shown values back into the model.
    connect(m_dbeObjektBez, &QLineEdit::textEdited, this,
            [this](const QString& text) { editField(kBezeichnung, text); });
    connect(m_dbeObjektCode, &QLineEdit::textEdited, this,
            [this](const QString& text) { editField(kKeyCode, text); });
}

void ObjectListPage::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Returns the button so that the caller can keep the pointer or add a tooltip. The buttons
    // appear in the order of the calls.
    auto button = [&](const char* name, const QString& caption, void (ObjectListPage::*handler)()) {
        auto* b = makeNamed<QPushButton>(name, caption, bar);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    button("btnObjektLoeschen", QStringLiteral("Objekt &löschen"), &ObjectListPage::btnObjektLoeschenClick);
    button("btnNeuesObjekt", QStringLiteral("&Neues Objekt anlegen"), &ObjectListPage::btnNeuesObjektClick);
    m_btnSpeichern =
        button("btnObjektSpeichern", QStringLiteral("&Speichern"), &ObjectListPage::btnSpeichernClick);
    m_btnAbbrechen =
        button("btnObjektAbbrechen", QStringLiteral("&Abbrechen"), &ObjectListPage::btnAbbrechenClick);
    button("btnObjektUmbenennen", QStringLiteral("&Umbenennen"), &ObjectListPage::btnUmbenennenClick);
    button("btnObjektVerteilen", QStringLiteral("&Verteilen auf alle User"),
           &ObjectListPage::btnVerteilenClick)
        ->setToolTip(QStringLiteral("Das ausgewählte Zugriffsobjekt auf die Benutzer verteilen"));
    button("btnTranslatetObjectsD", QStringLiteral("Objekte auf deutsch übersetzen"),
           &ObjectListPage::btnTranslatetObjectsDClick);
    button("btnTranslatetObjectsE", QStringLiteral("Translate objects to english"),
           &ObjectListPage::btnTranslatetObjectsEClick);
    button("btnCreateTranslateJyvUse3", QStringLiteral("Objektliste als Quelltext"),
           &ObjectListPage::btnCreateTranslateJyvUse3Click);
    // Report and designer are the user page's; the export is the catalogue's own.
    auto* report = makeNamed<QPushButton>("btnObjektlisteReport", QStringLiteral("Report"), bar);
    // Signal connected to signal: the click is passed on as it is, without posting a pending row
    // here.
    connect(report, &QPushButton::clicked, this, &ObjectListPage::reportRequested);
    auto* designer = makeNamed<QPushButton>("btnObjektlisteDesigner", QStringLiteral("Designer"), bar);
    connect(designer, &QPushButton::clicked, this, &ObjectListPage::reportDesignerRequested);
    auto* exportButton = makeNamed<QPushButton>("btnObjektlisteExport", QStringLiteral("Export"), bar);
    connect(exportButton, &QPushButton::clicked, this, &ObjectListPage::btnObjektlisteExportClick);
    for (QPushButton* b : {report, designer, exportButton})
        row->addWidget(b);
    row->addStretch(1);
    pageLayout()->addWidget(scrollingBar(bar, this));
}

void ObjectListPage::btnObjektlisteExportClick()
{
    // The pending row is posted first so that the export includes it. If the list was not opened
    // yet it is read now, and a failure of either step ends the export.
    if (!m_grid->postPending())
        return;
    if (!m_model->isOpen() && !MakeSQLJyvUse3_Objekte())
        return;
    exportGridAskingFileName(m_grid, QStringLiteral("AccessRights"), QStringLiteral("AccessRights"));
}

void ObjectListPage::openQueries()
{
    // Later calls leave an open list alone, so the current row is kept; if an earlier read left
    // the model closed, it is tried again.
    if (!m_model->isOpen())
        MakeSQLJyvUse3_Objekte();
}

ObjectListFilter ObjectListPage::currentFilter() const
{
    ObjectListFilter filter;
    filter.search = m_editSuchenObjekte->currentText();
    filter.sortByName = m_rgrpObjekteOrderBy->checkedId() == 1;
    filter.withoutInfoCenterPages = m_chkObjekteOhneInfoCenterSeiten->isChecked();
    filter.withoutUnusedModules = m_chkObjekteOhneUnbenutzteModule->isChecked();
    return filter;
}

// False also covers a pending row that could not be posted, in which case the statement is not
// run. Callers that go on to use the rows must test the result.
bool ObjectListPage::MakeSQLJyvUse3_Objekte()
{
    // A row being edited is stored first, so that no typed input is lost.
    if (!m_grid->postPending())
        return false;
    const QStringList lines = objectListStatement(currentFilter());
    try {
        m_model->openStatement(lines);
        return true;
    } catch (const DbError& e) {
        // The message shows the statement in either case: the one carried by the error or, if that
        // is empty, the one built here after its table prefix has been replaced.
        const QString sql =
            e.sql().isEmpty() ? ChangeSQLTablePrefixText(lines.join(QLatin1Char('\n'))) : e.sql();
        showDbErrorText(QStringLiteral("Die Objektliste konnte nicht gelesen werden:"),
                        e.text() + QStringLiteral("\n\n") + sql);
        return false;
    }
}

QStringList ObjectListPage::listedObjectKeys() const
{
    QStringList keys;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Both tests are needed, since a stored row being edited can be pending too and still
        // belongs in the result. With four rows and an unsaved object in row 3, the keys of rows 0
        // to 2 are returned.
        if (m_model->pendingIsNew() && row == m_model->pendingRow())
            continue;
        keys << m_model->fieldValue(row, kKeyCode).toString();
    }
    return keys;
}

// Gives the key of the current row if it is stored. Empty means no current row or a new object not
// yet saved, and the handlers then do nothing.
QString ObjectListPage::currentKey() const
{
    const int row = m_model->currentRow();
    if (row < 0 || (m_model->pendingIsNew() && row == m_model->pendingRow()))
        return {};
    return m_model->fieldValue(row, kKeyCode).toString();
}

// Copies the current row into the line edits, or empties and disables them when there is none.
void ObjectListPage::showCurrentRow()
{
    const int row = m_model->currentRow();
    const auto show = [&](QLineEdit* edit, const QString& field) {
        const QString text = row >= 0 ? m_model->fieldValue(row, field).toString() : QString();
        // setText moves the cursor to the end. Typing in an edit can come back here through
        // editField and the model's dataChanged, so without this test a letter inserted in the
        // middle would make the cursor jump.
        if (edit->text() != text)
            edit->setText(text);
        edit->setEnabled(row >= 0);
    };
    show(m_dbeObjektBez, kBezeichnung);
    show(m_dbeObjektCode, kKeyCode);
    // A stored key is changed only by "Umbenennen", which keeps the users' codes.
    m_dbeObjektCode->setReadOnly(!(m_model->pendingIsNew() && row == m_model->pendingRow()));
}

// Writes typed text into the current model row, so the line edits and the grid cells work on the
// same pending row.
void ObjectListPage::editField(const QString& fieldName, const QString& text)
{
    const int row = m_model->currentRow();
    if (row < 0)
        return;
    m_grid->run([&] { m_model->setFieldValue(row, fieldName, text); }, GridHeading::kSetValue);
}

void ObjectListPage::updateNewObjectButtons()
{
    const bool entering = m_model->pendingIsNew();
    m_btnSpeichern->setVisible(entering);
    m_btnAbbrechen->setVisible(entering);
    // Whether the key edit is read-only depends on the same pending state as the buttons, so it is
    // refreshed with them.
    showCurrentRow();
}

// Checks the key of a new object before it is posted; stored rows pass unchecked because their key
// cannot be edited.
void ObjectListPage::checkNewRow(AdoQuery& row)
{
    if (!m_model->pendingIsNew())
        return;
    AdoField& key = row.fieldByName(kKeyCode);
    // The trimmed key is both the one checked and the one stored: " ABC " is tested as "ABC" and
    // written back as "ABC" below.
    const QString typed = key.asString().trimmed();
    const QString problem = objectKeyProblem(m_dm.qry1, typed);
    if (!problem.isEmpty())
        throw DbError(problem);
    key.setValue(typed);
}

void ObjectListPage::rowWritten(bool wasNew)
{
    if (wasNew && m_rightsWritten >= 0)
        xMessageDlg(QStringLiteral("[S] Rechte eingetragen!"), {QString::number(m_rightsWritten)},
                    MsgDlgType::Information, mbOK);
    // Reset after use, so that the count of one new object is not reported again for a later row.
    m_rightsWritten = -1;
    updateNewObjectButtons();
    Q_EMIT objectsChanged();
}

void ObjectListPage::btnNeuesObjektClick()
{
    if (!m_model->isOpen() && !MakeSQLJyvUse3_Objekte())
        return;
    // One unsaved object at a time: if one is already pending, the first test ends the method
    // before insertRow is reached.
    if (m_model->pendingIsNew() || !m_grid->run([this] { m_model->insertRow(); }, GridHeading::kNewRow))
        return;
    updateNewObjectButtons();
    m_dbeObjektBez->setFocus();
}

void ObjectListPage::btnSpeichernClick()
{
    // The key check, the rights and the message all follow from the callbacks set in buildGrid, so
    // posting from the grid has the same effect as this button.
    m_grid->postPending();
}

void ObjectListPage::btnAbbrechenClick()
{
    m_model->cancel();
    updateNewObjectButtons();
}

void ObjectListPage::btnObjektLoeschenClick()
{
    // Deleting an unsaved object just cancels it, without a question. This must come before
    // postPending, which would store the object and give out its rights first.
    if (m_model->pendingIsNew() && m_model->currentRow() == m_model->pendingRow()) {
        btnAbbrechenClick();
        return;
    }
    if (!m_grid->postPending())
        return;
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    const QString name = m_model->fieldValue(m_model->currentRow(), kBezeichnung).toString();
    if (xMessageDlg(kDeleteQuestion, {name}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Remembered before the reload, which replaces the rows.
    const int row = m_model->currentRow();
    try {
        deleteObjectWithRights(m_dm.qry1, key);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Das Objekt wurde nicht gelöscht:"));
        return;
    }
    // Stays at the same position or moves to the new last row: deleting row 4 of five leaves four
    // rows, and qMin(4, 3) selects row 3. An empty list is skipped, as the index would be -1.
    if (MakeSQLJyvUse3_Objekte() && m_model->rowCount() > 0)
        m_model->setCurrentRow(qMin(row, m_model->rowCount() - 1));
    // Sent even if the reload failed, because the object is already deleted.
    Q_EMIT objectsChanged();
}

void ObjectListPage::btnUmbenennenClick()
{
    if (!m_grid->postPending())
        return;
    const QString oldKey = currentKey();
    if (oldKey.isEmpty())
        return;
    TDlgInput dlg(this, m_dm.ADOConnection1);
    dlg.setWindowTitle(QStringLiteral("Zugriffsobjekt umbenennen:"));
    dlg.Label1->setText(QStringLiteral("Bitte geben Sie den neuen Namen des Objektes ein."));
    dlg.Label2->setText(QStringLiteral("ACHTUNG: Eine falsche Eingabe kann dazu führen,"));
    dlg.Label3->setText(QStringLiteral("dass das Zugriffsobjekt nicht mehr funktioniert!"));
    dlg.fldInput->setText(oldKey);
    if (runModal(dlg) != mrOk)
        return;
    // Trimmed like the key of a new object in checkNewRow, so added spaces alone do not count as a
    // new name.
    const QString newKey = dlg.fldInput->text().trimmed();
    // Whatever comes of it, the list and the rights are read again.
    QString located = oldKey;
    if (newKey != oldKey) {
        try {
            const QString problem = objectKeyProblem(m_dm.qry1, newKey, oldKey);
            if (problem.isEmpty()) {
                renameObject(m_dm.qry1, oldKey, newKey);
                // Set after renameObject has returned, so a refused key leaves the search below on
                // the old one.
                located = newKey;
            } else {
                xMessageDlg(QStringLiteral("[s]"), {problem}, MsgDlgType::Warning, mbOK);
            }
        } catch (const DbError& e) {
            // Nothing was renamed (one transaction): no list to read again.
            showDbError(e, QStringLiteral("Das Objekt konnte nicht umbenannt werden:"));
            return;
        }
    }
    // The new key can move the row in the sort order, so it is found by key and not by its old
    // position. If the filter now hides it, the loop selects nothing.
    if (MakeSQLJyvUse3_Objekte()) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->fieldValue(row, kKeyCode).toString() == located) {
                m_model->setCurrentRow(row);
                break;
            }
        }
    }
    Q_EMIT objectsChanged();
}

void ObjectListPage::btnVerteilenClick()
{
    if (!m_grid->postPending())
        return;
    const QString key = currentKey();
    // Without a user source the button does nothing; calling the empty function would throw.
    if (key.isEmpty() || !m_listedUsers)
        return;
    QStringList users;
    try {
        // Read at the time of the click, so the object goes to the users listed at that moment. A
        // failure here has its own message, separate from one while distributing.
        users = m_listedUsers();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Benutzerliste konnte nicht gelesen werden:"));
        return;
    }
    try {
        // Lives inside the try block, so it is destroyed before the catch block opens its message.
        BusyCursor busy;
        distributeToUsers(m_dm.qry1, key, users);
    } catch (const DbError& e) {
        // One message; nothing changed, so the lists are not read again.
        showDbError(e, QStringLiteral("Das Objekt konnte nicht verteilt werden:"));
        return;
    }
    Q_EMIT objectsChanged();
}

// Rewrites the object names in one language and reads the list again. The pending row is posted
// first, so that its edit is not left open across the rewrite.
void ObjectListPage::translate(ObjectLanguage language)
{
    if (!m_grid->postPending())
        return;
    {
        BusyCursor busy;
        try {
            translateObjects(m_dm.qry1, language);
        } catch (const DbError& e) {
            // One transaction: no name was changed.
            showDbError(e, QStringLiteral("Die Objektnamen wurden nicht übersetzt:"));
            return;
        }
        // The result is not tested: the names are already changed in the database, so the signals
        // below are due even if the list could not be read.
        MakeSQLJyvUse3_Objekte();
    }
    Q_EMIT objectsChanged();
    if (language == ObjectLanguage::German)
        Q_EMIT translatedToGerman();
}

void ObjectListPage::btnTranslatetObjectsDClick()
{
    translate(ObjectLanguage::German);
}

void ObjectListPage::btnTranslatetObjectsEClick()
{
    translate(ObjectLanguage::English);
}

// The lines come from the database through qry1 and not from the grid, so the page's filter does
// not limit them and an unsaved row is not posted for them.
void ObjectListPage::btnCreateTranslateJyvUse3Click()
{
    QStringList lines;
    try {
        lines = objectSourceListing(m_dm.qry1);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Objektliste konnte nicht gelesen werden:"));
        return;
    }
    if (m_showSource)
        m_showSource(lines);
}

void ObjectListPage::showError(const QString& text)
{
    xMessageDlg(QStringLiteral("[s]"), {text}, MsgDlgType::Error, mbOK);
}

int ObjectListPage::runModal(QDialog& dialog)
{
    // The handlers compare the result with codes such as mrOk, so a replacement runner has to
    // return the same codes.
    return m_runModal(dialog);
}
