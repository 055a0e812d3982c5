/*
 * Edits a tree of qualifications, with the tree on the left and fields for new and existing nodes
 * on the right. loadOnShow builds the tree from the database; additions, edits and moves change
 * the model and call markChanged, and Qualifikation_Baum_Speichern later writes the model as a
 * whole. Edits of nodes that have an id, and deletions, also go to the database at once. While
 * b_Baum_Sollte_Gespeichert_Werden is set, closeWith asks before closing. The database work shares
 * the one query m_dm->qry1.
 */
#include "dialogs/DDetaillierteQualifikationen.h"

#include "dialogs/QualificationTreeStore.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xMegaBaum.h"
#include "lib/suite/xMegaBaumQualifikation.h"
#include "lib/suite/xuHardware.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("DlgDetaillierteQualifikationen");
constexpr int kTextWidth = 30;
const QColor kEditTint(0xDD, 0xFF, 0xEE); // Windows $EEFFDD

// Who writes and on which day, built anew for each write. Without a program state the short name
// is empty.
QualificationWriter writer()
{
    ProgramState* state = EditorDialogBase::programState();
    return {state ? state->strKurzname : QString(), uiServices().today()};
}

QLineEdit* makeEdit(const char* name, QWidget* parent)
{
    auto* edit = makeNamed<QLineEdit>(name, parent);
    edit->setMaxLength(kTextWidth);
    return edit;
}

// The staff list decides the text: when it is empty only the plain question is returned, otherwise
// a warning naming the personnel numbers comes before it.
QString deleteQuestion(const QString& staff)
{
    const QString ask = QStringLiteral(
        "Wollen Sie wirklich die Qualifikation  samt Unter-Qualifikationen (falls vorhanden) löschen? ");
    if (staff.isEmpty())
        return ask;
    return QStringLiteral("WARNUNG:\n\n\n") +
           QStringLiteral(
               "Eine oder mehrere Qualifikationen wurden schon an User mit folgenden Personalnummern: ") +
           staff + QStringLiteral("\nzugewiesen. \n\n") +
           QStringLiteral(
               "Eine Qualifikation samt Unter-Qualifikationen (falls vorhanden) wird nur dann vollständig "
               "gelöscht, wenn es keine solche Verweise gibt. \n\n\n") +
           QStringLiteral("HINWEIS: \n") +
           QStringLiteral(
               "Der Löschvorgang wird Dokumentiert mit Datum und mit Ihren User-Namen, so, dass man "
               "jederzeit feststellen kann wer, was und wann gelöscht hatte. Die betroffenen "
               "Qualifikationen werden auch sofort aus der User-Zuweisung gelöscht und können somit "
               "nicht wiederhergestellt werden! \n\n\n") +
           ask;
}

} // namespace

TDlgDetaillierteQualifikationen::TDlgDetaillierteQualifikationen(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, kSection), m_dm(dm), m_model(new QStandardItemModel(this))
{
    setWindowTitle(QStringLiteral("Detaillierte Qualifikationen"));
    btnOK()->setDefault(false);
    // Both settings are needed to keep Enter from pressing OK, since Enter adds nodes in this
    // dialog.
    btnOK()->setAutoDefault(false);
    btnCancel()->setText(QStringLiteral("&Abbrechen"));
    auto* splitter = new QSplitter(this);
    m_treePanel = makeNamed<QWidget>("panTermBaum", splitter);
    auto* treeLayout = new QVBoxLayout(m_treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = makeNamed<QTreeView>("tvQualifikationen", m_treePanel);
    m_tree->setHeaderHidden(true);
    m_tree->setModel(m_model);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeLayout->addWidget(m_tree);
    auto* side = new QWidget(splitter);
    m_sidePanel = side;
    // Has to exist before buildInput and buildEdit, which add their groups through the panel's
    // layout.
    auto* sideLayout = new QVBoxLayout(side);
    buildInput(side);
    buildEdit(side);
    splitter->setStretchFactor(1, 1);
    contentLayout()->addWidget(splitter, 1);
    // Possible only after setModel, which creates the selection model this connects to.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDlgDetaillierteQualifikationen::showSelected);
    sideLayout->addStretch(1);

    m_pickList = makeNamed<QListWidget>("lbAuswahlHilfe", this);
    m_pickList->hide();
    // eventFilter hides the list when it loses the focus or the mouse leaves it.
    m_pickList->installEventFilter(this);
    m_pickTimer = makeNamed<QTimer>("tmrAuswahlHilfe", this);
    m_pickTimer->setInterval(1);
    // Polls the mouse position while the list is open, and closes the list once the pointer is
    // outside it. The timer runs only between togglePickList and hidePickList.
    connect(m_pickTimer, &QTimer::timeout, this, [this] {
        if (!xMaus_Inerhalb_Eines_Objektes(m_pickList, 0, 0, 0, 0))
            hidePickList();
    });
    connect(m_pickList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_newName->setText(item->text().trimmed()); });
    resize(980, 620);
}

