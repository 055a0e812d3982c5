/*
 * Puts a caption and a combo box into a row of their own at the end of a page's layout.
 */
#include "admin/UserListBar.h"

#include "lib/ui/NamedWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QComboBox* addUserListBar(QWidget* page, QVBoxLayout* layout, QAnyStringView comboName)
{
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* combo = makeNamed<QComboBox>(comboName, bar);
    auto* caption = new QLabel(QStringLiteral("&User:"), bar);
    // Makes the caption's shortcut, Alt+U, move the focus to the list.
    caption->setBuddy(combo);
    row->addWidget(caption);
    row->addWidget(combo);
    row->addStretch();
    layout->addWidget(bar);
    return combo;
}
