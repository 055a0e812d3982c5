#include "lib/ui/TypingLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace {

const char* const kTypingLimit = "typingLimit";

int typingLimitOf(const QLineEdit* edit)
{
    const QVariant limit = edit->property(kTypingLimit);
    return limit.isValid() ? limit.toInt() : edit->maxLength();
}

// The limit, or the length of what the edit shows when that is longer.
void fitLimit(QLineEdit* edit, qsizetype shownLength)
{
    edit->setMaxLength(std::max(typingLimitOf(edit), int(shownLength)));
}

} // namespace

void limitTyping(QLineEdit* edit, int limit)
{
    const bool connected = edit->property(kTypingLimit).isValid();
    edit->setProperty(kTypingLimit, limit);
    fitLimit(edit, edit->text().size());
    if (connected)
        return;
    // What the user shortened cannot grow again beyond the limit.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString& text) { fitLimit(edit, text.size()); });
}

void showStoredText(QLineEdit* edit, const QString& text)
{
    if (!edit->property(kTypingLimit).isValid())
        limitTyping(edit, edit->maxLength());
    fitLimit(edit, text.size());
    edit->setText(text);
}
