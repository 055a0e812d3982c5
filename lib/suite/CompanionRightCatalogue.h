#pragma once

#include <QString>
#include <QVector>

// The yes/no rights of the suite's four companion programs: the catalogue rows of
// jyvuse3_a with their German and English descriptions (HTML using only "<br>",
// "<b>" and "</b>", shown in the rights pages' HTML labels).

inline const QString kAnwendungTermin = QStringLiteral("Termin-Manager");
inline const QString kAnwendungCrm = QStringLiteral("Quoran-CRM");
inline const QString kAnwendungTransporte = QStringLiteral("Quoran-Transporte");
inline const QString kAnwendungJyvantoSync = QStringLiteral("JyvantoSync");

struct CompanionRight
{
    QString anwendung;
    int lfdnr = 0;
    QString keycode;
    QString germanText;
    QString englishText;
};

// All rights, grouped by application (appointment manager, CRM, transports, sync),
// each group in LFDNR order.
const QVector<CompanionRight>& companionRights();

// One application's rights in LFDNR order, as the catalogue rewrite writes them;
// empty for an unknown application.
QVector<CompanionRight> companionRightsOf(const QString& anwendung);

// All rights in the order the object-name translation updates their descriptions.
QVector<CompanionRight> companionRightsInTranslationOrder();
