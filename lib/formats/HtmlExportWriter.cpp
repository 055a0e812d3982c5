/*
 * Builds the page as one string from head to footer, with cell() escaping each text that comes
 * from the data. The plain overload runs the reporting one with an empty callback, so both give
 * the same page.
 */
#include "lib/formats/HtmlExportWriter.h"

namespace {

const QString kRowColor = QStringLiteral("#FFFFFF");
const QString kAltRowColor = QStringLiteral("#E8EEF7");
const QString kHeaderColor = QStringLiteral("#C0C0C0");

// Only the text is escaped, the tag goes in as given. arg() with two texts fills both places in
// one pass, so a %1 within the text stays as it is.
QString cell(const QString& tag, const QString& text)
{
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

} // namespace

QString gridToHtml(const GridExportData& data)
{
    return gridToHtml(data, RowsBuilt()).value_or(QString());
}

std::optional<QString> gridToHtml(const GridExportData& data, const RowsBuilt& rowsBuilt)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    html += cell(QStringLiteral("title"), data.title) + QLatin1Char('\n');
    html += QStringLiteral("</head>\n<body>\n");
    html += cell(QStringLiteral("h3"), data.header.isEmpty() ? data.title : data.header) + QLatin1Char('\n');
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    html += QStringLiteral("<tr bgcolor=\"%1\">").arg(kHeaderColor);
    for (const QString& h : data.headers)
        html += cell(QStringLiteral("th"), h);
    html += QStringLiteral("</tr>\n");
    for (int r = 0; r < data.rows.size(); ++r) {
        // Asks before rows 0, 256, 512 and so on, where r equals the rows finished; an empty grid
        // asks nothing.
        if (rowsBuilt && r % kRowsPerReport == 0 && !rowsBuilt(r))
            return std::nullopt;
        html += QStringLiteral("<tr bgcolor=\"%1\">").arg(r % 2 == 0 ? kRowColor : kAltRowColor);
        // The quotes are added before cell() escapes, so they are escaped with the value.
        for (const QString& v : data.rows.at(r))
            html +=
                cell(QStringLiteral("td"), data.quoteValues ? QLatin1Char('"') + v + QLatin1Char('"') : v);
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    if (!data.footer.isEmpty())
        html += cell(QStringLiteral("p"), data.footer) + QLatin1Char('\n');
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}
