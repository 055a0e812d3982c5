#include "paramtree/DispatchTypes.h"

namespace dispatch {

// Each entry file adds its nodes here.
DispatchTable standardDispatchTable()
{
    DispatchTable table;
    return table;
}

} // namespace dispatch
