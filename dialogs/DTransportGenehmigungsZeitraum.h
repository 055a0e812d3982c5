#pragma once

#include "dialogs/EditorDialogBase.h"

class QLineEdit;
class UpDown;

// The number of days of the transport approval period (1 to 99): typed into
// edZeitraumTage or stepped with the arrows beside it. The opener fills the edit
// before showing and reads it after OK.
class TDlgTransportGenehmigungsZeitraum : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgTransportGenehmigungsZeitraum(QWidget* parent = nullptr);

    static constexpr int kMinimumDays = 1;
    static constexpr int kMaximumDays = 99;

    QLineEdit* edZeitraumTage;
    UpDown* udZeitraumTage;

    // The stored days, shown whole also when longer than two digits or outside the
    // range; OK takes them back unchanged unless the user changed them.
    void showStoredDays(const QString& days);

protected:
    void loadOnShow() override;
    // Refuses a text that is not a number of days within the range.
    bool save() override;

private:
    void followTypedDays(const QString& text);

    QString m_storedDays;
};
