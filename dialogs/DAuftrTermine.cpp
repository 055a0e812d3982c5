/*
 * Edits appointment rules in a grid whose drop-down lists are read once, in the constructor,
 * before the columns are built from them. Showing the dialog opens the rules, unless reading the
 * lists failed. The model calls back into this class to fill a new row, to complete its shipping
 * kind and to question its reference date. Saving and discarding both end in closeTables(), which
 * stores the grid layout before the rows are closed.
 */
#include "dialogs/DAuftrTermine.h"

#include "lib/AdoQuery.h"
#include "lib/DbError.h"
#include "lib/NamedWidget.h"
#include "lib/ProgramState.h"
#include "lib/UiServices.h"
#include "lib/xBibMessages.h"
#include "lib/xBibQueryAdo.h"
#include "lib/xTwwDbGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kHelpPage = "QUORAN:_Automatische_Auftragstermine";
const QString kHeightKey = QStringLiteral("Grid_AUFTRAGSTERMINE_Height");
const QString kShippingKind = QStringLiteral("STRING_KENNZ_040_01");
const QString kReferenceDate = QStringLiteral("STRING_KENNZ_020_01");
const QString kOrderKind = QStringLiteral("STRING_KENNZ_020_02");

// Uses each text for both halves of its list item, so what the user picks and what the item stands
// for are the same string.
QList<ListItem> items(const QStringList& texts)
{
    QList<ListItem> list;
    for (const QString& text : texts)
        list.append({text, text});
    return list;
}

QString trimmedText(AdoQuery& row, const QString& field)
{
    return row.fieldByName(field).value().toString().trimmed();
}

} // namespace

TDlgAuftrTermine::TDlgAuftrTermine(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgAuftrTermine"),
                      QStringLiteral("Auftragstermine bearbeiten")),
      m_lookup(makeNamed<AdoQuery>("qryLookup", this))
{
    m_lookup->setConnection(dm ? dm->ADOConnection1 : nullptr);
    // Has to run before setUpGrid(), because ruleColumns() copies the lists into the columns;
    // lists read later would not reach the grid.
    MakeAuswahlComboBox();
    QString table;
    GetTabellenName(QStringLiteral("~vdiv"), table);
    setUpGrid(table, {QStringLiteral("ID")}, ruleColumns(),
              {NavButton::Neu, NavButton::Speichern, NavButton::Verwerfen, NavButton::Loeschen});
    grid()->setObjectName(QStringLiteral("Grid_AUFTRAGSTERMINE_01"));
    navigator()->setAppendOnNew(true);
    model()->setNewRowDefaults([this](AdoQuery& row) { fillNewRule(row); });
    model()->setBeforePost([this](AdoQuery& row) { checkShippingKind(row); });
    model()->setPostCheck([this](AdoQuery& row) { return checkReferenceDate(row); });
    // Once a new row has been written, the insert state set by fillNewRule() is over. Changes to
    // existing rows leave it alone here, as checkShippingKind() has cleared it for them.
    connect(model(), &EditableGridModel::rowWritten, this, [this](bool wasNew) {
        if (wasNew) {
            b_State_INSERT = false;
            i_IDENTIFIKATION_KENNZ_01_INSERT = 0;
        }
    });

    m_labWiki = makeNamed<QLabel>("labWiki", panAppBar());
    m_labWiki->setText(
        QStringLiteral("<a href=\"%1\">Bitte beachten Sie die Hinweise in der JYVANTO-Wiki.</a>")
            .arg(QString::fromLatin1(kHelpPage)));
    m_labWiki->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_labWiki, &QLabel::linkActivated, this, [](const QString& page) { showHelpPage(page); });
    m_btnHilfe = makeNamed<QPushButton>("btnHilfe", QStringLiteral("Hilfe"), panAppBar());
    m_btnHilfe->setAutoDefault(false);
    connect(m_btnHilfe, &QPushButton::clicked, this, [] { showHelpPage(QString::fromLatin1(kHelpPage)); });
    buttonLayout()->insertWidget(0, m_btnHilfe);
    buttonLayout()->insertWidget(1, m_labWiki);
    resize(1100, 460);
}

// Fills m_lists or keeps the error text for loadOnShow(), so a failed read does not abort the
// constructor; the grid is then built with the lists as they stand. Without a connection nothing
// is read and no error is noted.
void TDlgAuftrTermine::MakeAuswahlComboBox()
{
    if (!m_lookup->connection())
        return;
    try {
        m_lists = readRulePickLists(m_lookup);
    } catch (const DbError& e) {
        m_listsError = e.text(); // said when shown, instead of reading the rules
    }
}