void TDlgDetaillierteQualifikationen::buildInput(QWidget* panel)
{
    auto* group = makeNamed<QGroupBox>("grpNeueQualifikation", QStringLiteral("Neue Qualifikation "), panel);
    auto* form = new QFormLayout(group);
    m_newName = makeEdit("edtNeueQualifikation", group);
    m_newRemark = makeEdit("edtNeueBemerkung", group);
    form->addRow(QStringLiteral("Bezeichnung der Qualifikation:"), m_newName);
    form->addRow(QStringLiteral("Bemerkung zu der Qualifikation:"), m_newRemark);
    // Lets eventFilter catch Enter in both fields and turn it into a new node.
    for (QLineEdit* edit : {m_newName, m_newRemark})
        edit->installEventFilter(this);
    auto* row = new QHBoxLayout;
    // Returns the button because one of them, the pick button, is needed again later.
    const auto add = [&](const char* name, const QString& caption, auto action) {
        auto* button = makeNamed<QPushButton>(name, caption, group);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    add("btnNeuerKnoten", QStringLiteral("Neuer Knoten"), [this] { addNode(false); });
    add("btnNeuerKindknoten", QStringLiteral("Neuer Kindknoten"), [this] { addNode(true); });
    add("btnEingabeLeeren", QStringLiteral("Eingabe leeren"), [this] {
        m_newName->clear();
        m_newRemark->clear();
    });
    // Kept as a member, since togglePickList places the list by this button.
    m_btnPick = add("btnAuswahlHilfe", QStringLiteral("Auswahl-Hilfe"), [this] { togglePickList(); });
    form->addRow(row);
    m_focusNew =
        makeNamed<QCheckBox>("chkFocusAnNeuerKnoten", QStringLiteral("Neuen Knoten immer markieren"), group);
    form->addRow(m_focusNew);
    panel->layout()->addWidget(group);
}

void TDlgDetaillierteQualifikationen::buildEdit(QWidget* panel)
{
    auto* group = makeNamed<QGroupBox>("grpBearbeiten", QStringLiteral("Qualifikation bearbeiten"), panel);
    auto* form = new QFormLayout(group);
    m_editName = makeEdit("edtQualifikation", group);
    m_editRemark = makeEdit("edtBemerkung", group);
    form->addRow(QStringLiteral("Qualifikation:"), m_editName);
    form->addRow(QStringLiteral("Bemerkung:"), m_editRemark);
    m_btnStore = makeNamed<QPushButton>("btnKnotenSpeichern", QStringLiteral("Knoten speichern"), group);
    form->addRow(m_btnStore);
    connect(m_btnStore, &QPushButton::clicked, this, &TDlgDetaillierteQualifikationen::storeNode);
    panel->layout()->addWidget(group);

    auto* row = new QHBoxLayout;
    const auto add = [&](const char* name, const QString& caption, auto action) {
        auto* button = makeNamed<QPushButton>(name, caption, panel);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    };
    add("btnKnotenLoeschen", QStringLiteral("Knoten löschen"), [this] { deleteNode(); });
    add("btnNachOben", QStringLiteral("Nach oben"), [this] { moveNode(true); });
    add("btnNachUnten", QStringLiteral("Nach unten"), [this] { moveNode(false); });
    add("btnBaumZuklappen", QStringLiteral("Baum zuklappen"), [this] { m_tree->collapseAll(); });
    add("btnBaumAufklappen", QStringLiteral("Baum aufklappen"), [this] { m_tree->expandAll(); });
    add("btnBaumSpeichern", QStringLiteral("Baum speichern"), [this] { Qualifikation_Baum_Speichern(); });
    add("btnBaumLoeschen", QStringLiteral("Baum löschen"), [] {}); // has no action
    qobject_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
    // Called by hand because nothing has been selected yet: it empties and disables the edit
    // fields. The fields and m_btnStore must exist by now.
    showSelected();
}

void TDlgDetaillierteQualifikationen::loadOnShow()
{
    m_focusNew->setChecked(readProfileInteger(QStringLiteral("chkFocusAnNeuerKnoten"), 1) != 0);
    m_treePanel->setMinimumWidth(0);
    m_treePanel->resize(readProfileInteger(QStringLiteral("panTermBaum_Width"), 500), m_treePanel->height());
    // The stored width is paired with 480 for the side panel; the splitter spreads any difference
    // from its real width over both.
    if (auto* splitter = qobject_cast<QSplitter*>(m_treePanel->parentWidget()))
        splitter->setSizes({readProfileInteger(QStringLiteral("panTermBaum_Width"), 500), 480});
    if (!xQualifikation_Baum_Aufbauen(m_dm->qry1, m_tree, false, true, false)) {
        // Shown already; a tree read only in part is never saved over the stored one.
        markLoadFailed();
        // Rules out edits through the fields and buttons on the right, while
        // Qualifikation_Baum_Speichern refuses to write after a failed load.
        m_sidePanel->setEnabled(false);
    }
    // Set after a failed tree load too: it tells done that the stored settings have been applied,
    // not that the tree was read.
    m_loaded = true;
    showSelected();
}

void TDlgDetaillierteQualifikationen::done(int result)
{
    // Without this check, closing before loadOnShow has run would overwrite the stored settings
    // with the initial state of the widgets.
    if (m_loaded) {
        writeProfileInteger(QStringLiteral("chkFocusAnNeuerKnoten"), m_focusNew->isChecked() ? 1 : 0);
        writeProfileInteger(QStringLiteral("panTermBaum_Width"), m_treePanel->width());
    }
    hidePickList();
    EditorDialogBase::done(result);
}

void TDlgDetaillierteQualifikationen::showError(const QString& text) const
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

QStandardItem* TDlgDetaillierteQualifikationen::selectedNode() const
{
    // The current index can stay valid after its selection has been removed, so both are checked;
    // a node that is current but not selected counts as none.
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() && m_tree->selectionModel()->isSelected(index) ? m_model->itemFromIndex(index)
                                                                          : nullptr;
}

void TDlgDetaillierteQualifikationen::addNode(bool asChild)
{
    QStandardItem* selected = selectedNode();
    if (asChild && !selected) {
        uiServices().messageDlg(
            QStringLiteral(
                "Um einen [Neuer Kindknoten] einfügen zu können, müssen Sie zuerst im Baum (links) "
                "einen (Parent-) Knoten auswählen."),
            MsgDlgType::Information, mbOK);
        return;
    }
    // A sibling goes under the parent of the selected node. With B selected below A, a new sibling
    // goes under A and a new child under B; with the top-level A selected, or nothing, the parent
    // is null and the node goes to the top level.
    QStandardItem* parent = asChild ? selected : (selected ? selected->parent() : nullptr);
    if (!xBaumQualifikationen_Add(m_tree, parent, m_newName->text(), m_newRemark->text(), false,
                                  m_focusNew->isChecked()))
        return;
    // Opens the parent so that the new node can be seen.
    if (parent)
        m_tree->expand(parent->index());
    markChanged();
    // Puts the focus back into the name field, so that several nodes can be typed one after
    // another.
    if (m_focusNew->isChecked())
        m_newName->setFocus();
}

// Fills the edit fields from the selected node, or empties and disables them when there is none.
// It runs on a change of selection and is also called directly after loading and deleting.
void TDlgDetaillierteQualifikationen::showSelected()
{
    QStandardItem* node = selectedNode();
    m_editName->setText(node ? node->text().trimmed() : QString());
    m_editRemark->setText(node ? node->data(TreeNodeRole::StringData2).toString().trimmed() : QString());
    for (QLineEdit* edit : {m_editName, m_editRemark}) {
        QPalette palette = edit->palette();
        // Without a node the field takes the window colour and so blends into the panel.
        palette.setColor(QPalette::Base, node ? kEditTint : palette.color(QPalette::Window));
        edit->setPalette(palette);
        edit->setEnabled(node != nullptr);
    }
    m_btnStore->setEnabled(node != nullptr);
}

void TDlgDetaillierteQualifikationen::storeNode()
{
    QStandardItem* node = selectedNode();
    if (!node) {
        uiServices().messageDlg(
            QStringLiteral("Um einen Knoten bearbeiten zu können müssen Sie zuerst einen Knoten markieren."),
            MsgDlgType::Information, mbOK);
        return;
    }
    const QString text = m_editName->text().trimmed();
    const QString remark = m_editRemark->text().trimmed();
    if (text.isEmpty()) {
        showError(
            QStringLiteral("Eine Qualifikation muss (leider) zumindest einen lesbaren Zeichen besitzen."));
        return;
    }
    // The ImageIndex role carries the node's id here. A node without one gives 0, skips the update
    // and waits for the tree to be saved.
    const int id = node->data(TreeNodeRole::ImageIndex).toInt();
    if (id > 0) {
        try {
            updateQualificationNode(m_dm->qry1, id, text, remark, writer());
        } catch (const DbError& e) {
            showDbError(e, QStringLiteral("Die Qualifikation wurde nicht geändert:"));
            // Leaves before the model is touched, so after a failed write the tree still shows the
            // old text and remark.
            return;
        }
    }
    node->setText(text);
    node->setData(remark, TreeNodeRole::StringData2);
    markChanged();
}

void TDlgDetaillierteQualifikationen::deleteNode()
{
    QStandardItem* node = selectedNode();
    if (!node)
        return;
    try {
        // Collected once, so the staff check and the deletion work on the same nodes.
        const QList<int> ids = branchIds(node);
        // Read before asking, because the answer depends on whether staff already hold one of
        // these qualifications.
        const QString staff = staffHoldingList(m_dm->qry1, ids);
        if (uiServices().messageDlg(deleteQuestion(staff), MsgDlgType::Warning, mbYesNo) != mrYes)
            return;
        deleteQualificationBranch(m_dm->qry1, ids, writer());
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Qualifikation wurde nicht gelöscht:"));
        return;
    }
    // Only reached once the database deletion has succeeded; after an error or a refusal the node
    // stays in the tree.
    xBaumDeleteKnoten(m_tree);
    showSelected();
}

void TDlgDetaillierteQualifikationen::moveNode(bool up)
{
    // Only a move that reports success marks the tree as changed.
    if (QStandardItem* node = selectedNode(); node && xKnotenInerhalbEinerEbene_Verschieben(m_tree, node, up))
        markChanged();
}

// A second press on the button closes the list. The entries are read anew at each opening, so
// changes to the parameter rows show up.
void TDlgDetaillierteQualifikationen::togglePickList()
{
    if (m_pickList->isVisible()) {
        hidePickList();
        return;
    }
    m_pickList->clear();
    try {
        // The guard ends with the try block, so the shared query is reset before the list is
        // shown.
        xQueryReset reset(m_dm->qry1);
        OpenQryAdo(m_dm->qry1, {QStringLiteral("SELECT PARAMVARIANTE,PARAMTEXT1 FROM ~JYVPARAM "),
                                QStringLiteral("WHERE PARAMNAME = ") + GetSQLString("QUALIFIKATION"),
                                QStringLiteral("ORDER BY PARAMVARIANTE")});
        for (m_dm->qry1->first(); !m_dm->qry1->eof(); m_dm->qry1->next())
            m_pickList->addItem(m_dm->qry1->fieldByName(QStringLiteral("PARAMTEXT1")).asString());
    } catch (const DbError& e) {
        showDbError(e, kListUnreadable);
        return;
    }
    // The list is a child of the dialog, not of the button's group, so the button's position is
    // converted to dialog coordinates.
    const QRect button(m_btnPick->mapTo(this, QPoint(0, 0)), m_btnPick->size());
    m_pickList->resize(260, 240);
    // Aligns the right edges. QRect::right() is left plus width minus 1, hence the 1: a button at
    // 500 with width 100 has its right edge at 599, and the 260 wide list starts at 340 and also
    // ends at 599.
    m_pickList->move(button.right() - m_pickList->width() + 1, button.top());
    m_pickList->show();
    // The list overlaps the splitter, its sibling, and would otherwise be drawn beneath it.
    m_pickList->raise();
    // Without the focus the list would get no FocusOut, one of the events that close it.
    m_pickList->setFocus();
    m_pickTimer->start();
}

void TDlgDetaillierteQualifikationen::hidePickList()
{
    m_pickTimer->stop();
    m_pickList->hide();
}

bool TDlgDetaillierteQualifikationen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pickList && (event->type() == QEvent::FocusOut || event->type() == QEvent::Leave)) {
        hidePickList();
    } else if ((watched == m_newName || watched == m_newRemark) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Works from the remark field too, but needs a name; with an empty one the key goes on to
        // the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_newName->text().isEmpty()) {
            // Ctrl+Enter adds a child of the selected node, Enter alone a sibling.
            addNode(key->modifiers().testFlag(Qt::ControlModifier));
            // Consumes the key, so that the field does not process it as well.
            return true;
        }
    }
    return EditorDialogBase::eventFilter(watched, event);
}

