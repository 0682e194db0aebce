#!/usr/bin/env python3
"""Checks include edges between source folders against the layering table.

The chess core (plain C++: chess/ and search/) may include only the standard library and
other core files. Every other folder may include only the folders its row names. A folder
missing from the table fails the check, so a new folder has to state its place.

The table itself must be a layering: if it lets a folder reach itself through other rows
(a cycle), the check fails before any file is read, so widening a low row to include a
high folder can never pass.
"""
import pathlib
import re
import sys

# Folders that form the Qt-free core.
CORE = ("chess/", "search/")

# folder -> folders it may include (besides itself and the core). Read bottom-up:
# core <- platform <- catalogs <- board <- services <- screens <- stage <- app.
ALLOWED = {
    "chess": set(),
    "search": set(),
    # platform layer
    "platform": set(),
    # catalogs and tables
    "league": {"platform"},
    "cosmetics": {"platform", "league"},
    "monetization": {"platform"},
    "economy": {"platform"},
    "emote": {"platform", "cosmetics", "monetization"},
    "xeque": {"platform"},
    # the wire's message families, shared by the client and the servers
    "protocol": set(),
    # the board and its sounds
    "world": {"platform", "league", "cosmetics"},
    "audio": {"platform", "world", "cosmetics"},
    # shared widgets and layout rules
    "ui_kit": {"platform", "audio", "league", "cosmetics"},
    # the player's look (rules, portrait, title tag, league frame, avatars, own photo,
    # galleries)
    "profile": {
        "platform", "league", "cosmetics", "economy", "monetization", "ui_kit", "bot", "emote",
    },
    # services and their screens
    "online": {"platform", "world", "league", "cosmetics"},
    "account": {"platform", "online", "ui_kit"},
    "telemetry": {"platform", "account", "online"},
    "web_content": {"platform", "ui_kit"},
    "app_boot": {"platform", "ui_kit"},
    "voice": {"platform", "account"},
    "analysis": {"platform", "world", "account", "monetization", "ui_kit", "cosmetics"},
    "bot": {"platform", "analysis", "world", "league", "cosmetics", "account", "ui_kit"},
    "social": {"platform", "account", "ui_kit", "profile", "emote", "cosmetics", "economy"},
    "ranked": {
        "platform", "account", "world", "league", "cosmetics", "bot", "ui_kit", "analysis",
        "profile", "emote",
    },
    "hub": {
        "platform", "ui_kit", "audio", "league", "cosmetics", "account", "bot", "monetization",
        "emote",
        "profile", "economy", "analysis", "online",
    },
    # the composition root and the program
    "stage": {
        "platform", "league", "cosmetics", "world", "bot", "analysis", "account", "audio",
        "ui_kit", "hub", "online", "telemetry", "web_content", "app_boot", "ranked",
        "social", "voice", "xeque", "monetization", "rooms", "profile", "economy",
    },
    "standin": {"platform", "league", "cosmetics", "economy", "protocol"},
    # the headless private-room server
    "room_server": {"platform", "world", "protocol"},
    # the private-room client and its screens
    "rooms": {"platform", "world", "online", "profile"},
    "app": {
        "platform", "bot", "analysis", "world", "league", "cosmetics", "account", "audio",
        "ui_kit", "hub", "online", "telemetry", "web_content", "stage",
        "standin", "app_boot", "ranked", "social", "voice", "xeque", "monetization",
        "profile", "economy",
    },
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def is_core(rel):
    return rel.startswith(CORE)


def table_cycle(table):
    """Returns one cycle of the table as a list of folders, or None (depth-first search)."""
    state = {}
    stack = []

    def visit(folder):
        state[folder] = "open"
        stack.append(folder)
        for dep in sorted(table.get(folder, ())):
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[folder] = "done"
        return None

    for folder in sorted(table):
        if folder not in state:
            found = visit(folder)
            if found:
                return found
    return None


def check_table(table):
    errors = []
    for folder, deps in sorted(table.items()):
        for dep in sorted(deps):
            if dep not in table:
                errors.append(f"table: '{folder}' names '{dep}', which has no row")
    cycle = table_cycle(table)
    if cycle:
        errors.append("table: the rows form a cycle: " + " -> ".join(cycle))
    return errors


def check_sources(src, table):
    errors = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src).as_posix()
        folder = rel.split("/", 1)[0]
        if folder not in table:
            errors.append(f"{rel}: folder '{folder}' has no row in the layering table")
            continue
        for kind, target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target_folder = target.split("/", 1)[0] if "/" in target else None
            if is_core(rel):
                if kind == "<" and re.match(r"Q[A-Za-z]", target):
                    errors.append(f"{rel}: core file includes Qt header <{target}>")
                elif kind == '"' and not is_core(target):
                    errors.append(f"{rel}: core file includes non-core \"{target}\"")
                continue
            if kind != '"' or target_folder is None or is_core(target):
                continue
            if target_folder != folder and target_folder not in table[folder]:
                errors.append(f"{rel}: '{folder}' may not include \"{target}\"")
    return errors


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    errors = check_table(ALLOWED)
    if not errors:
        errors = check_sources(pathlib.Path(argv[1]), ALLOWED)
    for e in errors:
        print(e)
    print(f"layering: {len(errors)} violation(s)")
    return 1 if errors else 0


def self_test():
    """The table check refuses cycles and dangling names, and passes the real table."""
    ok = check_table(ALLOWED) == []
    looped = dict(ALLOWED, platform={"stage"})
    ok &= any("cycle" in e for e in check_table(looped))
    dangling = dict(ALLOWED, platform={"nowhere"})
    ok &= any("no row" in e for e in check_table(dangling))
    print("layering self-test:", "passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
