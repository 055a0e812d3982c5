#include "lib/grid/NumberEdit.h"

#include "lib/ui/UiServices.h"

#include <QTabWidget>
#include <QValidator>

namespace {

// Acceptable when the text reads as the field's number or is the text shown at the
// start; anything else may be typed (intermediate) and is refused when read.
class NumberValidator : public QValidator
{
public:
    NumberValidator(const NumberCellSpec& spec, const QString& shown, QObject* parent)
        : QValidator(parent), m_spec(spec), m_shown(shown)
    {}

    State validate(QString& input, int&) const override
    {
        return input == m_shown || readNumberCell(input, m_spec, QString()).ok ? Acceptable : Intermediate;
    }

private:
    NumberCellSpec m_spec;
    QString m_shown;
};

} // namespace

NumberEdit::NumberEdit(const NumberCellSpec& spec, const QString& title, QWidget* parent)
    : QLineEdit(parent), m_spec(spec), m_title(title)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberEdit::showValue(const QVariant& value)
{
    m_shownText = numberCellText(value);
    m_shownValue = value;
    delete validator();
    setValidator(new NumberValidator(m_spec, m_shownText, this));
    setText(m_shownText);
}

NumberEdit* firstRefusedNumber(const QList<NumberEdit*>& edits)
{
    for (NumberEdit* edit : edits)
        if (edit->changed() && !edit->input().ok)
            return edit;
    return nullptr;
}

void refuseNumber(NumberEdit* edit)
{
    // A tab page that holds the edit comes to the front (its parent is the tab widget's stack).
    for (QWidget* page = edit; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    uiServices().messageDlg(edit->input().message, MsgDlgType::Error, mbOK);
    edit->setFocus();
    edit->selectAll();
}