void TDlgDetaillierteQualifikationen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // Enter belongs to the new-entry fields, never to OK
    EditorDialogBase::keyPressEvent(event);
}

bool TDlgDetaillierteQualifikationen::Qualifikation_Baum_Speichern()
{
    if (loadFailed())
        return false;
    BusyCursor busy;
    try {
        saveQualificationTree(m_dm->qry1, m_model, writer());
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Qualifikationsbaum wurde nicht gespeichert:"));
        return false;
    }
    // Cleared only after a successful write, so closeWith still asks when saving has failed.
    b_Baum_Sollte_Gespeichert_Werden = false;
    return true;
}

bool TDlgDetaillierteQualifikationen::save()
{
    return Qualifikation_Baum_Speichern();
}

// Shared way out for cancel and Esc. With unsaved changes, Yes saves and turns the result into
// kResultSaved, No closes with the result passed in, and any other answer leaves the dialog open.
// So Esc followed by Yes ends with kResultSaved, not kResultAborted.
void TDlgDetaillierteQualifikationen::closeWith(int result)
{
    if (b_Baum_Sollte_Gespeichert_Werden) {
        const int answer = uiServices().messageDlg(
            QStringLiteral("Der Baum für Detaillierte Qualifikationen wurde verändert. \n\n\n"
                           "Wollen Sie die Änderungen jetzt speichern? "),
            MsgDlgType::Confirmation, MsgDlgButtons(mbYes | mbNo | mbAbort));
        if (answer == mrYes) {
            // A failed save keeps the dialog open, so the changes in the tree are not lost.
            if (!Qualifikation_Baum_Speichern())
                return;
            result = kResultSaved;
        } else if (answer != mrNo) {
            return;
        }
    }
    done(result);
}

void TDlgDetaillierteQualifikationen::cancelAction()
{
    closeWith(kResultCancelled);
}

// Same path as cancelAction, but with a result code that lets the opener tell the two apart.
void TDlgDetaillierteQualifikationen::reject()
{
    closeWith(kResultAborted);
}
