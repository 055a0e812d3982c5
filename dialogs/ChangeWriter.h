#pragma once

#include <QHash>
#include <QString>

class AdoQuery;

// Writes the parameter values of an OK that are due: those the user changed since
// the dialog showed them, and those whose row is missing (written with what the
// dialog showed). A value left as shown is not written again: the writer trims and
// replaces apostrophes, which would change a stored value nobody touched.
class ChangeWriter
{
public:
    explicit ChangeWriter(AdoQuery* qry) : m_qry(qry) {}

    bool wrote() const { return m_wrote; }

    // PARAMTEXT1 to PARAMTEXT3 (column 1 to 3) of the row name / variant.
    void text(const QString& name, const QString& variant, int column, const QString& value, bool changed);
    // PARAMINT1 of the row name / variant.
    void int1(const QString& name, const QString& variant, int value, bool changed);
    // Assignments already in SQL ("PARAMTEXT1='...'") for the row name / variant.
    void assign(const QString& name, const QString& variant, const QString& assignments, bool changed);

private:
    // Whether the row was stored before this save wrote any value of it (a row holds
    // several values: the first one written must not hide that it was missing).
    bool due(const QString& name, const QString& variant, bool changed);

    AdoQuery* m_qry;
    QHash<QString, bool> m_stored;
    bool m_wrote = false;
};
