/*
 * Shows the register of running programs in a read-only grid and offers a rebuild of that register
 * and reminders to the user of the current row. MakeSQLAktUser rereads the list, puts selection
 * and scroll position back and lets the version count decide whether the warning panel is visible.
 * The refresh button goes through the timer when one is set, and both questions hold a
 * QuestionPause, so no tick replaces the list under an open dialog. Fields are looked up by name,
 * so the model columns and the key list have to agree.
 */
#include "admin/ActiveUsersPage.h"

#include "admin/AutoRefreshTimer.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xBib.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kVersionField = QStringLiteral("TEXT3");
const QString kFillFailed = QStringLiteral("Beim der Anzeige ist ein Fehler aufgetreten:[LF][LF][S]");

// The register with the version cell in yellow where it is not the caller's version.
class ActiveUsersModel : public DataSetModel
{
public:
    // Only a reference to the state is kept, so the ProgramState must outlive the model.
    ActiveUsersModel(AdoQuery* query, const ProgramState& state, QObject* parent)
        : DataSetModel(query, parent), m_state(state)
    {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The version texts are compared exactly: with "5.1" in the state, a row showing "5.0"
        // turns yellow and a row showing "5.1" keeps its normal colours. Both roles are answered
        // so that the text stays black on yellow under a palette with light text.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
            fieldName(index.column()) == kVersionField &&
            DataSetModel::data(index, Qt::DisplayRole).toString() != m_state.sProgVersion_Quoran)
            return role == Qt::BackgroundRole ? QColor(Qt::yellow) : QColor(Qt::black);
        return DataSetModel::data(index, role);
    }

private:
    const ProgramState& m_state;
};

// The keys that find a registered program again after a refresh.
const QStringList kRowKeys{QStringLiteral("KENNZ"), QStringLiteral("TEXT2"), QStringLiteral("VARIANTE")};

// Wrapping lets the long German texts follow the width of the page instead of forcing it wide.
QLabel* addLabel(QLayout* layout, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

// The row of the model whose key fields hold these values; -1 when there is none.
int findRow(const DataSetModel& model, const QStringList& values)
{
    // The columns are collected in the order of kRowKeys, not in grid order, because the caller
    // builds its values in that same order and the two lists are compared position by position.
    QList<int> columns;
    for (const QString& key : kRowKeys) {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.fieldName(c) == key)
                columns << c;
        }
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList rowValues;
        for (int c : columns)
            rowValues << model.data(model.index(row, c), Qt::DisplayRole).toString();
        // All three texts must match, including case. If two rows carry the same keys, the first
        // one wins.
        if (rowValues == values)
            return row;
    }
    return -1;
}

} // namespace

// The query is declared before the model in the class and is therefore created first; the model's
// constructor needs the finished pointer.
ActiveUsersPage::ActiveUsersPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsAktBenutzer"), parent), m_state(state), m_dm(dm),
      m_qryAktUser(makeNamed<AdoQuery>("qryAktUser", this)),
      m_model(makeNamed<ActiveUsersModel>("datAktUser", m_qryAktUser, state, this))
{
    m_qryAktUser->setReadOnly(true);
    // The three row keys and the version field have to stay among these columns. findRow,
    // currentValue and the yellow marking search the model by field name, and a field that is not
    // found gives an empty text or no match, not an error.
    m_model->setColumns({{QStringLiteral("KENNZ"), QStringLiteral("OS-User"), 16},
                         {QStringLiteral("TEXT2"), QStringLiteral("QUORAN-User"), 20},
                         {QStringLiteral("VARIANTE"), QStringLiteral("Station"), 42},
                         {QStringLiteral("ERFDATUM"), QStringLiteral("Datum letzte Registrierung"), 23},
                         {QStringLiteral("ERFZEIT"), QStringLiteral("Zeit"), 10},
                         {kVersionField, QStringLiteral("Progr.Version"), 25}});
    // Each builder appends to the page layout, so the order of these calls is the order on screen:
    // header, warning, grid.
    buildHeader();
    buildVersionWarning();
    buildGrid();
}

