#include "dialogs/DInputPara.h"

#include "dialogs/EditorFactory.h"

#include "lib/UiServices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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

void notAvailable(const QString& className)
{
    uiServices().messageDlg(notBuiltMessage(className), MsgDlgType::Information, mbOK);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TDlgInputPara::TDlgInputPara(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::InputPara, QStringLiteral("DlgInputPara"))
{
    setWindowTitle(QStringLiteral("Eingabe"));
    setSystemMenu(true);
    btnCancel()->setText(QStringLiteral("Abbrechen"));

    labText = makeLabel(this, QStringLiteral("labText"), QStringLiteral("Text"));
    labText->setWordWrap(true);
    contentLayout()->addWidget(labText);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        labels[i] = makeLabel(this, QStringLiteral("Label") + n);
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        inputs[i] = new QLineEdit(this);
        inputs[i]->setObjectName(QStringLiteral("fldInput") + n);
        behind[i] = makeLabel(this, QStringLiteral("Label") + n + QStringLiteral("_Hinten"));
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(inputs[i], i, 1);
        grid->addWidget(behind[i], i, 2);
        if (i > 0) {
            labels[i]->hide();
            inputs[i]->hide();
        }
        if (i > 1)
            behind[i]->hide();
    }

    panFehlercode = new QWidget(this);
    panFehlercode->setObjectName(QStringLiteral("panFehlercode"));
    btnSuchFehlercode = new QToolButton(panFehlercode);
    btnSuchFehlercode->setObjectName(QStringLiteral("btnSuchFehlercode"));
    btnSuchFehlercode->setText(QStringLiteral("..."));
    (new QHBoxLayout(panFehlercode))->addWidget(btnSuchFehlercode);
    panFehlercode->layout()->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(panFehlercode, 0, 3);

    panPERS2 = new QWidget(this);
    panPERS2->setObjectName(QStringLiteral("panPERS2"));
    btnPers2Search = new QToolButton(panPERS2);
    btnPers2Search->setObjectName(QStringLiteral("btnPers2Search"));
    btnPers2Search->setText(QStringLiteral("..."));
    btnPers2Delete = new QToolButton(panPERS2);
    btnPers2Delete->setObjectName(QStringLiteral("btnPers2Delete"));
    btnPers2Delete->setText(QStringLiteral("X"));
    auto* persLayout = new QHBoxLayout(panPERS2);
    persLayout->setContentsMargins(0, 0, 0, 0);
    persLayout->addWidget(btnPers2Search);
    persLayout->addWidget(btnPers2Delete);
    grid->addWidget(panPERS2, 1, 3);
    contentLayout()->addLayout(grid);

    labHinweis = makeLabel(this, QStringLiteral("labHinweis"));
    labHinweis->setWordWrap(true);
    labHinweis->setTextFormat(Qt::PlainText);
    labHinweisHtml = makeLabel(this, QStringLiteral("labHinweisHtml"));
    labHinweisHtml->setWordWrap(true);
    labHinweisHtml->setTextFormat(Qt::RichText);
    labHinweisHtml->hide();
    contentLayout()->addWidget(labHinweis);
    contentLayout()->addWidget(labHinweisHtml);

    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->hide();
    contentLayout()->addWidget(MemoText, 1);

    btnHelp = new QPushButton(QStringLiteral("Hilfe"), panAppBar());
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    btnHelp->hide();
    btnDeleteParam = new QPushButton(QStringLiteral("Parameter löschen!"), panAppBar());
    btnDeleteParam->setObjectName(QStringLiteral("btnDeleteParam"));
    btnDeleteParam->setAutoDefault(false);
    buttonLayout()->insertWidget(0, btnHelp);
    buttonLayout()->insertWidget(1, btnDeleteParam);
    panPERS2->hide();
    panFehlercode->hide();
    btnDeleteParam->hide();

    connect(btnDeleteParam, &QPushButton::clicked, this, [this] { done(kResultDeleteParam); });
    connect(btnHelp, &QPushButton::clicked, this, [] { showHelpPage(QString::fromUtf8(kHelpInputPara)); });
    connect(btnPers2Search, &QToolButton::clicked, this, &TDlgInputPara::searchPerson);
    connect(btnPers2Delete, &QToolButton::clicked, this, [this] { inputs[1]->clear(); });
    connect(btnSuchFehlercode, &QToolButton::clicked, this, &TDlgInputPara::searchErrorCode);
}

void TDlgInputPara::showMemo(const QString& text)
{
    MemoText->setPlainText(text);
    MemoText->show();
}

void TDlgInputPara::arrangeControls()
{
    for (int i = 0; i < 5; ++i) {
        const bool used = !labels[i]->text().isEmpty();
        labels[i]->setVisible(used);
        inputs[i]->setVisible(used);
    }
    behind[0]->setVisible(!behind[0]->text().isEmpty());
    behind[2]->setVisible(!behind[2]->text().isEmpty());
    const QString hint = labHinweis->text();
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
    Q_UNUSED(editMode);
    arrangeControls();
}

void TDlgInputPara::setPersonPicker(PersonPicker picker)
{
    personPicker() = std::move(picker);
}

void TDlgInputPara::setErrorCodePicker(ErrorCodePicker picker)
{
    errorCodePicker() = std::move(picker);
}

void TDlgInputPara::searchPerson()
{
    if (!personPicker()) {
        notAvailable(QStringLiteral("TDlgAuswahlPersonen"));
        return;
    }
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
        MemoText->setPlainText(chosen->second);
    }
}
