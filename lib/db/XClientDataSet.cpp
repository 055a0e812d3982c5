/*
 * Keeps a table in memory as rows whose positions follow the field definitions, and looks up the
 * position by field name at each access. Records can be appended only between createDataSet and
 * close; the field definitions survive both. The file is neither read nor written here, only
 * deleted when the dataset is created anew.
 */
#include "lib/db/XClientDataSet.h"

#include "lib/formats/FileProblems.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

void ClientDataSet::close()
{
    m_rows.clear();
    m_active = false;
}

void ClientDataSet::createDataSet()
{
    m_rows.clear();
    m_active = true;
}

int ClientDataSet::fieldIndex(const QString& name) const
{
    // Case is ignored, and of two fields with the same name the first is found.
    for (int i = 0; i < m_fieldDefs.size(); ++i) {
        if (m_fieldDefs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ClientDataSet::appendRecord(const QVector<QVariant>& values)
{
    if (!m_active)
        throw std::runtime_error("ClientDataSet: Datenmenge ist nicht geöffnet");
    // One slot per defined field: with three fields and values {1, 2} the third slot stays null,
    // and surplus values are dropped.
    QVector<QVariant> row(m_fieldDefs.size());
    for (int i = 0; i < row.size() && i < values.size(); ++i)
        row[i] = values.at(i);
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

int ClientDataSet::requireField(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw std::runtime_error(QStringLiteral("Feld '%1' nicht gefunden").arg(name).toStdString());
    return c;
}

QVariant ClientDataSet::value(int row, const QString& field) const
{
    return m_rows.at(row).at(requireField(field));
}

void ClientDataSet::setValue(int row, const QString& field, const QVariant& value)
{
    m_rows[row][requireField(field)] = value;
}

void xClientDataSet_Create(ClientDataSet* ClientDataSet, const QString& FileName)
{
    ClientDataSet->setFileName(FileName);
    if (ClientDataSet->active())
        ClientDataSet->close();
    // Deleting comes before createDataSet, so a failure throws while the dataset is still closed.
    if (!FileName.isEmpty() && QFileInfo::exists(FileName)) {
        QFile file(FileName);
        if (!file.remove())
            throw std::runtime_error(QStringLiteral("Die Datei %1 kann nicht gelöscht werden:\n%2")
                                         .arg(FileName, fileWriteProblem(FileName))
                                         .toStdString());
    }
    ClientDataSet->createDataSet();
}
