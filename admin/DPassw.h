#pragma once

#include "dialogs/EditorDialogBase.h"

class AdoQuery;
class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;

// Changes the password of the user sUser: the old password (while fldPassAlt is
// enabled), the new one and its confirmation. Each field is checked when the focus
// leaves it for another control of the dialog (not when Abbrechen or Hilfe is
// clicked); OK is enabled once the confirmation was left matching. OK stores the scrambled password
// and today's date and closes with 1; Abbrechen gives 2.
class TDlgPasswort : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString sUser READ sUser WRITE setSUser)

public:
    TDlgPasswort(QWidget* parent, DbConnection* connection);
    ~TDlgPasswort() override;

    QString sUser() const { return m_sUser; }
    void setSUser(const QString& user) { m_sUser = user; }

    QLineEdit* fldPassAlt;
    QLineEdit* fldPassNeu;
    QLineEdit* fldPassTest;
    QLabel* labKurzname;
    QLabel* labVorName;
    QLabel* labNachName;
    QPushButton* btnHilfe;

protected:
    void loadOnShow() override;
    bool save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved(QWidget* old, QWidget* now);
    void leftOldPassword();
    void leftNewPassword();
    void leftConfirmation();
    void refocus(QLineEdit* field);
    void warn(const QString& text);

    AdoQuery* m_user;
    QString m_sUser;
    QString m_stored;
    bool m_refocusing = false;
    Qt::FocusReason m_leaveReason = Qt::OtherFocusReason;
};
