#!/usr/bin/env python3
"""Checks include edges between source folders against the layering table.

The chess core (plain C++) may include only the standard library and other core files.
Every other folder may include only the folders its row names. A folder missing from the
table fails the check, so a new folder has to state its place.
"""
import pathlib
import re
import sys

# Files that form the Qt-free core, by path prefix under src/.
CORE = ("chess/", "search/")

# folder -> folders it may include (besides itself and the core). Tiers: core, platform,
# services, screens, stage.
ALLOWED = {
    "chess": set(),
    "search": set(),
    "platform": set(),
    "league": {"platform"},
    "cosmetics": {"platform", "league"},
    "world": {"platform", "league", "cosmetics"},
    "bot": {
        "platform", "analysis", "world", "league", "cosmetics", "account", "ranked", "ui_kit",
    },
    "analysis": {"platform", "bot", "world", "account", "monetization"},
    "account": {"platform", "online", "ui_kit"},
    "audio": {"platform", "world", "cosmetics"},
    "ui_kit": {"platform", "audio", "league", "cosmetics", "account"},
    "hub": {
        "platform", "ui_kit", "audio", "league", "cosmetics", "account", "bot", "monetization",
    },
    "online": {"platform", "account", "world", "league", "cosmetics", "bot", "analysis"},
    "telemetry": {"platform", "account", "online"},
    "web_content": {"platform"},
    "monetization": {"platform"},
    "voice": {"platform", "account"},
    "social": {"platform", "account", "ui_kit"},
    "xeque": {"platform"},
    "ranked": {
        "platform", "account", "world", "league", "cosmetics", "bot", "ui_kit",
        "analysis",
    },
    "app_boot": {"platform"},
    "stage": {
        "platform", "league", "cosmetics", "world", "bot", "analysis", "account", "audio",
        "ui_kit", "hub", "online", "telemetry", "web_content", "app_boot", "ranked",
        "social", "voice", "xeque", "monetization",
    },
    "standin": {"platform"},
    "app": {
        "platform", "bot", "analysis", "world", "league", "cosmetics", "account", "audio",
        "ui_kit", "hub", "online", "telemetry", "web_content", "stage",
        "standin", "app_boot", "ranked", "social", "voice", "xeque", "monetization",
    },
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def is_core(rel):
    return rel.startswith(CORE)


def main(src):
    src = pathlib.Path(src)
    errors = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src).as_posix()
        folder = rel.split("/", 1)[0]
        if folder not in ALLOWED:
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
            if target_folder != folder and target_folder not in ALLOWED[folder]:
                errors.append(f"{rel}: '{folder}' may not include \"{target}\"")
    for e in errors:
        print(e)
    print(f"layering: {len(errors)} violation(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
