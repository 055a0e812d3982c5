#pragma once

#include <QApplication>
#include <QDialog>
#include <QMetaType>
#include <QTest>

namespace testsupport {

// The ways a person leaves a dialog.
enum class Way
{
    Ok,
    Abbrechen,
    Esc,
    CloseBox,
};

inline const char* wayName(Way way)
{
    switch (way) {
    case Way::Ok:
        return "OK";
    case Way::Abbrechen:
        return "Abbrechen";
    case Way::Esc:
        return "Esc";
    case Way::CloseBox:
        return "close box";
    }
    return "";
}

// Esc as a person presses it: an open cell editor takes the first one.
inline void pressEscape(QDialog& dialog)
{
    for (int press = 0; press < 2 && dialog.isVisible(); ++press) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::Way)
