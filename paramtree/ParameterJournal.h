#pragma once

#include <QString>

class AdoQuery;
class QAbstractItemView;

// Kind and group numbers of the parameter-change rows in vdiv.
inline constexpr int kJournalKennz02 = 2843;
inline constexpr int kJournalKennz03 = 741;
inline const QString kJournalKind = QStringLiteral("AENDERUNG_PARAMETER");

// Writes one parameter-change row into vdiv: the next running number of the kind, the
// name (the trimmed caption of the tree's selected node when a tree is given, else
// s_Param_Name_Direkt), the action text, today's date, the time "HH:mm", the program
// user, the desktop user and the computer name. Texts are cut to their columns.
// Nothing is written for an empty name or action text or a tree without a selected
// node. Never raises and shows nothing: the journal must not disturb what it records.
// Returns whether a row was written.
bool xParameter_Ueberwachung(AdoQuery* Query, const QAbstractItemView* ParameterBaum,
                             const QString& s_Param_Name_Direkt, const QString& s_Action_Beschreibung,
                             const QString& s_Quoran_User);
