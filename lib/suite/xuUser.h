#pragma once

#include <QString>

class AdoQuery;
class QComboBox;

// Deletes a user's access codes, companion-application rights and user row in one
// transaction; the first error rolls all back and passes to the caller. The query is
// closed afterwards. The profile files are the caller's.
void xDeleteUser(AdoQuery* QryDelete, const QString& sUserKurzname);

// Fills a combo box with the short names of all users, with an empty first item when
// bAllFirst and always an empty last item. Database errors pass to the caller.
void xFillCboUser(AdoQuery* qry, QComboBox* cbo, bool bAllFirst);
