/*
 * Lists the platform's styles and keeps the list selection, the label and the application's active
 * style in step. The label text is the shared state: chooseStyle() writes it after a successful
 * change, and showEvent() applies it again when the dialog is reopened.
 */
#include "app/StyleChooser.h"

#include "app/StyleSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

StyleChooserDialog::StyleChooserDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgSetStyle"));
    setWindowTitle(QStringLiteral("Style"));
    auto* layout = new QVBoxLayout(this);

    lboxStylesAuswahl = new QListWidget(this);
    lboxStylesAuswahl->setObjectName(QStringLiteral("lboxStylesAuswahl"));
    layout->addWidget(lboxStylesAuswahl, 1);

    labOptionenAppStyle = new QLabel(this);
    labOptionenAppStyle->setObjectName(QStringLiteral("labOptionenAppStyle"));
    layout->addWidget(labOptionenAppStyle);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAbbrechen);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    // Esc or the window's close button gives QDialog's 0 instead of 3.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(3); });
    // Only a mouse click applies a style; moving through the list by keyboard or setCurrentItem()
    // does not.
    connect(lboxStylesAuswahl, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseStyle(item->text()); });
    fillList();
}

void StyleChooserDialog::fillList()
{
    QStringList names = QStyleFactory::keys();
    names.sort(Qt::CaseInsensitive);
    lboxStylesAuswahl->clear();
    lboxStylesAuswahl->addItems(names);
}

void StyleChooserDialog::showEvent(QShowEvent* event)
{
    // Empty on the first showing, so nothing is applied then.
    if (!labOptionenAppStyle->text().isEmpty())
        applyStyleName(labOptionenAppStyle->text());
    const QString active = activeStyleName();
    // MatchFixedString ignores case, so a differently written style name is still found.
    const QList<QListWidgetItem*> found = lboxStylesAuswahl->findItems(active, Qt::MatchFixedString);
    if (!found.isEmpty())
        lboxStylesAuswahl->setCurrentItem(found.first());
    labOptionenAppStyle->setText(active);
    QDialog::showEvent(event);
}

void StyleChooserDialog::chooseStyle(const QString& name)
{
    // On failure the label keeps the last style that worked.
    if (applyStyleName(name))
        labOptionenAppStyle->setText(activeStyleName());
}
