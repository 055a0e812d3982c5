#pragma once

#include "lib/db/FieldKind.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

// In-memory table: rows of values under declared fields.
class ClientDataSet : public QObject
{
    Q_OBJECT
public:
    struct FieldDef
    {
        QString name;
        FieldKind kind = FieldKind::String;
        int size = 0;
    };

    explicit ClientDataSet(QObject* parent = nullptr) : QObject(parent) {}

    QList<FieldDef>& fieldDefs() { return m_fieldDefs; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    bool active() const { return m_active; }
    void close();
    // Creates the table afresh from the field definitions (empty, active).
    void createDataSet();
    void emptyDataSet() { m_rows.clear(); }

    int recordCount() const { return int(m_rows.size()); }
    int fieldIndex(const QString& name) const;
    // Appends a row (values in field order; missing ones null); returns its index.
    int appendRecord(const QVector<QVariant>& values = {});
    QVariant value(int row, const QString& field) const;
    void setValue(int row, const QString& field, const QVariant& value);

private:
    // Index of the field; throws std::runtime_error when there is none of that name.
    int requireField(const QString& name) const;

    QList<FieldDef> m_fieldDefs;
    QString m_fileName;
    QList<QVector<QVariant>> m_rows;
    bool m_active = false;
};

// Recreates the dataset empty; deletes an existing file of that name first.
void xClientDataSet_Create(ClientDataSet* ClientDataSet, const QString& FileName);
