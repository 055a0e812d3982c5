/*
 * Makes the texts of the parameter tree page, picks help pages and searches the tree, with no
 * state kept between calls. The search walks the model itself through nextInTreeOrder and never
 * asks a view, which is why collapsed nodes are found too.
 */
#include "paramtree/ParamTreeLogic.h"

#include "paramtree/ParamTree.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

namespace paramtree {

namespace {

const QString kRestartNotice =
    QStringLiteral("<br><br><b>Diese Änderung wirkt sich erst nach einem Programm-Neustart aus!</b>");
const QString kMoreInformation = QStringLiteral("<br><br><u>Klicken Sie hier für mehr Informationen</u>");
// Replaces a search text that is not a number; it works as long as no node carries this number.
constexpr int kNoNumber = 99999;

} // namespace

QString paramNumberText(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString withRestartNotice(const QString& hint)
{
    QString text = hint;
    return text.replace(QStringLiteral("#boot"), kRestartNotice, Qt::CaseInsensitive);
}

QString paramHintHtml(const QString& caption, const QString& hint, const QString& helpPage,
                      bool withFurtherOptions)
{
    QString html =
        QStringLiteral("<b><u>") + caption + QStringLiteral("</u></b><br><br>") + withRestartNotice(hint);
    if (withFurtherOptions)
        html += QStringLiteral("<br><br><b>Klicken für weitere Optionen für ") + caption +
                QStringLiteral("!</b>");
    if (!helpPage.isEmpty())
        html += kMoreInformation;
    return html;
}

QString wikiPageName(int number, bool english)
{
    return QStringLiteral("QUORAN-Programmparameter_") + QString::number(number) +
           (english ? QStringLiteral("_E") : QStringLiteral("_D"));
}

// With "#wiki", number 50 and "EN" the name ends in 50_E; an empty language gives 50_D.
QString helpPageForNode(int number, const QString& helpPage, const QString& sSprache)
{
    if (helpPage == QStringLiteral("#wiki"))
        return wikiPageName(number, sSprache == QStringLiteral("EN"));
    return helpPage;
}

QString wikiSourceText(const QString& caption, const QString& hint)
{
    const QString lb = QStringLiteral("\n");
    QString text = QStringLiteral("==") + caption + QStringLiteral("==") + lb + hint + lb + lb;
    text.replace(QRegularExpression(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption), lb);
    // Wiki markup opens and closes bold with the same three quotes, so both tags get one
    // replacement.
    text.replace(QRegularExpression(QStringLiteral("</?b>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("'''"));
    return text + lb + lb + lb + QStringLiteral("== Links ==") + lb +
           QStringLiteral("[[QUORAN Parameter-Baum]]") + lb +
           QStringLiteral("[[QUORAN: Programmparameter und Einstellungen]]") + lb +
           QStringLiteral("[[Quoran Übersicht|QUORAN Übersicht]]") + lb;
}

QModelIndex nextInTreeOrder(const QAbstractItemModel& model, const QModelIndex& index)
{
    if (!index.isValid())
        return model.index(0, 0);
    if (model.rowCount(index) > 0)
        return model.index(0, 0, index);
    // A node without children is followed by its next sibling or, after a last child, by the next
    // sibling of the nearest ancestor that has one.
    for (QModelIndex node = index; node.isValid(); node = node.parent()) {
        const QModelIndex sibling = node.siblingAtRow(node.row() + 1);
        if (sibling.isValid())
            return sibling;
    }
    return {};
}

QModelIndex findParamNode(const QAbstractItemModel& model, const QModelIndex& start, const QString& text)
{
    bool isNumber = false;
    // Blanks around the text and leading zeros do not matter for the number, so "007" finds node
    // 7, while the caption must contain the text exactly as typed apart from case.
    int number = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        number = kNoNumber;
    const QString upper = text.toUpper();
    const QModelIndex first = start.isValid() ? start : model.index(0, 0);
    // Starting behind the given node lets a repeated search move on to the next hit.
    for (QModelIndex node = nextInTreeOrder(model, first); node.isValid();
         node = nextInTreeOrder(model, node)) {
        const int nodeNumber = node.data(ParamNodeRole::Number).toInt();
        // An empty text is contained in every caption and would match at once.
        if (!upper.isEmpty() && node.data(Qt::DisplayRole).toString().toUpper().contains(upper))
            return node;
        if (nodeNumber != 0 && nodeNumber == number)
            return node;
    }
    return {};
}

QString searchNotFoundText(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\" wurde in dem Parameter-Baum nicht gefunden!");
}

int calendarParamInt1(int number, bool checked)
{
    // Marking 51 gives 0 and unmarking it gives 1; for 50 it is the reverse.
    const bool outlook = number == kCalendarOutlook ? checked : !checked;
    return outlook ? 1 : 0;
}

} // namespace paramtree
