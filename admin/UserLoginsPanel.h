#pragma once

#include <QWidget>

class AdoQuery;
class DataSetModel;
class DbConnection;
class EditableGridModel;
class EditableGridView;
class GridNavigator;
class QModelIndex;
class QPushButton;
class QTableView;

// The Windows logins of one user (JyvUserAccounts): the permitted logins, edited in
// place with "Neu", "Speichern" and "Löschen", and the logins the user has used
// before (LOGINS), a double click on which adds it as a permitted one. Every post
// stamps the row with the user's ID, today and the logged-in administrator. A user
// not yet saved has no ID: nothing can be added for them.
class UserLoginsPanel : public QWidget
{
    Q_OBJECT
public:
    UserLoginsPanel(QWidget* parent, DbConnection* connection);

    // Opens both lists for the user (ID, short name); errors are shown.
    void open(int userId, const QString& shortName);
    // Commits the open cell and posts a pending row; false (error shown) when refused.
    bool postPending();
    // The same when the editor closes: a new login still without a name is discarded.
    bool postPendingOnClose();

    EditableGridView* grdAccounts() const { return m_grid; }
    EditableGridModel* accountsModel() const { return m_model; }
    QTableView* grdLogins() const { return m_previous; }
    QPushButton* btnNeu() const;

private:
    void addPreviousLogin(const QModelIndex& index);

    AdoQuery* m_accounts;
    AdoQuery* m_logins;
    EditableGridModel* m_model;
    EditableGridView* m_grid;
    GridNavigator* m_navigator;
    DataSetModel* m_previousModel;
    QTableView* m_previous;
    int m_userId = 0;
};
