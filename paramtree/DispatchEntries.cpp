#include "paramtree/DispatchTypes.h"

namespace dispatch {

// Each entry file adds its nodes here.
DispatchTable standardDispatchTable()
{
    DispatchTable table;
    addEditorOpeners(table);
    addEntries001to066(table);
    addEntries067to133(table);
    addEntries134to199(table);
    addEntries200to259(table);
    addEntries260to319(table);
    addEntries320to375(table);
    return table;
}

} // namespace dispatch
