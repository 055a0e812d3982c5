/*
 * Edits a numeric flag per qualification in the parameter table, where a row is stored as soon as
 * it is posted. Because of that, loadOnShow takes a snapshot of the rows, and wayBack, reached
 * from Verwerfen and from cancelling, writes it back in one transaction. b_Daten_Wurden_Veraendert
 * links the two: a written row sets it, a successful way back clears it. b_Nur_Lesen has to be set
 * before applyMode runs, which locks the grid.
 */
#include "dialogs/DHelferQualifikationen.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/ExactSqlValue.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WindowsColor.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString kQualificationParamName = QStringLiteral("QUALIFIKATION");
const QString kFlag = QStringLiteral("PARAMINT1");
const QString kStamp = QStringLiteral("PARAMTEXT2");
const QString kAction = QStringLiteral("PARAMTEXT3");
// The low byte is red: 0xC6FFFF means blue C6, green FF, red FF, so RGB FFFFC6. Read as RGB it
// would be a light cyan, hence the conversion with colorFromWindows.
constexpr qint64 kFlagColour = 0xC6FFFF; // light yellow, Windows BGR

QStringList selectLines()
{
    // The two key fields are selected although the grid has no column for them: setUpGrid names
    // them as the key, and the snapshot needs PARAMVARIANTE to find its row again.
    return {QStringLiteral("SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1, PARAMTEXT2, PARAMTEXT3 "),
            QStringLiteral("FROM ~JYVPARAM "), QStringLiteral("WHERE PARAMNAME = ") + GetSQLString(kQualificationParamName),
            QStringLiteral("ORDER BY PARAMVARIANTE ")};
}

QList<EditableColumn> columns()
{
    EditableColumn text{QStringLiteral("PARAMTEXT1"), QStringLiteral("Qualifikation")};
    text.readOnly = true;
    EditableColumn flag{kFlag, QStringLiteral("Helfer Kennzeichen"), CellEditor::FixedList};
    // Text and stored value are the same number, from 0 to 10, so the list also limits what can be
    // entered.
    for (int i = 0; i <= 10; ++i)
        flag.items.append({QString::number(i), i});
    flag.background = colorFromWindows(kFlagColour);
    EditableColumn stamp{kStamp, QStringLiteral("Bearbeitet am/durch")};
    stamp.readOnly = true;
    EditableColumn action{kAction, QStringLiteral("Aktion")};
    action.readOnly = true;
    return {text, flag, stamp, action};
}

QString currentUser()
{
    // Without a program state the name is empty and a stamp ends after the slash.
    ProgramState* state = EditorDialogBase::programState();
    return state ? state->strKurzname : QString();
}

} // namespace

// All parts are padded to two digits, the year to four: a change at 7:05:09 by AB ends in "um
// 07:05:09 / AB".
QString helferStamp(const QDateTime& when, const QString& user)
{
    return when.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ") +
           when.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" / ") + user;
}

void restoreHelferSnapshot(AdoQuery* query, const QList<HelferSnapshotRow>& rows)
{
    xQueryReset reset(query);
    // An exception from one of the updates leaves the function before commit, so no row is
    // restored alone.
    DbTransaction transaction(query);
    for (const HelferSnapshotRow& row : rows) {
        // Every row is written, changed or not, since the snapshot does not record which ones were
        // posted. The variant goes through the exact form because it is the key and its blanks
        // count.
        ExecQryAdo(query, {QStringLiteral("UPDATE ~JYVPARAM SET"),
                           QStringLiteral("PARAMINT1 = ") + exactSqlValue(row.flag) + QStringLiteral(","),
                           QStringLiteral("PARAMTEXT2 = ") + exactSqlValue(row.stamp) + QStringLiteral(","),
                           QStringLiteral("PARAMTEXT3 = ") + exactSqlValue(row.action),
                           QStringLiteral("WHERE PARAMNAME = ") + GetSQLString(kQualificationParamName),
                           QStringLiteral("AND PARAMVARIANTE = ") + GetSQLStringExact(row.variant)});
    }
    transaction.commit();
}

