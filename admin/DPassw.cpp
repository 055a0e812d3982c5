/*
 * Loads one JYVUSER row by its KURZNAME, checks three masked fields as the focus leaves them and
 * writes the new password to that same row. The user must be set before showing, since
 * loadOnShow() queries with m_sUser and leaves the row current in m_user for save() to edit. In
 * between, eventFilter() notes why a field lost the focus, focusMoved() picks the check for the
 * field left, and refocus() moves the focus without starting another check. save() tests
 * everything again, because the fields stay editable after OK was enabled.
 */
#include "admin/DPassw.h"

#include "admin/PasswordRules.h"
#include "dialogs/DialogButtons.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xDecode.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kMismatch = QStringLiteral("Unterschiedliche Eingabe![LF]Sie haben sich wahrscheinlich "
                                         "verschrieben.[LF]Bitte nochmals versuchen!");

// The length limit works while typing or pasting, so the checks further down need not test for
// input that is too long.
QLineEdit* passwordField(QWidget* parent, const QString& name)
{
    auto* field = makeNamed<QLineEdit>(name, parent);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(kPasswortBreite);
    return field;
}

} // namespace

TDlgPasswort::TDlgPasswort(QWidget* parent, DbConnection* connection)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgPasswort")),
      fldPassAlt(passwordField(this, QStringLiteral("fldPassAlt"))),
      fldPassNeu(passwordField(this, QStringLiteral("fldPassNeu"))),
      fldPassTest(passwordField(this, QStringLiteral("fldPassTest"))),
      labKurzname(makeNamed<QLabel>("labKurzname", this)), labVorName(makeNamed<QLabel>("labVorName", this)),
      labNachName(makeNamed<QLabel>("labNachName", this)),
      btnHilfe(namedButton(panAppBar(), QStringLiteral("btnHilfe"), QStringLiteral("&Hilfe"))),
      m_user(makeNamed<AdoQuery>("qryUser", this))
{
    setWindowTitle(QStringLiteral("Passwort ändern"));
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    // The result is opened writable and posts go to JYVUSER by ID, so the query has to deliver
    // that column; "select *" in loadOnShow() does.
    m_user->setConnection(connection);
    m_user->setReadOnly(false);
    m_user->setUpdateTable(QStringLiteral("JYVUSER"), {QStringLiteral("ID")});

    auto* user = new QHBoxLayout;
    user->addWidget(labKurzname);
    user->addWidget(labVorName);
    user->addWidget(labNachName);
    user->addStretch(1);
    contentLayout()->addLayout(user);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bisheriges Passwort :"), fldPassAlt);
    form->addRow(QStringLiteral("Neues Passwort :"), fldPassNeu);
    form->addRow(QStringLiteral("Passwort bestätigen :"), fldPassTest);
    form->addRow(
        QString(),
        makeNamed<QLabel>("labMaxLaenge", QStringLiteral("(max. %1 Zeichen)").arg(kPasswortBreite), this));
    contentLayout()->addLayout(form);

    btnOK()->setToolTip(QStringLiteral("Passworteingabe bestätigen. (Zuerst mit TAB weiter bis zu dieser "
                                       "Schaltfläche, dann erst kann geklickt werden!)"));
    btnOK()->setEnabled(false);
    btnCancel()->setText(QStringLiteral("Abbrechen"));
    buttonLayout()->addWidget(btnHilfe);
    setTabOrder(fldPassAlt, fldPassNeu);
    setTabOrder(fldPassNeu, fldPassTest);
    setTabOrder(fldPassTest, btnOK());
    setTabOrder(btnOK(), btnCancel());
    setTabOrder(btnCancel(), btnHilfe);

    connect(btnHilfe, &QPushButton::clicked, this,
            [] { showHelpPage(QStringLiteral("QUORAN_Bedienungsanleitung_Passwort_ändern")); });
    // Qt delivers FocusOut to the field before the application emits focusChanged, so the reason
    // is already noted when focusMoved() runs. Leaving a button records none, which does no harm
    // because focusMoved() checks nothing for buttons.
    for (QLineEdit* field : {fldPassAlt, fldPassNeu, fldPassTest})
        field->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TDlgPasswort::focusMoved);
}

bool TDlgPasswort::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        m_leaveReason = static_cast<QFocusEvent*>(event)->reason();
    return EditorDialogBase::eventFilter(watched, event);
}

TDlgPasswort::~TDlgPasswort()
{
    // Hiding the window while it goes away moves the focus: nothing is checked then.
    disconnect(qApp, &QApplication::focusChanged, this, &TDlgPasswort::focusMoved);
}

