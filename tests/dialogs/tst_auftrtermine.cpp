// The order appointment rules editor on SQLite and MariaDB: numbering and defaults of a
// new rule, the checks before a post, pick lists, layout and height in the profile,
// help, and refused writes.
#include "dialogs/DAuftrTermine.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Grid columns.
enum RuleColumn
{
    // Positions in the dialog's grid, so they must follow its column order. 3 and 8 are not named,
    // which is why cTime and cAllDay need explicit values; without them the later names would
    // slide onto the wrong cells.
    cAction = 0,
    cJobKind = 1,
    cReference = 2,
    cTime = 4,
    cShipping = 5,
    cKind = 6,
    cOrderKind = 7,
    cAllDay = 9,
};

// The field order fixes the expected strings: in "8|1|0|Spedition|DispoVon|0|* (Alle)|09:00|0" the
// number comes first, then two further key parts, shipping kind, reference date, INTEGER_02, order
// kind, time and INTEGER_03. Sorting by number puts the newest rule last, which newRule() uses.
const char* const kStored =
    "SELECT IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
    "STRING_KENNZ_040_01, STRING_KENNZ_020_01, INTEGER_02, STRING_KENNZ_020_02, "
    "STRING_KENNZ_005_01, INTEGER_03 FROM vdiv "
    "WHERE IDENTIFIKATION_STRING = 'AUFTRAG_TERMIN_OPTIONEN' ORDER BY IDENTIFIKATION_KENNZ_01";

} // namespace

// Each test calls start() for a database and an empty profile directory, seeds rules and pick-list
// sources, and then calls open(). The dialog is driven through its named buttons and through
// choose(), which works the drop-down editors of the grid. Results are checked twice where it
// matters: in the model, for what the user sees, and through rows(), for what is stored. cleanup()
// takes the database and the directory away again.
class TestAuftrTermine : public QObject
{
    Q_OBJECT