QList<EditableColumn> TDlgAuftrTermine::ruleColumns() const
{
    EditableColumn action{QStringLiteral("STRING_KENNZ_160_01"), QStringLiteral("Aktion/Text"),
                          CellEditor::EditableCombo};
    action.items = items(m_lists.actions);
    EditableColumn jobKind{QStringLiteral("STRING_KENNZ_010_01"), QStringLiteral("Jobart"),
                           CellEditor::FixedList};
    jobKind.items = items(m_lists.jobKinds);
    EditableColumn reference{kReferenceDate, QStringLiteral("Bezugsdatum"), CellEditor::EditableCombo};
    reference.items = items({QStringLiteral("DispoVon"), QStringLiteral("DispoBis"),
                             QStringLiteral("VeranstVon"), QStringLiteral("VeranstBis")});
    EditableColumn time{QStringLiteral("STRING_KENNZ_005_01"), QStringLiteral("Uhrzeit"),
                        CellEditor::FixedList};
    time.items = items(ruleTimes());
    EditableColumn shipping{kShippingKind, QStringLiteral("Nur bei Versandart"), CellEditor::FixedList};
    // All kinds first, so that a rule limited to one kind can be given all of them again.
    QStringList shippingKinds = m_lists.shippingKinds;
    // Removing the entry before putting it in front keeps it from appearing twice when the lists
    // that were read already contain it: A, all, B becomes all, A, B.
    shippingKinds.removeAll(QString::fromLatin1(kAllShippingKinds));
    shippingKinds.prepend(QString::fromLatin1(kAllShippingKinds));
    shipping.items = items(shippingKinds);
    EditableColumn kind{QStringLiteral("STRING_KENNZ_200_01"), QStringLiteral("Terminart"),
                        CellEditor::FixedList};
    kind.items = items(m_lists.kinds);
    EditableColumn orderKind{kOrderKind, QStringLiteral("Auftragsart"), CellEditor::FixedList};
    orderKind.items = items({QStringLiteral("* (Alle)"), QStringLiteral("Miete"), QStringLiteral("Verkauf"),
                             QStringLiteral("Mietartikelverkauf")});
    EditableColumn person{QStringLiteral("STRING_KENNZ_010_02"), QStringLiteral("Personen/Res"),
                          CellEditor::FixedList};
    person.items = items(m_lists.staff);
    // The order here is the order of the columns handed to the grid, before a stored grid layout
    // is loaded.
    return {action,
            jobKind,
            reference,
            {QStringLiteral("INTEGER_02"), QStringLiteral("Relativ zum Datum +/-"), CellEditor::SpinBox},
            time,
            shipping,
            kind,
            orderKind,
            person,
            {QStringLiteral("INTEGER_03"), QStringLiteral("Ganztägig"), CellEditor::CheckBox}};
}

void TDlgAuftrTermine::loadOnShow()
{
    // Unread pick lists end the reading: one message, and the rules stay closed.
    if (!m_listsError.isEmpty()) {
        iErrorCode = 1;
        setLoadFailed(m_listsError);
        return;
    }
    MakeAutragsTermineOptionen();
    const BusyCursor hourglass;
    const int height = readProfileInteger(kHeightKey, 300);
    // The dialog grows or shrinks by the difference between the stored and the current grid
    // height: with 300 stored, a grid of 250 and a dialog of 460, it becomes 510 high. The member
    // call needs "this->" because the local variable hides it.
    resize(width(), this->height() + height - grid()->height());
}

void TDlgAuftrTermine::MakeAutragsTermineOptionen()
{
    SqlLines& sql = query()->SQL();
    // The identification fields and ID are selected although no column shows them: ID is the key
    // given to setUpGrid(), and fillNewRule() writes the others. A new rule needs the same
    // IDENTIFIKATION_STRING and a number above 0, or this query would not find it again.
    sql.setLines({QStringLiteral("SELECT ID, IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, "
                                 "IDENTIFIKATION_KENNZ_03, IDENTIFIKATION_STRING, "),
                  QStringLiteral("  STRING_KENNZ_160_01, STRING_KENNZ_010_01, "),
                  QStringLiteral("  STRING_KENNZ_020_01, INTEGER_02, STRING_KENNZ_040_01, "),
                  QStringLiteral("  STRING_KENNZ_200_01, STRING_KENNZ_020_02, STRING_KENNZ_005_01, "),
                  QStringLiteral("  STRING_KENNZ_010_02, INTEGER_03 "), QStringLiteral("FROM ~vdiv "),
                  QStringLiteral("WHERE IDENTIFIKATION_STRING =") + GetSQLString(kOrderAppointmentRule),
                  QStringLiteral("AND IDENTIFIKATION_KENNZ_01 > 0 "),
                  QStringLiteral("ORDER BY STRING_KENNZ_040_01, IDENTIFIKATION_KENNZ_01")});
    // The outcome of an earlier opening is cleared first, so that the code afterwards tells about
    // this attempt.
    iErrorCode = 0;
    sErrorMessage.clear();
    if (!openRows()) {
        iErrorCode = 1;
        return;
    }
    // The layout is loaded only after the rows are open, and skipped without a program state,
    // since the user profile comes from there.
    if (const ProgramState* state = programState()) {
        const BusyCursor hourglass;
        xTwwGridDesignLoad(model(), this, grid(), state->strUserProfile);
    }
}

