#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The edit panel beside the parameter grid (panEingabeParameter): an edit for every
// field of the current row, the colour buttons beside "Zahl 1:" and "Zahl 2:", the
// navigation bar and the description button.
class ParamEditPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ParamEditPanel(QWidget* parent = nullptr);

    // Shows the values of a row (nothing for an empty record: a new row) as unchanged.
    void showRecord(const QVariantMap& record);
    // The fields whose text the user changed, as values to store: texts as typed,
    // numbers read in German notation (empty: NULL). False, with the message in
    // errorText and the focus on the edit, when a number cannot be read or a key field
    // of a new row, or one the user emptied, is empty.
    bool changedValues(QVariantMap& values, QString& errorText) const;
    // The message for a key field (PARAMNAME, PARAMVARIANTE) left empty, naming its label.
    static QString emptyKeyMessage(const QString& field);
    // Sets a field's text as if typed.
    void setFieldText(const QString& field, const QString& text);

    QLineEdit* edit(const QString& field) const;
    QLineEdit* nameEdit() const { return edit(QStringLiteral("PARAMNAME")); }
    // Paints the edit of "Zahl n" (1 or 2) in the colour; an invalid colour gives it
    // the colour of the name edit.
    void paintNumberEdit(int number, const QColor& color);

Q_SIGNALS:
    // The user typed into an edit.
    void edited();
    void colorRequested(int number);
    void moveRequested(int step); // -2 first, -1 previous, 1 next, 2 last
    void descriptionRequested();

private:
    void addNavigationBar(class QGridLayout* grid, int row);

    QList<QLineEdit*> m_edits;
    QStringList m_shownTexts;
    bool m_newRecord = true;
};
