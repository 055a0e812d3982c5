/*
 * Searches the log of sent mails and shows the mail behind the current row. Typing in the search
 * field, the refresh button and the order button all lead to MakeSQLSMTPSuchen, which collects the
 * inputs, has a statement built from them and opens it in the grid. A reset of the grid's model or
 * a move to another row then calls showDetails, which fills the second tab from the model's row
 * and fetches the attachments with a query of their own. The date and the process filter take
 * effect only with the next search.
 */
#include "admin/SmtpLogPage.h"

#include "admin/JournalStatements.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/JournalOpen.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/SearchKeys.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/UiServices.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// clang-format off
const QList<GridColumn> kSmtpLogColumns{
    {"SEND_DATETIME", "Gesendet am", 18},  {"MAIL_SENDER", "Sender", 29},
    {"MAIL_RECIPIENT", "Empfänger", 27},   {"MAIL_SUBJECT", "Betreff", 63},
    {"KURZNAME", "Kontakt", 18},           {"StatusText", "StatusText", 100},
    {"AUFTRNR", "AuftrNr.", 10},           {"BESTNR", "Best.Nr.", 10},
    {"RECHNR", "Rechn.Nr.", 10},           {"ADRNR", "Adr.Nr.", 10},
    {"ERFUSER", "Benutzer/in", 20},        {"MAIL_CC", "CC", 33},
    {"MAIL_BCC", "BCC", 39},               {"SMTP_Error", "Fehler", 10},
};

// The one-line fields of the tab "Details": control, caption, field of the list.
struct DetailField
{
    const char* name;
    const char* caption;
    const char* field;
};
// The order here is the order of the form's rows. showDetails looks each field up in the grid's
// model by its name, so a field named here has to be in the search statement too.
const DetailField kDetailFields[] = {
    {"edSMTPDetailSender", "Sender:", "MAIL_SENDER"},
    {"edSMTPDetailEmpfaenger", "Empfänger:", "MAIL_RECIPIENT"},
    {"edSMTPDetailBetreff", "Betreff:", "MAIL_SUBJECT"},
    {"edSMTPDetailAuftrNr", "AuftrNr.:", "AUFTRNR"},
    {"edSMTPDetailBestNr", "Best.Nr.:", "BESTNR"},
    {"edSMTPDetailRechNr", "Rechn.Nr.:", "RECHNR"},
    {"edSMTPDetailAdrNr", "Adr.Nr.:", "ADRNR"},
    {"edSMTPDetailKontakt", "Kontakt:", "KURZNAME"},
    {"edSMTPDetailGesendet", "Gesendet am:", "SEND_DATETIME"},
    {"edSMTPDetailStatus", "StatusText:", "StatusText"},
};
// clang-format on

const QString kFailed = QStringLiteral("E-Mail-Protokoll-Suche (SMTP) war nicht erfolgreich:");

} // namespace

SmtpLogPage::SmtpLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogSmtpProt"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addWidget(new QLabel(QStringLiteral("SMTP E-Mail-Protokoll"), this));
    Pager* pages = addInnerPager(QStringLiteral("PageControlSMTP"));
    // The grid's signals connected in buildSearchTab end in showDetails, which uses the controls
    // buildDetailsTab creates; both tabs must exist before the first search.
    pages->addPage(buildSearchTab(), QStringLiteral("Suchen"));
    pages->addPage(buildDetailsTab(), QStringLiteral("Details"));
}

QWidget* SmtpLogPage::buildSearchTab()
{
    auto* sheet = makeNamed<QWidget>("tsSMTPSuchen");
    auto* column = new QVBoxLayout(sheet);
    auto* bar = new QHBoxLayout;
    bar->addWidget(buildSearchGroup(sheet), 1);
    bar->addWidget(buildFilterGroups(sheet));
    column->addLayout(bar);

    m_grid = new JournalGrid(QStringLiteral("qrySmtpProtocolSuchen"), QStringLiteral("grsSmtpProtocol"),
                             kSmtpLogColumns, {}, sheet);
    // QItemSelectionModel emits nothing when the model is reset, so a new search needs the second
    // connection below; this one covers moves within a loaded list. It hangs on the view's present
    // selection model, which a later setModel on the view would replace.
    connect(m_grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showDetails(current.isValid() ? current.row() : -1); });
    connect(m_grid->model(), &QAbstractItemModel::modelReset, this,
            [this] { showDetails(m_grid->currentRow()); });
    column->addWidget(m_grid->view(), 1);
    return sheet;
}