void TDlgAuftrTermine::fillNewRule(AdoQuery& row)
{
    // Throws when the number cannot be read: then no row is inserted.
    const int number = nextRuleNumber(m_lookup);
    i_IDENTIFIKATION_KENNZ_01_INSERT = number;
    // Set only after the number has been read, so a failed read leaves the insert state as it was.
    b_State_INSERT = true;
    row.fieldByName(QStringLiteral("IDENTIFIKATION_KENNZ_01")).setValue(number);
    row.fieldByName(QStringLiteral("IDENTIFIKATION_KENNZ_02")).setValue(1);
    row.fieldByName(QStringLiteral("IDENTIFIKATION_KENNZ_03")).setValue(0);
    row.fieldByName(QStringLiteral("IDENTIFIKATION_STRING"))
        .setValue(QString::fromLatin1(kOrderAppointmentRule));
    // Together the defaults describe a rule for 09:00 on the DispoVon date itself, with offset 0,
    // for every order kind and not all day. The shipping kind is left unset; checkShippingKind()
    // fills it if the user does not.
    row.fieldByName(kReferenceDate).setValue(QStringLiteral("DispoVon"));
    row.fieldByName(QStringLiteral("INTEGER_02")).setValue(0);
    row.fieldByName(kOrderKind).setValue(QStringLiteral("* (Alle)"));
    row.fieldByName(QStringLiteral("STRING_KENNZ_005_01")).setValue(QStringLiteral("09:00"));
    row.fieldByName(QStringLiteral("INTEGER_03")).setValue(0);
}

void TDlgAuftrTermine::checkShippingKind(AdoQuery& row)
{
    // Posting an existing row clears what an abandoned new row may have left behind, since
    // rowWritten is the only other place that resets it.
    if (!model()->pendingIsNew()) {
        b_State_INSERT = false;
        i_IDENTIFIKATION_KENNZ_01_INSERT = 0;
    }
    // A kind of blanks alone counts as missing, because the text is trimmed before the test.
    if (!trimmedText(row, kShippingKind).isEmpty())
        return;
    // The rule is completed, not refused: the user is told afterwards and this method has no
    // result that could stop the posting.
    row.fieldByName(kShippingKind).setValue(QString::fromLatin1(kAllShippingKinds));
    xMessageDlg(missingShippingKindWarning(), {}, MsgDlgType::Warning, mbOK);
}

PostVerdict TDlgAuftrTermine::checkReferenceDate(AdoQuery& row)
{
    // An empty question means that the reference date and order kind go together, and the row is
    // posted without asking.
    const QString question =
        impossibleRuleQuestion(trimmedText(row, kReferenceDate), trimmedText(row, kOrderKind));
    if (question.isEmpty())
        return PostVerdict::Post;
    const int answer = uiServices().messageDlg(question, MsgDlgType::Information, mbYesNo);
    // Neither answer posts the row. No throws the entry away; Yes, or any other way of closing the
    // message, stops the posting so that the row can be corrected.
    return answer == mrNo ? PostVerdict::Discard : PostVerdict::Stop;
}

// Height and column layout are stored while the rows are still open, so the model must be closed
// last. The inner block ends the hourglass before that.
void TDlgAuftrTermine::closeTables()
{
    {
        const BusyCursor hourglass;
        writeProfileInteger(kHeightKey, grid()->height());
        xTwwGridDesignSave(model(), grid());
    }
    model()->close();
}

bool TDlgAuftrTermine::save()
{
    // The row still being edited is posted first. If that is refused, the tables stay open and the
    // dialog reports that it was not saved.
    if (!grid()->postPendingOnClose())
        return false;
    closeTables();
    return true;
}

// Posts no pending row, but does not take back rules posted earlier; the layout is kept just as
// after saving.
void TDlgAuftrTermine::discard()
{
    closeTables();
}
