/*
 * Lists the styles Qt can create and applies one to the running program as soon as it is clicked.
 * A click goes through chooseStyle, which applies the name and then has selectActiveStyle read
 * back what is really active, so list and label show the result and not the request. loadOnShow
 * takes the same path for a name the opener put into the label beforehand.
 */
#include "dialogs/DSetStyle.h"

#include "lib/ui/NamedWidget.h"
#include "lib/ui/StyleSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QVBoxLayout>

TDlgSetStyle::TDlgSetStyle(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgSetStyle"))
{
    setWindowTitle(QStringLiteral("Style"));
    setCenterOnOwner(true);
    setCancelResult(kResultAborted);

    auto* row = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    lboxStylesAuswahl = makeNamed<QListWidget>(QStringLiteral("lboxStylesAuswahl"), this);
    QStringList names = QStyleFactory::keys();
    names.sort(Qt::CaseInsensitive);
    lboxStylesAuswahl->addItems(names);
    listColumn->addWidget(lboxStylesAuswahl, 1);
    labOptionenAppStyle = makeNamed<QLabel>(QStringLiteral("labOptionenAppStyle"), this);
    listColumn->addWidget(labOptionenAppStyle);
    row->addLayout(listColumn, 1);
    row->addWidget(createPreview(), 2);
    contentLayout()->addLayout(row, 1);

    // itemClicked comes only from the user's mouse, so setCurrentItem in selectActiveStyle does
    // not apply a style again.
    connect(lboxStylesAuswahl, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { chooseStyle(item->text()); });
}

QWidget* TDlgSetStyle::createPreview()
{
    auto* box =
        makeNamed<QGroupBox>(QStringLiteral("panVorschau"), QStringLiteral("Vorschau mit Beispielen:"), this);
    panVorschau = box;
    auto* column = new QVBoxLayout(box);
    auto* edit = new QLineEdit(QStringLiteral("Eingabefeld"), box);
    auto* combo = new QComboBox(box);
    combo->addItems({QStringLiteral("Auswahl 1"), QStringLiteral("Auswahl 2")});
    auto* check = new QCheckBox(QStringLiteral("Kontrollkästchen"), box);
    check->setChecked(true);
    auto* radios = new QHBoxLayout;
    auto* radioOn = new QRadioButton(QStringLiteral("Option A"), box);
    radioOn->setChecked(true);
    radios->addWidget(radioOn);
    radios->addWidget(new QRadioButton(QStringLiteral("Option B"), box));
    auto* spin = new QSpinBox(box);
    spin->setValue(7);
    auto* slider = new QSlider(Qt::Horizontal, box);
    slider->setValue(40);
    auto* progress = new QProgressBar(box);
    progress->setValue(60);
    auto* button = new QPushButton(QStringLiteral("Schaltfläche"), box);
    // Otherwise Enter in the dialog could press this sample button.
    button->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, check, spin, slider, progress, button})
        column->addWidget(w);
    // Position 3 puts the radio buttons after edit (0), combo (1) and check (2), ahead of the spin
    // box.
    column->insertLayout(3, radios);
    column->addStretch(1);
    return box;
}

void TDlgSetStyle::loadOnShow()
{
    // An empty label means the opener asked for no style; then the active one is only shown.
    if (!labOptionenAppStyle->text().isEmpty())
        applyStyleName(labOptionenAppStyle->text());
    selectActiveStyle();
}

void TDlgSetStyle::chooseStyle(const QString& name)
{
    applyStyleName(name);
    selectActiveStyle();
}

void TDlgSetStyle::selectActiveStyle()
{
    const QString active = activeStyleName();
    // MatchFixedString ignores case, so an active "fusion" finds the entry "Fusion". Without a
    // match the selection stays and only the label changes.
    const QList<QListWidgetItem*> found = lboxStylesAuswahl->findItems(active, Qt::MatchFixedString);
    if (!found.isEmpty())
        lboxStylesAuswahl->setCurrentItem(found.first());
    labOptionenAppStyle->setText(active);
}
