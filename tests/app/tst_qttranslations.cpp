// Qt's own texts in German: the standard buttons of a real message box, the file picker.
#include "app/ProgramEntry.h"
#include "lib/ui/FileDialogs.h"
#include "lib/ui/UiServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionHeader>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <utime.h>

using testsupport::onNextModal;

namespace {

QString plainText(const QAbstractButton* button)
{
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
}

// The row of the file in the picker's detail view, once the folder has been read.
QModelIndex rowOfFile(const QTreeView* view, const QString& name)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// Columns of the file's details narrower than their values, and a list wider than its view.
QStringList cutDetails(const QTreeView* details)
{
    QStringList cut;
    const QHeaderView* header = details->header();
    const QAbstractItemModel* model = details->model();
    QStyleOptionViewItem option;
    option.initFrom(details->viewport());
    for (int row = 0; row < model->rowCount(details->rootIndex()); ++row)
        for (int column = 1; column < header->count(); ++column) {
            const QModelIndex cell = model->index(row, column, details->rootIndex());
            const int need = details->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
            if (header->sectionSize(column) < need)
                cut << QStringLiteral("%1 (%2 < %3 px)")
                           .arg(cell.data().toString())
                           .arg(header->sectionSize(column))
                           .arg(need);
        }
    if (header->length() > details->viewport()->width())
        cut << QStringLiteral("%1 px in %2 px").arg(header->length()).arg(details->viewport()->width());
    return cut;
}

// Titles of the header drawn shorter than their text: the room the style leaves for the
// label (margins and the sort marker taken off) against the text's width.
QStringList cutTitles(const QHeaderView* header)
{
    QStringList cut;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.rect = QRect(0, 0, header->sectionSize(section), header->height());
        option.text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            option.sortIndicator = QStyleOptionHeader::SortUp;
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const int need = header->fontMetrics().horizontalAdvance(option.text);
        if (label.width() < need)
            cut << QStringLiteral("%1 (%2 < %3 px)").arg(option.text).arg(label.width()).arg(need);
    }
    return cut;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void questionButtonsAreGerman();
    void filePickerShowsGermanDetailsWhole_data();
    void filePickerShowsGermanDetailsWhole();
};

