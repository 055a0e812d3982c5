// Common behaviour of the editor dialogs, the generic input dialog, the chapter
// text dialog and the check-list dialog of the choice entries.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DbError.h"
#include "lib/formats/IniFile.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/xBibMessages.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// A single-record template editor with two template edits.
class TemplateEditor : public EditorDialogBase
{
public:
    // With edits = 1 only first is registered as a template edit and second stays null; any larger
    // value gives two. other is never passed to addTemplateEdit, so it serves as the field that
    // must not receive a placeholder.
    explicit TemplateEditor(int edits = 2)
        : EditorDialogBase(nullptr, EditorFamily::SingleRecord, "DlgTemplate")
    {
        first = new QLineEdit(this);
        first->setObjectName("edFirst");
        contentLayout()->addWidget(first);
        addTemplateEdit(first);
        if (edits > 1) {
            second = new QTextEdit(this);
            second->setObjectName("edSecond");
            contentLayout()->addWidget(second);
            addTemplateEdit(second);
        }
        other = new QLineEdit(this);
        other->setObjectName("edOther");
        contentLayout()->addWidget(other);
        button = addPlaceholderButton(this, "btnVaname", "VA", "{VANAME}");
        contentLayout()->addWidget(button);
    }

    QLineEdit* first;
    QTextEdit* second = nullptr;
    QLineEdit* other;
    QToolButton* button;
    int saves = 0;
    int discards = 0;
    bool failSave = false;
    // What a failing save throws: a database error, a field conversion, anything else.
    enum class Failure
    {
        Database,
        Conversion,
        Other
    } failure = Failure::Database;

    using EditorDialogBase::setLoadFailed;

protected:
    bool save() override
    {
        // Counted before the failure branches, so saves records attempts rather than successes. A
        // test can therefore tell "save was refused" (1) from "save was never reached" (0).
        ++saves;
        if (!failSave)
            return true;
        if (failure == Failure::Conversion)
            throw FieldConversionError("'x' ist kein gültiger Integerwert");
        // Neither of the two specific error types, so it exercises the general handling. The
        // characters at the end must arrive in the message unaltered; the row "other" of
        // failedSaveStaysOpen_data expects exactly the same ones.
        if (failure == Failure::Other)
            throw std::runtime_error("Vorlage nicht lesbar: Ã¼");
        throw DbError("Speichern abgelehnt");
        return true;
    }
    void discard() override { ++discards; }
};

// A grid dialog that serves as editor and pick list.
class GridEditor : public EditorDialogBase
{
public:
    GridEditor() : EditorDialogBase(nullptr, EditorFamily::Grid, "DlgGrid")
    {
        // The grid needs real cells: selectModeRefusesEdits types into index (0, 0), which would
        // be an invalid index in an empty model.
        model.setRowCount(2);
        model.setColumnCount(2);
        view = new QTableView(this);
        // The view does not take ownership; the model is a member of this dialog while the view is
        // a child widget.
        view->setModel(&model);
        contentLayout()->addWidget(view);
    }
    QStandardItemModel model;
    QTableView* view;
    bool editMode = false;

protected:
    void applyMode(bool edit) override
    {
        // Records the mode the base class passes in when the dialog is shown, so a test can check
        // the decision itself apart from its effect on the view.
        editMode = edit;
        applyGridMode(view, edit);
    }
};

// A dialog whose Abbrechen does something of its own first: the first cancel
// only counts, the second closes.
class OwnCancel : public EditorDialogBase
{
public:
    explicit OwnCancel(EditorFamily family) : EditorDialogBase(nullptr, family, "DlgOwnCancel")
    {
        edit = new QLineEdit(this);
        edit->setObjectName("edOwn");
        contentLayout()->addWidget(edit);
    }
    void cancelAction() override
    {
        // The first call makes cancels 1, which is not above 1, so the dialog stays open; the
        // second makes it 2 and hands over to the base class, which closes with the result of the
        // family.
        if (++cancels > 1)
            EditorDialogBase::cancelAction();
    }
    QLineEdit* edit;
    int cancels = 0;
};

