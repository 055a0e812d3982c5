#pragma once

// Node look-ups and shared data rows for the parameter tree tests.
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeLogic.h"

#include <QAbstractItemModel>
#include <QTest>

namespace paramtreetest {

// The occurrence-th node (in tree order) with the given parameter number.
inline QModelIndex findNumber(const QAbstractItemModel& model, int number, int occurrence = 1)
{
    for (QModelIndex i = model.index(0, 0); i.isValid(); i = paramtree::nextInTreeOrder(model, i))
        if (i.data(ParamNodeRole::Number).toInt() == number && --occurrence == 0)
            return i;
    return {};
}

// The first node (in tree order) showing exactly this caption.
inline QModelIndex findCaption(const QAbstractItemModel& model, const QString& caption)
{
    for (QModelIndex i = model.index(0, 0); i.isValid(); i = paramtree::nextInTreeOrder(model, i))
        if (i.data().toString() == caption)
            return i;
    return {};
}

// Columns number, language, page: the wiki page a node's help opens per program language.
inline void addHelpPageRows()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("185 German") << 185 << "NTV"
                                << "QUORAN-Programmparameter_185_D";
    QTest::newRow("185 English") << 185 << "EN"
                                 << "QUORAN-Programmparameter_185_E";
    QTest::newRow("214 title") << 214 << "EN"
                               << "QUORAN_Programm-Parameter_für_Auftrag#Pflichtfelder.2F.C3.9Cberwachung";
    QTest::newRow("98 page wiki") << 98 << "NTV"
                                  << "wiki";
    QTest::newRow("no page") << 25 << "NTV"
                             << "";
}

} // namespace paramtreetest