void TestQtTranslations::initTestCase()
{
    QVERIFY2(installQtTranslations(), "qtbase_de not found (package qt6-translations-l10n)");
    // As the program sets it at start; the machine's own formats here are English (C.UTF-8).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestQtTranslations::questionButtonsAreGerman()
{
    QStringList shown;
    const auto step = onNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        for (const QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            shown.append(plainText(box->button(b)));
        box->button(QMessageBox::No)->click();
    });
    QtUiServices services;
    const int result = services.messageDlg(QStringLiteral("Weiter?"), MsgDlgType::Confirmation,
                                           MsgDlgButtons(mbYes) | mbNo | mbCancel, QString());
    QVERIFY(step->ran);
    QCOMPARE(shown, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
    QCOMPARE(result, mrNo);
}

void TestQtTranslations::filePickerShowsGermanDetailsWhole_data()
{
    QTest::addColumn<FilePickKind>("kind");
    QTest::addColumn<bool>("narrowedBefore");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("size");
    QTest::newRow("Speichern unter") << FilePickKind::Save << false << "Angebot.xlsx"
                                     << "1,5";
    QTest::newRow("Öffnen") << FilePickKind::Open << false << "Angebot.xlsx"
                            << "1,5";
    QTest::newRow("Öffnen nach schmal gezogenen Spalten") << FilePickKind::Open << true << "Angebot.xlsx"
                                                          << "1,5";
    // A folder shows no size.
    QTest::newRow("Ordner") << FilePickKind::Folder << false << "Belege"
                            << "";
}

namespace {

// A person narrowed every column of a picker; Qt keeps the columns for the next one.
void narrowPickerColumns(const QString& folder)
{
    QFileDialog earlier(nullptr, QString(), folder);
    earlier.setOption(QFileDialog::DontUseNativeDialog);
    auto* details = earlier.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(details);
    details->header()->setStretchLastSection(false);
    for (int section = 0; section < details->header()->count(); ++section)
        details->header()->resizeSection(section, 12);
}

// A file of 1536 bytes and a folder, both last changed on 14 December 2026 at 09:30.
bool makeEntries(const QDir& folder)
{
    const QString file = folder.filePath(QStringLiteral("Angebot.xlsx"));
    if (!testsupport::writeFileBytes(file, QByteArray(1536, 'x')) || !folder.mkdir(QStringLiteral("Belege")))
        return false;
    const time_t changed = QDateTime(QDate(2026, 12, 14), QTime(9, 30)).toSecsSinceEpoch();
    const utimbuf times{changed, changed};
    for (const QString& path : {file, folder.filePath(QStringLiteral("Belege"))})
        if (utime(QFile::encodeName(path).constData(), &times) != 0)
            return false;
    return true;
}

// The picker through the program's services, as an export, an import or a folder node asks.
QString pickThroughServices(FilePickKind kind, const QDir& folder)
{
    QtUiServices services;
    switch (kind) {
    case FilePickKind::Save:
        return services.saveFileName(QStringLiteral("Export"),
                                     folder.filePath(QStringLiteral("Angebot.xlsx")), QString());
    case FilePickKind::Open:
        return services.openFileName(QStringLiteral("Vorlage"), folder.path(), QString());
    case FilePickKind::Folder:
        break;
    }
    return services.existingDirectory(QStringLiteral("Ordner"), folder.path());
}

} // namespace

// The picker as the program opens it: the date and size of an entry in German formats,
// every column title whole, nothing else cut.
void TestQtTranslations::filePickerShowsGermanDetailsWhole()
{
    QFETCH(FilePickKind, kind);
    QFETCH(bool, narrowedBefore);
    QFETCH(QString, entry);
    QFETCH(QString, size);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (narrowedBefore)
        narrowPickerColumns(folder.path());
    QVERIFY(makeEntries(QDir(folder.path())));
    QString date;
    QString shownSize;
    QStringList cut;
    QStringList titles;
    const auto step = onNextModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<QFileDialog*>(modal));
        auto* details = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details && details->isVisible());
        QTRY_VERIFY(rowOfFile(details, entry).isValid());
        const QModelIndex row = rowOfFile(details, entry);
        shownSize = row.siblingAtColumn(1).data().toString();
        date = row.siblingAtColumn(3).data().toString();
        for (int section = 0; section < details->header()->count(); ++section)
            titles << details->model()->headerData(section, Qt::Horizontal).toString();
        // Values whole and no sideways scrolling, once the folder's types are known.
        QTRY_COMPARE(cutDetails(details), QStringList());
        cut = cutTitles(details->header()) + testsupport::unreadableTexts(modal);
        if (const QString shots = qEnvironmentVariable("QNADMIN_LAYOUT_SHOTS"); !shots.isEmpty())
            modal->grab().save(QStringLiteral("%1/file-picker-%2.png").arg(shots, QTest::currentDataTag()));
        qobject_cast<QDialog*>(modal)->reject();
    });
    const QString chosen = pickThroughServices(kind, QDir(folder.path()));
    QVERIFY(step->ran);
    QCOMPARE(chosen, QString());
    QVERIFY2(date.startsWith(QStringLiteral("14.12.")) && date.contains(QStringLiteral("09:30")),
             qPrintable(date));
    QVERIFY2(!date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(date));
    QVERIFY2(size.isEmpty() ? shownSize.isEmpty() : shownSize.startsWith(size), qPrintable(shownSize));
    QCOMPARE(titles.value(3), QStringLiteral("Änderungsdatum"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QNADMIN_TEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