// Shows the window and waits until it is active; false when it never is.
bool showActive(QWidget& w)
{
    // Key events and focus changes depend on an active window. Callers wrap this in QVERIFY, so
    // where no activation arrives the test stops here instead of failing later on a key that had
    // no effect.
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The class has no members, but the program state and the two pickers of TDlgInputPara
// are static, so tests that set them also put them back.
class TestEditorDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void baseButtonsAndResults();
    void placedInTheMiddleOfTheScreen();
    void f3SavesLikeOk_data();
    void f3SavesLikeOk();
    void keysPerFamily_data();
    void keysPerFamily();
    void cancelReachesOverride_data();
    void cancelReachesOverride();
    void fitOnEveryActivation();
    void failedSaveStaysOpen_data();
    void failedSaveStaysOpen();
    void loadFailureDisablesOk();
    void placeholderInsertsAtCaret();
    void placeholderTargetsFocusedEdit();
    void selectModeRefusesEdits();
    void profileSettings();
    void placementFromProfile();

    void inputParaDefaults();
    void inputParaLayout_data();
    void inputParaLayout();
    void inputParaHint_data();
    void inputParaHint();
    void inputParaKeys_data();
    void inputParaKeys();
    void inputParaEnterInMemo();
    void inputParaDeleteButton();
    void inputParaSearches();

    void textAutoZusatzKapitel();
    void checkListDialog();
    void factory();
};

