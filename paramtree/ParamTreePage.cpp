/*
 * Shows the parameter tree with a search bar, a number label and a hint panel, and reports a
 * chosen setting by signal instead of opening it. The tree's selection is the shared state:
 * hovering, clicking and searching move it, and the help, menu and Enter handling read it back.
 * The calendar choice nodes are the exception, since a click on them is written through the host's
 * callback before their boxes change. The tree is filled without a database, and the stored
 * calendar choice appears only with startUpCompleted.
 */
#include "paramtree/ParamTreePage.h"

#include "lib/db/DataModul.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xFirmenID.h"
#include "lib/suite/xMegaBaum.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeCalendar.h"
#include "paramtree/ParamTreeLogic.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

using namespace paramtree;

namespace {

const QString kExportFilter =
    QStringLiteral("Textdateien (*.txt);;Wiki Tabellen-Dateien (*.wiki);;TreeView-Dateien (*.tvf)");

// An invalid index gives 0, the same as a node without a number; nodeExpanded relies on this.
int numberOf(const QModelIndex& index)
{
    return index.data(ParamNodeRole::Number).toInt();
}

QString helpFieldOf(const QModelIndex& index)
{
    return index.data(ParamNodeRole::HelpPage).toString();
}

// Counts the ancestors, so a top-level node has depth 0.
int depthOf(QModelIndex index)
{
    int depth = 0;
    while (index.parent().isValid()) {
        index = index.parent();
        ++depth;
    }
    return depth;
}

// Disables a widget for the lifetime of this object.
class DisabledWhile
{
public:
    explicit DisabledWhile(QWidget* widget) : m_widget(widget) { m_widget->setEnabled(false); }
    // Enables the widget whatever its state was before, so two of these must not be nested on one
    // widget.
    ~DisabledWhile() { m_widget->setEnabled(true); }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* m_widget;
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* b = makeNamed<QPushButton>(name, text, parent);
    b->setToolTip(hint);
    return b;
}

} // namespace

// The order matters: connecting needs the widgets, and filling needs the model and the view. No
// state, database or host is used here, so the tree can be shown without them.
ParamTreePage::ParamTreePage(QWidget* parent) : PageWidget(QStringLiteral("tsEinstellungen"), parent)
{
    buildControls();
    connectControls();
    xBaum_Dynamisch_Erzeugen();
}

// Delegates first, so the controls and the tree exist before the members are set. Only the
// addresses of state and dm are kept; both must outlive the page.
ParamTreePage::ParamTreePage(const ProgramState& state, TDM& dm, ParamTreeHost host, QWidget* parent)
    : ParamTreePage(parent)
{
    m_state = &state;
    m_dm = &dm;
    m_host = std::move(host);
}

ParamTreePage::~ParamTreePage() = default;

