#pragma once

#include <span>

// One node of the parameter tree as the program defines it. The table lists the
// nodes in tree order; a node's parent is the nearest node before it with a
// smaller depth.
struct ParamCatalogueEntry
{
    int depth;            // 0 at the top level
    int level;            // level code: 1 heading, 2 group, 3 to 5 deeper; drives the font
    int number;           // dispatch key; 0 for headings, groups, separators
    int stateIndex;       // 1 for the calendar choice nodes, else -1
    const char* caption;  // UTF-8, shown as it stands
    const char* hint;     // HTML fragment for the hint panel, may hold "#boot"
    const char* helpPage; // empty, "#wiki" or a help page title
};

// The 410 nodes of the parameter tree, in tree order.
std::span<const ParamCatalogueEntry> paramCatalogue();