void TestEditorDialogs::baseButtonsAndResults()
{
    TemplateEditor single;
    QCOMPARE(single.btnOK()->objectName(), QStringLiteral("btnOK"));
    QCOMPARE(single.btnCancel()->objectName(), QStringLiteral("btnCancel"));
    QCOMPARE(single.btnOK()->text(), QStringLiteral("OK"));
    QCOMPARE(single.btnCancel()->text(), QStringLiteral("&Abbrechen"));
    QCOMPARE(single.btnOK()->toolTip(), QStringLiteral("Fenster schliessen, Eingabe speichern (F3)"));
    QCOMPARE(single.btnCancel()->toolTip(), QStringLiteral("Abbrechen, nicht speichern (ESC)"));
    QVERIFY(!single.btnOK()->isDefault());
    QVERIFY(single.findChild<QWidget*>("panAppBar"));
    // The dialog was never shown, so isVisible() would be false for every child. isHidden() reads
    // the widget's own state and still means something here.
    QVERIFY(single.labBearb()->isHidden());
    single.btnCancel()->click();
    // Cancelling gives 3 in the single-record family but 2 in the grid family, while OK gives 1 in
    // both. Code that opens these dialogs cannot test for one common cancel value.
    QCOMPARE(single.result(), 3);
    QCOMPARE(single.discards, 1);

    GridEditor grid;
    QVERIFY(grid.btnOK()->isDefault());
    grid.btnCancel()->click();
    QCOMPARE(grid.result(), 2);
    GridEditor saved;
    saved.btnOK()->click();
    QCOMPARE(saved.result(), 1);

    // No system menu or close button, except on the generic input dialog.
    QVERIFY(!(single.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(single.windowFlags() & Qt::WindowSystemMenuHint));
    TDlgInputPara input;
    QVERIFY(input.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(input.windowFlags() & Qt::WindowSystemMenuHint);
}

void TestEditorDialogs::placedInTheMiddleOfTheScreen()
{
    QWidget owner;
    // The small owner sits in the top left corner, with its centre near (110, 85). A dialog
    // centred on its owner instead of on the screen would miss the check below.
    owner.setGeometry(10, 10, 200, 150);
    TemplateEditor editor;
    // The window flags are passed along because setParent with the parent alone resets them, which
    // would turn the dialog into an embedded child with no screen position of its own.
    editor.setParent(&owner, editor.windowFlags());
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QPoint screenCentre = editor.screen()->availableGeometry().center();
    // The sum of the horizontal and vertical distance may be up to 2 pixels, since halving odd
    // sizes rounds.
    QVERIFY((editor.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void TestEditorDialogs::f3SavesLikeOk_data()
{
    QTest::addColumn<bool>("pressF3");
    QTest::newRow("OK") << false;
    QTest::newRow("F3") << true;
}

void TestEditorDialogs::f3SavesLikeOk()
{
    QFETCH(bool, pressF3);
    TemplateEditor dlg;
    QVERIFY(showActive(dlg));
    // Focus goes to the multi-line edit on purpose: it handles many keys itself, so F3 has to get
    // past it to the dialog. The last check on this dialog makes sure the key left no text behind.
    dlg.second->setFocus();
    if (pressF3)
        QTest::keyClick(dlg.second, Qt::Key_F3);
    else
        dlg.btnOK()->click();
    QCOMPARE(dlg.saves, 1);
    QCOMPARE(dlg.result(), 1);
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.second->toPlainText().isEmpty());

    // The grid family has no F3.
    GridEditor grid;
    QVERIFY(showActive(grid));
    QTest::keyClick(grid.view, Qt::Key_F3);
    QVERIFY(grid.isVisible());
    // 0 is the initial result of a QDialog, so it shows that nothing has finished the dialog.
    QCOMPARE(grid.result(), 0);
}

void TestEditorDialogs::keysPerFamily_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected"); // 0: the dialog stays open
    QTest::newRow("Esc, single record") << int(EditorFamily::SingleRecord) << int(Qt::Key_Escape) << 3;
    QTest::newRow("Esc, grid") << int(EditorFamily::Grid) << int(Qt::Key_Escape) << 2;
    QTest::newRow("Esc, passive") << int(EditorFamily::Passive) << int(Qt::Key_Escape) << 2;
    QTest::newRow("Enter, single record: no action")
        << int(EditorFamily::SingleRecord) << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter, grid: default button") << int(EditorFamily::Grid) << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter, passive: default button") << int(EditorFamily::Passive) << int(Qt::Key_Return) << 1;
}

void TestEditorDialogs::keysPerFamily()
{
    QFETCH(int, family);
    QFETCH(int, key);
    QFETCH(int, expected);
    // The base class is used directly, so the rows pin down its own key handling without any
    // override taking part.
    EditorDialogBase dlg(nullptr, EditorFamily(family), "DlgX");
    auto* edit = new QLineEdit(&dlg);
    dlg.layout()->addWidget(edit);
    QVERIFY(showActive(dlg));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(dlg.result(), expected);
    // The result alone is not enough: a dialog that closed with 0 would look like one that stayed
    // open. For the row with expected 0 the window must still be visible, for the others it must
    // be gone.
    QCOMPARE(dlg.isVisible(), expected == 0);
}

void TestEditorDialogs::cancelReachesOverride_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("result");
    // Four families times two ways of leaving give eight rows, named for example "grid, Esc".
    const QList<std::pair<const char*, EditorFamily>> families{{"single record", EditorFamily::SingleRecord},
                                                               {"grid", EditorFamily::Grid},
                                                               {"input", EditorFamily::InputPara},
                                                               {"passive", EditorFamily::Passive}};
    for (const auto& [name, family] : families) {
        const int result = family == EditorFamily::SingleRecord ? 3 : 2;
        QTest::addRow("%s, Abbrechen", name) << int(family) << false << result;
        QTest::addRow("%s, Esc", name) << int(family) << true << result;
    }
}

// Abbrechen and Esc both reach a dialog's own cancelAction, in every family.
void TestEditorDialogs::cancelReachesOverride()
{
    QFETCH(int, family);
    QFETCH(bool, escape);
    QFETCH(int, result);
    OwnCancel dlg{EditorFamily(family)};
    QVERIFY(showActive(dlg));
    dlg.edit->setFocus();
    const auto cancel = [&] {
        // Real key and mouse events are sent, so the whole route from the input to cancelAction is
        // tested and not just the function.
        if (escape)
            QTest::keyClick(dlg.edit, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    };
    cancel();
    QCOMPARE(dlg.cancels, 1);
    QVERIFY(dlg.isVisible());
    // Clicking the button may have moved the focus there, so both rounds are made to start from
    // the same field.
    dlg.edit->setFocus();
    cancel();
    QCOMPARE(dlg.cancels, 2);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
}

void TestEditorDialogs::fitOnEveryActivation()
{
    // The virtual geometry spans all screens joined into one desktop, so a point right of it lies
    // on no screen. With a desktop 800 wide starting at 0, right() is 799 and the dialogs go to x
    // = 849.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    EditorDialogBase fitting(nullptr, EditorFamily::Grid, "DlgArtEinheit");
    fitting.setFitOnActivate(true);
    EditorDialogBase plain(nullptr, EditorFamily::Grid, "DlgPlain");
    // Both dialogs are opened before either is checked. Showing the plain one takes the activation
    // away from the fitting one, so calling showActive on the latter again is a genuine new
    // activation.
    for (EditorDialogBase* dlg : {&fitting, &plain}) {
        dlg->resize(200, 100);
        QVERIFY(showActive(*dlg));
        dlg->move(desktop.right() + 50, 40); // moved off the desktop while open
    }
    // Activating it again brings the fitting dialog back; the other one stays off.
    QVERIFY(showActive(fitting));
    // Only the coordinate that was off the desktop changes: x is pulled back to 1, while y keeps
    // the 40 it was moved to.
    QCOMPARE(fitting.frameGeometry().left(), 1);
    QCOMPARE(fitting.frameGeometry().top(), 40);
    QVERIFY(showActive(plain));
    QCOMPARE(plain.frameGeometry().left(), desktop.right() + 50);
}

void TestEditorDialogs::failedSaveStaysOpen_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message"); // the heading, then the error's own text
    // A DbError gets a heading that speaks of the record; the other two failures share the heading
    // that speaks of the inputs.
    QTest::newRow("database") << int(TemplateEditor::Failure::Database)
                              << "Der Datensatz konnte nicht gespeichert werden:\nSpeichern abgelehnt";
    QTest::newRow("conversion")
        << int(TemplateEditor::Failure::Conversion)
        << "Die Eingaben konnten nicht gespeichert werden:\n'x' ist kein gültiger Integerwert";
    QTest::newRow("other") << int(TemplateEditor::Failure::Other)
                           << "Die Eingaben konnten nicht gespeichert werden:\nVorlage nicht lesbar: Ã¼";
}

void TestEditorDialogs::failedSaveStaysOpen()
{
    QFETCH(int, failure);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    // Queued before the key press, because the message appears while F3 is still being handled and
    // the fake has to have its answer, mrOk, ready by then.
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    TemplateEditor dlg;
    dlg.failSave = true;
    dlg.failure = TemplateEditor::Failure(failure);
    QVERIFY(showActive(dlg));
    // The exception from save() must be caught by the dialog itself within this key event.
    // Afterwards it is still open with result 0, so the user's input is not lost.
    QTest::keyClick(dlg.first, Qt::Key_F3);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), 0);
}