void ParamTreePage::buildControls()
{
    auto* bar = makeNamed<QWidget>("panNavBar1", this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    m_btnTreeViewExport = makeButton(bar, "btnTreeViewExport", QStringLiteral("Baum exportieren..."));
    m_btnParamBaumOpen = makeButton(bar, "btnParamBaumOpen", QStringLiteral("Baum öffnen"));
    m_btnParamBaumClose = makeButton(bar, "btnParamBaumClose", QStringLiteral("Baum schließen"));
    m_editSuchen = makeNamed<QLineEdit>("editSuchen", bar);
    m_btnParamBaumSuchen = makeButton(bar, "btnParamBaumSuchen", QStringLiteral("Suchen"),
                                      QStringLiteral("Anzeige aktualisieren"));
    m_labFirmaParam = makeNamed<QLabel>("labFirmaParam", QStringLiteral("Firma:"), bar);
    m_cboFirmaParam = makeNamed<QComboBox>("cboFirmaParam", bar);
    // The company choice stays hidden until showCompanies is called with a company number of 0 or
    // more.
    m_labFirmaParam->hide();
    m_cboFirmaParam->hide();
    m_btnOnlineHelp =
        makeButton(bar, "btnOnlineHelp", QStringLiteral("Online-Hilfe"), QStringLiteral("Hilfe im Internet"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_btnTreeViewExport, m_btnParamBaumOpen, m_btnParamBaumClose,
             makeNamed<QLabel>("labSuchen", QStringLiteral("Suchen:"), bar), m_editSuchen,
             m_btnParamBaumSuchen,
             makeNamed<QLabel>("labKlicke", QStringLiteral("Klicke auf die gewünschte Einstellung:"), bar)})
        barLayout->addWidget(w);
    barLayout->addStretch();
    barLayout->addWidget(m_labFirmaParam);
    barLayout->addWidget(m_cboFirmaParam);
    barLayout->addWidget(m_btnOnlineHelp);

    m_model = new QStandardItemModel(this);
    m_tree = makeNamed<QTreeView>("fcTreeView1", this);
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(25);
    m_tree->setRootIsDecorated(true);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setFont(paramTreeBaseFont());
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, move events arrive only while a mouse button is held, and hovering would
    // not update the hint panel.
    m_tree->setMouseTracking(true);
    m_tree->viewport()->setMouseTracking(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // While the window is inactive, the selected row takes the colours of an ordinary row and does
    // not stand out.
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    m_tree->setPalette(palette);
    // Key presses go to the tree, mouse moves and tool tip requests to its viewport, so the filter
    // has to sit on both.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);

    m_labParamNr = makeNamed<QLabel>("labParamNr", paramNumberText(0), this);
    m_htmllabHinweis = makeNamed<QLabel>("htmllabHinweis", this);
    m_htmllabHinweis->setTextFormat(Qt::RichText);
    m_htmllabHinweis->setWordWrap(true);
    m_htmllabHinweis->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_htmllabHinweis->setAutoFillBackground(true);
    m_htmllabHinweis->setBackgroundRole(QPalette::ToolTipBase);
    m_htmllabHinweis->setForegroundRole(QPalette::ToolTipText);
    m_htmllabHinweis->setMargin(8);
    m_htmllabHinweis->installEventFilter(this);

    // As a child of the viewport it shares the coordinates of the mouse position that nodeHovered
    // places it by.
    m_panWikiHelp = makeNamed<QToolButton>("panWikiHelp", m_tree->viewport());
    m_panWikiHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_panWikiHelp->setCursor(Qt::WhatsThisCursor);
    m_panWikiHelp->setAutoRaise(true);
    m_panWikiHelp->hide();

    m_popFcTreeView1 = makeNamed<QMenu>("popFcTreeView1", this);
    m_wikiD = m_popFcTreeView1->addAction(QStringLiteral("Hilfe aus der Wiki"));
    m_wikiD->setObjectName(QStringLiteral("popTfcTreeview1Wiki_D"));
    m_wikiE = m_popFcTreeView1->addAction(QStringLiteral("Online help from Wiki"));
    m_wikiE->setObjectName(QStringLiteral("popTfcTreeview1Wiki_E"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_labParamNr);
    right->addWidget(m_htmllabHinweis, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 3);
    body->addLayout(right, 2);
    QVBoxLayout* layout = pageLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
}

void ParamTreePage::connectControls()
{
    connect(m_tree, &QTreeView::clicked, this, &ParamTreePage::nodeClicked);
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { activate(index); });
    connect(m_tree, &QTreeView::expanded, this, [this] { nodeExpanded(); });
    connect(m_tree, &QTreeView::collapsed, m_tree->viewport(), qOverload<>(&QWidget::update));
    // A right click on a node selects it first, because the menu's actions work on the selection.
    // A click beside the nodes leaves the selection as it was.
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_tree->indexAt(pos);
        if (index.isValid())
            selectNode(index);
        showPopup(m_tree->viewport()->mapToGlobal(pos));
    });
    // The page offers the same menu outside the tree.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(mapToGlobal(pos)); });
    connect(m_panWikiHelp, &QToolButton::clicked, this, &ParamTreePage::openNodeHelp);
    connect(m_wikiD, &QAction::triggered, this, [this] { showWikiHelp(false); });
    connect(m_wikiE, &QAction::triggered, this, [this] { showWikiHelp(true); });
    connect(m_editSuchen, &QLineEdit::returnPressed, this, &ParamTreePage::search);
    connect(m_btnParamBaumSuchen, &QPushButton::clicked, this, &ParamTreePage::search);
    connect(m_btnParamBaumOpen, &QPushButton::clicked, this, &ParamTreePage::expandAllNodes);
    connect(m_btnParamBaumClose, &QPushButton::clicked, this, &ParamTreePage::collapseAllNodes);
    connect(m_btnTreeViewExport, &QPushButton::clicked, this, &ParamTreePage::exportTree);
    connect(m_btnOnlineHelp, &QPushButton::clicked, this, [] { xShowJyvantoWiki(kTreeHelpPage); });
}

