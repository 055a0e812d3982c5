/*
 * Lets the user pick a main group, group and sub-group from its own copy of the article-group
 * tree. The three labels hold the choice: the constructor fills them from the profile, loadOnShow
 * selects the matching tree node from them, a click overwrites them and the destructor writes them
 * back.
 */
#include "dialogs/DGruppeWahl.h"

#include "dialogs/DArtBaum.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Profile keys, read in the constructor and written in the destructor. Changing a string makes the
// dialog forget what was stored under the old one.
const QString kOberGruppe = QStringLiteral("OberGruppe");
const QString kGruppe = QStringLiteral("Gruppe");
const QString kUntGruppe = QStringLiteral("Grupp2");

QLabel* choiceLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = makeNamed<QLabel>(name, text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TDlgGruppeWahl::TDlgGruppeWahl(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgGruppeWahl")),
      m_tree(new QStandardItemModel(this))
{
    setWindowTitle(QStringLiteral("Gruppe wählen:"));
    btnCancel()->setText(QStringLiteral("A&bbrechen"));

    TreeView1 = makeNamed<QTreeView>(QStringLiteral("TreeView1"), this);
    TreeView1->setModel(m_tree);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setExpandsOnDoubleClick(true);
    contentLayout()->addWidget(TreeView1, 1);

    auto* choice = new QFormLayout;
    labOberGruppe = choiceLabel(this, QStringLiteral("labOberGruppe"), readProfileString(kOberGruppe, {}));
    labGruppe = choiceLabel(this, QStringLiteral("labGruppe"), readProfileString(kGruppe, {}));
    labGru2 = choiceLabel(this, QStringLiteral("labGru2"), readProfileString(kUntGruppe, {}));
    choice->addRow(QStringLiteral("Obergruppe:"), labOberGruppe);
    choice->addRow(QStringLiteral("Gruppe:"), labGruppe);
    choice->addRow(QStringLiteral("Untergruppe:"), labGru2);
    contentLayout()->addLayout(choice);

    setPlacementFromProfile();
    setCenterOnOwner(true);

    connect(TreeView1, &QTreeView::clicked, this, &TDlgGruppeWahl::nodeClicked);
    connect(TreeView1, &QTreeView::doubleClicked, this, &TDlgGruppeWahl::nodeDoubleClicked);
}

TDlgGruppeWahl::~TDlgGruppeWahl()
{
    // The labels are child widgets, which Qt deletes only in the base class destructor, so their
    // texts can still be read here.
    writeProfileString(kOberGruppe, labOberGruppe->text());
    writeProfileString(kGruppe, labGruppe->text());
    writeProfileString(kUntGruppe, labGru2->text());
}

void TDlgGruppeWahl::loadOnShow()
{
    // Without a program state or a hidden tree the model stays empty, but the labels keep the
    // remembered path. After a failed fill they keep it too, because nodeClicked then ignores
    // clicks.
    const ProgramState* state = programState();
    if (state && state->DlgArtBaumPublic) {
        state->DlgArtBaumPublic->copyInto(m_tree);
        // The groups could not be read (said when the tree was filled): no choice to take.
        if (state->DlgArtBaumPublic->fillFailed())
            markLoadFailed();
    }
    TDlgArtBaum::emphasiseMarkedNodes(m_tree);
    // Needs the filled model, so it has to follow the copy.
    TDlgArtBaum::SucheGruppen(TreeView1, labOberGruppe->text(), labGruppe->text(), labGru2->text());
    TreeView1->setFocus();
}

void TDlgGruppeWahl::setChoice(const QString& oberGruppe, const QString& gruppe, const QString& untGruppe)
{
    labOberGruppe->setText(oberGruppe);
    labGruppe->setText(gruppe);
    labGru2->setText(untGruppe);
}

void TDlgGruppeWahl::nodeClicked(const QModelIndex& index)
{
    if (loadFailed())
        return;
    // An index without a path leaves the previous choice standing.
    if (const auto path = TDlgArtBaum::pathOfNode(index))
        setChoice(path->oberGruppe, path->gruppe, path->untGruppe);
}

void TDlgGruppeWahl::nodeDoubleClicked(const QModelIndex& index)
{
    // Qt sends clicked for the first click of a double click, so nodeClicked has already set the
    // labels when OK runs. On other nodes a double click just expands or collapses.
    if (index.data(TDlgArtBaum::ImageIndexRole).toInt() == TDlgArtBaum::ImageUntGruppe)
        okAction();
}
