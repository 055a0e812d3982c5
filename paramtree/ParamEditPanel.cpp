/*
 * Builds the edits from one table of fields and keeps, at the same index, each edit and the text
 * last shown in it. showRecord fills the edits and remembers their texts; changedValues compares
 * against these and hands back just the differences. Nothing is stored here: typing, colour choice
 * and navigation leave as signals for the owner to act on. The remembered texts change only in
 * showRecord, so the owner has to show the row again after storing it, or its fields still count
 * as changed.
 */
#include "paramtree/ParamEditPanel.h"

#include "lib/grid/TypedText.h"

#include "lib/db/FieldText.h"
#include "lib/grid/NumberCell.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// One edit of the panel: the field it shows, its label and its width in characters.
struct ParamEditField
{
    const char* field;
    const char* editName;
    const char* label;
    const char* hint; // shown right of the edit; may be empty
    int width;        // text fields: characters; 0 for numbers
    bool isFloat = false;
};

// clang-format off
const QList<ParamEditField> kFields{
    {"PARAMNAME", "dbedPrimary", "Parameter-Name:", "", 15},
    {"PARAMVARIANTE", "dbedVariante", "Variante:", "", 15},
    {"PARAMTEXT1", "dbedText1", "Text 1:", "max. 100 Zeichen", 100},
    {"PARAMTEXT2", "dbedText2", "Text 2:", "max. 60 Zeichen", 60},
    {"PARAMTEXT3", "dbedText3", "Text 3:", "max. 60 Zeichen", 60},
    {"PARAMTEXT4", "dbedText4", "Text 4:", "max. 100 Zeichen", 100},
    {"PARAMTEXT5", "dbedText5", "Text 5:", "max. 100 Zeichen", 100},
    {"PARAMINT1", "editZahl1", "Zahl 1:", "", 0},
    {"PARAMINT2", "editZahl2", "Zahl 2:", "", 0},
    {"PARAMINT3", "editZahl3", "Zahl 3:", "", 0},
    {"PARAMINT4", "editZahl4", "Zahl 4:", "", 0},
    {"PARAMINT5", "editZahl5", "Zahl 5:", "", 0},
    {"PARAMINT6", "editZahl6", "Zahl 6:", "", 0},
    {"PARAMFLOAT1", "editWert1", "Wert 1:", "", 0, true},
    {"PARAMFLOAT2", "editWert2", "Wert 2:", "", 0, true},
    {"PARAMFLOAT3", "editWert3", "Wert 3:", "", 0, true},
    {"PARAMFLOAT4", "editWert4", "Wert 4:", "", 0, true},
    {"PARAMFLOAT5", "editWert5", "Wert 5:", "", 0, true},
    {"BESCHREIBUNG", "dbedBeschreibung", "Beschreibung:", "", 200},
};
// clang-format on

struct NavigationButton
{
    const char* name;
    const char* text;
    const char* hint;
    int step;
};

const NavigationButton kNavigation[] = {
    {"btnArtTextFirst", "<<", "Erster", -2},
    {"btnArtTextPrev", "<", "Voriger", -1},
    {"btnArtTextNext", ">", "Nächster", 1},
    {"btnArtTextLast", ">>", "Letzter", 2},
};

// The match is exact and case-sensitive, so callers pass the upper-case names of the table. -1
// means unknown and must not reach kFields.at().
int fieldRow(const char* field)
{
    for (int i = 0; i < kFields.size(); ++i) {
        if (qstrcmp(kFields.at(i).field, field) == 0)
            return i;
    }
    return -1;
}

QString shownText(const QVariant& value, const ParamEditField& f)
{
    // A width above 0 is what marks a text field; isFloat matters only for the numbers, whose
    // width is 0.
    if (f.width > 0)
        return value.toString();
    return fieldValueText(value, f.isFloat ? FieldKind::Float : FieldKind::Integer);
}

} // namespace

ParamEditPanel::ParamEditPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panEingabeParameter"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // m_edits and m_shownTexts grow in step with kFields in this loop. The other methods rely on
    // that when they use one index for all three.
    for (const ParamEditField& f : kFields) {
        auto* label = new QLabel(QString::fromUtf8(f.label), this);
        auto* edit = makeNamed<QLineEdit>(f.editName, this);
        // Numbers are left out because a maximum length of 0 would let nothing be typed.
        if (f.width > 0)
            edit->setMaxLength(f.width);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (*f.hint)
            grid->addWidget(new QLabel(QString::fromUtf8(f.hint), this), row, 2);
        // textEdited fires for user input only. With textChanged, the setText calls in showRecord
        // would report an edit each time a row is shown.
        connect(edit, &QLineEdit::textEdited, this, &ParamEditPanel::edited);
        m_edits.append(edit);
        m_shownTexts.append(QString());
        ++row;
    }
    for (int number : {1, 2}) {
        auto* button = makeNamed<QToolButton>(number == 1 ? "btnSelectColor" : "btnSelectColor2", this);
        button->setText(QStringLiteral("Farbe..."));
        // Column 2 is free in these two rows because their hints are empty.
        grid->addWidget(button, fieldRow(number == 1 ? "PARAMINT1" : "PARAMINT2"), 2);
        connect(button, &QToolButton::clicked, this, [this, number] { Q_EMIT colorRequested(number); });
    }
    addNavigationBar(grid, row);
    // The empty row below the navigation bar takes the spare height, so the edits stay together at
    // the top.
    grid->setRowStretch(row + 1, 1);
}

