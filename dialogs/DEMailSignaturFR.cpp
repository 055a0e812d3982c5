/*
 * Edits one signature at a time, picked by kind and language, plus a subject line for the
 * electronic kind. A new choice goes through switchTo, which first stores pending changes with
 * storePending and then lets loadSignature build the row names and open the rows. m_text and
 * m_subject each tie a control to its query and to the text last shown, and comparing the two
 * decides what is written. m_kind and m_language hold the accepted choice; the radio buttons and
 * the combo box can run ahead of them until switchTo accepts the choice or puts them back.
 */
#include "dialogs/DEMailSignaturFR.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/FieldText.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Longest row name loadSignature accepts; a longer one locks the fields instead of being cut,
// since a cut name could meet another row.
constexpr int kMaxRowNameWidth = 15;
constexpr int kSubjectWidth = 100;
const QString kCaption = QStringLiteral("EMail-Signatur eingeben");
const QString kElectronic = QStringLiteral("ELSIGF");

// Returns the text in the form in which it is stored, which is also the form of Row::shown, so the
// two can be compared directly. Memo text passes through storedLines here and through shownLines
// on the way back; a control of another type gives an empty string.
QString controlText(const QWidget* control)
{
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return storedLines(memo->toPlainText());
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    return {};
}

void showText(QWidget* control, const QString& text)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(shownLines(text));
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
}

} // namespace

// The position in this list is the button id in rgFuer and the value of m_kind, so the order of
// the entries is the order on screen. The electronic kind is recognised by its name, not by its
// position.
const QList<SignatureKind>& signatureKinds()
{
    static const QList<SignatureKind> kinds = {
        {"Angebot", "ANG"},
        {"Auftrag", "AUF"},
        {"Lieferschein", "LS"},
        {"Rücklieferschein", "RLS"},
        {"Rechnung", "RG"},
        {"Gutschrift", "GUT"},
        {"Bestellung Anfrage", "BSAN"},
        {"Bestellung Auftrag", "BSAU"},
        {"Werkstatt-Auftrag", "WA"},
        {"Werkstatt-Lieferschein", "WLS"},
        {"Text unten", "BOTT"},
        {"Fehlmaterial (AUTO-Auftrag)", "AUTO"},
        {"E-Mail elektr. Signature", "ELSIGF"},
    };
    return kinds;
}

// The position is the combo box index and the value of m_language.
const QStringList& signatureLanguages()
{
    static const QStringList languages{"D", "E", "F", "N"};
    return languages;
}

// "D" is the base language and adds no suffix. If the company lookup gives the kind back
// unchanged, EMAILSIGN with ELSIGF makes EMAILSIGNELSIGF, 15 characters and just within
// kMaxRowNameWidth; English appends E and makes 16, which loadSignature refuses.
QString signatureRowName(const QString& prefix, const QString& kind, int company, const QString& language)
{
    QString name = prefix + xFirmen_Email_SignaturArt(kind, company);
    if (language != QLatin1String("D"))
        name += language;
    return name;
}

TDlgEMailSignaturFR::TDlgEMailSignaturFR(QWidget* parent, DbConnection* connection)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, QStringLiteral("DlgEMailSignaturFR")),
      m_connection(connection)
{
    setWindowTitle(kCaption);
    // The button is renamed because it normally puts the shown texts back, see cancelAction.
    btnCancel()->setText(QStringLiteral("Verwerfen"));
    buildControls();

    // The rows point at controls that buildControls creates, so they can only be set up after it.
    m_text.control = memoSignatur;
    m_text.column = QStringLiteral("PARAMTEXT");
    m_text.label = QStringLiteral("Signatur");
    m_subject.control = editBetreff;
    m_subject.column = QStringLiteral("PARAMTEXT1");
    m_subject.width = kSubjectWidth;
    m_subject.label = QStringLiteral("Betreff");
}

TDlgEMailSignaturFR::~TDlgEMailSignaturFR() = default;