    EditorDbFixture m_f;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Called by the tests themselves inside QVERIFY, so a backend that cannot be started ends the
    // test at once. The profile path has to be in the program state before a dialog opens; the
    // file itself does not exist yet.
    bool start()
    {
        QFETCH_GLOBAL(QString, backend);
        if (!m_f.start(backend))
            return false;
        m_dir = std::make_unique<QTemporaryDir>();
        m_f.state().strUserProfile = m_dir->filePath("ADMIN.JUP");
        return true;
    }
    bool exec(const QString& sql) { return testsupport::execSql(m_f.db(), sql); }
    QStringList rows(const QString& sql) const { return testsupport::queryRows(m_f.db(), sql); }
    // The seeded rule has order kind "Miete" and time "08:00", both unlike the defaults of a new
    // rule, "* (Alle)" and "09:00". The texts are put between quotes as they are, so callers must
    // not pass an apostrophe.
    bool addRule(int nr, const QString& shipping, const QString& action = QStringLiteral("Aufbau"))
    {
        return exec(
            QStringLiteral("INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, "
                           "IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, STRING_KENNZ_160_01, "
                           "STRING_KENNZ_040_01, STRING_KENNZ_020_01, INTEGER_02, STRING_KENNZ_020_02, "
                           "STRING_KENNZ_005_01, INTEGER_03) VALUES ('AUFTRAG_TERMIN_OPTIONEN', %1, 1, 0, "
                           "'%2', '%3', 'DispoVon', 0, 'Miete', '08:00', 0)")
                .arg(nr)
                .arg(action, shipping));
    }
    bool addShippingKinds(const QStringList& kinds)
    {
        for (const QString& kind : kinds)
            if (!exec(QStringLiteral("INSERT INTO VERSART (Bezeichnung) VALUES ('%1')").arg(kind)))
                return false;
        return true;
    }
    // Seed first, then call this: the tests compare lists and rows that the dialog read when it
    // opened, and later inserts would be missing from them.
    std::unique_ptr<TDlgAuftrTermine> open()
    {
        auto dlg = std::make_unique<TDlgAuftrTermine>(nullptr, m_f.dm());
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // True means that a button of that object name was found and clicked, not that it did
    // something. Callers therefore check the effect afterwards.
    static bool click(QWidget& dlg, const char* name)
    {
        auto* button = dlg.findChild<QPushButton*>(name);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // Opens the cell's list with F2 and chooses the item with this text (typed into an
    // editable list); the list stays open.
    static QComboBox* choose(TDlgAuftrTermine& dlg, int row, int column, const QString& text)
    {
        testsupport::clickCell(dlg.grid(), row, column);
        QTest::keyClick(dlg.grid(), Qt::Key_F2);
        // The open editor normally has the focus. If the window was not activated, the focus
        // widget can be another one or none, so the combo box is then looked up among the grid's
        // children.
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!box)
            box = dlg.grid()->findChild<QComboBox*>();
        if (!box)
            return nullptr;
        // An editable list accepts texts it does not contain, such as "Sonderfahrt" in
        // pickLists(). A fixed list has to hold the text, and a missing one gives nullptr so that
        // the caller's QVERIFY fails.
        if (box->isEditable()) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            const int index = box->findText(text);
            if (index < 0)
                return nullptr;
            // Setting the index in code emits currentIndexChanged() but not activated(), unlike a
            // pick by the user. allShippingKindsAgain() drives its box with a key for the other
            // way.
            box->setCurrentIndex(index);
        }
        return box;
    }
    static QStringList itemsOf(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    // A profile that cannot be opened reads as empty text. A check that something is absent would
    // pass then too, so pair it with one for a text that must be there, as
    // layoutAndHeightInProfile() does.
    QString profileText()
    {
        QFile file(m_f.state().strUserProfile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void cleanup()
    {
        m_f.stop();
        // Closing a dialog writes to the profile, so the directory goes last, after the test's own
        // dialog has been destroyed.
        m_dir.reset();
    }

    void newRule_data();
    void newRule();
    void noShippingKindWarns();
    void impossibleReferenceDate_data();
    void impossibleReferenceDate();
    void overlongShippingKind();
    void pickLists();
    void deleteWithoutQuestion();
    void allShippingKindsAgain();
    void layoutAndHeightInProfile();
    void helpButtonAndLink();
    void refusedPostKeepsDialog();
    void numberUnreadable();
};

void TestAuftrTermine::newRule_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("currentAfter"); // row of the new rule after its post
    QTest::newRow("first rule") << QList<int>{} << 1 << 0;
    // Rules 3 and 7 have the kinds "Anlieferung" and "Zustellung". The new rule 8 gets
    // "Spedition", which sorts between them, so its row after the post is 1 although its number is
    // the highest.
    QTest::newRow("highest + 1") << QList<int>{3, 7} << 8 << 1;
}

// A new rule gets the next number and the defaults; after its post the cursor is on it,
// among the rules sorted by shipping kind.
void TestAuftrTermine::newRule()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, number);
    QFETCH(int, currentAfter);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addShippingKinds({"Anlieferung", "Spedition", "Zustellung"}));
    // Paired by index with the stored numbers, so a data row can have at most two of them.
    const QStringList shipping{"Anlieferung", "Zustellung"};
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(addRule(stored.at(i), shipping.at(i)));
    // Rows of another kind do not count.
    QVERIFY(exec("INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01) VALUES "
                 "('AENDERUNG_PARAMETER', 50)"));
    auto dlg = open();
    QCOMPARE(dlg->windowTitle(), "Auftragstermine bearbeiten");
    QCOMPARE(dlg->btnCancel()->text(), "&Abbrechen");
    EditableGridModel* model = dlg->model();
    QVERIFY(click(*dlg, "btnNeu"));
    // Before the post the new rule is a pending row of the model. Its position is asked for rather
    // than assumed, since it moves when the rule is sorted in.
    const int row = model->pendingRow();
    QVERIFY(row >= 0 && model->pendingIsNew());
    QVERIFY(dlg->b_State_INSERT);
    // The number is fixed when "Neu" is clicked, not at the post: 8 after 3 and 7. The row of the
    // other kind numbered 50 must not push it to 51.
    QCOMPARE(dlg->i_IDENTIFIKATION_KENNZ_01_INSERT, number);
    QCOMPARE(model->data(model->index(row, cReference)).toString(), "DispoVon");
    QCOMPARE(model->data(model->index(row, cOrderKind)).toString(), "* (Alle)");
    QCOMPARE(model->data(model->index(row, cTime)).toString(), "09:00");
    QCOMPARE(model->data(model->index(row, cAllDay), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // With a shipping kind chosen the post goes through without the warning that
    // noShippingKindWarns() expects.
    QVERIFY(choose(*dlg, row, cShipping, "Spedition"));
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(rows(QString::fromLatin1(kStored)).last(),
             QStringLiteral("%1|1|0|Spedition|DispoVon|0|* (Alle)|09:00|0").arg(number));
    QVERIFY(!dlg->b_State_INSERT);
    // The insert state and its number are cleared by the post, so the next save is not taken for
    // the same new rule.
    QCOMPARE(dlg->i_IDENTIFIKATION_KENNZ_01_INSERT, 0);
    // Model and view keep a current row each and both must have followed the rule to its sorted
    // place. The number read from that row then proves that it is the new rule and not a
    // neighbour.
    QCOMPARE(model->currentRow(), currentAfter);
    QCOMPARE(dlg->grid()->currentIndex().row(), currentAfter);
    QCOMPARE(model->fieldValue(currentAfter, "IDENTIFIKATION_KENNZ_01").toInt(), number);
    QVERIFY(ui->verifyAllConsumed());
}

// A rule without shipping kind is stored for all of them after the warning.
void TestAuftrTermine::noShippingKindWarns()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    QVERIFY(click(*dlg, "btnNeu"));
    ui->expectMessage(
        mrOk,
        "ACHTUNG: Keine Versandart ausgewählt.\r\n\r\nDies bedeutet, dass später im Auftrag dieser "
        "Termin für ALLE VERSANDARTEN erstellt wird.\r\n\r\nEs wird jetzt automatsch Versandart: "
        "\"Alle Versandarten\" eingetragen.",
        MsgDlgType::Warning);
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(rows(kStored), QStringList{"1|1|0|[! Alle Versandarten !]|DispoVon|0|* (Alle)|09:00|0"});
    // The grid must show the replaced shipping kind as well, not just the table.
    QCOMPARE(dlg->model()->data(dlg->model()->index(0, cShipping)).toString(), "[! Alle Versandarten !]");
    QVERIFY(ui->verifyAllConsumed());
}

