/*
 * Builds a one-line input dialog and keeps its OK button in step with what may be accepted. The
 * decision lies in enableOk, which runs when the text changes, when empty input is allowed or
 * forbidden, and when the dialog loads. The person search writes into the same line edit, so its
 * result takes the same path as typed text.
 */
#include "dialogs/DInput.h"

#include "dialogs/DAuswahlPersonen.h"
#include "dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* namedToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* button = makeNamed<QToolButton>(name, parent);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

} // namespace

TDlgInput::TDlgInput(QWidget* parent, DbConnection* connection)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgInput")), m_connection(connection)
{
    setWindowTitle(QStringLiteral("Eingabe"));
    setFitOnActivate(true);
    btnCancel()->setText(QStringLiteral("Abbrechen"));

    Label1 = makeNamed<QLabel>(QStringLiteral("Label1"), this);
    Label2 = makeNamed<QLabel>(QStringLiteral("Label2"), this);
    Label3 = makeNamed<QLabel>(QStringLiteral("Label3"), this);
    fldInput = makeNamed<QLineEdit>(QStringLiteral("fldInput"), this);

    panPERS = makeNamed<QWidget>(QStringLiteral("panPERS"), this);
    auto* persons = new QHBoxLayout(panPERS);
    persons->setContentsMargins(0, 0, 0, 0);
    btnPersSearch = namedToolButton(panPERS, QStringLiteral("btnPersSearch"), QStringLiteral("..."),
                                    QStringLiteral("Person auswählen"));
    btnPersDelete = namedToolButton(panPERS, QStringLiteral("btnPersDelete"), QStringLiteral("X"),
                                    QStringLiteral("Eingabe löschen"));
    persons->addWidget(btnPersSearch);
    persons->addWidget(btnPersDelete);
    // The explicit hide matters beyond the looks: enableOk reads this state.
    panPERS->hide();

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(fldInput, 1);
    inputRow->addWidget(panPERS);
    contentLayout()->addWidget(Label1);
    contentLayout()->addWidget(Label2);
    contentLayout()->addLayout(inputRow);
    contentLayout()->addWidget(Label3);

    btnHelp = namedButton(panAppBar(), QStringLiteral("btnHelp"), QStringLiteral("&Hilfe"));
    buttonLayout()->insertWidget(0, btnHelp);
    btnOK()->setEnabled(false);

    connect(fldInput, &QLineEdit::textChanged, this, &TDlgInput::enableOk);
    connect(btnHelp, &QPushButton::clicked, this,
            [] { showHelpPage(QStringLiteral("QUORAN_Online_Bedienungsanleitung")); });
    connect(btnPersSearch, &QToolButton::clicked, this, &TDlgInput::searchPerson);
    // With the person panel shown, OK stays enabled after clearing, so an empty input can be
    // confirmed.
    connect(btnPersDelete, &QToolButton::clicked, fldInput, &QLineEdit::clear);
}

void TDlgInput::setBDarfLeerSein(bool on)
{
    m_darfLeerSein = on;
    enableOk();
}

void TDlgInput::enableOk()
{
    // Uses isHidden because isVisible is false for a child until its window is shown, even if the
    // opener has already shown the panel. The text is not trimmed, so a single blank counts as
    // input.
    btnOK()->setEnabled(!fldInput->text().isEmpty() || !panPERS->isHidden() || m_darfLeerSein);
}

void TDlgInput::loadOnShow()
{
    // Showing panPERS after construction sends no signal to enableOk, so the state is worked out
    // again here.
    enableOk();
    fldInput->setFocus();
}

void TDlgInput::searchPerson()
{
    // Without a result the present text stays. A new text fires textChanged and so updates OK.
    if (const std::optional<QString> chosen = pickPersonShortNames(this, m_connection))
        fldInput->setText(*chosen);
}