// Refilling replaces the items and leaves the calendar boxes unmarked, so after a later call the
// stored choice has to be shown again with showCalendarChoice.
void ParamTreePage::xBaum_Dynamisch_Erzeugen()
{
    // The earlier setting is restored at the end, so a caller that has switched updates off keeps
    // them off.
    const bool painting = m_tree->updatesEnabled();
    m_tree->setUpdatesEnabled(false);
    ::xBaum_Dynamisch_Erzeugen(*m_model);
    // The calendar choice nodes change only through their click handling.
    for (int number : {kCalendarOutlook, kCalendarNone})
        if (QStandardItem* item = itemNumbered(number))
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    m_tree->setUpdatesEnabled(painting);
}

// Walks the tree from its first node and returns the first match, or null when there is none. The
// item still belongs to the model and is gone after a refill.
QStandardItem* ParamTreePage::itemNumbered(int number) const
{
    for (QModelIndex i = m_model->index(0, 0); i.isValid(); i = nextInTreeOrder(*m_model, i))
        if (numberOf(i) == number)
            return m_model->itemFromIndex(i);
    return nullptr;
}

// Without a database the calendar boxes stay unmarked, as they were built.
void ParamTreePage::startUpCompleted()
{
    if (m_dm)
        showCalendarChoice(readCalendarChoice(m_dm->qry1));
}

// The list is filled in either case, but a negative company number hides it and leaves its
// selection alone. Filling comes first, since an index can only be selected once its item exists.
void ParamTreePage::showCompanies(int iFirmenBlock, int iUserFirmenID)
{
    xGetUser_Firma_ItemsAdd(m_cboFirmaParam, iFirmenBlock, false);
    const bool companies = iUserFirmenID >= 0;
    m_cboFirmaParam->setVisible(companies);
    m_labFirmaParam->setVisible(companies);
    if (companies)
        m_cboFirmaParam->setCurrentIndex(companyItemIndex(iUserFirmenID, iFirmenBlock));
}

// Changes the display only and stores nothing. The two boxes are kept opposite: 1 marks the
// Outlook node, while 0 or another value marks the other one.
void ParamTreePage::showCalendarChoice(int paramInt1)
{
    QStandardItem* outlook = itemNumbered(kCalendarOutlook);
    QStandardItem* none = itemNumbered(kCalendarNone);
    if (outlook)
        outlook->setCheckState(paramInt1 == 1 ? Qt::Checked : Qt::Unchecked);
    if (none)
        none->setCheckState(paramInt1 == 1 ? Qt::Unchecked : Qt::Checked);
}

// Without a program state the language is empty, which the help functions treat as German.
QString ParamTreePage::language() const
{
    return m_state ? m_state->sSprache : QString();
}

QString ParamTreePage::userShortName() const
{
    return m_state ? m_state->strKurzname : QString();
}

