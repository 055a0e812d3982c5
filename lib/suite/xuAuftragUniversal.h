#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;

// Makes sBearbeiter the clerk of every current transfer order (status 1, 2, 4, 7, from
// today on); the number of orders changed. Database errors pass to the caller.
int xuSet_TransferAuftr_Bearbeiter(AdoQuery* Query, const QString& sBearbeiter);

// Short names of the active persons, in order; a database error leaves the list empty.
void xuGet_PERS_KURZZEICHEN_Als_TStrings(AdoQuery* Query, QStringList& myStrings);