QWidget* SmtpLogPage::buildSearchGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Suchen"), parent);
    auto* column = new QVBoxLayout(group);
    auto* hint = new QLabel(
        QStringLiteral(
            "Suchbegriff eingeben, mind. 3 Zeichen! Es wird gleichzeitig in den u.a. Feldern gesucht."),
        group);
    hint->setWordWrap(true);
    m_editSMTPSearch = makeNamed<QLineEdit>("editSMTPSearch", group);
    m_editSMTPSearch->installEventFilter(this);
    auto* refresh = makeNamed<QToolButton>("btnSMTPRefreshSuchen", group);
    refresh->setText(QStringLiteral("↻"));
    refresh->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    connect(refresh, &QToolButton::clicked, this, &SmtpLogPage::btnSMTPRefreshSuchenClick);
    auto* row = new QHBoxLayout;
    row->addWidget(m_editSMTPSearch, 1);
    row->addWidget(refresh);
    column->addWidget(hint);
    column->addLayout(row);
    return group;
}

QWidget* SmtpLogPage::buildFilterGroups(QWidget* parent)
{
    auto* filters = new QWidget(parent);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);

    auto* from = new QGroupBox(QStringLiteral("Ab:"), filters);
    m_ddateSMTPSucheAbDatumVon = makeNamed<QLineEdit>("ddateSMTPSucheAbDatumVon", from);
    m_ddateSMTPSucheAbDatumVon->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    m_ddateSMTPSucheAbDatumVon->setMaxLength(10);
    (new QVBoxLayout(from))->addWidget(m_ddateSMTPSucheAbDatumVon);

    auto* process = makeNamed<QGroupBox>("rgrpSMTPVorgangFilter", filters);
    auto* processColumn = new QVBoxLayout(process);
    m_rgrpSMTPVorgangFilter = new QButtonGroup(process);
    const QStringList items = smtpProcessItems();
    // The button's id is the item's index, which MakeSQLSMTPSuchen passes on as search.process, so
    // the order of smtpProcessItems carries meaning. button(0) below needs at least one item.
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items.at(i), process);
        m_rgrpSMTPVorgangFilter->addButton(item, i);
        processColumn->addWidget(item);
    }
    m_rgrpSMTPVorgangFilter->button(0)->setChecked(true);

    auto* order = new QGroupBox(QStringLiteral("Reihenfolge"), filters);
    m_btnSMTPSortieren = makeNamed<QToolButton>("btnSMTPSortieren", order);
    m_btnSMTPSortieren->setText(QStringLiteral("Auf-/Absteigend"));
    m_btnSMTPSortieren->setCheckable(true); // checked: descending
    // A checkable button changes its state before clicked is emitted, so the search already reads
    // the new order.
    connect(m_btnSMTPSortieren, &QToolButton::clicked, this, &SmtpLogPage::btnSMTPSortierenClick);
    (new QVBoxLayout(order))->addWidget(m_btnSMTPSortieren);

    row->addWidget(from);
    row->addWidget(process);
    row->addWidget(order);
    return filters;
}

QWidget* SmtpLogPage::buildDetailsTab()
{
    auto* sheet = makeNamed<QWidget>("tsSMTPDetails");
    auto* form = new QFormLayout(sheet);
    for (const DetailField& d : kDetailFields) {
        auto* edit = makeNamed<QLineEdit>(d.name, sheet);
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(d.caption), edit);
        // Keyed by field name: a second control for the same field would take the first one's
        // place and leave it unfilled.
        m_detailFields.insert(QLatin1String(d.field), edit);
    }
    m_detailText = makeNamed<QPlainTextEdit>("memoSMTPDetailText", sheet);
    m_detailText->setReadOnly(true);
    form->addRow(QStringLiteral("Text:"), m_detailText);
    m_detailAttachments = makeNamed<QListWidget>("lboxSMTPDetailAnhaenge", sheet);
    form->addRow(QStringLiteral("Anhänge:"), m_detailAttachments);
    return sheet;
}

