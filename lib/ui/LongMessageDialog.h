#pragma once

#include <QDialog>

class QPlainTextEdit;

enum class MsgDlgType;

// A message with a long list below it (one line per row of an import, say): the text
// on top, the list in a read-only box that scrolls, OK below. The window never grows
// past the screen it opens on, however long the list is.
class LongMessageDialog : public QDialog
{
    Q_OBJECT

public:
    LongMessageDialog(const QString& text, const QString& details, MsgDlgType type, const QString& caption,
                      QWidget* parent = nullptr);

    QPlainTextEdit* detailsBox() const { return m_details; }

private:
    void fitToScreen();

    QPlainTextEdit* m_details = nullptr;
};
