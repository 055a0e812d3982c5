/*
 * Lays out the filter controls and hands their state over as a LogSearch. The combo positions are
 * passed on as plain indexes, so the item lists given to the constructor must have the order of
 * the tables that the statement builders index.
 */
#include "admin/LogSearchControls.h"

#include "lib/ui/NamedWidget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

LogSearchControls::LogSearchControls(const LogSearchNames& names, const QStringList& numberKinds,
                                     const QStringList& orders, QWidget* parent)
    : QWidget(parent), m_numberKind(makeNamed<QComboBox>(names.numberKind, this)),
      m_number(makeNamed<QLineEdit>(names.number, this)), m_status(makeNamed<QComboBox>(names.status, this)),
      m_dateChoice(new QButtonGroup(this)), m_date(makeNamed<QDateEdit>(names.date, this)),
      m_order(makeNamed<QComboBox>(names.order, this))
{
    m_numberKind->addItems(numberKinds);
    m_status->addItems(logStatusItems());
    m_order->addItems(orders);
    // Adding items to an empty combo selects the first one; this puts it back to no choice, which
    // search() reports as -1.
    m_order->setCurrentIndex(-1);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    auto* dateBox = makeNamed<QGroupBox>(names.dateChoice, this);
    auto* dateRow = new QHBoxLayout(dateBox);
    const char* const choices[] = {"Am", "Ab"};
    for (int i = 0; i < 2; ++i) {
        auto* choice = new QRadioButton(QString::fromUtf8(choices[i]), dateBox);
        // The ids equal DateChoice::On (0) and DateChoice::From (1). With no button checked,
        // checkedId() gives -1, which is DateChoice::None, so search() can cast it directly.
        m_dateChoice->addButton(choice, i);
        dateRow->addWidget(choice);
    }
    dateRow->addWidget(m_date);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto addLabelled = [&](int row, int column, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    addLabelled(0, 0, QStringLiteral("Nur:"), m_numberKind);
    grid->addWidget(m_number, 0, 2);
    addLabelled(1, 0, QStringLiteral("Nur Status:"), m_status);
    grid->addWidget(dateBox, 0, 3, 2, 1);
    addLabelled(0, 4, QStringLiteral("Sortierung:"), m_order);
    grid->setColumnStretch(6, 1);
}

LogSearch LogSearchControls::search() const
{
    LogSearch s;
    s.dateChoice = static_cast<DateChoice>(m_dateChoice->checkedId());
    // The date edit holds a date even when no choice is checked; the choice decides whether it
    // counts.
    s.date = m_date->date();
    s.numberKind = m_numberKind->currentIndex();
    s.number = m_number->text();
    // No selection counts as item 0, "Alle".
    s.status = qMax(0, m_status->currentIndex());
    s.order = m_order->currentIndex();
    return s;
}
