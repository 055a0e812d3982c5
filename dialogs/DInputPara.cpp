/*
 * Builds an input dialog whose controls are created up front, while the opener decides which of
 * them appear. The opener fills labels, inputs, hint and memo through the public members;
 * arrangeControls, reached through applyMode, then works out the visible rows and the hint form
 * from those texts. The two pick lists are functions held once for the whole program, so one
 * installation serves each dialog, and the search buttons write what they return into the inputs.
 * Results go back through the inputs, memoText and the dialog's result code.
 */
#include "dialogs/DInputPara.h"

#include "dialogs/EditorFactory.h"

#include "lib/db/FieldText.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Built on first use, so a setter that runs early still finds a constructed object. It is returned
// by reference because setPersonPicker assigns to it, and it stays empty until then.
TDlgInputPara::PersonPicker& personPicker()
{
    static TDlgInputPara::PersonPicker picker;
    return picker;
}

TDlgInputPara::ErrorCodePicker& errorCodePicker()
{
    static TDlgInputPara::ErrorCodePicker picker;
    return picker;
}

// Characters an input shows at least.
constexpr int kInputChars = 40;
// Characters a line of a long text shows at least: a mail's line, not a column of words.
constexpr int kMemoChars = 80;

void notAvailable(const QString& className)
{
    uiServices().messageDlg(notBuiltMessage(className), MsgDlgType::Information, mbOK);
}

} // namespace

TDlgInputPara::TDlgInputPara(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::InputPara, QStringLiteral("DlgInputPara"))
{
    setWindowTitle(QStringLiteral("Eingabe"));
    setSystemMenu(true);
    btnCancel()->setText(QStringLiteral("Abbrechen"));

    labText = makeNamed<QLabel>("labText", QStringLiteral("Text"), this);
    labText->setWordWrap(true);
    contentLayout()->addWidget(labText);

    auto* grid = new QGridLayout;
    // The arrays count from 0 and the object names from 1: i = 0 makes Label1, fldInput1 and
    // Label1_Hinten.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        labels[i] = makeNamed<QLabel>(QStringLiteral("Label") + n, this);
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        inputs[i] = makeNamed<QLineEdit>(QStringLiteral("fldInput") + n, this);
        // Wide enough for a host name, a path or a mail address.
        inputs[i]->setMinimumWidth(inputs[i]->fontMetrics().averageCharWidth() * kInputChars);
        behind[i] = makeNamed<QLabel>(QStringLiteral("Label") + n + QStringLiteral("_Hinten"), this);
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(inputs[i], i, 1);
        grid->addWidget(behind[i], i, 2);
        if (i > 0) {
            labels[i]->hide();
            inputs[i]->hide();
        }
        // arrangeControls later revisits only the behind labels of rows 0 and 2; the others keep
        // the state set here unless the opener changes it.
        if (i > 1)
            behind[i]->hide();
    }

    panFehlercode = makeNamed<QWidget>("panFehlercode", this);
    btnSuchFehlercode = makeNamed<QToolButton>("btnSuchFehlercode", panFehlercode);
    btnSuchFehlercode->setText(QStringLiteral("..."));
    (new QHBoxLayout(panFehlercode))->addWidget(btnSuchFehlercode);
    panFehlercode->layout()->setContentsMargins(0, 0, 0, 0);
    // Sits in row 0 because searchErrorCode writes to inputs[0]; panPERS2 sits in row 1 for
    // inputs[1] in the same way.
    grid->addWidget(panFehlercode, 0, 3);

    panPERS2 = makeNamed<QWidget>("panPERS2", this);
    btnPers2Search = makeNamed<QToolButton>("btnPers2Search", panPERS2);
    btnPers2Search->setText(QStringLiteral("..."));
    btnPers2Delete = makeNamed<QToolButton>("btnPers2Delete", panPERS2);
    btnPers2Delete->setText(QStringLiteral("X"));
    auto* persLayout = new QHBoxLayout(panPERS2);
    persLayout->setContentsMargins(0, 0, 0, 0);
    persLayout->addWidget(btnPers2Search);
    persLayout->addWidget(btnPers2Delete);
    grid->addWidget(panPERS2, 1, 3);
    contentLayout()->addLayout(grid);

    labHinweis = makeNamed<QLabel>("labHinweis", this);
    labHinweis->setWordWrap(true);
    labHinweis->setTextFormat(Qt::PlainText);
    labHinweisHtml = makeNamed<QLabel>("labHinweisHtml", this);
    labHinweisHtml->setWordWrap(true);
    labHinweisHtml->setTextFormat(Qt::RichText);
    labHinweisHtml->hide();
    contentLayout()->addWidget(labHinweis);
    contentLayout()->addWidget(labHinweisHtml);

    MemoText = makeNamed<QPlainTextEdit>("MemoText", this);
    MemoText->hide();
    contentLayout()->addWidget(MemoText, 1);

    btnHelp = makeNamed<QPushButton>("btnHelp", QStringLiteral("Hilfe"), panAppBar());
    // Buttons in a QDialog are auto-default otherwise, and Enter in an input could then press this
    // one.
    btnHelp->setAutoDefault(false);
    btnHelp->hide();
    btnDeleteParam =
        makeNamed<QPushButton>("btnDeleteParam", QStringLiteral("Parameter löschen!"), panAppBar());
    btnDeleteParam->setAutoDefault(false);
    buttonLayout()->insertWidget(0, btnHelp);
    buttonLayout()->insertWidget(1, btnDeleteParam);
    panPERS2->hide();
    panFehlercode->hide();
    btnDeleteParam->hide();

    // Ends the dialog with a result code of its own, which the opener has to tell apart from OK
    // and cancel.
    connect(btnDeleteParam, &QPushButton::clicked, this, [this] { done(kResultDeleteParam); });
    connect(btnHelp, &QPushButton::clicked, this, [] { showHelpPage(QString::fromUtf8(kHelpInputPara)); });
    connect(btnPers2Search, &QToolButton::clicked, this, &TDlgInputPara::searchPerson);
    connect(btnPers2Delete, &QToolButton::clicked, this, [this] { inputs[1]->clear(); });
    connect(btnSuchFehlercode, &QToolButton::clicked, this, &TDlgInputPara::searchErrorCode);
}