void TestEditorDialogs::loadFailureDisablesOk()
{
    ScopedFakeUi ui;
    // The warning comes up inside setLoadFailed itself, not on showing the dialog, so the
    // expectation must be in place before that call.
    ui->expectMessage(mrOk, "Zeile nicht lesbar", MsgDlgType::Warning);
    TemplateEditor dlg;
    dlg.setLoadFailed("Zeile nicht lesbar");
    QCOMPARE(ui->beepCount(), 1);
    QVERIFY(!dlg.btnOK()->isEnabled());
    QVERIFY(showActive(dlg));
    QTest::keyClick(dlg.first, Qt::Key_F3);
    // Disabling the button is not sufficient by itself, as F3 is a second way to save. It must
    // respect the disabled OK too, or a record that was never read properly could be written back.
    QCOMPARE(dlg.saves, 0);
    QVERIFY(dlg.isVisible());
}

void TestEditorDialogs::placeholderInsertsAtCaret()
{
    TemplateEditor dlg(1);
    QCOMPARE(dlg.button->toolTip(), QStringLiteral("{VANAME}"));
    QCOMPARE(dlg.button->focusPolicy(), Qt::NoFocus);
    dlg.first->setText("Ordner ALT Ende");
    // "Ordner " has 7 characters, so the selection starts at position 7 and covers the three
    // letters of the old word.
    dlg.first->setSelection(7, 3); // "ALT"
    dlg.other->setFocus();         // a single template edit gets it anyway
    dlg.button->click();
    QCOMPARE(dlg.first->text(), QStringLiteral("Ordner {VANAME} Ende"));
    // The placeholder replaces the selection and the caret ends up behind it: 7 + 8 characters of
    // {VANAME} = 15. Typing can go on from there.
    QCOMPARE(dlg.first->cursorPosition(), 15);
    QVERIFY(!dlg.first->hasSelectedText());
}

void TestEditorDialogs::placeholderTargetsFocusedEdit()
{
    TemplateEditor dlg;
    QVERIFY(showActive(dlg));
    dlg.first->setText("A");
    dlg.second->setPlainText("B");
    // With two template edits there is no obvious target, so the focus decides. When it rests on a
    // field that is not registered, the click must change nothing, not even that field.
    dlg.other->setFocus();
    // A simulated mouse click is used because it can move the focus according to the button's
    // focus policy, which click() does not do.
    QTest::mouseClick(dlg.button, Qt::LeftButton);
    QCOMPARE(dlg.first->text(), QStringLiteral("A"));
    QCOMPARE(dlg.second->toPlainText(), QStringLiteral("B"));
    QCOMPARE(dlg.other->text(), QString());

    dlg.second->setFocus();
    // textCursor() returns a copy, so the moved cursor has to be set again to take effect. With
    // the caret left at the start the result would be "{VANAME}B".
    QTextCursor cursor = dlg.second->textCursor();
    cursor.movePosition(QTextCursor::End);
    dlg.second->setTextCursor(cursor);
    QTest::mouseClick(dlg.button, Qt::LeftButton);
    QCOMPARE(dlg.second->toPlainText(), QStringLiteral("B{VANAME}"));
    QCOMPARE(dlg.focusWidget(), dlg.second); // the button took no focus
    QCOMPARE(dlg.first->text(), QStringLiteral("A"));
}

