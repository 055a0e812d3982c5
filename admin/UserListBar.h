#pragma once

#include <QAnyStringView>

class QComboBox;
class QVBoxLayout;
class QWidget;

// Adds the bar "&User:" with a user list (combo box of the given name) to a page's layout.
QComboBox* addUserListBar(QWidget* page, QVBoxLayout* layout, QAnyStringView comboName);
