/*
 * Edits the rich-text description of one parameter. The opener first writes the parameter name
 * into labParamName; loadOnShow() reads it from there, checks its length, declares the row and
 * lets the base class load it. The text can be changed in place or in a larger modal window that
 * works on a copy. Ctrl+S and the context menu save through the same path as OK.
 */
#include "dialogs/DEingParamText.h"

#include "dialogs/DialogButtons.h"
#include "lib/formats/RtfCodec.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/RichTextActionBar.h"
#include "lib/ui/tRichFont.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A name of exactly 15 characters is still accepted; 16 are refused.
constexpr int kMaxParamNameWidth = 15;

} // namespace

TDlgEingParamText::TDlgEingParamText(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgEingParamText"), connection)
{
    setWindowTitle(QStringLiteral("Parameterbeschreibung eingeben"));
    setFitOnActivate(true);

    labParamName = makeNamed<QLabel>("labParamName", this);
    QFont bold = labParamName->font();
    bold.setBold(true);
    labParamName->setFont(bold);
    contentLayout()->addWidget(labParamName);

    auto* panel = makeNamed<QWidget>("panRichEdit", this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    wwDBRichEdit1 = makeNamed<QTextEdit>("wwDBRichEdit1", panel);
    wwDBRichEdit1->setMinimumSize(520, 240);
    column->addWidget(wwDBRichEdit1);
    contentLayout()->addWidget(panel, 1);
    ToolRichInit(this);

    auto* save = makeNamed<QAction>("actSpeichern", QStringLiteral("&Speichern"), this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut works wherever the focus is in this window, but only because addAction()
    // attaches the action to the dialog.
    save->setShortcutContext(Qt::WindowShortcut);
    addAction(save);
    connect(save, &QAction::triggered, this, &TDlgEingParamText::saveAndClose);
    wwDBRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBRichEdit1, &QWidget::customContextMenuRequested, this, [this, save](const QPoint& pos) {
        // The caller owns the standard menu, hence the unique_ptr; exec() blocks, so the menu
        // lives until it is closed. The save action belongs to the dialog and outlives it. The
        // position is in viewport coordinates, so the viewport has to map it.
        std::unique_ptr<QMenu> menu(wwDBRichEdit1->createStandardContextMenu(pos));
        menu->addSeparator();
        menu->addAction(save);
        menu->exec(wwDBRichEdit1->viewport()->mapToGlobal(pos));
    });

    btnEditor = namedButton(this, QStringLiteral("btnEditor"), QStringLiteral("&Editor..."));
    buttonLayout()->insertWidget(0, btnEditor);
    connect(btnEditor, &QPushButton::clicked, this, &TDlgEingParamText::openEditorWindow);
}

// The row is declared here and not in the constructor because the name is not known until the
// opener has set it. A name that is too long marks the load as failed and returns before any row
// is declared.
void TDlgEingParamText::loadOnShow()
{
    const QString name = labParamName->text();
    if (name.size() > kMaxParamNameWidth) {
        setLoadFailed(QStringLiteral("Fehler:\r\nDer Parametername \"%1\" ist länger als %2 Zeichen.")
                          .arg(name)
                          .arg(kMaxParamNameWidth));
        return;
    }
    RowDeclaration row;
    row.query = QStringLiteral("qryJyvParamText");
    row.table = QStringLiteral("JYVPARAMTEXT");
    row.keys = {{QStringLiteral("PARAMNAME"), name}};
    row.exactKeys = true;
    // The row is found by PARAMNAME but updated by ID.
    row.updateKeys = {QStringLiteral("ID")};
    row.orderBy = QStringLiteral("ID");
    row.openErrorPrefix = QStringLiteral("Fehler:");
    row.bindings = {{QStringLiteral("wwDBRichEdit1"), QStringLiteral("PARAMTEXT"), 0,
                     QStringLiteral("Beschreibung"), true}};
    declareRow(row);
    SingleRowEditor::loadOnShow();
    wwDBRichEdit1->setFocus();
}

// Does nothing while OK is disabled, so the shortcut cannot get round that state.
void TDlgEingParamText::saveAndClose()
{
    if (btnOK()->isEnabled())
        okAction();
}

void TDlgEingParamText::openEditorWindow()
{
    QDialog window(this);
    window.setObjectName(QStringLiteral("DlgTextEingeben"));
    window.setWindowTitle(QStringLiteral("Text eingeben"));
    window.resize(760, 520);
    auto* layout = new QVBoxLayout(&window);
    auto* edit = makeNamed<QTextEdit>("reEditor", &window);
    // The window edits a clone, so Abbrechen leaves the original untouched. The clone is a child
    // of the edit and goes with it.
    edit->setDocument(wwDBRichEdit1->document()->clone(edit));
    removeEmbeddedObjects(edit);
    layout->addWidget(new RichTextActionBar(edit, &window));
    layout->addWidget(edit, 1);
    auto* buttons = new QDialogButtonBox(&window);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    if (window.exec() != QDialog::Accepted)
        return;
    // The text comes back as RTF into the existing document, so wwDBRichEdit1 keeps its document
    // object. The flag is then set by hand so that the change counts as one.
    rtf::read(rtf::write(*edit->document()), *wwDBRichEdit1->document());
    wwDBRichEdit1->document()->setModified(true);
}