void ActiveUsersPage::buildHeader()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Akt. User:"), bar));
    m_labAnzahlBenutzer = makeNamed<QLabel>("labAnzahlBenutzer", QStringLiteral("0"), bar);
    row->addWidget(m_labAnzahlBenutzer);
    // Ticking the box triggers nothing by itself; its state is read through refreshPaused.
    m_chkPause = makeNamed<QCheckBox>("DBCheckBoxAktualisierungDerBenutzer",
                                      QStringLiteral("Aktualisierung anhalten"), bar);
    row->addWidget(m_chkPause);
    row->addWidget(new QLabel(QStringLiteral("Die Anzeige wird alle 10 Sek. aktualisiert!"), bar));
    auto* refresh = makeNamed<QPushButton>("btnRefreshAktUser", QStringLiteral("Aktualisieren"), bar);
    // The timer is looked up at the click, since it is set only after construction. Going through
    // refreshNow keeps the click from starting a refresh inside a running one, and it works even
    // while the gate refuses the ticks.
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (m_timer)
            m_timer->refreshNow();
        else
            MakeSQLAktUser();
    });
    row->addWidget(refresh);
    row->addStretch();
    auto* reset = makeNamed<QPushButton>("btnResetUserTable", QStringLiteral("Liste zurücksetzen"), bar);
    reset->setToolTip(QStringLiteral("Baut die Usertabelle über das Netzwerk neu auf."));
    connect(reset, &QPushButton::clicked, this, &ActiveUsersPage::btnResetUserTableClick);
    row->addWidget(reset);
    pageLayout()->addWidget(bar);
    addLabel(pageLayout(), QStringLiteral("Hier werden die derzeit angemeldeten User angezeigt."), this);
    addLabel(
        pageLayout(),
        QStringLiteral("Bitte beachten Sie: User werden nur dann aus dieser Liste entfernt, wenn sie das "
                       "Programm ordnungsgemäß beenden. Wird das Programm \"abgewürgt\", stehen sie "
                       "weiterhin in dieser Liste!"),
        this);
}

void ActiveUsersPage::buildVersionWarning()
{
    m_panHinweisProgVersionen = makeNamed<QWidget>("panHinweisProgVersionen", this);
    auto* layout = new QHBoxLayout(m_panHinweisProgVersionen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* attention = new QLabel(QStringLiteral("Achtung:"), m_panHinweisProgVersionen);
    attention->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    layout->addWidget(attention);
    addLabel(layout,
             QStringLiteral(
                 "Aktuell wird mit mehreren unterschiedlichen Programm-Versionen gearbeitet.  Das sollte "
                 "vermieden werden und kann zum Fehlverhalten des Programms führen!"),
             m_panHinweisProgVersionen);
    m_labAnzUnterschProgVers = makeNamed<QLabel>("labAnzUnterschProgVers", m_panHinweisProgVersionen);
    layout->addWidget(m_labAnzUnterschProgVers);
    layout->addWidget(
        new QLabel(QStringLiteral("unterschiedliche Programm-Versionen"), m_panHinweisProgVersionen));
    // Hidden until a count is known; showVersionCount makes the panel visible. The labels are
    // children of the panel, so they appear and vanish with it.
    m_panHinweisProgVersionen->hide();
    pageLayout()->addWidget(m_panHinweisProgVersionen);
}

void ActiveUsersPage::buildGrid()
{
    m_grdAktUser_V2 = makeNamed<QTableView>("grdAktUser_V2", this);
    m_grdAktUser_V2->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdAktUser_V2->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdAktUser_V2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdAktUser_V2->verticalHeader()->hide();
    m_grdAktUser_V2->setModel(m_model);
    pageLayout()->addWidget(m_grdAktUser_V2, 1);

    m_popAktUser = makeNamed<QMenu>("popAktUser", this);
    const std::pair<const char*, ReminderKind> commands[] = {
        {"popAktUserSendCloseQuoranErinner", ReminderKind::CloseQuoran},
        {"popAktUserSendRestartErinner", ReminderKind::RestartWithUpdate},
        {"popAktUserSendRestartWithoutUpdateErinner", ReminderKind::Restart},
    };
    for (const auto& [name, kind] : commands) {
        // Only the menu caption is needed here, so the name passed to reminderText stays empty;
        // sendReminder asks for the texts again with the real sender.
        QAction* action = m_popAktUser->addAction(reminderText(kind, QString()).command);
        action->setObjectName(QLatin1String(name));
        // The capture is written as kind = kind because a structured binding cannot be captured by
        // its plain name before C++20.
        connect(action, &QAction::triggered, this, [this, kind = kind] { sendReminder(kind); });
    }
    m_grdAktUser_V2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grdAktUser_V2, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A scroll area reports this position in viewport coordinates. Mapping it from the grid
        // itself would shift the menu by the height of the column header.
        m_popAktUser->popup(m_grdAktUser_V2->viewport()->mapToGlobal(pos));
    });
}

bool ActiveUsersPage::refreshPaused() const
{
    return m_chkPause->isChecked();
}

// An empty result can mean no current row, an unknown field or an empty cell. A caller that must
// tell these apart has to check the current index itself, as MakeSQLAktUser does.
QString ActiveUsersPage::currentValue(const QString& field) const
{
    const QModelIndex current = m_grdAktUser_V2->currentIndex();
    if (!current.isValid())
        return {};
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->fieldName(c) == field)
            return m_model->data(m_model->index(current.row(), c), Qt::DisplayRole).toString();
    }
    return {};
}