void TDlgEMailSignaturFR::buildControls()
{
    auto* body = new QHBoxLayout;
    auto* kinds = makeNamed<QGroupBox>("grpFuer", QStringLiteral("Für:"), this);
    auto* kindColumn = new QVBoxLayout(kinds);
    rgFuer = new QButtonGroup(this);
    rgFuer->setObjectName(QStringLiteral("rgFuer"));
    for (int i = 0; i < signatureKinds().size(); ++i) {
        auto* radio = makeNamed<QRadioButton>(QStringLiteral("rb") + signatureKinds().at(i).name,
                                              signatureKinds().at(i).label, kinds);
        rgFuer->addButton(radio, i);
        kindColumn->addWidget(radio);
    }
    rgFuer->button(0)->setChecked(true);
    kindColumn->addStretch();
    body->addWidget(kinds);

    auto* right = new QVBoxLayout;
    auto* languageLine = new QHBoxLayout;
    cboSprache = makeNamed<QComboBox>("cboSprache", this);
    // Filling an empty combo box selects its first entry and emits currentIndexChanged. The signal
    // is connected only at the end of this method, so no load starts during construction.
    cboSprache->addItems(signatureLanguages());
    auto* languageCaption = new QLabel(QStringLiteral("Sprache:"), this);
    languageCaption->setBuddy(cboSprache);
    languageLine->addWidget(languageCaption);
    languageLine->addWidget(cboSprache);
    languageLine->addStretch();
    right->addLayout(languageLine);

    panBetreff = makeNamed<QWidget>("panBetreff", this);
    auto* subjectLine = new QFormLayout(panBetreff);
    subjectLine->setContentsMargins(0, 0, 0, 0);
    editBetreff = makeNamed<QLineEdit>("editBetreff", panBetreff);
    subjectLine->addRow(QStringLiteral("Betreff:"), editBetreff);
    right->addWidget(panBetreff);

    memoSignatur = makeNamed<QPlainTextEdit>("memoSignatur", this);
    memoSignatur->setMinimumSize(460, 220);
    right->addWidget(memoSignatur, 1);
    addTemplateEdit(memoSignatur);
    addTemplateEdit(editBetreff);

    right->addWidget(placeholderPanel(QStringLiteral("panPlatzhalter"),
                                      {{"Vorname", "<VORNAME>"},
                                       {"Nachname", "<NACHNAME>"},
                                       {"Telefon", "<TELEFON>"},
                                       {"Mobil", "<MOBIL>"},
                                       {"Telefax", "<TELEFAX>"},
                                       {"E-Mail", "<EMAIL>"},
                                       {"Funktion", "<FUNKTION>"},
                                       {"Auftr.Nr.", "<AUFTRNR>"},
                                       {"Zu Auftr.Nr.", "<ZUAUFTRNR>"}},
                                      5));
    panESigPlatzhalter =
        placeholderPanel(QStringLiteral("panESigPlatzhalter"),
                         {{"Pers. Anrede (Kunde)", "<PERSANREDE>"},
                          {"Dokumenten-Name", "<DOKUMENT>"},
                          {"Fett", "<b></b>"},
                          {"Schriftart Arial", "<FONT FACE=\"Arial\" SIZE=\"2\">Text!<br><br></FONT>"},
                          {"Zeilenschaltung", "<br>"},
                          {"Aufzählung", "<ul>\n<li></li>\n<li></li>\n<li></li>\n</ul>"},
                          {"Leerzeichen", "%20"}},
                         4);
    right->addWidget(panESigPlatzhalter);
    body->addLayout(right, 1);
    contentLayout()->addLayout(body, 1);
    panBetreff->hide();
    panESigPlatzhalter->hide();

    // idClicked also comes when the chosen button is clicked again; the comparison keeps that from
    // storing and reloading the same signature.
    connect(rgFuer, &QButtonGroup::idClicked, this, [this](int kind) {
        if (kind != m_kind)
            switchTo(kind, m_language);
    });
    // Unlike idClicked, this signal also follows a change made by code, such as the one in
    // switchTo.
    connect(cboSprache, &QComboBox::currentIndexChanged, this, [this](int language) {
        if (language != m_language)
            switchTo(m_kind, language);
    });
}

