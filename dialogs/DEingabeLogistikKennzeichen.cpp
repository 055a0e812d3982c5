/*
 * Edits the logistics flags of one area in a grid, each with a description and a print option. The
 * opener sets sBereich before the dialog is shown; loadOnShow() derives the PARAMNAME from it and
 * selects the rows. New rows get the same PARAMNAME, and flagIsFree() is asked before a row is
 * posted.
 */
#include "dialogs/DEingabeLogistikKennzeichen.h"

#include "lib/db/xBibQueryAdo.h"
#include "lib/ui/UiServices.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgEingabeLogistikKennzeichen::TDlgEingabeLogistikKennzeichen(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgEingabeLogistikKennzeichen"), QStringLiteral("Eingabe"))
{
    m_labCaption = new QLabel(this);
    m_labCaption->setObjectName(QStringLiteral("labCaption"));
    contentLayout()->addWidget(m_labCaption);

    QString table;
    // Fills table with the name for "~JYVPARAM"; the SELECT in loadOnShow() uses the "~" form
    // itself.
    GetTabellenName(QStringLiteral("~JYVPARAM"), table);
    EditableColumn flag{QStringLiteral("PARAMVARIANTE"), QStringLiteral("Kennz.")};
    flag.maxLength = 1;
    flag.upperCase = true;
    flag.requiredMessage = QStringLiteral("Kennzeichen muss einen Wert haben!");
    EditableColumn text{QStringLiteral("PARAMTEXT1"), QStringLiteral("Beschreibung")};
    text.requiredMessage = QStringLiteral("Feld 'Beschreibung' muss einen Wert haben.");
    setUpGrid(table, {QStringLiteral("PARAMNAME"), QStringLiteral("PARAMVARIANTE")},
              {flag, text, {QStringLiteral("PARAMINT1"), QStringLiteral("Drucken?"), CellEditor::CheckBox}},
              {NavButton::Neu, NavButton::Speichern, NavButton::Verwerfen, NavButton::Loeschen});
    navigator()->setAccelerators(true);
    navigator()->setAppendOnNew(true);
    grid()->setCornerCopiesGrid(true);
    btnCancel()->hide();
    // The lambda reads sParamVariante when a row is created, not now: the member gets its value
    // later, in loadOnShow().
    model()->setNewRowDefaults(
        [this](AdoQuery& row) { row.fieldByName(QStringLiteral("PARAMNAME")).setValue(sParamVariante); });
    model()->setPostCheck([this](AdoQuery&) { return flagIsFree() ? PostVerdict::Post : PostVerdict::Stop; });
}

// The pending row is skipped, as it would match itself. Case is ignored: with "A" in row 0, a
// pending "a" in row 2 gives the message and false, and the post check answers Stop.
bool TDlgEingabeLogistikKennzeichen::flagIsFree() const
{
    // The grid holds every flag of the area: the pending flag must be in no other row.
    const QString field = QStringLiteral("PARAMVARIANTE");
    const int pending = model()->pendingRow();
    const QString flag = model()->fieldValue(pending, field).toString();
    if (flag.trimmed().isEmpty())
        return true; // the column's own check names it
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (row != pending &&
            model()->fieldValue(row, field).toString().compare(flag, Qt::CaseInsensitive) == 0) {
            uiServices().messageDlg(QStringLiteral("Das Kennzeichen \"%1\" ist bereits vorhanden.").arg(flag),
                                    MsgDlgType::Error, mbOK);
            return false;
        }
    }
    return true;
}

void TDlgEingabeLogistikKennzeichen::loadOnShow()
{
    // Area "X" would give the PARAMNAME "LOG_KENNZ_X". This has to be set before the SQL is built,
    // which filters by it.
    sParamVariante = QStringLiteral("LOG_KENNZ_") + sBereich;
    m_labCaption->setText(QStringLiteral("Logistik-Kennzeichen ") + sBereich);
    // Stays in effect until the method returns, so it covers openRows() too.
    const BusyCursor hourglass;
    SqlLines& sql = query()->SQL();
    sql.clear();
    sql.add(QStringLiteral("SELECT PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1 FROM ~JYVPARAM "));
    sql.add(QStringLiteral("WHERE PARAMNAME = ") + GetSQLString(sParamVariante));
    sql.add(QStringLiteral("ORDER BY PARAMVARIANTE"));
    openRows();
}