void TDlgInputPara::showMemo(const QString& text)
{
    // Kept in the form it was passed in, since the edit only holds the converted text; memoText
    // needs both.
    m_shownMemo = text;
    MemoText->setPlainText(shownLines(text));
    MemoText->setMinimumWidth(MemoText->fontMetrics().averageCharWidth() * kMemoChars);
    MemoText->show();
}

QString TDlgInputPara::memoText() const
{
    const QString typed = MemoText->toPlainText();
    // An untouched memo goes back exactly as it was passed in, so confirming the dialog does not
    // alter its line ends. Only the texts are compared, so a change that was typed and taken back
    // counts as untouched.
    return typed == shownLines(m_shownMemo) ? m_shownMemo : storedLines(typed);
}

void TDlgInputPara::arrangeControls()
{
    for (int i = 0; i < 5; ++i) {
        // A row without label text disappears together with its input; a label of one blank is
        // enough to keep the row.
        const bool used = !labels[i]->text().isEmpty();
        labels[i]->setVisible(used);
        inputs[i]->setVisible(used);
    }
    behind[0]->setVisible(!behind[0]->text().isEmpty());
    behind[2]->setVisible(!behind[2]->text().isEmpty());
    const QString hint = labHinweis->text();
    // One '<' anywhere in the hint selects the rich-text label; nothing else is examined.
    const bool html = hint.contains(QLatin1Char('<'));
    if (html) {
        labHinweisHtml->setText(hint);
        labHinweisHtml->show();
        labHinweis->hide();
    } else if (!labHinweisHtml->text().isEmpty()) {
        // The opener set the HTML hint itself.
        labHinweisHtml->show();
    }
    inputs[0]->setFocus();
}

void TDlgInputPara::applyMode(bool editMode)
{
    // The layout depends on the texts alone, so both modes look the same.
    Q_UNUSED(editMode);
    arrangeControls();
}

void TDlgInputPara::setPersonPicker(PersonPicker picker)
{
    // Replaces the picker for dialogs already open too; an empty function brings back the "not
    // available" message.
    personPicker() = std::move(picker);
}

void TDlgInputPara::setErrorCodePicker(ErrorCodePicker picker)
{
    errorCodePicker() = std::move(picker);
}

void TDlgInputPara::searchPerson()
{
    // Calling an empty std::function would throw, so a missing picker is reported instead.
    if (!personPicker()) {
        notAvailable(QStringLiteral("TDlgAuswahlPersonen"));
        return;
    }
    // A cancelled pick leaves the input as it was, while a chosen empty string clears it.
    if (const std::optional<QString> chosen = personPicker()(this))
        inputs[1]->setText(*chosen);
}

void TDlgInputPara::searchErrorCode()
{
    if (!errorCodePicker()) {
        notAvailable(QStringLiteral("TDlgSuchFCodes"));
        return;
    }
    if (const auto chosen = errorCodePicker()(this)) {
        inputs[0]->setText(chosen->first);
        // Bypasses showMemo, so m_shownMemo keeps the earlier text and memoText treats the picked
        // text like typed text. The memo's visibility does not change either.
        MemoText->setPlainText(chosen->second);
    }
}