// Lays the buttons out row by row. With 5 per row the button at index 7 lands in row 1, column 2,
// both counted from 0; perRow must not be 0.
QWidget* TDlgEMailSignaturFR::placeholderPanel(const QString& name,
                                               const QList<QPair<QString, QString>>& placeholders, int perRow)
{
    auto* panel = makeNamed<QWidget>(name, this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < placeholders.size(); ++i) {
        const auto& [caption, text] = placeholders.at(i);
        QString objectName = QStringLiteral("btn");
        // Only ASCII letters and digits enter the object name: "Zu Auftr.Nr." becomes btnZuAuftrNr
        // and "Aufzählung" becomes btnAufzhlung. Captions that differ only in dropped characters
        // would share a name.
        for (const QChar c : caption)
            if (c.isLetterOrNumber() && c.unicode() < 128)
                objectName.append(c);
        QToolButton* button = addPlaceholderButton(panel, objectName, caption, text);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(button, i / perRow, i % perRow);
    }
    return panel;
}

// Goes by the accepted kind, not by the checked radio button, which may be ahead of it.
bool TDlgEMailSignaturFR::isElectronic() const
{
    return signatureKinds().at(m_kind).name == kElectronic;
}

// The company name is added to the title only for a positive company number with a name; the
// signature is loaded in either case.
void TDlgEMailSignaturFR::loadOnShow()
{
    if (m_company > 0) {
        const QString company = xGetUser_FirmenName(m_company, xFirmenBlock());
        if (!company.isEmpty())
            setWindowTitle(kCaption + QStringLiteral(" - ") + company);
    }
    loadSignature();
}

// Leaves the current signature only when its changes are stored. A refused input and a database
// error both count as not stored: the old choice is put back and the typed text stays in the
// fields.
void TDlgEMailSignaturFR::switchTo(int kind, int language)
{
    bool stored = false;
    try {
        stored = storePending();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Signatur wurde nicht gespeichert:"));
    }
    if (!stored) {
        // Signals are blocked so that putting the old choice back is not taken for a new one.
        const QSignalBlocker blockKinds(rgFuer);
        const QSignalBlocker blockLanguage(cboSprache);
        rgFuer->button(m_kind)->setChecked(true);
        cboSprache->setCurrentIndex(m_language);
        return;
    }
    m_kind = kind;
    m_language = language;
    loadSignature();
}

// Shows the signature for m_kind and m_language. The fields are cleared on the way, so pending
// changes have to be stored before the call.
void TDlgEMailSignaturFR::loadSignature()
{
    panBetreff->hide();
    panESigPlatzhalter->hide();
    closeRows();
    // An earlier selection may have failed to load and disabled OK; each load starts afresh.
    m_unreadable = false;
    btnOK()->setEnabled(true);
    const QString kind = signatureKinds().at(m_kind).name;
    const QString language = signatureLanguages().at(m_language);
    const bool electronic = isElectronic();

    m_text.declaration = RowDeclaration();
    m_text.declaration.query = QStringLiteral("qryJyvParamText");
    m_text.declaration.table = QStringLiteral("JYVPARAMTEXT");
    m_text.declaration.keys = {
        {QStringLiteral("PARAMNAME"), signatureRowName("EMAILSIGN", kind, m_company, language)}};
    m_text.declaration.updateKeys = {QStringLiteral("ID")};
    m_text.declaration.orderBy = QStringLiteral("ID");
    m_subject.declaration = RowDeclaration::jyvParam(signatureRowName("EMAILBETR", kind, m_company, language),
                                                     QStringLiteral("1"));
    m_subject.declaration.query = QStringLiteral("qryBetreff");
    panBetreff->setVisible(electronic);
    panESigPlatzhalter->setVisible(electronic);

    // The subject name counts only for the electronic kind, because its row is not opened for the
    // others.
    QStringList tooLong;
    if (textRowName().size() > kMaxRowNameWidth)
        tooLong << textRowName();
    if (electronic && subjectRowName().size() > kMaxRowNameWidth)
        tooLong << subjectRowName();
    const bool usable = tooLong.isEmpty();
    memoSignatur->setEnabled(usable);
    editBetreff->setEnabled(usable);
    memoSignatur->clear();
    editBetreff->clear();
    if (!usable) {
        uiServices().messageDlg(
            QStringLiteral(
                "Der Name \"%1\" ist länger als die %2 Zeichen, die ein Parametername haben kann.\r\n"
                "Diese Signatur kann hier nicht bearbeitet werden.")
                .arg(tooLong.join(QStringLiteral("\", \"")))
                .arg(kMaxRowNameWidth),
            MsgDlgType::Warning, mbOK);
        // Both rows are still closed from closeRows above, so storePending passes over them and a
        // later save has nothing to write.
        return;
    }
    if (!openRow(m_text, QStringLiteral("Die Signatur konnte nicht gelesen werden:")))
        return;
    // When only the subject fails, the text row stays open: OK is disabled by openRow, but a
    // changed text is still stored on switching to another signature.
    if (electronic)
        openRow(m_subject, QStringLiteral("Die Betreff-Abfrage war nicht erfolgreich:"));
}

