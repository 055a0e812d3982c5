#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;
class QTableView;

// Column layout of a grid: the fields in their shown order with their widths in
// pixels. Whenever the grid gets its columns (a new model, a reset), the columns
// get their display widths (kDisplayWidthRole), widened to their titles, and then
// the layout known here (the user's widths win); a column the user moves or resizes
// updates that layout. Once rows are on screen, a column narrower than its values
// there is widened when the grid has room for all columns (a date column always).
// Every grid of the program has one (see GridLayoutStorage::of).
//
// Stored as one value "Selected" whose entries "FIELD<tab>width" are joined by the
// delimiter, in a registry key (key path + "/" + section) or in a section of an INI
// file (a user profile). Switched on (auto-store), the storage loads at once and
// writes a layout the user changed when the grid goes away.
class GridLayoutStorage : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        QString fieldName;
        int width = 0;
        bool operator==(const Column&) const = default;
    };
    using Layout = QList<Column>;

    static constexpr const char* kValueName = "Selected";

    // The storage of a grid, created on first use (a child of the grid).
    static GridLayoutStorage* of(QTableView* grid);

    void setRegistry(const QString& keyPath, const QString& section);
    void setIniFile(const QString& fileName, const QString& section);
    void setDelimiter(const QString& delimiter) { m_delimiter = delimiter; }

    bool useRegistry() const { return m_useRegistry; }
    const QString& keyPath() const { return m_keyPath; }
    const QString& fileName() const { return m_fileName; }
    const QString& section() const { return m_section; }
    const QString& delimiter() const { return m_delimiter; }

    void setAutoStore(bool on);
    bool autoStore() const { return m_autoStore; }
    // True while the storage itself sets widths or order (not a change by the user).
    bool applying() const { return m_applying; }
    // True when the user changed the layout since it was loaded or saved.
    bool changed() const { return m_changed; }

    // Reads the stored layout and applies it; false when none is stored or the
    // storage cannot be read.
    bool load();
    // Writes the grid's layout; false when the storage cannot be written.
    bool save();

    // The layout the grid shows now.
    static Layout currentLayout(const QTableView* grid);
    QString layoutText(const Layout& layout) const;
    Layout parseLayout(const QString& text) const;

    ~GridLayoutStorage() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridLayoutStorage(QTableView* grid);
    void applyColumns();
    void fitFirstScreenLater();
    void fitFirstScreen();
    bool setByUser(const QAbstractItemModel* model, int column) const;
    void onUserChange();
    void watchModel();
    bool readStored(Layout& layout) const;
    bool writeStored(const Layout& layout) const;

    QTableView* m_grid;
    QPointer<QAbstractItemModel> m_model;
    bool m_useRegistry = false;
    QString m_keyPath;
    QString m_fileName;
    QString m_section;
    QString m_delimiter = QStringLiteral(";;");
    bool m_autoStore = false;
    bool m_applying = false;
    bool m_changed = false;
    bool m_fitPending = false;
    Layout m_layout;
    Layout m_stored; // as last loaded: the user's widths
};

// Field name of a grid column: the header's field-name role, else its title.
QString gridColumnFieldName(const QAbstractItemModel* model, int column);