// Invalid when nothing is selected, for instance after nodeExpanded has cleared the selection, so
// callers must cope with that.
QModelIndex ParamTreePage::selectedNode() const
{
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void ParamTreePage::selectNode(const QModelIndex& index)
{
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// Hovering asks for the further-options line and clicking does not; even when asked for, it
// appears only on a node with children. The hand cursor marks the panel as clickable under the
// same condition that openNodeHelp checks.
void ParamTreePage::showNode(const QModelIndex& index, bool furtherOptions)
{
    const QString helpField = helpFieldOf(index);
    m_labParamNr->setText(paramNumberText(numberOf(index)));
    m_htmllabHinweis->setText(paramHintHtml(index.data().toString(),
                                            index.data(ParamNodeRole::Hint).toString(), helpField,
                                            furtherOptions && m_model->hasChildren(index)));
    m_htmllabHinweis->setCursor(helpField.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// A click takes one of three ways: a calendar node is switched, a node with children is opened or
// closed, and a remaining node is activated. The calendar test comes first so that such a click
// does not go on to activate the node as a setting.
void ParamTreePage::nodeClicked(const QModelIndex& clicked)
{
    const QModelIndex index = clicked.isValid() ? clicked : selectedNode();
    if (!index.isValid())
        return;
    showNode(index, false);
    if (isCalendarChoice(numberOf(index))) {
        toggleCalendarChoice(index);
        return;
    }
    if (m_model->hasChildren(index)) {
        m_tree->setExpanded(index, !m_tree->isExpanded(index));
        return;
    }
    activate(index);
}

void ParamTreePage::toggleCalendarChoice(const QModelIndex& index)
{
    const int number = numberOf(index);
    // The view does not switch the box itself, because the node is not user-checkable, so the new
    // state is the opposite of the shown one. Clicking an unmarked 51 gives nowChecked true and
    // paramInt1 0, which then marks 51 and unmarks 50.
    const bool nowChecked = index.data(Qt::CheckStateRole).toInt() != Qt::Checked;
    const int paramInt1 = calendarParamInt1(number, nowChecked);
    QString error;
    if (!m_host.writeCalendar) {
        xMessageDlg(QStringLiteral("Die Kalender-Synchronisation kann ohne Datenbank-Verbindung nicht "
                                   "gespeichert werden."),
                    {}, MsgDlgType::Error, mbOK);
        return;
    }
    // The write comes before the boxes and the journal, so a refused choice leaves both as they
    // were.
    if (!m_host.writeCalendar(paramInt1, error)) {
        showDbErrorText(QStringLiteral("Die Kalender-Synchronisation konnte nicht gespeichert werden:"),
                        error);
        return;
    }
    showCalendarChoice(paramInt1);
    if (m_host.writeJournal)
        m_host.writeJournal(index.data().toString().trimmed(), kParameterChangedText);
}

// Enter and a double click come here directly, without the distinctions of nodeClicked. The signal
// can therefore also carry a node with children, a calendar node or the number 0.
void ParamTreePage::activate(const QModelIndex& index)
{
    if (index.isValid())
        Q_EMIT nodeActivated(numberOf(index), index.data().toString());
}

void ParamTreePage::nodeHovered(const QModelIndex& index, const QPoint& viewportPos)
{
    // Beside the nodes the last one stays selected and shown, so its hint can still be read and
    // clicked.
    if (!index.isValid())
        return;
    // Following the mouse must not scroll the tree under it (a row cut off at the
    // bottom would otherwise pull the next one in at every move).
    const bool autoScroll = m_tree->hasAutoScroll();
    m_tree->setAutoScroll(false);
    selectNode(index);
    m_tree->setAutoScroll(autoScroll);
    showNode(index, true);
    // Hidden first, so a node without a help page does not keep the button of the node before it.
    m_panWikiHelp->hide();
    if (helpFieldOf(index).isEmpty())
        return;
    // Places the button just left of the caption's indentation: depth 2 at 25 pixels gives 40, and
    // depth 0 would give -10 and is held at 0.
    const int left = std::max(0, depthOf(index) * m_tree->indentation() - 10);
    m_panWikiHelp->move(left, viewportPos.y());
    m_panWikiHelp->show();
    m_panWikiHelp->raise();
}

bool ParamTreePage::showCaptionToolTip(QHelpEvent* event)
{
    // Like the tree's tool tips: the full caption of a node that is cut off.
    const QModelIndex index = m_tree->indexAt(event->pos());
    const QRect rect = m_tree->visualRect(index);
    // Measured with the node's own font, because size and weight differ between levels.
    const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
    // Eight pixels are added as a margin. A caption starting at 50 and 100 wide needs 158, so with
    // a right limit of 150 it counts as cut off and gets the tool tip.
    if (!index.isValid() || rect.left() + metrics.horizontalAdvance(index.data().toString()) + 8 <=
                                std::min(rect.right(), m_tree->viewport()->width())) {
        QToolTip::hideText();
        event->ignore();
        // Returning true keeps the tree from handling the request as well.
        return true;
    }
    QToolTip::showText(event->globalPos(), index.data().toString(), m_tree->viewport(), rect);
    return true;
}

// Runs for expansions by code as well as by mouse. A selected node with a number loses its
// selection, while one without a number, such as a plain heading, keeps it.
void ParamTreePage::nodeExpanded()
{
    if (numberOf(selectedNode()) != 0) {
        m_tree->selectionModel()->clear();
        m_tree->viewport()->update();
    }
}

void ParamTreePage::search()
{
    const QString text = m_editSuchen->text();
    // The search goes on from the selected node, so pressing the button again finds the next hit.
    // As hovering selects too, the mouse can move this starting point.
    QModelIndex start = selectedNode();
    if (!start.isValid())
        start = m_tree->indexAt(QPoint(1, 1));
    const QModelIndex found = findParamNode(*m_model, start, text);
    if (!found.isValid()) {
        uiServices().messageDlg(searchNotFoundText(text), MsgDlgType::Information, mbOK);
        // The search does not wrap around; going back to the first node lets the next attempt
        // cover the tree from the top.
        selectNode(m_model->index(0, 0));
        return;
    }
    // Every ancestor is opened so that the hit can be seen.
    for (QModelIndex parent = found.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    // Selected only after the ancestors are open, because each expansion can clear the selection
    // through nodeExpanded.
    selectNode(found);
    m_tree->scrollTo(found);
    // With the focus on the tree, Enter activates the hit at once.
    m_tree->setFocus();
}

// Reached from the help button in the tree and from a click on the hint panel, which also arrives
// for nodes without a help page.
void ParamTreePage::openNodeHelp()
{
    const QModelIndex index = selectedNode();
    if (!index.isValid() || helpFieldOf(index).isEmpty())
        return;
    xShowJyvantoWiki(helpPageForNode(numberOf(index), helpFieldOf(index), language()));
}

// Uses the page named after the node's number even when the node has a help field of its own,
// unlike openNodeHelp. For kDeveloperUser the node's wiki source also goes to the clipboard,
// provided there is a hint.
void ParamTreePage::showWikiHelp(bool english)
{
    const QModelIndex index = selectedNode();
    if (!index.isValid())
        return;
    xShowJyvantoWiki(wikiPageName(numberOf(index), english));
    const QString hint = index.data(ParamNodeRole::Hint).toString();
    if (userShortName() == kDeveloperUser && !hint.isEmpty())
        uiServices().setClipboardText(wikiSourceText(index.data().toString(), hint));
}

// Ordinary users see the one entry in their language; kDeveloperUser sees both.
void ParamTreePage::updatePopupItems()
{
    const bool developer = userShortName() == kDeveloperUser;
    const bool english = language() == QStringLiteral("EN");
    m_wikiD->setVisible(developer || !english);
    m_wikiE->setVisible(developer || english);
}

void ParamTreePage::showPopup(const QPoint& globalPos)
{
    // Set at each opening, so the entries follow the current language and user.
    updatePopupItems();
    m_popFcTreeView1->popup(globalPos);
}

void ParamTreePage::openChoiceDialogHelp()
{
    // With nothing selected the help field is empty, and the general help page opens.
    const QModelIndex node = selectedNode();
    const QString field = helpFieldOf(node);
    // "#wiki" stands for the node's own page, as with the hint panel's link.
    xShowJyvantoWiki(field.isEmpty() ? kChoiceHelpFallback
                                     : helpPageForNode(numberOf(node), field, language()));
}

void ParamTreePage::exportTree()
{
    QString fileName = uiServices().saveFileName(QStringLiteral("Baum exportieren"),
                                                 QStringLiteral("Baum.txt"), kExportFilter);
    if (fileName.isEmpty())
        return;
    // A name without a suffix is written as text: "Baum" becomes "Baum.txt".
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".txt");
    QString error;
    bool ok = false;
    if (fileName.contains(QStringLiteral(".tvf")))
        ok = xExportTreeViewToTreeFile(m_model, fileName, &error);
    else if (fileName.contains(QStringLiteral(".wiki")))
        ok = xExportTreeViewToWikiFile(m_model, fileName, &error);
    else
        ok = xExportTreeViewToTextFile(m_model, fileName, &error);
    if (!ok)
        xMessageDlg(QStringLiteral("Die Datei \"[S]\" konnte nicht geschrieben werden:[LF][S]"),
                    {fileName, error}, MsgDlgType::Error, mbOK);
}

void ParamTreePage::expandAllNodes()
{
    // The tree takes no input until the guard goes out of scope.
    const DisabledWhile disabled(m_tree);
    m_tree->expandAll();
}

void ParamTreePage::collapseAllNodes()
{
    const DisabledWhile disabled(m_tree);
    m_tree->collapseAll();
}

// Enter and tool tip requests end here; mouse moves and releases are passed on, so the tree and
// the label still handle them.
bool ParamTreePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Consumed so that the tree does not react to the key as well.
            activate(selectedNode());
            return true;
        }
    } else if (watched == m_tree->viewport() && event->type() == QEvent::ToolTip) {
        return showCaptionToolTip(static_cast<QHelpEvent*>(event));
    } else if (watched == m_tree->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        nodeHovered(m_tree->indexAt(pos), pos);
    } else if (watched == m_htmllabHinweis && event->type() == QEvent::MouseButtonRelease) {
        openNodeHelp();
    }
    return QWidget::eventFilter(watched, event);
}
