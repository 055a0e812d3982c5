#include "paramtree/DispatchTypes.h"

namespace dispatch {

// Each entry file adds its nodes here.
DispatchTable standardDispatchTable()
{
    DispatchTable table;
    addEditorOpeners(table);
    addEntries121(table);
    addEntries122(table);
    addEntries123(table);
    addEntries140(table);
    addEntries141(table);
    addEntries142(table);
    return table;
}

} // namespace dispatch
