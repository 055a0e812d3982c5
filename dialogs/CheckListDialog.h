#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The check-list dialog of the choice entries (object name "chkDlg"): a caption,
// a prompt and one radio button per item, each with its hint; OK, Abbrechen and
// "&Hilfe". The main window keeps one and each entry overwrites its settings. It is
// 500 px wide, wider where an item needs it (up to the screen's width), so that every
// item is shown whole.
class CheckListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CheckListDialog(QWidget* parent = nullptr);

    // Clears the items and their hints.
    void clear();
    void setCaptionTitle(const QString& caption);
    QString captionTitle() const { return windowTitle(); }
    void setPrompt(const QString& prompt);
    QString prompt() const;
    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    void setHints(const QStringList& hints);
    QStringList hints() const { return m_hints; }
    // Preselected item; -1 for none.
    void setDefaultValue(int index);
    int defaultValue() const { return m_default; }

    // The checked item (-1 when none); after OK the chosen one.
    int result() const;
    void setResult(int index);

    // Action of "&Hilfe".
    void setHelpAction(std::function<void()> action) { m_help = std::move(action); }
    QPushButton* helpButton() const { return m_btnHelp; }

    int exec() override;

private:
    void rebuild();
    void fitItems();

    QLabel* m_prompt;
    QVBoxLayout* m_itemLayout;
    QButtonGroup* m_group;
    QPushButton* m_btnHelp;
    QStringList m_items;
    QStringList m_hints;
    int m_default = -1;
    std::function<void()> m_help;
};
