#!/usr/bin/env python3
"""Generates paramtree/ParamCatalogueData.cpp, the fixed node table of the
parameter tree.

Usage: gen-param-catalogue.py [--check] [catalogue list] [notes file] [output]

With --check nothing is written; the exit code is 1 when the output file differs
from what the list and the notes give.

Catalogue list (default scripts/param-catalogue-list.txt): the first line beginning "Heading: " starts the list; it ends
at the first line that is neither blank, nor a "Heading: " line, nor an
indented "- " item. Items:
    Heading: <caption>            a top-level heading
    - <caption>                   a group or a caption without an action
    - <number> <caption>          a setting
    - (separator)                 a separator node
Two blanks of indentation are one level. Items of a heading's block that are
indented by two blanks are children of the heading; items without indentation
stand beside it at the top level.

Notes file (default scripts/param-catalogue-notes.txt): one line per entry,
"key | help page | hint"; lines beginning with "#" and blank lines are skipped.
The key is a node number (all nodes of that number), "<number>#<k>" (the k-th
node of that number in tree order, which overrides the plain number) or
"@<caption>" (a node without a number).

Level codes: 1 heading; otherwise 2 + the node's depth below the top level,
minus one inside a heading's own subtree, so that a group always has 2 and
its entries 3, 4, 5 further down. Separators get the code of their place.
"""

import re
import sys
from pathlib import Path

SEPARATOR = "\u2014" * 40
ITEM = re.compile(r"^( *)- (.*)$")
NUMBERED = re.compile(r"^(\d+) (.*)$")
CHOICE_NODES = {372, 50, 51}


def parse_list(lines):
    nodes = []
    started = False
    under_heading = None  # decided by the first item after a heading
    for raw in lines:
        line = raw.rstrip("\n")
        if not started:
            if not line.startswith("Heading: "):
                continue
            started = True
        if not line.strip():
            continue
        if line.startswith("Heading: "):
            nodes.append(dict(depth=0, heading=True, under_heading=False,
                              number=0, caption=line[len("Heading: "):]))
            under_heading = None
            continue
        m = ITEM.match(line)
        if not m:
            break
        indent, text = len(m.group(1)), m.group(2)
        if indent % 2:
            raise SystemExit(f"odd indentation: {line!r}")
        depth = indent // 2
        if under_heading is None:
            under_heading = depth == 1
        number = 0
        if text == "(separator)":
            caption = SEPARATOR
        else:
            n = NUMBERED.match(text)
            if n:
                number, caption = int(n.group(1)), n.group(2)
            else:
                caption = text
        nodes.append(dict(depth=depth, heading=False, under_heading=under_heading,
                          number=number, caption=caption))
    return nodes


def level_code(node):
    if node["heading"]:
        return 1
    return 2 + node["depth"] - (1 if node["under_heading"] else 0)


def parse_notes(path):
    notes = {}
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        parts = raw.split("|", 2)
        if len(parts) != 3:
            raise SystemExit(f"{path}:{lineno}: expected 'key | help | hint'")
        key, help_page, hint = (p.strip() for p in parts)
        if key in notes:
            raise SystemExit(f"{path}:{lineno}: duplicate key {key}")
        notes[key] = (help_page, hint)
    return notes


def c_string(text):
    out = text.replace("\\", "\\\\").replace('"', '\\"')
    return f'"{out}"'


def main(argv):
    args = argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if any(a.startswith("-") for a in args):
        raise SystemExit(__doc__)
    root = Path(__file__).resolve().parent.parent
    source = Path(args[0]) if len(args) > 0 else root / "scripts" / "param-catalogue-list.txt"
    notes_path = Path(args[1]) if len(args) > 1 else root / "scripts" / "param-catalogue-notes.txt"
    output = Path(args[2]) if len(args) > 2 else root / "paramtree" / "ParamCatalogueData.cpp"

    nodes = parse_list(source.read_text(encoding="utf-8").splitlines())
    notes = parse_notes(notes_path)
    used = set()
    seen = {}
    rows = []
    for node in nodes:
        number = node["number"]
        help_page, hint = "", ""
        if number:
            seen[number] = seen.get(number, 0) + 1
            for key in (f"{number}#{seen[number]}", str(number)):
                if key in notes:
                    help_page, hint = notes[key]
                    used.add(key)
                    break
        else:
            key = "@" + node["caption"]
            if key in notes:
                help_page, hint = notes[key]
                used.add(key)
        state = 1 if number in CHOICE_NODES else -1
        rows.append((node["depth"], level_code(node), number, state,
                     node["caption"], hint, help_page))
    unused = sorted(set(notes) - used)
    if unused:
        raise SystemExit(f"notes without a node: {', '.join(unused)}")

    out = ["// Generated by scripts/gen-param-catalogue.py; edit its list or notes file and",
           "// regenerate instead of editing this table.",
           "// clang-format off",
           '#include "paramtree/ParamCatalogue.h"',
           "",
           "namespace {",
           "",
           "// depth, level code, number, state index, caption, hint, help page",
           "const ParamCatalogueEntry kEntries[] = {"]
    for depth, level, number, state, caption, hint, help_page in rows:
        out.append(f"    {{{depth}, {level}, {number}, {state}, {c_string(caption)},")
        out.append(f"     {c_string(hint)},")
        out.append(f"     {c_string(help_page)}}},")
    out += ["};", "", "} // namespace", "",
            "std::span<const ParamCatalogueEntry> paramCatalogue()",
            "{",
            "    return kEntries;",
            "}", ""]
    text = "\n".join(out)
    if check:
        current = output.read_text(encoding="utf-8") if output.exists() else ""
        if current != text:
            raise SystemExit(f"{output} differs from the catalogue list and notes; regenerate it")
        print(f"{output}: {len(rows)} nodes, up to date")
        return
    output.write_text(text, encoding="utf-8")
    print(f"{len(rows)} nodes written to {output}")


if __name__ == "__main__":
    main(sys.argv)
