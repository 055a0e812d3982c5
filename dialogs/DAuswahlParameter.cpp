/*
 * Offers the texts of a list parameter for picking, with free typing as the alternative.
 * parameterListTexts reads and sorts the rows, loadOnShow puts them into the list, and a click
 * copies the text into fldInput, which alone holds the result. The parameter name has to be set
 * before the dialog is shown, because the rows are read at that point.
 */
#include "dialogs/DAuswahlParameter.h"

#include "lib/ui/NamedWidget.h"

#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct ListRow
{
    QString variant;
    QString text;
};

// Numbers first by value, then other variants by their text.
bool variantBefore(const ListRow& a, const ListRow& b)
{
    // toLongLong reports false for text, for an empty variant and for a number out of range, so
    // these sort behind the numbers. Variants "10", "A", "2" come out as 2, 10, A; a plain text
    // order would put "10" before "2".
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong aValue = a.variant.trimmed().toLongLong(&aNumber);
    const qlonglong bValue = b.variant.trimmed().toLongLong(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber)
        return aValue < bValue;
    return a.variant < b.variant;
}

} // namespace

QStringList parameterListTexts(AdoQuery* query, const QString& paramName)
{
    // Declared before the query is opened, so its destructor also runs when opening or reading
    // throws.
    const xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("SELECT PARAMVARIANTE,PARAMTEXT1 FROM ~JYVPARAM WHERE PARAMNAME=") +
                       GetSQLString(paramName) + QStringLiteral(" ORDER BY PARAMNAME")});
    QList<ListRow> rows;
    for (; !query->eof(); query->next())
        rows.append({xGetFieldAsString(query, QStringLiteral("PARAMVARIANTE")),
                     xGetFieldAsString(query, QStringLiteral("PARAMTEXT1"))});
    // Variants of equal value, such as "1" and "01", keep the order in which the query delivered
    // them.
    std::stable_sort(rows.begin(), rows.end(), variantBefore);
    QStringList texts;
    for (const ListRow& row : std::as_const(rows))
        texts << row.text;
    return texts;
}

TDlgAuswahlParameter::TDlgAuswahlParameter(QWidget* parent, AdoQuery* query)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgAuswahlParameter")), m_query(query)
{
    setWindowTitle(QStringLiteral("Auswahl:"));
    btnCancel()->setText(QStringLiteral("Abbrechen"));

    Label1 = makeNamed<QLabel>(QStringLiteral("Label1"), this);
    Label2 = makeNamed<QLabel>(QStringLiteral("Label2"), this);
    Label3 = makeNamed<QLabel>(QStringLiteral("Label3"), this);
    lboxFunktionen = makeNamed<QListWidget>(QStringLiteral("lboxFunktionen"), this);
    fldInput = makeNamed<QLineEdit>(QStringLiteral("fldInput"), this);
    fldInput->setMaxLength(100); // PARAMTEXT1
    contentLayout()->addWidget(Label1);
    contentLayout()->addWidget(lboxFunktionen, 1);
    contentLayout()->addWidget(Label2);
    contentLayout()->addWidget(fldInput);
    contentLayout()->addWidget(Label3);
    enableOk();

    // setText emits textChanged, so a click on an entry passes through enableOk just like typing.
    connect(lboxFunktionen, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { fldInput->setText(item->text()); });
    connect(fldInput, &QLineEdit::textChanged, this, &TDlgAuswahlParameter::enableOk);
}

void TDlgAuswahlParameter::enableOk()
{
    // Blanks alone count as no text.
    btnOK()->setEnabled(!fldInput->text().trimmed().isEmpty());
}

void TDlgAuswahlParameter::loadOnShow()
{
    // Emptied first, so showing the dialog again does not double the entries.
    lboxFunktionen->clear();
    if (!m_query)
        return;
    try {
        lboxFunktionen->addItems(parameterListTexts(m_query, m_paramName));
    } catch (const DbError& e) {
        // The list only helps: a value can still be typed.
        showDbError(e, QStringLiteral("Die Auswahlliste konnte nicht gelesen werden:"));
    }
    fldInput->setFocus();
}