void ParamEditPanel::addNavigationBar(QGridLayout* grid, int row)
{
    auto* bar = new QHBoxLayout;
    for (const NavigationButton& n : kNavigation) {
        auto* button = makeNamed<QToolButton>(n.name, this);
        button->setText(QString::fromUtf8(n.text));
        button->setToolTip(QString::fromUtf8(n.hint));
        const int step = n.step;
        connect(button, &QToolButton::clicked, this, [this, step] { Q_EMIT moveRequested(step); });
        bar->addWidget(button);
    }
    auto* hints = makeNamed<QToolButton>("btnHinweise", this);
    hints->setText(QStringLiteral("Hinweise..."));
    connect(hints, &QToolButton::clicked, this, &ParamEditPanel::descriptionRequested);
    bar->addWidget(hints);
    bar->addStretch();
    grid->addLayout(bar, row, 0, 1, 3);
}

// Ignores case, unlike fieldRow, and returns null for a field the panel does not have.
QLineEdit* ParamEditPanel::edit(const QString& field) const
{
    for (int i = 0; i < kFields.size(); ++i) {
        if (field.compare(QLatin1String(kFields.at(i).field), Qt::CaseInsensitive) == 0)
            return m_edits.at(i);
    }
    return nullptr;
}

void ParamEditPanel::showRecord(const QVariantMap& record)
{
    // For a new row changedValues demands both key fields even if the user typed nothing into
    // them.
    m_newRecord = record.isEmpty();
    for (int i = 0; i < kFields.size(); ++i) {
        QVariant value;
        // The map is walked because its own lookup is case-sensitive and the record's keys may be
        // spelt in another case. A field missing from the record is shown from an invalid value
        // instead of keeping the previous row's text.
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (it.key().compare(QLatin1String(kFields.at(i).field), Qt::CaseInsensitive) == 0)
                value = it.value();
        }
        m_shownTexts[i] = shownText(value, kFields.at(i));
        m_edits.at(i)->setText(m_shownTexts.at(i));
    }
}

void ParamEditPanel::setFieldText(const QString& field, const QString& text)
{
    if (QLineEdit* e = edit(field)) {
        // setText raises no textEdited, so the signal is sent by hand; otherwise the owner would
        // not learn that an edit has begun.
        e->setText(text);
        Q_EMIT edited();
    }
}

QString ParamEditPanel::emptyKeyMessage(const QString& field)
{
    const int row = fieldRow(field.toUpper().toLatin1().constData());
    // PARAMNAME finds row 0, whose label "Parameter-Name:" becomes "Parameter-Name" in the
    // message. An unknown field is named as it was passed in.
    const QString label = row < 0 ? field : QString::fromUtf8(kFields.at(row).label).chopped(1); // the colon
    return QStringLiteral("Feld '%1' muss einen Wert haben.").arg(label);
}

// Keys are checked before any value is collected. A number that fails later leaves the fields
// before it in values, so the caller must not use the map after false.
bool ParamEditPanel::changedValues(QVariantMap& values, QString& errorText) const
{
    for (const char* key : {"PARAMNAME", "PARAMVARIANTE"}) {
        const int i = fieldRow(key);
        QLineEdit* e = m_edits.at(i);
        const bool typed = e->text() != m_shownTexts.at(i);
        // An untouched key of an existing row passes even when it is blank, so the row's other
        // fields can still be stored.
        if ((m_newRecord || typed) && e->text().trimmed().isEmpty()) {
            errorText = emptyKeyMessage(QString::fromLatin1(key));
            e->setFocus();
            return false;
        }
    }
    for (int i = 0; i < kFields.size(); ++i) {
        const ParamEditField& f = kFields.at(i);
        QLineEdit* e = m_edits.at(i);
        if (e->text() == m_shownTexts.at(i))
            continue;
        const QString name = QString::fromLatin1(f.field);
        if (f.width > 0) {
            // An emptied text is stored as an empty string, with typed spaces kept, while an
            // emptied number below becomes NULL.
            values.insert(name, e->text());
            continue;
        }
        const QString text = e->text().trimmed();
        if (text.isEmpty()) {
            values.insert(name, QVariant());
            continue;
        }
        const QString label = QString::fromUtf8(f.label).chopped(1); // the colon
        const NumberCellInput number =
            readNumberCell(e->text(), jyvParamNumberSpec(QString::fromLatin1(f.field)), label);
        if (!number.ok) {
            errorText = number.message;
            e->setFocus();
            return false;
        }
        values.insert(name, number.value);
    }
    return true;
}

void ParamEditPanel::paintNumberEdit(int number, const QColor& color)
{
    QLineEdit* target = edit(number == 1 ? QStringLiteral("PARAMINT1") : QStringLiteral("PARAMINT2"));
    QPalette palette = target->palette();
    // The name edit is never painted here, so its base colour serves as the default that removes a
    // colour left by an earlier row.
    palette.setColor(QPalette::Base, color.isValid() ? color : nameEdit()->palette().color(QPalette::Base));
    target->setPalette(palette);
}