void TestAuftrTermine::impossibleReferenceDate_data()
{
    QTest::addColumn<QString>("orderKind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    // The two questions differ in more than the name of the order kind, so both are held in full
    // instead of being built from one pattern.
    const QString verkauf =
        "Sie haben als Grundlage für die zukünftige Terminerstellung das Bezugsdatum [DispoBis] \r\n"
        "und gleichzeitig die Auftragsart [Verkauf] angegeben.\r\n\r\n"
        "Eine solche Kombination ist nicht möglich, weil in einem Verkaufs Auftrag das Datum [DispoBis] "
        "NICHT "
        "vorhanden ist...\r\n\r\nWollen Sie diesen Datensatz weiter bearbeiten?";
    const QString mietartikel =
        "Sie haben als Grundlage für die zukünftige Terminerstellung das Bezugsdatum [DispoBis] \r\n"
        "und gleichzeitig die Auftragsart [Mietartikelverkauf] angegeben.\r\n\r\n"
        "Eine Solche Kombination ist nicht möglich, weil in einem Mietartikel-Verkaufs Auftrag das Datum "
        "[DispoBis] NICHT vorhanden ist...\r\n\r\nWollen Sie diesen Datensatz weiter bearbeiten?";
    QTest::newRow("Verkauf, Yes keeps the edit") << "Verkauf" << int(mrYes) << verkauf;
    QTest::newRow("Verkauf, No discards it") << "Verkauf" << int(mrNo) << verkauf;
    QTest::newRow("Mietartikelverkauf, Yes") << "Mietartikelverkauf" << int(mrYes) << mietartikel;
    QTest::newRow("Mietartikelverkauf, No") << "Mietartikelverkauf" << int(mrNo) << mietartikel;
}

// "DispoBis" with a sales order kind is never stored: Yes keeps the row in edit with
// what was chosen, No gives up the changes.
void TestAuftrTermine::impossibleReferenceDate()
{
    QFETCH(QString, orderKind);
    QFETCH(int, answer);
    QFETCH(QString, question);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addShippingKinds({"Spedition"}));
    QVERIFY(addRule(1, "Spedition"));
    const QStringList before = rows(kStored);
    auto dlg = open();
    EditableGridModel* model = dlg->model();
    // Both choices go into the same pending row, which starts as "DispoVon" and "Miete" from
    // addRule(). Each value alone would be acceptable; it is the pair that is refused at the post.
    QVERIFY(choose(*dlg, 0, cReference, "DispoBis"));
    QVERIFY(choose(*dlg, 0, cOrderKind, orderKind));
    ui->expectMessage(answer, question, MsgDlgType::Information);
    QVERIFY(click(*dlg, "btnSpeichern"));
    // Compared in full here. An expected message may be given as a part of the text, as
    // pickLists() does with "ACHTUNG: Keine Versandart", and would not notice a changed ending.
    QCOMPARE(ui->messages().last().text, question);
    QCOMPARE(ui->messages().last().buttons, mbYesNo);
    QCOMPARE(rows(kStored), before);
    // Yes leaves the row pending with the chosen values, for example "DispoBis" and "Verkauf". No
    // drops the edit, so the cells return to "DispoVon" and "Miete". The table stays the same in
    // both cases.
    QCOMPARE(model->hasPending(), answer == mrYes);
    QCOMPARE(model->data(model->index(0, cReference)).toString(), answer == mrYes ? "DispoBis" : "DispoVon");
    QCOMPARE(model->data(model->index(0, cOrderKind)).toString(), answer == mrYes ? orderKind : "Miete");
    QVERIFY(ui->verifyAllConsumed());
}