void TestEditorDialogs::selectModeRefusesEdits()
{
    GridEditor select;
    select.show();
    // labBearb is hidden by default, and the dialog takes that as select mode when it is shown.
    QVERIFY(!select.editMode);
    const QModelIndex cell = select.model.index(0, 0);
    select.view->setCurrentIndex(cell);
    QTest::keyClicks(select.view, "x");
    QVERIFY(select.model.data(cell).toString().isEmpty());
    // Without edit triggers typing cannot open a cell editor, and whole rows are selected, as
    // suits a pick list.
    QCOMPARE(select.view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(select.view->selectionBehavior(), QAbstractItemView::SelectRows);

    GridEditor edit;
    edit.labBearb()->setVisible(true); // what the opener does for edit mode
    edit.show();
    QVERIFY(edit.editMode);
    QVERIFY(edit.isEditMode());
    QVERIFY(edit.view->editTriggers() & QAbstractItemView::AnyKeyPressed);
}

void TestEditorDialogs::profileSettings()
{
    QTemporaryDir dir;
    ProgramState state;
    state.strUserProfile = dir.filePath("ADMIN.JUP");
    // The address of a local is handed over, so it has to be cleared again before this function
    // ends.
    EditorDialogBase::setProgramState(&state);
    EditorDialogBase dlg(nullptr, EditorFamily::Grid, "DlgAuftrNrKreise");
    QCOMPARE(dlg.readProfileInteger("Last", 4), 4);
    QVERIFY(dlg.writeProfileInteger("Last", 2));
    QCOMPARE(dlg.readProfileInteger("Last", 4), 2);
    // Read through a separate IniFile to prove that the value reached the disk, in the section
    // named like the dialog's third constructor argument.
    QCOMPARE(IniFile(state.strUserProfile).ReadInteger("DlgAuftrNrKreise", "Last", 0), 2);

    // A section of another name.
    QVERIFY(dlg.writeProfileString("TerminManagerAuswPers", "rgrpResArt", "3"));
    QCOMPARE(dlg.readProfileInteger("TerminManagerAuswPers", "rgrpResArt", 0), 3);
    QCOMPARE(dlg.readProfileString("TerminManagerAuswPers", "rgrpResArt", ""), QStringLiteral("3"));
    // The overload without a section name looks only in the dialog's own section, so the entry
    // just written elsewhere is not found and the default -1 comes back.
    QCOMPARE(dlg.readProfileInteger("rgrpResArt", -1), -1);
    QVERIFY(dlg.writeProfileInteger("TerminManagerAuswPers", "Last", 7));
    // The 7 stored under the same key in the other section must not disturb the dialog's own
    // value, which is still 2.
    QCOMPARE(dlg.readProfileInteger("Last", 4), 2);
    EditorDialogBase::setProgramState(nullptr);
    // The file still holds 2 and "3", but without a program state there is no profile to look in,
    // so both reads fall back to their defaults.
    QCOMPARE(dlg.readProfileInteger("Last", 4), 4);
    QCOMPARE(dlg.readProfileString("TerminManagerAuswPers", "rgrpResArt", "leer"), QStringLiteral("leer"));
}

void TestEditorDialogs::placementFromProfile()
{
    QTemporaryDir dir;
    ProgramState state;
    state.strUserProfile = dir.filePath("ADMIN.JUP");
    EditorDialogBase::setProgramState(&state);
    {
        // The inner block ends the dialog's life before the profile is read below; its placement
        // must have been written by then.
        EditorDialogBase dlg(nullptr, EditorFamily::Passive, "DlgGruppeWahl");
        dlg.setPlacementFromProfile();
        // The profile is still empty, so position (10, 10) and size 750 x 550 are the defaults.
        QCOMPARE(dlg.pos(), QPoint(10, 10));
        QCOMPARE(dlg.size(), QSize(750, 550));
        QVERIFY(showActive(dlg));
        QCOMPARE(dlg.pos(), QPoint(10, 10)); // not centred on the screen
        dlg.move(120, 80);
        dlg.resize(400, 300);
    }
    const IniFile ini(state.strUserProfile);
    QCOMPARE(ini.ReadInteger("DlgGruppeWahl", "DlgTop", 0), 80);
    QCOMPARE(ini.ReadInteger("DlgGruppeWahl", "DlgWidth", 0), 400);

    // Centred on the owner, the size from the profile kept.
    QWidget owner;
    // The owner's centre is about (649, 499), while the stored position (120, 80) with size 400 x
    // 300 would put the dialog's centre near (319, 229). The check can therefore tell centring
    // from plain restoring.
    owner.setGeometry(200, 150, 900, 700);
    owner.show();
    EditorDialogBase centred(&owner, EditorFamily::Passive, "DlgGruppeWahl");
    centred.setWindowFlags(centred.windowFlags() | Qt::Dialog);
    centred.setCenterOnOwner(true);
    centred.setPlacementFromProfile();
    QVERIFY(showActive(centred));
    QCOMPARE(centred.size(), QSize(400, 300));
    QVERIFY((centred.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
    // state is a local of this function, so the static pointer to it must not survive. centred
    // still exists here and is destroyed without a program state set.
    EditorDialogBase::setProgramState(nullptr);
}

// ---- TDlgInputPara ------------------------------------------------------------

void TestEditorDialogs::inputParaDefaults()
{
    TDlgInputPara dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Eingabe"));
    QCOMPARE(dlg.labText->text(), QStringLiteral("Text"));
    QCOMPARE(dlg.btnOK()->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.btnCancel()->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(dlg.btnDeleteParam->text(), QStringLiteral("Parameter löschen!"));
    QVERIFY(dlg.btnOK()->isDefault());
    for (const char* hidden : {"panPERS2", "panFehlercode", "btnDeleteParam", "btnHelp", "MemoText",
                               "labHinweisHtml", "fldInput2", "Label2", "Label3_Hinten"})
        QVERIFY2(dlg.findChild<QWidget*>(hidden)->isHidden(), hidden);
    QVERIFY(dlg.findChild<QLineEdit*>("fldInput5"));
    QVERIFY(dlg.findChild<QLabel*>("Label5_Hinten"));
}

void TestEditorDialogs::inputParaLayout_data()
{
    QTest::addColumn<QList<int>>("labelled");
    // The three columns are the labels given a text, the behind labels given a text, and the
    // behind labels expected to show. In all three rows number 2 shows without regard to input 2,
    // and in the last row the texts of 4 and 5 do not make them show.
    QTest::addColumn<QList<int>>("withBehind");
    QTest::addColumn<QList<int>>("behindShown");
    QTest::newRow("one input") << QList<int>{1} << QList<int>{} << QList<int>{2};
    QTest::newRow("inputs 1 and 3") << QList<int>{1, 3} << QList<int>{1, 3} << QList<int>{1, 2, 3};
    QTest::newRow("all five") << QList<int>{1, 2, 3, 4, 5} << QList<int>{4, 5} << QList<int>{2};
}

void TestEditorDialogs::inputParaLayout()
{
    QFETCH(QList<int>, labelled);
    QFETCH(QList<int>, withBehind);
    QFETCH(QList<int>, behindShown);
    TDlgInputPara dlg;
    // An input is switched on by giving its label a text; there is no separate call for it. The
    // texts are set before the dialog is shown, and the loop below checks that label and input
    // appear together.
    for (int n : labelled)
        dlg.label(n)->setText(QStringLiteral("Wert %1:").arg(n));
    for (int n : withBehind)
        dlg.behindLabel(n)->setText("Tage");
    QVERIFY(showActive(dlg));
    for (int n = 1; n <= 5; ++n) {
        const bool shown = labelled.contains(n);
        QCOMPARE(dlg.label(n)->isVisible(), shown);
        QCOMPARE(dlg.input(n)->isVisible(), shown);
        QCOMPARE(dlg.behindLabel(n)->isVisible(), behindShown.contains(n));
    }
    QCOMPARE(dlg.focusWidget(), dlg.input(1));
}

void TestEditorDialogs::inputParaHint_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("html");
    QTest::newRow("plain") << "Standard: 10 Tage" << false;
    QTest::newRow("bold tag") << "Die Erinnerung wird <b>erstellt</b>." << true;
    // A single less-than sign is enough to select the HTML label, even though the text contains no
    // tag.
    QTest::newRow("less-than sign") << "Werte < 5" << true;
}

void TestEditorDialogs::inputParaHint()
{
    QFETCH(QString, hint);
    QFETCH(bool, html);
    TDlgInputPara dlg;
    // Callers fill only labHinweis. The dialog itself chooses which of the two labels to show and
    // passes the text on to the HTML one.
    dlg.labHinweis->setText(hint);
    QVERIFY(showActive(dlg));
    QCOMPARE(dlg.labHinweisHtml->isVisible(), html);
    QCOMPARE(dlg.labHinweis->isVisible(), !html);
    if (html)
        QCOMPARE(dlg.labHinweisHtml->text(), hint);
}

void TestEditorDialogs::inputParaKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Esc in input 1") << "fldInput1" << int(Qt::Key_Escape) << 2;
    QTest::newRow("Esc in input 3") << "fldInput3" << int(Qt::Key_Escape) << 2;
    QTest::newRow("Esc in the memo") << "MemoText" << int(Qt::Key_Escape) << 2;
    QTest::newRow("Esc on OK") << "btnOK" << int(Qt::Key_Escape) << 2;
    QTest::newRow("Enter in input 1") << "fldInput1" << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter in input 3") << "fldInput3" << int(Qt::Key_Return) << 1;
    // The keypad key has a key code of its own, Key_Enter rather than Key_Return, and must confirm
    // as well.
    QTest::newRow("keypad Enter") << "fldInput1" << int(Qt::Key_Enter) << 1;
}

void TestEditorDialogs::inputParaKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, expected);
    TDlgInputPara dlg;
    // A hidden widget cannot take the focus, so inputs 1 and 3 and the memo are all switched on to
    // make each target of the table reachable.
    dlg.label(1)->setText("Eins:");
    dlg.label(3)->setText("Drei:");
    dlg.showMemo("Text");
    QVERIFY(showActive(dlg));
    auto* target = dlg.findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(dlg.result(), expected);
    QVERIFY(!dlg.isVisible());
}

