/*
 * Lets the user edit the program path and the two commands for dialing a telephone number, all
 * held in one parameter row. The constructor builds the edits and then declares a row whose
 * bindings name these edits by object name. Below two of the edits sits a bar of buttons that type
 * placeholders such as <PhoneNr> for the user.
 */
#include "dialogs/DPhoneParam.h"

#include "lib/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TDlgPhoneParam::TDlgPhoneParam(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgPhoneParam"), connection)
{
    setWindowTitle(QStringLiteral("Einstellungen für Telefon-Wählhilfe"));
    addInstructions(QStringLiteral("Beispiele für Dialer-Programme: C:\\Windows\\Dialer32.exe oder "
                                   "C:\\Programme\\ESTOS\\esrvcmd.exe (ESTOS TapiServer)<br>"
                                   "Beispiel für das Kommando: <b>call -numberto:&lt;PhoneNr&gt;</b>"));

    // The object names given here are the strings the row bindings further down refer to, so an
    // edit and its binding have to be renamed together.
    editProgramm = makeNamed<QLineEdit>("editProgramm", this);
    editKommando1 = makeNamed<QLineEdit>("editKommando1", this);
    editKommando2 = makeNamed<QLineEdit>("editKommando2", this);
    editProgramm->setMinimumWidth(420);
    contentLayout()->addWidget(new QLabel(QStringLiteral("Pfad und Dateiname des Dialer-Programms:"), this));
    contentLayout()->addWidget(editProgramm);
    contentLayout()->addWidget(placeholdersFor(editProgramm, {{"Programm-Pfad", "<ProgramFiles>"}}));
    contentLayout()->addWidget(new QLabel(QStringLiteral("Kommandos für den Dialer:"), this));
    contentLayout()->addWidget(editKommando1);
    contentLayout()->addWidget(editKommando2);
    // This bar types into editKommando1 only; editKommando2 is filled by hand.
    contentLayout()->addWidget(
        placeholdersFor(editKommando1, {{"Standard-ESTOS-Command", "call -numberto:<PhoneNr>"},
                                        {"Telefon-Nummer", "<PhoneNr>"},
                                        {"QUORAN-Benutzer-Kurzname", "<User>"},
                                        {"Nebenstelle (App.Nr.)", "<App>"}}));
    editProgramm->setFocus();

    RowDeclaration row = RowDeclaration::jyvParam(QStringLiteral("Phone"), QStringLiteral("Dialer"));
    row.bindings = {
        {QStringLiteral("editProgramm"), QStringLiteral("PARAMTEXT1"), 100,
         QStringLiteral("Pfad und Dateiname des Dialer-Programms")},
        {QStringLiteral("editKommando1"), QStringLiteral("PARAMTEXT2"), 60, QStringLiteral("Kommando 1")},
        {QStringLiteral("editKommando2"), QStringLiteral("PARAMTEXT3"), 60, QStringLiteral("Kommando 2")}};
    row.newRowDefaults = {{QStringLiteral("PARAMINT1"), 1}};
    declareRow(row);
}

QWidget* TDlgPhoneParam::placeholdersFor(QLineEdit* target, const QList<Placeholder>& placeholders)
{
    // mid(4) drops the leading "edit" of the target's name, so editProgramm gives
    // panPlatzhalterProgramm. A target whose name has another prefix would lose its first four
    // characters all the same.
    auto* bar = makeNamed<QWidget>(QStringLiteral("panPlatzhalter") + target->objectName().mid(4), this);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    for (const Placeholder& p : placeholders) {
        auto* button = new QToolButton(bar);
        QString name = QStringLiteral("btn");
        // Keeps letters and digits only: "<PhoneNr>" becomes btnPhoneNr, and "call
        // -numberto:<PhoneNr>" becomes btncallnumbertoPhoneNr.
        for (const QChar c : p.text)
            if (c.isLetterOrNumber())
                name.append(c);
        button->setObjectName(name);
        button->setText(p.caption);
        button->setToolTip(p.text);
        // Without focus on the button, a click leaves the cursor in the edit the user was typing
        // in.
        button->setFocusPolicy(Qt::NoFocus);
        // The text is captured by value because p refers to a list that need not outlive this
        // call. insert() puts it at the cursor and replaces a selection.
        connect(button, &QToolButton::clicked, target, [target, text = p.text] {
            if (!target->isReadOnly())
                target->insert(text);
        });
        line->addWidget(button);
    }
    line->addStretch();
    return bar;
}