// A shipping kind longer than the rule's column is refused with a message naming it.
void TestAuftrTermine::overlongShippingKind()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // One character more than the 40 the rule's column takes. The shipping kinds themselves may be
    // longer, so the pick list can offer a text that the rule cannot store.
    const QString longKind(41, QLatin1Char('L'));
    QVERIFY(addShippingKinds({"Spedition", longKind}));
    QVERIFY(addRule(1, "Spedition"));
    const QStringList before = rows(kStored);
    auto dlg = open();
    QVERIFY(choose(*dlg, 0, cShipping, longKind));
    ui->expectMessage(mrOk, "Der Wert in \"Nur bei Versandart\" ist zu lang: höchstens 40 Zeichen.",
                      MsgDlgType::Error);
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(rows(kStored), before);
    QVERIFY(dlg->model()->hasPending());
    QVERIFY(ui->verifyAllConsumed());
}

// The lists: job-kind articles, action texts of the rules without case duplicates,
// kind texts by number, staff codes of real staff, shipping kinds sorted, the times;
// a new rule offers them.
void TestAuftrTermine::pickLists()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // The text length serves as article number: "4|Aufbau" gives A8, "4|Abbau" A7,
    // "1|Lautsprecher" A14 and "4|" A2. A further entry needs a length of its own. The last two
    // must not reach the job kinds: one is of another article kind, the other has no name.
    for (const QString article : {"4|Aufbau", "4|Abbau", "1|Lautsprecher", "4|"})
        QVERIFY(
            exec(QStringLiteral("INSERT INTO MART (ARTNR, ARTIKELART, BEZEICHNUNG) VALUES ('A%1', %2, '%3')")
                     .arg(article.size())
                     .arg(article.section('|', 0, 0), article.section('|', 1))));
    QVERIFY(addShippingKinds({"Zustellung", "Anlieferung"}));
    QVERIFY(addRule(1, "Anlieferung", "AUFBAU"));
    QVERIFY(addRule(2, "Anlieferung", "Sonder"));
    QVERIFY(addRule(3, "Anlieferung", "sonder"));
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINART', '02', "
                 "'Abholung')"));
    QVERIFY(exec(
        "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINART', '01', 'Zelt')"));
    QVERIFY(exec("INSERT INTO PERS (PERSNR, KURZZEICHEN) VALUES (2, 'MAYER')"));
    QVERIFY(exec("INSERT INTO PERS (PERSNR, KURZZEICHEN) VALUES (1, 'ADMIN')"));
    QVERIFY(exec("INSERT INTO PERS (PERSNR, KURZZEICHEN) VALUES (0, 'VORLAGE')"));
    auto dlg = open();
    const RulePickLists& lists = dlg->pickLists();
    QCOMPARE(lists.jobKinds, (QStringList{"Abbau", "Aufbau"}));
    // Article names and the actions of stored rules are merged without regard to case. "AUFBAU"
    // from rule 1 gives way to the article's "Aufbau", and "sonder" to the earlier "Sonder".
    QCOMPARE(lists.actions, (QStringList{"Abbau", "Aufbau", "Sonder"}));
    // "01" comes before "02" although it was inserted later and sorts behind it by name, so the
    // order can come from the number alone.
    QCOMPARE(lists.kinds, (QStringList{"Zelt", "Abholung"}));
    // The person with number 0 is left out, and the codes are sorted.
    QCOMPARE(lists.staff, (QStringList{"ADMIN", "MAYER"}));
    QCOMPARE(lists.shippingKinds, (QStringList{"Anlieferung", "Zustellung"}));

    QVERIFY(click(*dlg, "btnNeu"));
    const int row = dlg->model()->pendingRow();
    QComboBox* kind = choose(*dlg, row, cKind, "Abholung");
    QVERIFY(kind);
    QCOMPARE(itemsOf(kind), lists.kinds);
    QComboBox* time = choose(*dlg, row, cTime, "23:59");
    QVERIFY(time);
    // Quarter hours from 00:00 to 23:45 are 96 entries, and 23:59 makes 97. Index 1 is therefore
    // 00:15, and from index 94 on the list holds 23:30, 23:45 and 23:59.
    QCOMPARE(time->count(), 97);
    QCOMPARE(time->itemText(1), "00:15");
    QCOMPARE(itemsOf(time).mid(94), (QStringList{"23:30", "23:45", "23:59"}));
    // Not among the offered actions, so this checks that a free text can be typed and that typing
    // it does not add it to the list.
    QComboBox* action = choose(*dlg, row, cAction, "Sonderfahrt");
    QVERIFY(action);
    QCOMPARE(itemsOf(action), lists.actions);
    QComboBox* job = choose(*dlg, row, cJobKind, "Abbau");
    QVERIFY(job);
    QCOMPARE(itemsOf(job), lists.jobKinds);
    ui->expectMessage(mrOk, "ACHTUNG: Keine Versandart", MsgDlgType::Warning);
    QVERIFY(click(*dlg, "btnSpeichern"));
    // Rules 1 to 3 exist, so the new one is found under number 4. No shipping kind was chosen for
    // it, hence the warning just before.
    QCOMPARE(rows("SELECT STRING_KENNZ_160_01, STRING_KENNZ_010_01, STRING_KENNZ_200_01, STRING_KENNZ_005_01 "
                  "FROM vdiv WHERE IDENTIFIKATION_KENNZ_01 = 4"),
             QStringList{"Sonderfahrt|Abbau|Abholung|23:59"});
    QVERIFY(ui->verifyAllConsumed());
}

