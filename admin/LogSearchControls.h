#pragma once

#include "admin/JournalStatements.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;

// Object names of the filter controls of one log page.
struct LogSearchNames
{
    const char* numberKind; // "Nur:" combo
    const char* number;     // the typed number
    const char* status;     // "Nur Status:" combo
    const char* dateChoice; // "Am" / "Ab"
    const char* date;       // the date picker
    const char* order;      // "Sortierung:" combo
};

// The filters the scan log and the web-service log share: a number of a chosen kind,
// the status, a day or a first day, and the order.
class LogSearchControls : public QWidget
{
    Q_OBJECT

public:
    LogSearchControls(const LogSearchNames& names, const QStringList& numberKinds, const QStringList& orders,
                      QWidget* parent);

    LogSearch search() const;

    QLineEdit* numberEdit() const { return m_number; }
    QDateEdit* dateEdit() const { return m_date; }

private:
    QComboBox* m_numberKind;
    QLineEdit* m_number;
    QComboBox* m_status;
    QButtonGroup* m_dateChoice;
    QDateEdit* m_date;
    QComboBox* m_order;
};