void TestEditorDialogs::inputParaEnterInMemo()
{
    TDlgInputPara dlg;
    dlg.showMemo("Zeile 1");
    QVERIFY(showActive(dlg));
    dlg.MemoText->setFocus();
    // Puts the caret behind the existing text. From the start of the memo the same keys would
    // produce an empty line followed by "Zeile 2Zeile 1".
    dlg.MemoText->moveCursor(QTextCursor::End);
    QTest::keyClick(dlg.MemoText, Qt::Key_Return);
    QTest::keyClicks(dlg.MemoText, "Zeile 2");
    // Enter would confirm from an input line, but in the memo it must make a new line and leave
    // the default button alone.
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.MemoText->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
}

void TestEditorDialogs::inputParaDeleteButton()
{
    TDlgInputPara dlg;
    dlg.label(1)->setText("Host:");
    dlg.input(1)->setText("smtp.example.org");
    dlg.btnDeleteParam->setVisible(true);
    QVERIFY(showActive(dlg));
    // Moves the caret to the end without selecting. If the text were still selected from gaining
    // the focus, the typed letter would replace it all instead of being appended.
    dlg.input(1)->end(false);
    QTest::keyClicks(dlg.input(1), "x");
    QTest::mouseClick(dlg.btnDeleteParam, Qt::LeftButton);
    // The delete button closes with a code of its own, different from OK (1) and cancel (2). The
    // dialog only reports the wish, and the edited text stays readable for the caller.
    QCOMPARE(dlg.result(), 5);
    QCOMPARE(dlg.input(1)->text(), QStringLiteral("smtp.example.orgx"));
}