// A rule limited to one shipping kind is given all kinds again by choosing the first
// entry of its list with the keys.
void TestAuftrTermine::allShippingKindsAgain()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addShippingKinds({"Anlieferung", "Zustellung"}));
    QVERIFY(addRule(1, "Zustellung"));
    auto dlg = open();
    testsupport::clickCell(dlg->grid(), 0, cShipping);
    QTest::keyClick(dlg->grid(), Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(box);
    QCOMPARE(itemsOf(box), (QStringList{"[! Alle Versandarten !]", "Anlieferung", "Zustellung"}));
    // Home moves to the first entry, the one for all shipping kinds. The cell's editor is still
    // open when "Speichern" is clicked, so the save has to take the value from it.
    QTest::keyClick(box, Qt::Key_Home);
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(rows("SELECT STRING_KENNZ_040_01 FROM vdiv"), QStringList{"[! Alle Versandarten !]"});
    QVERIFY(ui->verifyAllConsumed());
}

// "Löschen" deletes the current rule at once.
void TestAuftrTermine::deleteWithoutQuestion()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addRule(1, "Anlieferung"));
    QVERIFY(addRule(2, "Spedition"));
    auto dlg = open();
    // The click makes the second row current, and the button deletes the current rule: 2 goes, 1
    // stays. No answer is queued, because the deletion asks nothing.
    testsupport::clickCell(dlg->grid(), 1, cAction);
    QVERIFY(click(*dlg, "btnLoeschen"));
    QCOMPARE(rows("SELECT IDENTIFIKATION_KENNZ_01 FROM vdiv"), QStringList{"1"});
    QVERIFY(ui->verifyAllConsumed());
}

