/*
 * Asks for a number of days in an edit with step arrows and keeps the two in agreement. A step
 * writes the new number into the edit, and a readable number typed there moves the arrows without
 * a signal going back. A stored text outside the range can be shown as well, and save lets exactly
 * that text pass unchanged.
 */
#include "dialogs/DTransportGenehmigungsZeitraum.h"

#include "dialogs/UpDown.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/TypingLimit.h"
#include "lib/ui/xBibMessages.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

TDlgTransportGenehmigungsZeitraum::TDlgTransportGenehmigungsZeitraum(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgTransportGenehmigungsZeitraum"))
{
    setWindowTitle(QStringLiteral("Transportgenehmigungs Zeitraum"));
    setCenterOnOwner(true);

    auto* row = new QHBoxLayout;
    auto* label = makeNamed<QLabel>(QStringLiteral("labZeitraumTage"),
                                    QStringLiteral("Transportgenehmigungs Zeitraum:"), this);
    edZeitraumTage = makeNamed<QLineEdit>(QStringLiteral("edZeitraumTage"), QStringLiteral("5"), this);
    limitTyping(edZeitraumTage, 2);
    // save relies on this validator, as hasAcceptableInput checks the text against it.
    edZeitraumTage->setValidator(new QIntValidator(kMinimumDays, kMaximumDays, edZeitraumTage));
    edZeitraumTage->setMaximumWidth(edZeitraumTage->fontMetrics().averageCharWidth() * 4 + 12);
    label->setBuddy(edZeitraumTage);
    udZeitraumTage = makeNamed<UpDown>(QStringLiteral("udZeitraumTage"), kMinimumDays, kMaximumDays, this);
    udZeitraumTage->setFixedHeight(edZeitraumTage->sizeHint().height());
    // Equals the initial text of the edit and is set before the signals are connected.
    udZeitraumTage->setValue(5);
    row->addWidget(label);
    row->addWidget(edZeitraumTage);
    row->addWidget(udZeitraumTage);
    row->addStretch(1);
    contentLayout()->addLayout(row);

    connect(udZeitraumTage, &UpDown::valueChanged, this,
            [this](int days) { edZeitraumTage->setText(QString::number(days)); });
    connect(edZeitraumTage, &QLineEdit::textChanged, this,
            &TDlgTransportGenehmigungsZeitraum::followTypedDays);
}

// The arrows step from the number in the edit.
void TDlgTransportGenehmigungsZeitraum::followTypedDays(const QString& text)
{
    bool ok = false;
    const int days = text.trimmed().toInt(&ok);
    // An empty or unreadable text leaves the arrows at their last number.
    if (!ok)
        return;
    // Without the blocker valueChanged would rewrite the edit during typing, turning "07" into "7"
    // for example.
    const QSignalBlocker quiet(udZeitraumTage);
    udZeitraumTage->setValue(days);
}

void TDlgTransportGenehmigungsZeitraum::loadOnShow()
{
    followTypedDays(edZeitraumTage->text());
    edZeitraumTage->setFocus();
    edZeitraumTage->selectAll();
}

void TDlgTransportGenehmigungsZeitraum::showStoredDays(const QString& days)
{
    m_storedDays = days;
    showStoredText(edZeitraumTage, days);
}

bool TDlgTransportGenehmigungsZeitraum::save()
{
    if (edZeitraumTage->hasAcceptableInput())
        return true;
    // A stored "120" left untouched passes although the validator rejects it; changed to "0" it is
    // refused. An empty stored text gets no such exception.
    if (!m_storedDays.isEmpty() && edZeitraumTage->text() == m_storedDays)
        return true;
    xMessageDlg(QStringLiteral("Bitte eine Anzahl von [s] bis [s] Tagen eingeben."),
                {QString::number(kMinimumDays), QString::number(kMaximumDays)}, MsgDlgType::Error, mbOK);
    edZeitraumTage->setFocus();
    return false;
}
