/*
 * Shows five panels side by side, each with a flag's name and an editable grid over that flag's
 * value table. Values are written row by row through the grid models, with refuseDuplicate()
 * called for each write; the names are written together in save(), compared with what loadOnShow()
 * displayed. m_panels ties it together: flag n is held at index n - 1, so the panels must be built
 * in ascending order.
 */
#include "dialogs/DArtikelKennz.h"

#include "dialogs/ChangeWriter.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFlagParamName = QStringLiteral("ArtKennz");
const QString kValue = QStringLiteral("KENNZEICHEN");
constexpr int kNameWidth = 100; // PARAMTEXT1

// tableOf(3) gives "KENNZ3"; the callers put the "~" in front themselves.
QString tableOf(int n)
{
    return QStringLiteral("KENNZ") + QString::number(n);
}

} // namespace

void writeArticleFlagNames(AdoQuery* qry, const QStringList& names, const QStringList& shown)
{
    // If a write throws, commit() is not reached, so none of the names is committed without the
    // others.
    DbTransaction transaction(qry);
    ChangeWriter writer(qry);
    // Flag numbers start at 1 and list indexes at 0. A shown list that is too short yields empty
    // strings, so a name that is not empty then counts as changed.
    for (int n = 1; n <= names.size(); ++n)
        writer.text(kFlagParamName, QString::number(n), 1, names.at(n - 1), names.at(n - 1) != shown.value(n - 1));
    transaction.commit();
}

TDlgArtikelKennz::TDlgArtikelKennz(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgArtikelKennz")), m_dm(dm),
      m_qry(dm ? dm->qry1 : nullptr)
{
    setWindowTitle(QStringLiteral("Kennzeichen für Artikel"));
    setSystemMenu(true);
    // The button would do the same as OK, because cancelAction() saves.
    btnCancel()->hide();
    auto* row = new QHBoxLayout;
    // buildPanel() appends to m_panels, so this order sets the index of each flag. The first panel
    // gets double width for its extra Bezeichnung column.
    for (int n = 1; n <= kFlags; ++n)
        row->addWidget(buildPanel(n), n == 1 ? 2 : 1);
    contentLayout()->addLayout(row, 1);
    resize(1000, 480);
}

QWidget* TDlgArtikelKennz::buildPanel(int n)
{
    Panel panel;
    auto* box = makeNamed<QGroupBox>(QStringLiteral("Panel") + QString::number(n), this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new QLabel(QStringLiteral("Kennzeichen-Name:"), box));
    panel.name = makeNamed<QLineEdit>(QStringLiteral("editName") + QString::number(n), box);
    panel.name->setMaxLength(kNameWidth);
    column->addWidget(panel.name);

    // Each grid has its own query, so its rows stay open while m_qry serves the names and the
    // duplicate check.
    panel.query = new AdoQuery(this);
    panel.query->setObjectName(QStringLiteral("qryKennz") + QString::number(n));
    panel.query->setConnection(m_dm ? m_dm->ADOConnection1 : nullptr);
    EditableColumn value{kValue, QStringLiteral("Kennzeichen")};
    value.requiredMessage = QStringLiteral("Feld 'Kennzeichen' muss einen Wert haben.");
    QList<EditableColumn> columns{value};
    if (n == 1)
        columns.append({QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")});
    QString table;
    GetTabellenName(QStringLiteral("~") + tableOf(n), table);
    panel.model = new EditableGridModel(panel.query, table, {kValue}, columns, this);
    // The value tables have no key: a write changes one row even where values repeat.
    panel.query->setOneRowPerWrite(true);
    panel.model->setWriteWith([this, n](AdoQuery& row, bool isNew) { refuseDuplicate(n, row, isNew); });
    panel.grid = makeNamed<EditableGridView>(QStringLiteral("wwDBGrid") + QString::number(n), box);
    panel.grid->setGridModel(panel.model);
    panel.grid->horizontalHeader()->setStretchLastSection(true);
    auto* navigator =
        new GridNavigator(panel.grid, {NavButton::Neu, NavButton::Speichern, NavButton::Loeschen}, box);
    navigator->setAppendOnNew(true);
    column->addWidget(navigator);
    column->addWidget(panel.grid, 1);

    // The lambda keeps the index, not a reference: the local panel ends with this method and is
    // stored as a copy. While an edit is pending storedValue is left alone, since
    // refuseDuplicate() needs the value from before the edit.
    const int index = n - 1;
    connect(panel.model, &EditableGridModel::currentRowChanged, this, [this, index](int current) {
        Panel& p = m_panels[index];
        if (!p.model->hasPending())
            p.storedValue = p.model->fieldValue(current, kValue).toString();
    });
    m_panels.append(panel);
    return box;
}

// A value the flag already has, in any letter case, is refused before the row is written.
void TDlgArtikelKennz::refuseDuplicate(int n, AdoQuery& row, bool isNew)
{
    const QString typed = row.fieldByName(kValue).asString();
    const QString stored = m_panels.at(n - 1).storedValue;
    if (!isNew && typed == stored)
        return;
    // The count ignores letter case and covers the whole table, so it can include the row being
    // changed.
    int count = GetIntFieldFromSqlSelect(m_qry,
                                         QStringLiteral("select count(*) as ANZAHL from ~") + tableOf(n) +
                                             QStringLiteral(" where UPPER(KENNZEICHEN)=UPPER(") +
                                             GetSQLStringExact(typed) + QStringLiteral(")"),
                                         QStringLiteral("ANZAHL"));
    // Example: "rot" changed to "Rot" finds itself, and 1 - 1 = 0 lets it pass. "rot" changed to
    // "Blau" while "blau" exists keeps the count 1 and is refused.
    if (!isNew && stored.compare(typed, Qt::CaseInsensitive) == 0)
        --count; // the row itself, written in another case
    if (count > 0)
        throw DbError(QStringLiteral("Das Kennzeichen \"%1\" gibt es schon.").arg(typed));
}

void TDlgArtikelKennz::loadOnShow()
{
    const BusyCursor hourglass;
    // Without this, showing the dialog again would append five more names, and save() would
    // compare with the old ones.
    m_namesShown.clear();
    try {
        for (int n = 1; n <= kFlags; ++n) {
            Panel& panel = m_panels[n - 1];
            panel.name->setText(GetParamText1(m_qry, kFlagParamName, QString::number(n), {}));
            // Taken from the field rather than the database, so a name cut to the field's length
            // does not look like a change by the user.
            m_namesShown.append(panel.name->text());
            panel.model->openStatement(
                {QStringLiteral("select * FROM ~") + tableOf(n) + QStringLiteral(" ORDER BY KENNZEICHEN")});
            panel.grid->resizeColumnsToContents();
        }
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Artikelkennzeichen konnten nicht gelesen werden:"), e);
    }
}

bool TDlgArtikelKennz::save()
{
    // Pending rows go first: if a grid refuses its row, the dialog stays open and no name has been
    // written.
    for (const Panel& panel : m_panels)
        if (!panel.grid->postPending())
            return false;
    QStringList names;
    for (const Panel& panel : m_panels)
        names.append(panel.name->text());
    writeArticleFlagNames(m_qry, names, m_namesShown);
    for (const Panel& panel : m_panels)
        panel.model->close();
    return true;
}

void TDlgArtikelKennz::cancelAction()
{
    // After a failed load m_namesShown may be incomplete, which leaves save() no basis for telling
    // changed names.
    if (loadFailed())
        EditorDialogBase::cancelAction();
    else
        okAction();
}
