#pragma once

#include "dialogs/EditorDialogBase.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;

// Text and print flag of the chapter added automatically to an order; the
// opener fills and reads the two controls.
class TDlgTextAutoZusatzKapitel : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgTextAutoZusatzKapitel(QWidget* parent = nullptr);

    QLineEdit* editKapitelBezeichnung;
    QGroupBox* rgDruckkennzeichenFuerKapitel;

    // Item index of the radio group (-1 when none is checked).
    int itemIndex() const;
    void setItemIndex(int index);

private:
    QButtonGroup* m_items;
};