TDlgHelferQualifikationen::TDlgHelferQualifikationen(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgHelferQualifikationen"),
                      QStringLiteral("Helfer Qualifikations Kennzeichen festlegen"))
{
    QString table;
    GetTabellenName(QStringLiteral("~JYVPARAM"), table);
    setUpGrid(table, {QStringLiteral("PARAMNAME"), QStringLiteral("PARAMVARIANTE")}, columns(), {});
    // Runs before a row is posted, so stamp and action are stored together with the flag. Flag 3
    // gives "Anlegen", flag 0 gives "Entfernen".
    model()->setBeforePost([](AdoQuery& row) {
        row.fieldByName(kStamp).setValue(helferStamp(uiServices().now(), currentUser()));
        const int flag = row.fieldByName(kFlag).asInteger();
        row.fieldByName(kAction).setValue(flag != 0 ? QStringLiteral("Anlegen")
                                                    : QStringLiteral("Entfernen"));
    });
    // Reacts to stored rows, not to typing: a pending edit alone does not enable Verwerfen.
    connect(model(), &EditableGridModel::rowWritten, this, [this] {
        b_Daten_Wurden_Veraendert = true;
        m_btnVerwerfen->setEnabled(true);
    });

    auto* bar = navigator();
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    m_btnSpeichern = makeNamed<QPushButton>("btnSpeichern", QStringLiteral("Speichern"), bar);
    m_btnVerwerfen = makeNamed<QPushButton>("btnVerwerfen", QStringLiteral("Verwerfen"), bar);
    m_btnVerwerfen->setToolTip(QStringLiteral("Alle gemachte Änderungen verwerfen"));
    m_btnVerwerfen->setEnabled(false);
    for (QPushButton* button : {m_btnSpeichern, m_btnVerwerfen}) {
        // Keeps Enter in the dialog from pressing these buttons.
        button->setAutoDefault(false);
        if (row)
            row->addWidget(button);
    }
    if (row)
        row->addStretch(1);
    // Posts the pending row and leaves the dialog open.
    connect(m_btnSpeichern, &QPushButton::clicked, this, [this] { grid()->postPending(); });
    connect(m_btnVerwerfen, &QPushButton::clicked, this, [this] {
        if (b_Daten_Wurden_Veraendert)
            wayBack();
    });
    resize(760, 480);
}

void TDlgHelferQualifikationen::loadOnShow()
{
    query()->SQL().setLines(selectLines());
    if (!openRows())
        return;
    // Cleared only after the rows were opened, so a failed load leaves the list as it was and a
    // repeated load does not append the rows twice.
    StringList.clear();
    for (int row = 0; row < model()->rowCount(); ++row) {
        const auto value = [&](const QString& field) { return model()->fieldValue(row, field); };
        // Flag, stamp and action stay QVariant so that NULL survives; only the key becomes a
        // string.
        StringList.append(
            {value(QStringLiteral("PARAMVARIANTE")).toString(), value(kFlag), value(kStamp), value(kAction)});
    }
}

void TDlgHelferQualifikationen::applyMode(bool)
{
    if (!b_Nur_Lesen)
        return;
    m_btnSpeichern->hide();
    m_btnVerwerfen->hide();
    btnCancel()->hide();
    model()->setEditable(false);
    grid()->setEnabled(false);
}

void TDlgHelferQualifikationen::reload()
{
    // The error is shown here and not passed on, so wayBack still reports success: its snapshot is
    // already committed by then.
    try {
        model()->open();
    } catch (const DbError& e) {
        showDbError(e, kListUnreadable);
    }
}

bool TDlgHelferQualifikationen::wayBack()
{
    // Ends the open cell editor first, so that the cancel after the question covers its value too.
    grid()->commitOpenEditor();
    if (uiServices().messageDlg(QStringLiteral("Wollen Sie jetzt wirklich alle Ihre Änderungen verwerfen?"),
                                MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    model()->cancel();
    try {
        restoreHelferSnapshot(dataModule()->qry1, StringList);
    } catch (const DbError& e) {
        // Rolled back: the rows shown are still the stored ones.
        showDbError(e, QStringLiteral("Die Änderungen wurden nicht verworfen:"));
        return false;
    }
    // Reached only after the snapshot was written. After a refusal or an error the flag stays set
    // and the user can try again.
    b_Daten_Wurden_Veraendert = false;
    m_btnVerwerfen->setEnabled(false);
    reload();
    return true;
}

void TDlgHelferQualifikationen::cancelAction()
{
    // If the user says no or the write fails, the dialog stays open. With no posted rows there is
    // no question.
    if (!b_Nur_Lesen && b_Daten_Wurden_Veraendert && !wayBack())
        return;
    GridTableDialog::cancelAction();
}

bool TDlgHelferQualifikationen::save()
{
    // Bypasses the save of the base class, so OK writes nothing in this mode.
    if (b_Nur_Lesen) {
        model()->cancel();
        model()->close();
        return true;
    }
    return GridTableDialog::save();
}