void TestEditorDialogs::inputParaSearches()
{
    ScopedFakeUi ui;
    // The notice holds only while no picker is installed (registerDialogEditors installs them).
    TDlgInputPara::setPersonPicker({});
    TDlgInputPara::setErrorCodePicker({});
    TDlgInputPara dlg;
    dlg.input(2)->setText("ALT");
    ui->expectMessage(mrOk, "TDlgAuswahlPersonen", MsgDlgType::Information);
    dlg.btnPers2Search->click();
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg.input(2)->text(), QStringLiteral("ALT"));

    // A picker returns an optional: a value replaces the whole input, here "ALT" by "MM, KW". The
    // error code picker returns a pair, whose first part goes to input 1 and second part to the
    // memo.
    TDlgInputPara::setPersonPicker([](QWidget*) { return std::optional<QString>("MM, KW"); });
    TDlgInputPara::setErrorCodePicker([](QWidget*) {
        return std::optional<std::pair<QString, QString>>({"E42", "Pumpe defekt"});
    });
    dlg.btnPers2Search->click();
    QCOMPARE(dlg.input(2)->text(), QStringLiteral("MM, KW"));
    dlg.btnPers2Delete->click();
    QCOMPARE(dlg.input(2)->text(), QString());
    dlg.btnSuchFehlercode->click();
    QCOMPARE(dlg.input(1)->text(), QStringLiteral("E42"));
    QCOMPARE(dlg.MemoText->toPlainText(), QStringLiteral("Pumpe defekt"));
    // The pickers are static and would otherwise stay installed for every later TDlgInputPara.
    TDlgInputPara::setPersonPicker({});
    TDlgInputPara::setErrorCodePicker({});

    xSetJyvantoWikiAdresse("http://wiki.example");
    ui->expectOpenUrl(QStringLiteral("QUORAN_Bedienungsanleitung"));
    dlg.btnHelp->click();
    QCOMPARE(ui->openedUrls().size(), 1);
    QVERIFY(ui->openedUrls().first().toString().contains(
        "QUORAN_Bedienungsanleitung_Programm-Parameter_und_Einstellungen"));
}