// Closing writes the grid's height; a column layout only when the person changed it,
// and both are read back on the next opening.
void TestAuftrTermine::layoutAndHeightInProfile()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addRule(1, "Anlieferung"));
    const QString section = "[DlgAuftrTermineGrid_AUFTRAGSTERMINE_01]";
    {
        // The block destroys the dialog before the profile is read. With no column touched,
        // closing writes the height and no layout section.
        auto dlg = open();
        QCOMPARE(dlg->grid()->height(), 300);
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        QCOMPARE(dlg->result(), 1);
    }
    QVERIFY(profileText().contains("Grid_AUFTRAGSTERMINE_Height=300"));
    QVERIFY(!profileText().contains(section));
    int height = 0;
    {
        auto dlg = open();
        dlg->grid()->horizontalHeader()->resizeSection(cAction, 222);
        // The 40 pixels added to the dialog must all go to the grid, 300 + 40 = 340. The layout
        // may follow later through the event loop, so the height is polled.
        dlg->resize(dlg->width(), dlg->height() + 40);
        QTRY_COMPARE(dlg->grid()->height(), 340);
        height = dlg->grid()->height();
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        // Result 2 here and 1 after OK: leaving with Esc keeps the layout and height as well.
        QCOMPARE(dlg->result(), 2);
    }
    QVERIFY(profileText().contains(section));
    QVERIFY(profileText().contains(QStringLiteral("Grid_AUFTRAGSTERMINE_Height=%1").arg(height)));
    auto dlg = open();
    // The third opening reads both values back: the width of 222 set by hand and the height of
    // 340.
    QCOMPARE(dlg->grid()->horizontalHeader()->sectionSize(cAction), 222);
    QCOMPARE(dlg->grid()->height(), height);
    QVERIFY(ui->verifyAllConsumed());
}

// The help button and the wiki link open the page of the automatic order appointments.
void TestAuftrTermine::helpButtonAndLink()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    ui->expectOpenUrl("title=QUORAN:_Automatische_Auftragstermine");
    QVERIFY(click(*dlg, "btnHilfe"));
    auto* link = dlg->findChild<QLabel*>("labWiki");
    QVERIFY(link);
    QVERIFY(link->text().contains("Bitte beachten Sie die Hinweise in der JYVANTO-Wiki."));
    ui->expectOpenUrl("title=QUORAN:_Automatische_Auftragstermine");
    QVERIFY(testsupport::activateLink(link, "QUORAN:_Automatische_Auftragstermine"));
    QVERIFY(ui->verifyAllConsumed());
}

// A rule the database refuses: the error is shown, the dialog stays open with the row
// pending, and the rules stored before are unchanged.
void TestAuftrTermine::refusedPostKeepsDialog()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addShippingKinds({"Anlieferung", "Spedition"}));
    QVERIFY(addRule(1, "Anlieferung"));
    const QStringList before = rows(kStored);
    // The trigger fires for an update that sets the shipping kind to "Spedition", so the rule can
    // still be seeded and read; just the edit made below is refused.
    QVERIFY(testsupport::refuseStatement(m_f.db(), "vdiv", testsupport::WriteKind::Update,
                                         "NEW.STRING_KENNZ_040_01 = 'Spedition'", "abgelehnt"));
    auto dlg = open();
    QVERIFY(choose(*dlg, 0, cShipping, "Spedition"));
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    // Still 0, so the failed post kept OK from finishing the dialog at all, not merely from hiding
    // it.
    QCOMPARE(dlg->result(), 0);
    QVERIFY(dlg->model()->hasPending());
    QCOMPARE(rows(kStored), before);
    QVERIFY(ui->verifyAllConsumed());
}

// A number that cannot be read is shown; no row is inserted.
void TestAuftrTermine::numberUnreadable()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addRule(1, "Anlieferung"));
    auto dlg = open();
    // Dropped after the dialog has read its rule, so the first statement to fail is the one "Neu"
    // needs for the next number. The one row still counted below is the rule read at opening.
    QVERIFY(exec("DROP TABLE vdiv"));
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    QVERIFY(click(*dlg, "btnNeu"));
    QCOMPARE(dlg->model()->rowCount(), 1);
    QVERIFY(!dlg->model()->hasPending());
    QVERIFY(!dlg->b_State_INSERT);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestAuftrTermine)
#include "tst_auftrtermine.moc"
