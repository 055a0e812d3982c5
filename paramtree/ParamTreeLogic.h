#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

// Texts and look-ups of the parameter tree page that need no window.
namespace paramtree {

inline constexpr int kCalendarOutlook = 50;
inline constexpr int kCalendarNone = 51;
inline constexpr int kCalendarProjectMonitoring = 372;
// The calendar choice nodes: handled by the tree's click, no entry of their own.
inline constexpr bool isCalendarChoice(int number)
{
    return number == kCalendarOutlook || number == kCalendarNone;
}
inline const QString kDeveloperUser = QStringLiteral("QZ");
// The journal's usual action text for a changed setting.
inline const QString kParameterChangedText = QStringLiteral("Parameter wurde geändert");
inline const QString kTreeHelpPage = QStringLiteral("QUORAN Parameter-Baum");
inline const QString kChoiceHelpFallback = QStringLiteral("QUORAN:_Programmparameter_und_Einstellungen");

// "%03d": the node number with leading zeros.
QString paramNumberText(int number);

// "#boot" in any letter case replaced by the restart notice.
QString withRestartNotice(const QString& hint);

// The hint panel's HTML: title, hint (restart notice in place of "#boot"), the
// further-options line when asked for, and the more-information line when the
// node has a help page.
QString paramHintHtml(const QString& caption, const QString& hint, const QString& helpPage,
                      bool withFurtherOptions);

// The wiki page of a node number in German (…_D) or English (…_E).
QString wikiPageName(int number, bool english);

// The help page a node's help link opens: for "#wiki" the node's page in the
// language ("EN" English, else German), else the field itself; empty when the
// node has no help page.
QString helpPageForNode(int number, const QString& helpPage, const QString& sSprache);

// Wiki source text of a node for the clipboard: heading, the hint with "<br>"
// as line breaks and "<b>"/"</b>" as bold quotes, and the links section.
QString wikiSourceText(const QString& caption, const QString& hint);

// The tree search: the first node after `start` in tree order (collapsed nodes
// included, no wrap-around) whose caption contains the text (any case) or whose
// number equals the text read as a number. Nodes without a number never match by
// number. An invalid start searches from the first node on, the first node
// itself excluded. Invalid index when nothing matches.
QModelIndex findParamNode(const QAbstractItemModel& model, const QModelIndex& start, const QString& text);

// The information text for a search without a match.
QString searchNotFoundText(const QString& text);

// The node after `index` in tree order (depth first); invalid after the last.
QModelIndex nextInTreeOrder(const QAbstractItemModel& model, const QModelIndex& index);

// PARAMINT1 of the calendar parameter written by marking (checked) or
// unmarking a calendar choice node: 1 means Outlook/Exchange.
int calendarParamInt1(int number, bool checked);

} // namespace paramtree