void TDlgPasswort::loadOnShow()
{
    try {
        OpenQryAdo(m_user,
                   {QStringLiteral("select * from ~JYVUSER where KURZNAME=") + GetSQLStringExact(m_sUser)});
    } catch (const DbError& e) {
        setLoadFailed(dbErrorText(QStringLiteral("Die Benutzerdaten konnten nicht gelesen werden:"), e));
        return;
    }
    if (m_user->eof()) {
        setLoadFailed(xMessageText(QStringLiteral("Benutzer \"[s]\" wurde nicht gefunden."), {m_sUser}));
        return;
    }
    labKurzname->setText(xGetFieldAsString(m_user, QStringLiteral("KURZNAME")));
    labVorName->setText(xGetFieldAsString(m_user, QStringLiteral("VORNAME")));
    labNachName->setText(xGetFieldAsString(m_user, QStringLiteral("NACHNAME")));
    // m_stored keeps the column text as read, padding included, for the later comparisons; a NULL
    // becomes an empty string. The trimming below works on a local copy.
    const AdoField& stored = m_user->fieldByName(QStringLiteral("PASSWORT"));
    m_stored = stored.isNull() ? QString() : stored.asString();
    // The current password stands masked in the old-password field, so an administrator
    // can set a new one for a user who forgot theirs by passing the field with Tab.
    // Blanks padding the column are no part of it.
    if (!storedPasswordIsEmpty(m_stored)) {
        QString stored = m_stored;
        while (stored.endsWith(QLatin1Char(' ')))
            stored.chop(1);
        fldPassAlt->setText(PassEntschl(stored));
    }
    // With a filled old-password field the focus starts there and Tab runs its check; with an
    // empty or disabled one, entry starts at the new password.
    refocus(fldPassAlt->isEnabled() && !fldPassAlt->text().isEmpty() ? fldPassAlt : fldPassNeu);
}

void TDlgPasswort::focusMoved(QWidget* old, QWidget* now)
{
    // A null widget means the application lost or regained the focus, and another window is
    // typically the message box of warn(). Neither counts as leaving a field, otherwise a warning
    // could set off the next check.
    if (m_refocusing || !old || !now || now->window() != this)
        return;
    // A click on Abbrechen or Hilfe checks nothing; Tab onto them does.
    if ((now == btnCancel() || now == btnHilfe) && m_leaveReason == Qt::MouseFocusReason)
        return;
    if (old == fldPassAlt)
        leftOldPassword();
    else if (old == fldPassNeu)
        leftNewPassword();
    else if (old == fldPassTest)
        leftConfirmation();
}

// A disabled old-password field counts as passed, here and in save().
void TDlgPasswort::leftOldPassword()
{
    if (!fldPassAlt->isEnabled() || oldPasswordMatches(m_stored, fldPassAlt->text()))
        return;
    warn(QStringLiteral("Falsches Passwort!"));
    fldPassAlt->clear();
    refocus(fldPassAlt);
}

void TDlgPasswort::leftNewPassword()
{
    if (!fldPassNeu->text().isEmpty())
        return;
    warn(QStringLiteral("Falsche Länge des Passworts!"));
    refocus(fldPassNeu);
}

void TDlgPasswort::leftConfirmation()
{
    if (fldPassTest->text() != fldPassNeu->text()) {
        warn(kMismatch);
        fldPassNeu->clear();
        fldPassTest->clear();
        refocus(fldPassNeu);
        return;
    }
    // While OK is disabled, Tab from the confirmation skips it and lands on Abbrechen. Enabling OK
    // and pulling the focus back puts the user on OK instead. The guard keeps this second move
    // from being checked. Two empty fields also match here, so save() tests for an empty password.
    btnOK()->setEnabled(true);
    m_refocusing = true;
    btnOK()->setFocus();
    m_refocusing = false;
}

void TDlgPasswort::refocus(QLineEdit* field)
{
    m_refocusing = true;
    field->setFocus();
    m_refocusing = false;
}

void TDlgPasswort::warn(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Warning, mbOK);
}

bool TDlgPasswort::save()
{
    const QString newPassword = fldPassNeu->text();
    if (fldPassTest->text() != newPassword || newPassword.isEmpty()) {
        warn(kMismatch);
        fldPassTest->clear();
        refocus(fldPassTest);
        return false;
    }
    if (fldPassAlt->isEnabled() && !oldPasswordMatches(m_stored, fldPassAlt->text())) {
        warn(QStringLiteral("Falsches Passwort!"));
        fldPassAlt->clear();
        refocus(fldPassAlt);
        return false;
    }
    // The new password may equal the stored one when the old-password field is disabled.
    if (fldPassAlt->isEnabled() && oldPasswordMatches(m_stored, newPassword)) {
        warn(QStringLiteral("Sie müssen ein neues Passwort eingeben!"));
        refocus(fldPassTest);
        return false;
    }
    // This has to come before the write, which dereferences the result of PassVerschl(). Clearing
    // the confirmation forces a corrected password to be confirmed again.
    const QString reason = unstorablePasswordReason(newPassword);
    if (!reason.isEmpty()) {
        warn(reason);
        fldPassTest->clear();
        refocus(fldPassNeu);
        return false;
    }
    // Both columns go out in one post. On any error the pending edit is dropped, so that the row
    // is not left in edit mode, and the exception goes on to the caller.
    try {
        m_user->edit();
        m_user->fieldByName(QStringLiteral("PASSWORT")).setValue(*PassVerschl(newPassword));
        m_user->fieldByName(QStringLiteral("LOGINDATUM"))
            .setValue(QDateTime(uiServices().today(), QTime(0, 0)));
        m_user->post();
    } catch (...) {
        m_user->cancel();
        throw;
    }
    return true;
}