bool TDlgEMailSignaturFR::openRow(Row& row, const QString& errorPrefix)
{
    delete row.query; // the name and with it the posting key changed
    row.query = createRowQuery(this, m_connection, row.declaration);
    try {
        openDeclaredRow(row.query, row.declaration);
    } catch (const DbError& e) {
        CloseQry(row.query);
        row.control->setEnabled(false);
        m_unreadable = true;
        btnOK()->setEnabled(false);
        uiServices().beep();
        uiServices().messageDlg(dbErrorText(errorPrefix.isEmpty()
                                                ? QStringLiteral("Die Signatur konnte nicht gelesen werden:")
                                                : errorPrefix,
                                            e),
                                MsgDlgType::Warning, mbOK);
        return false;
    }
    showText(row.control, row.query->fieldByName(row.column).value().toString());
    row.shown = controlText(row.control); // as it would be stored: unchanged, it is not written

    row.open = true;
    return true;
}

// Closes the queries but keeps the objects, which openRow replaces. A query is null until its row
// is first opened, as the subject's is while no electronic signature has been shown.
void TDlgEMailSignaturFR::closeRows()
{
    for (Row* row : {&m_text, &m_subject}) {
        if (row->query)
            CloseQry(row->query);
        row->open = false;
    }
}

// Collects and checks the changed rows first and writes them afterwards in one transaction, so
// text and subject are stored together or not at all. Returns true when nothing changed and false
// when an input is too long; a database error is thrown on to the caller.
bool TDlgEMailSignaturFR::storePending()
{
    QList<Row*> changed;
    for (Row* row : {&m_text, &m_subject}) {
        if (!row->open || controlText(row->control) == row->shown)
            continue;
        // Applies only to rows with a positive width: a subject of 100 characters passes, one of
        // 101 is refused and gets the focus.
        if (row->width > 0 && controlText(row->control).size() > row->width) {
            uiServices().messageDlg(inputTooLongMessage(row->label, row->width), MsgDlgType::Error, mbOK);
            row->control->setFocus();
            return false;
        }
        changed.append(row);
    }
    if (changed.isEmpty())
        return true;
    DbTransaction transaction(m_connection);
    try {
        for (Row* row : changed) {
            // A query that is not in edit state, such as one closed after a failed store, is
            // opened again before its field is set.
            if (!row->query->editing())
                openDeclaredRow(row->query, row->declaration);
            row->query->fieldByName(row->column).setValue(controlText(row->control));
            row->query->post();
        }
        // Committing inside the try block means that a failing commit is rolled back too.
        transaction.commit();
    } catch (const DbError&) {
        transaction.rollback();
        for (Row* row : changed)
            CloseQry(row->query); // reopened by the next store: the rows no longer match the table
        // The rows keep their open flag and old shown text, so the typed changes still count as
        // pending for the next attempt.
        throw;
    }
    // The baseline moves only after the commit; moved earlier, a failed store would make the
    // changes look saved.
    for (Row* row : changed)
        row->shown = controlText(row->control);
    return true;
}

// The rows stay open when storePending refuses, so the user can correct the input and save again.
bool TDlgEMailSignaturFR::save()
{
    if (!storePending())
        return false;
    closeRows();
    return true;
}

void TDlgEMailSignaturFR::discard()
{
    closeRows();
}

// Normally puts the last shown or stored texts back and leaves the rows open for further editing,
// without calling the base class. After a failed read the base class handles the cancel instead.
void TDlgEMailSignaturFR::cancelAction()
{
    if (m_unreadable) {
        EditorDialogBase::cancelAction();
        return;
    }
    for (Row* row : {&m_text, &m_subject})
        if (row->open)
            showText(row->control, row->shown);
}
