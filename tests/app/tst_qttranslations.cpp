// Qt's own texts in German: the standard buttons of a real message box.
#include "app/ProgramEntry.h"
#include "lib/ui/UiServices.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using testsupport::onNextModal;

namespace {

QString plainText(const QAbstractButton* button)
{
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void questionButtonsAreGerman();
};

void TestQtTranslations::initTestCase()
{
    QVERIFY2(installQtTranslations(), "qtbase_de not found (package qt6-translations-l10n)");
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

QNADMIN_TEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