void ActiveUsersPage::MakeSQLAktUser()
{
    const BusyCursor busy;
    // Keys and scroll position are taken before the query is closed, because afterwards the old
    // rows can no longer be read.
    QStringList currentKeys;
    for (const QString& key : kRowKeys)
        currentKeys << currentValue(key);
    // Remembered separately because three empty key texts do not prove that nothing was current;
    // without it, a row with empty keys could become current by accident.
    const bool hadCurrent = m_grdAktUser_V2->currentIndex().isValid();
    const int scrolled = m_grdAktUser_V2->verticalScrollBar()->value();

    m_qryAktUser->setConnection(m_dm.ADOConnection1);
    std::optional<QString> error;
    {
        // The block limits the life of this guard: it is gone before the rows are counted and
        // before any message opens.
        const xControlsDisabled quiet(m_qryAktUser);
        CloseQry(m_qryAktUser);
        try {
            OpenQryAdo(m_qryAktUser, activeUsersStatement());
        } catch (const DbError& e) {
            // The query is left closed after a failed open. The text is carried out of the block
            // so that the message appears only after the guard has ended.
            CloseQry(m_qryAktUser);
            error = e.text();
        }
    }
    if (error) {
        // A failed read shows 0 users and stops here, so the version warning keeps its last state.
        m_labAnzahlBenutzer->setText(QStringLiteral("0"));
        uiServices().beep();
        xMessageDlg(kFillFailed, {*error}, MsgDlgType::Warning, mbOK);
        return;
    }
    m_labAnzahlBenutzer->setText(QString::number(m_model->rowCount()));
    if (hadCurrent) {
        // The row number may have changed, so the entry is searched by its keys. If it is no
        // longer registered, findRow gives -1 and no row is selected here.
        const int row = findRow(*m_model, currentKeys);
        if (row >= 0)
            m_grdAktUser_V2->setCurrentIndex(m_model->index(row, 0));
    }
    // Comes after setCurrentIndex, which may scroll to the selected row. The scroll bar limits the
    // value to its range: a saved 40 becomes 25 if the shorter list only reaches 25.
    m_grdAktUser_V2->verticalScrollBar()->setValue(scrolled); // the reader keeps the place
    showVersionCount();
}

void ActiveUsersPage::showVersionCount()
{
    // Stays 0 when the count fails, which hides the warning after the message. A count of 1 hides
    // it too; from 2 on it is shown.
    int versions = 0;
    try {
        versions = GetAnzahlUnterschiedlicherAktuellerProgrammversionen(m_dm.qry1);
    } catch (const DbError& e) {
        uiServices().beep();
        xMessageDlg(kFillFailed, {e.text()}, MsgDlgType::Warning, mbOK);
    }
    m_labAnzUnterschProgVers->setText(QString::number(versions));
    m_panHinweisProgVersionen->setVisible(versions >= 2);
}

void ActiveUsersPage::btnResetUserTableClick()
{
    {
        // The pause covers only the question: the inner block ends it on a No as well as before
        // the rebuild starts. The optional stays empty when the page has no timer.
        std::optional<AutoRefreshTimer::QuestionPause> pause;
        if (m_timer)
            pause.emplace(*m_timer);
        const int answer = xMessageDlg(
            QStringLiteral(
                "Hiermit wird die aktuelle Benutzertabelle neu aufgebaut,[LF]wichtig z.B. nach einem "
                "Absturz/Abbruch eines PCs im Netzwerk.[LF][LF]Die Aktualisierung kann einige Minuten "
                "dauern. Wollen Sie das jetzt starten?"),
            {}, MsgDlgType::Confirmation, mbYesNo);
        if (answer != mrYes)
            return;
    }
    try {
        const xQueryReset reset(m_dm.qry1);
        ExecQryAdo(m_dm.qry1, resetUserTableStatement());
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Benutzertabelle wurde nicht neu aufgebaut:"));
        return; // the list shown is still the stored one
    }
    // The rebuilt register is read at once, without waiting for the next tick.
    MakeSQLAktUser();
}

void ActiveUsersPage::sendReminder(ReminderKind kind)
{
    // The name is copied before the question opens, so question and message go to the same user
    // even if the current row changes meanwhile. Without a current row, or with a blank name,
    // nothing is asked or sent.
    const QString user = currentValue(QStringLiteral("TEXT2")).trimmed();
    if (user.isEmpty())
        return;
    // Declared at function level, so the timer stays stopped through the question, the sending and
    // a possible error message.
    std::optional<AutoRefreshTimer::QuestionPause> pause;
    if (m_timer)
        pause.emplace(*m_timer);
    const ReminderText text = reminderText(kind, m_state.strKurzname);
    if (xMessageDlg(text.question, {user}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // The leading :: is required: inside the class the plain name finds this method, which hides
    // the free function that does the sending.
    try {
        ::sendReminder(m_dm.qry1, kind, user, m_state.strKurzname, uiServices().today());
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Nachricht an den Benutzer wurde nicht gesendet:"));
    }
}