void TestEditorDialogs::textAutoZusatzKapitel()
{
    TDlgTextAutoZusatzKapitel dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Text für autom.angelegtes Zusatz-Kapitel eingeben"));
    QCOMPARE(dlg.editKapitelBezeichnung->maxLength(), 100);
    QCOMPARE(dlg.rgDruckkennzeichenFuerKapitel->title(),
             QStringLiteral("Druckkennzeichen für zusätzlicher Kapitel:"));
    dlg.setItemIndex(3);
    QCOMPARE(dlg.itemIndex(), 3);
    // Values outside the range are clamped, not refused: 9 becomes the last index 4, and -2
    // becomes -1.
    dlg.setItemIndex(9);
    QCOMPARE(dlg.itemIndex(), 4);
    dlg.setItemIndex(-2);
    QCOMPARE(dlg.itemIndex(), -1);
    QVERIFY(showActive(dlg));
    QTest::keyClick(dlg.editKapitelBezeichnung, Qt::Key_Escape);
    QCOMPARE(dlg.result(), 2);
    TDlgTextAutoZusatzKapitel ok;
    ok.btnOK()->click();
    QCOMPARE(ok.result(), 1);
}

void TestEditorDialogs::checkListDialog()
{
    CheckListDialog dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("chkDlg"));
    QCOMPARE(dlg.captionTitle(), QStringLiteral("Auswahl"));
    QCOMPARE(dlg.width(), 500);
    QCOMPARE(dlg.helpButton()->text(), QStringLiteral("&Hilfe"));
    dlg.setItems({"a", "b", "c"});
    // The list of hints may be shorter than the list of items; here only the first of three gets
    // one.
    dlg.setHints({"ha"});
    dlg.setDefaultValue(2);
    // The default value can be read as the result straight away, without the dialog having been
    // shown.
    QCOMPARE(dlg.result(), 2);
    QCOMPARE(dlg.findChild<QWidget*>("chkItem0")->toolTip(), QStringLiteral("ha"));
    int helps = 0;
    dlg.setHelpAction([&] { ++helps; });
    dlg.helpButton()->click();
    QCOMPARE(helps, 1);
    dlg.clear();
    QVERIFY(dlg.items().isEmpty());
    QCOMPARE(dlg.result(), -1);
    // No event loop runs between clear() and this check, so the box must have left the dialog's
    // children at once. A mere deleteLater() would still let it be found.
    QVERIFY(!dlg.findChild<QWidget*>("chkItem0"));
}

void TestEditorDialogs::factory()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    // registerDialogEditors installs both pickers as a side effect. They are removed at once so
    // that the other tests do not depend on the order in which they run.
    TDlgInputPara::setPersonPicker({});
    TDlgInputPara::setErrorCodePicker({});
    QVERIFY(factory.contains("TDlgTextAutoZusatzKapitel"));
    QVERIFY(factory.contains("TDlgMwst"));
    QVERIFY(factory.contains("TDlgWaehrungen"));
    QVERIFY(!factory.contains("TDlgGibtEsNicht"));
    // An unknown class name yields a null pointer, so callers have to check the result before
    // using it.
    QVERIFY(!factory.create("TDlgGibtEsNicht", nullptr));
    // Declared before the dialog so that it is destroyed after it. In the reverse order the owner
    // would delete its child first and the unique_ptr would delete it a second time.
    QWidget owner;
    std::unique_ptr<QDialog> dlg = factory.create("TDlgTextAutoZusatzKapitel", &owner);
    QVERIFY(qobject_cast<TDlgTextAutoZusatzKapitel*>(dlg.get()));
    QCOMPARE(dlg->parentWidget(), &owner);
}

QNADMIN_TEST_MAIN(TestEditorDialogs)
#include "tst_editordialogs.moc"