void SmtpLogPage::showDetails(int row)
{
    const LazyQueryModel* model = m_grid->model();
    // A row of -1 or one past the model's end blanks the whole tab, so no mail of an earlier list
    // stays visible.
    const bool hasRow = row >= 0 && row < model->rowCount();
    for (auto it = m_detailFields.cbegin(); it != m_detailFields.cend(); ++it) {
        const QString& field = it.key();
        it.value()->setText(hasRow ? fieldValueText(model->value(row, field), model->fieldKind(field))
                                   : QString());
        // setText leaves the cursor at the end, where a long subject would show only its tail;
        // position 0 shows its beginning.
        it.value()->setCursorPosition(0);
    }
    // MAIL_BODY and the ID below are not columns of the grid, but the search statement has to
    // select them for this tab.
    m_detailText->setPlainText(hasRow ? model->value(row, QStringLiteral("MAIL_BODY")).toString()
                                      : QString());
    // showAttachments only appends, so the entries of the previous mail must go first, also when
    // there is no row.
    m_detailAttachments->clear();
    if (hasRow)
        showAttachments(model->value(row, QStringLiteral("ID")));
}

void SmtpLogPage::showAttachments(const QVariant& mailId)
{
    AdoQuery* query = m_dm.qry3;
    xQueryReset reset(query);
    try {
        OpenQryAdo(query, smtpAttachmentsStatement(mailId.toLongLong()));
        for (; !query->eof(); query->next()) {
            const QString path = xGetFieldAsString(query, QStringLiteral("FilePath"));
            const QString name = xGetFieldAsString(query, QStringLiteral("FileName"));
            // A name without a path stands alone; with FileName "a.pdf" and FilePath "C:\Temp" the
            // entry reads "a.pdf (C:\Temp)".
            m_detailAttachments->addItem(
                path.isEmpty() ? name : name + QStringLiteral(" (") + path + QLatin1Char(')'));
        }
    } catch (const DbError& e) {
        // Entries added before the error stay in the list.
        showJournalError(e.text());
    }
}

bool SmtpLogPage::MakeSQLSMTPSuchen()
{
    SmtpSearch search;
    search.text = m_editSMTPSearch->text();
    const QString fromText = m_ddateSMTPSucheAbDatumVon->text().trimmed();
    // An empty date field sets no first day; other text must be a date, or the search stops here
    // and the grid keeps its former rows.
    if (!fromText.isEmpty()) {
        search.from = readShortDate(fromText);
        if (!search.from.isValid()) {
            uiServices().messageDlg(QStringLiteral("'%1' ist kein gültiges Datum").arg(fromText),
                                    MsgDlgType::Error, mbOK);
            return false;
        }
    }
    // checkedId is -1 when no button is checked; that counts as the first item.
    search.process = qMax(0, m_rgrpSMTPVorgangFilter->checkedId());
    search.descending = m_btnSMTPSortieren->isChecked();
    // Too short a text ends here without a message, since the search also runs on key releases and
    // a box would interrupt the typing.
    const std::optional<QStringList> statement = smtpSearchStatement(search);
    if (!statement)
        return false;

    BusyCursor busy;
    try {
        openJournal(m_grid, m_dm.ADOConnection1, *statement);
    } catch (const DbError& e) {
        uiServices().beep();
        uiServices().messageDlg(dbErrorText(kFailed, e), MsgDlgType::Warning, mbOK);
        return false;
    }
    return true;
}

void SmtpLogPage::btnSMTPRefreshSuchenClick()
{
    MakeSQLSMTPSuchen();
}

void SmtpLogPage::btnSMTPSortierenClick()
{
    MakeSQLSMTPSuchen();
}

bool SmtpLogPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editSMTPSearch && event->type() == QEvent::KeyPress) {
        // A key that moved the grid's row is consumed, so the line edit doesn't act on it as well.
        // The other keys pass on, and their text is in the field by the time of the release, which
        // is why the search waits for that.
        if (moveGridRowByKey(m_grid->view(), static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (watched == m_editSMTPSearch && event->type() == QEvent::KeyRelease) {
        const SearchKeyRule rule{ExcludedFunctionKeys::F1ToF12, true};
        if (searchRerunsOnKeyRelease(*static_cast<QKeyEvent*>(event), rule))
            MakeSQLSMTPSuchen();
    }
    return PageWidget::eventFilter(watched, event);
}
