#!/usr/bin/env python3
"""Checks the layering of src/: the tier table below, the CMake targets and the include edges.

Each row of TABLE is one CMake target of src/ with its tier and the project targets it links.
Tiers, bottom up: 0 core (Qt-free rules), 1 platform, 2 catalogs and protocol, 3 board,
4 online (the wire), 5 account (one channel of the online session), 6 player and the other
services, 7 widgets, 8 screens, 9 stage, 10 the programs. A tier is written "band" or
"band.step" ("8.2"); steps order the targets of one band, so "8.2" may link "8.1" but never
"8.2" or above. The check refuses:
  1. a row naming a target of its own or a higher tier, or a name that has no row;
  2. a row whose target CMake does not define, or a target of src/ that has no row;
  3. a row that differs from the target's CMake link list (the project targets it names in
     DEPENDS or target_link_libraries): the table and CMake say the same, so neither can be
     widened alone;
  4. an include of a project file (written "folder/file.h" or <folder/file.h>, in any C or
     C++ file of src/ whatever its suffix) whose target the including target does not reach
     through its CMake links, or that lies in its own or a higher tier;
  5. in a tier-0 target, any Qt include or link;
  6. in a headless row (the servers) and everything it links: a Qt painting or widget module
     in a link list (Qt6::Gui, Qt6::Widgets, ...), an include of one of their headers (also
     through the project headers its files include), or a target of the widget tier or above.
A file belongs to the target whose CMake source list names it; a header not named belongs
to the target of its same-stem source, else to the one target of its folder's files that
include it, else to the folder's main target (named like the folder, or its only library).

Adding a target is one line in TABLE: its name, its tier (the lowest band it fits, with a step
above whatever it links in that band), exactly its CMake DEPENDS, and headless=True if a
server runs it. The check prints the line to start from for a target that has none. When
something does not fit, move the file or split the target; never lift a row over its band.
KNOWN_EXCEPTIONS lists the links and includes that today break these rules, each with its
reason; an exception that no check needs any more fails, so it goes with the edge.

Usage: check_layering.py SRC_DIR [--qt-include DIR...]   or   check_layering.py --self-test
With --qt-include (Qt's include folders, as CMake passes them) every header of the painting
and widget modules counts as one; without it, the common ones listed below.
"""
import pathlib
import re
import sys
import tempfile
from dataclasses import dataclass, field, replace


@dataclass(frozen=True)
class Row:
    tier: str
    links: frozenset = frozenset()
    headless: bool = False


def row(tier, *links, headless=False):
    return Row(str(tier), frozenset(links), headless)


TABLE = {
    # 0 core: the Qt-free rules
    "chess": row("0"),
    "search": row("0.1", "chess"),
    "rules_kit": row("0"),
    "xeque_rules": row("0.1", "rules_kit"),
    "marcha_rules": row("0.1", "rules_kit"),
    # 1 platform
    "platform": row("1"),
    "platform_signals": row("1"),
    # 2 catalogs and protocol
    "league_catalog": row("2"),
    "cosmetics_catalog": row("2"),
    "league": row("2.1", "platform", "league_catalog"),
    "economy": row("2"),
    "monetization": row("2", "platform"),
    "protocol": row("2", "chess", "xeque_rules", "marcha_rules"),
    "cosmetics": row("2.2", "league", "platform"),
    "emote": row("2.3", "platform", "cosmetics", "monetization"),
    "ranked_progression": row("2.2", "platform", "league"),
    # 3 board: the window-free model, the drawn board and its sounds
    "world_model": row("3", "chess", "protocol"),
    "world": row("3.1", "world_model", "platform", "cosmetics"),
    "audio": row("3.1", "platform", "world_model", "chess", "cosmetics"),
    # 4 online: the wire
    "online_endpoint": row("4", "platform"),
    "online_session": row("4", "platform", "chess", "protocol"),
    "online": row("4.1", "online_endpoint", "platform", "world_model"),
    "rooms_session": row("4.2", "online", "world_model", "platform", "protocol"),
    # 5 account
    "account": row("5", "platform", "online_endpoint", "online_session", "protocol"),
    # 6 player and the other services; the servers
    "analysis": row("6", "chess", "search", "platform", "world_model", "online_session", "account", "monetization", "protocol"),
    "bot": row("6.1", "search", "account", "platform", "analysis", "world_model", "league", "protocol"),
    "player": row("6.2", "platform", "league", "cosmetics", "cosmetics_catalog", "economy", "monetization", "protocol", "online_session", "account", "bot"),
    "telemetry": row("6", "platform", "account", "online_endpoint", "protocol"),
    "voice": row("6", "platform", "account", "online_session", "protocol"),
    "friends": row("6", "account", "online_session", "protocol"),
    "room_server": row("6", "world_model", "chess", "protocol", headless=True),
    "marcha_access": row("6", "platform", "online_session", "protocol"),
    "premium_link": row("6", "account", "online_session", "protocol", "monetization", "platform"),
    "standin": row("6", "chess", "search", "economy", "protocol", "xeque_rules", "marcha_rules", "league_catalog", "cosmetics_catalog", headless=True),
    # 7 widgets
    "ui_kit": row("7", "platform", "audio"),
    "voice_ui": row("7.1", "voice", "ui_kit", "platform"),
    "profile": row("7.1", "platform", "league", "cosmetics", "economy", "monetization", "ui_kit", "emote", "player"),
    # 8 screens
    "analysis_screens": row("8", "analysis", "chess", "platform", "world_model", "account", "monetization", "ui_kit", "cosmetics"),
    "account_login": row("8", "account", "platform", "ui_kit"),
    "app_boot": row("8", "platform", "ui_kit"),
    "web_content": row("8", "platform", "ui_kit"),
    "party": row("8", "platform", "ui_kit", "account", "protocol"),
    "xeque": row("8.1", "platform", "party", "xeque_rules", "ui_kit", "audio", "protocol", "voice_ui"),
    "marcha": row("8.1", "platform", "party", "marcha_rules", "marcha_access", "ui_kit", "audio", "protocol", "player", "voice_ui"),
    "bot_screens": row("8", "bot", "ui_kit", "cosmetics", "platform"),
    "desk_help": row("8", "platform", "ui_kit"),
    "wide_home": row("8", "platform", "ui_kit"),
    "desk_chrome": row("8", "ui_kit"),
    "social": row("8", "platform", "account", "ui_kit", "emote", "cosmetics", "profile", "economy", "online_session", "protocol", "player", "friends", "monetization", "league"),
    "rooms": row("8", "rooms_session", "profile", "platform", "protocol", "ui_kit"),
    "premium": row("8", "platform", "ui_kit", "monetization", "cosmetics", "league", "player", "profile", "account", "protocol", "online_endpoint", "premium_link", "analysis", "economy"),
    "hub": row("8.2", "platform", "ui_kit", "audio", "account", "account_login", "bot", "monetization", "cosmetics", "profile", "economy", "league", "emote", "analysis", "online", "player", "ranked_progression", "protocol", "social", "desk_help", "wide_home", "desk_chrome", "party", "xeque", "marcha", "marcha_access", "premium"),
    "ranked": row("8.1", "platform", "account", "account_login", "world", "world_model", "ui_kit", "bot", "cosmetics", "league", "profile", "emote", "online_session", "protocol", "ranked_progression"),
    # 9 stage
    "match_presentation": row("9", "platform", "world_model", "world", "ui_kit"),
    "stage": row("9.1", "match_presentation", "platform", "world", "bot", "bot_screens", "player", "ranked", "ui_kit", "hub", "cosmetics", "league", "audio", "account", "account_login", "analysis", "analysis_screens", "online", "telemetry", "web_content", "app_boot", "social", "voice", "voice_ui", "xeque", "party", "monetization", "rooms", "online_session", "protocol", "friends", "marcha_access", "premium_link"),
    # 10 the programs
    "app": row("10", "bot", "analysis", "world", "audio", "account", "cosmetics", "hub", "ui_kit", "platform"),
    "veldor": row("10.1", "app", "stage"),
    "veldor-room-server": row("10", "room_server", "platform_signals", headless=True),
    "veldor-standin": row("10", "standin", "platform_signals", headless=True),
}

# (target, other target) -> why `target` may, for now, link or include `other` across the tiers
# (or include it without linking it); a headless row's walk stops at such a link.
KNOWN_EXCEPTIONS = {
}

# Qt modules that paint or show windows: a headless row links none of them.
GUI_QT_MODULES = frozenset({
    "Gui", "Widgets", "Svg", "SvgWidgets", "Multimedia", "MultimediaWidgets", "OpenGL",
    "OpenGLWidgets", "PrintSupport", "Quick", "QuickWidgets", "Qml",
})
# The Qt include folders of those modules.
GUI_QT_FOLDERS = frozenset("Qt" + m for m in GUI_QT_MODULES)
# The painting and widget headers every run knows; --qt-include adds the rest.
GUI_QT_HEADERS = frozenset({
    "QApplication", "QBrush", "QColor", "QCursor", "QFont", "QFontDatabase", "QFontMetrics",
    "QFontMetricsF", "QGuiApplication", "QIcon", "QImage", "QImageReader", "QImageWriter",
    "QKeyEvent", "QLabel", "QLayout", "QLinearGradient", "QMouseEvent", "QPaintEvent",
    "QPainter", "QPainterPath", "QPalette", "QPen", "QPixmap", "QPolygonF", "QPushButton",
    "QRadialGradient", "QRegion", "QResizeEvent", "QScreen", "QStackedWidget", "QSvgRenderer",
    "QTransform", "QVBoxLayout", "QHBoxLayout", "QWidget", "QWindow",
})

# The first band of widgets: a headless row reaches nothing from here up.
WIDGET_BAND = 7

TIER = re.compile(r"\d+(\.\d+)?")


def tier_key(tier):
    return tuple(int(part) for part in str(tier).split("."))


def band(tier):
    return tier_key(tier)[0]


# ---------------------------------------------------------------------------------------------
# Reading the build: a small reader of the CMake commands src/ uses.

@dataclass
class Target:
    name: str
    folder: str
    sources: set = field(default_factory=set)     # paths relative to src/
    links: set = field(default_factory=set)       # everything linked, as written
    qt: set = field(default_factory=set)          # Qt modules linked ("Core", "Widgets")
    executable: bool = False


@dataclass
class Build:
    targets: dict = field(default_factory=dict)
    folders: dict = field(default_factory=dict)   # folder -> its targets in definition order


COMMAND = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(")
ARGUMENT = re.compile(r'"((?:[^"\\]|\\.)*)"|([^\s()"]+)')


def cmake_commands(text):
    """Yields (command, arguments) of a CMake file; comments are dropped, nesting kept flat."""
    text = re.sub(r"#[^\n]*", "", text)
    pos = 0
    while True:
        m = COMMAND.search(text, pos)
        if not m:
            return
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        body = text[m.end():i - 1]
        yield m.group(1).lower(), [m.group(1) if m.group(1) is not None else m.group(2)
                                   for m in ARGUMENT.finditer(body)]
        pos = i


GENEX_NAME = re.compile(r"\$<TARGET_NAME_IF_EXISTS:([^>]+)>")


def expand(word, variables):
    word = GENEX_NAME.sub(r"\1", word)
    for _ in range(4):
        word = re.sub(r"\$\{([A-Za-z0-9_]+)\}", lambda m: variables.get(m.group(1), ""), word)
    return word


def split_keywords(args, keywords):
    out, key = {k: [] for k in keywords}, None
    for a in args:
        if a in keywords:
            key = a
        elif key:
            out[key].append(a)
    return out


def read_folder(src, folder_dir, build):
    """Runs the commands of one folder's CMakeLists.txt that define targets and source lists.
    Conditions are taken as true and return() is ignored: every target the file can define
    is read."""
    folder = folder_dir.relative_to(src).parts[0]
    here = folder_dir.resolve().as_posix()
    variables = {"CMAKE_CURRENT_SOURCE_DIR": here,
                 "PROJECT_SOURCE_DIR": src.resolve().parent.as_posix()}
    commands = list(cmake_commands((folder_dir / "CMakeLists.txt").read_text(encoding="utf-8")))

    def words(args):
        out = []
        for a in args:
            out.extend(w for w in expand(a, variables).split(";") if w)
        return out

    def source_path(word):
        path = pathlib.Path(word if word.startswith("/") else f"{here}/{word}")
        try:
            return path.resolve().relative_to(src.resolve()).as_posix()
        except ValueError:
            return None

    def define(name, kind_executable, sources, links, qt):
        target = build.targets.setdefault(name, Target(name, folder, executable=kind_executable))
        target.sources.update(p for p in map(source_path, sources) if p)
        target.links.update(links)
        target.qt.update(qt)
        build.folders.setdefault(folder, [])
        if name not in build.folders[folder]:
            build.folders[folder].append(name)

    def run(block):
        i = 0
        while i < len(block):
            name, args = block[i]
            if name == "foreach":
                depth, j = 1, i + 1
                while depth:
                    depth += {"foreach": 1, "endforeach": -1}.get(block[j][0], 0)
                    j += 1
                loop_var, rest = args[0], args[1:]
                if rest[:2] == ["IN", "LISTS"]:
                    items = [w for v in rest[2:] for w in variables.get(v, "").split(";") if w]
                elif rest[:2] == ["IN", "ITEMS"]:
                    items = words(rest[2:])
                else:
                    items = words(rest)
                for item in items:
                    variables[loop_var] = item
                    run(block[i + 1:j - 1])
                i = j
                continue
            step(name, args)
            i += 1

    def step(name, args):
        if name == "set" and args:
            variables[args[0]] = ";".join(words([a for a in args[1:] if a not in (
                "CACHE", "PARENT_SCOPE")]))
        elif name == "list" and len(args) >= 2:
            op, var, items = args[0], args[1], words(args[2:])
            current = [w for w in variables.get(var, "").split(";") if w]
            if op == "APPEND":
                current += items
            elif op == "REMOVE_ITEM":
                current = [w for w in current if w not in items]
            variables[var] = ";".join(current)
        elif name == "file" and args and args[0] in ("GLOB", "GLOB_RECURSE"):
            var, patterns = args[1], [w for w in words(args[2:]) if w != "CONFIGURE_DEPENDS"]
            found = []
            for pattern in patterns:
                p = pathlib.Path(pattern if pattern.startswith("/") else f"{here}/{pattern}")
                found += sorted(x.as_posix() for x in p.parent.glob(p.name))
            variables[var] = ";".join(found)
        elif name in ("veldor_qt_library", "veldor_core_library"):
            parts = split_keywords(args[1:], ("SOURCES", "DEPENDS", "QT"))
            define(args[0], False, words(parts["SOURCES"]), words(parts["DEPENDS"]),
                   words(parts["QT"]))
        elif name == "add_library" and args:
            define(args[0], False, [w for w in words(args[1:]) if w not in (
                "STATIC", "SHARED", "OBJECT", "INTERFACE", "MODULE")], [], [])
        elif name == "add_executable" and args:
            define(args[0], True, words(args[1:]), [], [])
        elif name == "target_sources" and args and args[0] in build.targets:
            define(args[0], build.targets[args[0]].executable,
                   [w for w in words(args[1:]) if w not in ("PRIVATE", "PUBLIC", "INTERFACE")],
                   [], [])
        elif name == "target_link_libraries" and args and args[0] in build.targets:
            libs = [w for w in words(args[1:]) if w not in ("PRIVATE", "PUBLIC", "INTERFACE")]
            target = build.targets[args[0]]
            target.links.update(libs)
            target.qt.update(lib[len("Qt6::"):] for lib in libs if lib.startswith("Qt6::"))

    run(commands)


def read_build(src):
    build = Build()
    for cmake in sorted(src.glob("*/**/CMakeLists.txt")):
        read_folder(src, cmake.parent, build)
    for target in build.targets.values():
        target.qt.update(lib[len("Qt6::"):] for lib in target.links if lib.startswith("Qt6::"))
    return build


def project_links(build, target):
    return {lib for lib in build.targets[target].links if lib in build.targets}


def reach(build, target):
    """Every project target `target` links, directly or through others."""
    seen, todo = set(), [target]
    while todo:
        for dep in project_links(build, todo.pop()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main_target(build, folder):
    names = build.folders.get(folder, [])
    if folder in names:
        return folder
    libraries = [n for n in names if not build.targets[n].executable]
    return libraries[0] if len(libraries) == 1 else (names[0] if len(names) == 1 else None)


# ---------------------------------------------------------------------------------------------
# Reading the sources.

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".tcc", ".c",
                   ".cc", ".cpp", ".cxx", ".c++", ".m", ".mm")
COMPILED_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".c++", ".m", ".mm")


def is_source(name):
    """C and C++ files, and the templates CMake configures into one ("x.h.in")."""
    return name.endswith(SOURCE_SUFFIXES) or (
        name.endswith(".in") and name[:-3].endswith(SOURCE_SUFFIXES))


def source_files(src):
    for path in sorted(src.rglob("*")):
        if path.is_file() and is_source(path.name):
            yield path.relative_to(src).as_posix()


def stem(rel):
    rel = rel[:-3] if rel.endswith(".in") else rel
    return rel.rsplit(".", 1)[0]


def top(rel):
    return rel.split("/", 1)[0]


@dataclass
class Include:
    file: str
    line: int
    written: str
    shown: str          # as written, with its quotes or brackets
    path: str = None    # the included file of src/, when it is in the tree
    target: str = None  # its target, when it is a project file


@dataclass
class Sources:
    owners: dict        # file -> target
    includes: dict      # file -> [Include]


def read_sources(src, build):
    files = list(source_files(src))
    known = set(files)
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    includes = {}
    for rel in files:
        text = (src / rel).read_text(encoding="utf-8", errors="replace")
        found = includes[rel] = []
        for m in INCLUDE.finditer(text):
            kind, written = m.groups()
            inc = Include(rel, text.count("\n", 0, m.start()) + 1, written,
                          f"<{written}>" if kind == "<" else f'"{written}"')
            if "/" not in written:
                candidates = [f"{rel.rsplit('/', 1)[0]}/{written}"]
            else:
                candidates = [written, written + ".in"] if top(written) in folders else []
            inc.path = next((c for c in candidates if c in known), None)
            found.append(inc)

    owners = {}
    for name, target in build.targets.items():
        for rel in sorted(target.sources & known):
            owners.setdefault(rel, name)
    compiled = {stem(r): o for r, o in owners.items() if r.endswith(COMPILED_SUFFIXES)}
    for rel in files:
        if rel not in owners and stem(rel) in compiled:
            owners[rel] = compiled[stem(rel)]
    # A header of its own: the target of the folder's files that include it, when only one.
    users = {}
    for rel, found in includes.items():
        for inc in found:
            if inc.path and rel in owners and top(rel) == top(inc.path):
                users.setdefault(inc.path, set()).add(owners[rel])
    for rel in files:
        if rel not in owners:
            by = users.get(rel, set())
            owner = next(iter(by)) if len(by) == 1 else main_target(build, top(rel))
            if owner:
                owners[rel] = owner

    for rel, found in includes.items():
        for inc in found:
            if inc.path:
                inc.target = owners.get(inc.path)
            elif "/" in inc.written and top(inc.written) in folders:
                # A file the build writes: the includer's own in its own folder, else the
                # folder's main target.
                inc.target = owners.get(rel) if top(inc.written) == top(rel) else main_target(
                    build, top(inc.written))
    return Sources(owners, includes)


def is_qt_include(written):
    return re.match(r"(Qt[A-Za-z]*/|Q[A-Za-z]+$|q[a-z0-9_]+\.h$)", written) is not None


def is_gui_include(written, gui_headers):
    return top(written) in GUI_QT_FOLDERS or written in gui_headers


def gui_headers_from(dirs):
    """The header names of the painting and widget modules in Qt's include folders, less any
    name Qt Core also has."""
    modules = {}
    for d in map(pathlib.Path, dirs):
        for folder in ([d] if d.name.startswith("Qt") else sorted(d.glob("Qt*"))):
            if folder.is_dir():
                modules.setdefault(folder.name, set()).update(
                    p.name for p in folder.iterdir() if p.is_file())
    gui = set().union(*(names for name, names in modules.items() if name in GUI_QT_FOLDERS))
    return frozenset(GUI_QT_HEADERS | (gui - modules.get("QtCore", set())))


# ---------------------------------------------------------------------------------------------
# The checks. Each message starts with its kind: table, tier, include, core, headless,
# exception.

def row_line(build, name):
    links = "".join(f', "{d}"' for d in sorted(project_links(build, name)))
    return f'"{name}": row("?"{links}),'


class Checker:
    def __init__(self, src, table, exceptions, gui_headers):
        self.src, self.table, self.exceptions, self.gui_headers = (
            src, table, exceptions, gui_headers)
        self.errors, self.used, self.reached = [], set(), {}

    def reach(self, name):
        if name not in self.reached:
            self.reached[name] = reach(self.build, name)
        return self.reached[name]

    def excepted(self, name, other):
        if (name, other) in self.exceptions:
            self.used.add((name, other))
            return True
        return False

    def breaks_tiers(self, name, other):
        return tier_key(self.table[other].tier) >= tier_key(self.table[name].tier)

    def run(self):
        self.errors = [f"table: '{n}' has tier '{r.tier}', not \"band\" or \"band.step\""
                       for n, r in sorted(self.table.items()) if not TIER.fullmatch(r.tier)]
        if self.errors:
            return self.errors
        self.build = read_build(self.src)
        self.sources = read_sources(self.src, self.build)
        self.check_rows()
        self.check_build()
        self.check_includes()
        self.check_headless()
        for name, other in sorted(set(self.exceptions) - self.used):
            self.errors.append(f"exception: '{name}' -> '{other}' is needed by no check any "
                               "more: remove it")
        return self.errors

    def check_rows(self):
        for name, r in sorted(self.table.items()):
            for dep in sorted(r.links):
                if dep not in self.table:
                    self.errors.append(f"table: '{name}' names '{dep}', which has no row")
                elif self.breaks_tiers(name, dep) and not self.excepted(name, dep):
                    self.errors.append(f"tier: '{name}' ({r.tier}) links '{dep}' "
                                       f"({self.table[dep].tier}): a row names only lower tiers")

    def check_build(self):
        table, build = self.table, self.build
        for name in sorted(set(table) - set(build.targets)):
            self.errors.append(f"table: row '{name}' has no CMake target in src/")
        for name in sorted(set(build.targets) - set(table)):
            self.errors.append(f"table: CMake target '{name}' ({build.targets[name].folder}/) "
                               f"has no row; start from  {row_line(build, name)}")
        for name in sorted(set(table) & set(build.targets)):
            cmake = project_links(build, name)
            for dep in sorted(table[name].links - cmake):
                self.errors.append(f"table: row '{name}' links '{dep}', its CMake link list "
                                   "does not")
            for dep in sorted(cmake - table[name].links):
                self.errors.append(f"table: '{name}' links '{dep}' in CMake, its row does not")
            if band(table[name].tier) == 0 and build.targets[name].qt:
                self.errors.append(f"core: '{name}' links Qt "
                                   f"({', '.join(sorted(build.targets[name].qt))})")
        for rel in sorted(set(self.sources.includes) - set(self.sources.owners)):
            self.errors.append(f"table: {rel} belongs to no target")

    def check_includes(self):
        table, owners = self.table, self.sources.owners
        for rel, found in sorted(self.sources.includes.items()):
            owner = owners.get(rel)
            if owner is None:
                continue
            for inc in found:
                where = f"{rel}:{inc.line} ('{owner}')"
                if owner in table and band(table[owner].tier) == 0 and is_qt_include(inc.written):
                    self.errors.append(f"core: {where} includes Qt header {inc.shown}")
                other = inc.target
                if other is None or other == owner:
                    continue
                if owner in table and other in table and self.breaks_tiers(owner, other):
                    if not self.excepted(owner, other):
                        self.errors.append(
                            f"tier: {where} at {table[owner].tier} includes {inc.shown} of "
                            f"'{other}' ({table[other].tier})")
                elif other not in self.reach(owner) and not self.excepted(owner, other):
                    self.errors.append(f"include: {where} includes {inc.shown} of '{other}', "
                                       "which its CMake links do not reach")

    def offends(self, name):
        """Whether a headless row may not reach `name`: it, or something it links, paints."""
        return any(self.build.targets[t].qt & GUI_QT_MODULES or (
            t in self.table and band(self.table[t].tier) >= WIDGET_BAND)
            for t in {name} | self.reach(name))

    def headless_reach(self, name):
        """The targets a headless row links, directly or not, short of the exceptions."""
        seen, todo = {name}, [name]
        while todo:
            here = todo.pop()
            for dep in sorted(project_links(self.build, here) - seen):
                if (here, dep) in self.exceptions:
                    if self.offends(dep):
                        self.used.add((here, dep))
                    continue
                seen.add(dep)
                todo.append(dep)
        return seen

    def check_headless(self):
        reported = set()
        for name in sorted(n for n, r in self.table.items() if r.headless):
            if name not in self.build.targets:
                continue
            targets = self.headless_reach(name)
            for t in sorted(targets):
                through = "" if t == name else f" through '{t}'"
                for module in sorted(self.build.targets[t].qt & GUI_QT_MODULES):
                    self.errors.append(f"headless: '{name}' links Qt6::{module}{through}")
                if t != name and t in self.table and band(self.table[t].tier) >= WIDGET_BAND:
                    self.errors.append(f"headless: '{name}' reaches '{t}' "
                                       f"({self.table[t].tier}), a widget tier or above")
            # Every file of those targets and every project file they include, at any depth.
            todo = [r for r, o in self.sources.owners.items() if o in targets]
            seen = set(todo)
            while todo:
                for inc in self.sources.includes.get(todo.pop(), []):
                    if inc.path and inc.path not in seen:
                        seen.add(inc.path)
                        todo.append(inc.path)
            for rel in sorted(seen):
                for inc in self.sources.includes.get(rel, []):
                    if is_gui_include(inc.written, self.gui_headers) and (
                            rel, inc.line) not in reported:
                        reported.add((rel, inc.line))
                        self.errors.append(
                            f"headless: {rel}:{inc.line} includes {inc.shown}, a Qt painting or "
                            f"widget header (reached from '{name}')")


def check(src, table=None, exceptions=None, gui_headers=GUI_QT_HEADERS):
    return Checker(src, TABLE if table is None else table,
                   KNOWN_EXCEPTIONS if exceptions is None else exceptions, gui_headers).run()


# ---------------------------------------------------------------------------------------------
# The self-test: small trees written to a temp folder, each refused for one reason.

# A slice of the real tree: target -> (folder, links, Qt modules, program?). Its rows take
# their tiers from TABLE, so a case also shows where the real rows stand.
FIXTURE = {
    "chess": ("chess", (), (), False),
    "search": ("search", ("chess",), (), False),
    "platform": ("platform", (), ("Core", "Gui", "Widgets"), False),
    "platform_signals": ("platform", (), ("Core",), False),
    "online": ("online", ("platform",), ("Core",), False),
    "ui_kit": ("ui_kit", ("platform",), ("Core", "Gui", "Widgets"), False),
    "hub": ("hub", ("ui_kit", "online"), ("Core", "Gui", "Widgets"), False),
    "stage": ("stage", ("hub", "ui_kit"), ("Core", "Gui", "Widgets"), False),
    "standin": ("standin", ("chess", "search"), ("Core", "Network"), False),
    "room_server": ("room_server", ("chess",), ("Core", "WebSockets"), False),
    "veldor-room-server": ("room_server", ("room_server", "platform_signals"), (), True),
}


@dataclass
class Fixture:
    targets: dict
    table: dict
    exceptions: dict = field(default_factory=dict)
    files: dict = field(default_factory=dict)     # extra text of a file, by path under src/

    def link(self, name, dep):
        """Widens both CMake and the row, and includes the linked header."""
        self.cmake(name, dep)
        self.row(name, dep)

    def cmake(self, name, dep):
        folder, links, qt, program = self.targets[name]
        self.targets[name] = (folder, links + (dep,), qt, program)

    def row(self, name, dep):
        self.table[name] = replace(self.table[name], links=self.table[name].links | {dep})

    def qt(self, name, module):
        folder, links, qt, program = self.targets[name]
        self.targets[name] = (folder, links, qt + (module,), program)

    def include(self, rel, written):
        self.files[rel] = self.files.get(rel, "") + f"#include {written}\n"

    def write(self, src):
        folders = {}
        for name, (folder, links, qt, program) in self.targets.items():
            lines = folders.setdefault(folder, [])
            includes = "".join(f'#include "{self.targets[d][0]}/{d}.h"\n' for d in links)
            if program:
                lines.append(f"add_executable({name} {name}.cpp)\n"
                             f"target_link_libraries({name} PRIVATE {' '.join(links)})")
            else:
                helper = "veldor_qt_library" if qt else "veldor_core_library"
                qt_list = f"\n    QT {' '.join(qt)}" if qt else ""
                lines.append(f"{helper}({name}\n    SOURCES {name}.cpp\n"
                             f"    DEPENDS {' '.join(links)}{qt_list})")
                (src / folder).mkdir(parents=True, exist_ok=True)
                (src / folder / f"{name}.h").write_text("#pragma once\n")
                includes = f'#include "{folder}/{name}.h"\n' + includes
            (src / folder).mkdir(parents=True, exist_ok=True)
            (src / folder / f"{name}.cpp").write_text(includes)
        for folder, lines in folders.items():
            (src / folder / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
        for rel, text in self.files.items():
            path = src / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text((path.read_text() if path.exists() else "") + text)


def fixture():
    targets = dict(FIXTURE)
    table = {name: Row(TABLE[name].tier, frozenset(links), TABLE[name].headless)
             for name, (_, links, _, _) in targets.items()}
    return Fixture(targets, table)


def add_target(f, name):
    f.targets[name] = (name, ("platform",), ("Core",), False)


def core_only_ui_kit(f):
    """ui_kit painting nothing, so only its tier keeps a headless row off it."""
    f.targets["ui_kit"] = ("ui_kit", (), ("Core",), False)
    f.table["ui_kit"] = replace(f.table["ui_kit"], links=frozenset())


def admit(name, other):
    return lambda f: f.exceptions.update({(name, other): "reason"})


# (what is refused, the kind of message that refuses it, a piece of that message, the change
# to the clean tree); kind None: accepted.
CASES = [
    ("the clean tree", None, "", lambda f: None),
    # rows against the tiers
    ("a row naming a higher tier", "tier", "'platform' (1) links 'online'",
     lambda f: f.link("platform", "online")),
    ("a row naming its own tier", "tier", "links 'platform_signals'",
     lambda f: f.link("platform", "platform_signals")),
    ("a step naming a higher step", "tier", "'chess' (0) links 'search' (0.1)",
     lambda f: f.link("chess", "search")),
    ("standin += hub", "tier", "links 'hub'", lambda f: f.link("standin", "hub")),
    ("room_server += stage", "tier", "links 'stage'", lambda f: f.link("room_server", "stage")),
    ("online += ui_kit", "tier", "links 'ui_kit'", lambda f: f.link("online", "ui_kit")),
    # includes against the tiers and the links, in every suffix
    ("an angle-bracket include up the tiers", "tier", "<stage/stage.h>",
     lambda f: f.include("ui_kit/ui_kit.cpp", "<stage/stage.h>")),
    ("a quoted include up the tiers", "tier", '"hub/hub.h"',
     lambda f: f.include("online/online.h", '"hub/hub.h"')),
    ("an include the links do not reach", "include", "<chess/chess.h>",
     lambda f: f.include("hub/hub.cpp", "<chess/chess.h>")),
] + [
    (f"an include up the tiers in a {suffix} file", "tier", f"online/more{suffix}",
     lambda f, suffix=suffix: f.include(f"online/more{suffix}", '"hub/hub.h"'))
    for suffix in (".inl", ".hpp", ".cc", ".ipp", ".h.in")
] + [
    # the servers paint nothing
    ("a headless row linking Qt6::Widgets", "headless", "Qt6::Widgets",
     lambda f: f.qt("room_server", "Widgets")),
    ("a headless row linking Qt6::Gui through a lower target", "headless",
     "Qt6::Gui through 'platform'", lambda f: f.link("standin", "platform")),
    ("a headless row including <QWidget>", "headless", "<QWidget>",
     lambda f: f.include("standin/standin.cpp", "<QWidget>")),
    ("a headless row including <QtGui/QPainter> in a header", "headless", "<QtGui/QPainter>",
     lambda f: f.include("room_server/room_server.h", "<QtGui/QPainter>")),
    ("a headless row including a header that includes <QImage>", "headless",
     "online/picture.h:1 includes <QImage>",
     lambda f: (f.include("online/picture.h", "<QImage>"),
                f.include("standin/standin.cpp", '"online/picture.h"'))),
    ("a headless program reaching the widget tier", "headless", "reaches 'ui_kit'",
     lambda f: (core_only_ui_kit(f), f.link("veldor-room-server", "ui_kit"))),
    # the core sees no Qt
    ("a core file including Qt", "core", "<QString>",
     lambda f: f.include("chess/chess.cpp", "<QString>")),
    ("a core target linking Qt", "core", "'search' links Qt", lambda f: f.qt("search", "Core")),
    # the table and CMake say the same
    ("a row saying more than CMake", "table", "row 'hub' links 'chess'",
     lambda f: f.row("hub", "chess")),
    ("CMake saying more than the row", "table", "'hub' links 'chess' in CMake",
     lambda f: f.cmake("hub", "chess")),
    ("a target with no row", "table", "'extra'", lambda f: add_target(f, "extra")),
    ("a row with no target", "table", "'ghost'",
     lambda f: f.table.update(ghost=row("6", "platform"))),
    ("a row naming a name with no row", "table", "'nowhere'", lambda f: f.row("hub", "nowhere")),
    ("a source file no target owns", "table", "stray/stray.h",
     lambda f: f.include("stray/stray.h", "<vector>")),
    # the exceptions
    ("a link the exceptions admit", None, "",
     lambda f: (f.link("platform", "online"), admit("platform", "online")(f))),
    ("an include the exceptions admit", None, "",
     lambda f: (f.include("ui_kit/ui_kit.cpp", "<stage/stage.h>"), admit("ui_kit", "stage")(f))),
    ("a headless link the exceptions cut", None, "",
     lambda f: (f.link("standin", "platform"), admit("standin", "platform")(f))),
    ("an exception for a link that keeps the tiers", "exception", "'hub' -> 'ui_kit'",
     admit("hub", "ui_kit")),
    ("an exception for no link", "exception", "'hub' -> 'stage'", admit("hub", "stage")),
]


def self_test():
    failed = 0
    for label, kind, piece, change in CASES:
        f = fixture()
        change(f)
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "src"
            src.mkdir()
            f.write(src)
            errors = check(src, f.table, f.exceptions)
        if kind is None:
            ok = not errors
        else:
            ok = any(e.startswith(kind + ":") and piece in e for e in errors)
        failed += not ok
        want = "accepted" if kind is None else f"refused ({kind})"
        print(f"{'ok' if ok else 'FAILED':6} {label}: {want}")
        if not ok:
            for e in errors or ["(no message)"]:
                print("         " + e)
    print("layering self-test:", "passed" if not failed else f"{failed} case(s) FAILED")
    return 1 if failed else 0


# ---------------------------------------------------------------------------------------------

def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 2 or argv[1].startswith("-") or (argv[2:] and argv[2] != "--qt-include"):
        print("usage: check_layering.py SRC_DIR [--qt-include DIR...] | --self-test")
        return 2
    dirs = [d for arg in argv[3:] for d in arg.split(";") if d]
    errors = check(pathlib.Path(argv[1]), gui_headers=gui_headers_from(dirs))
    for e in errors:
        print(e)
    print(f"layering: {len(errors)} violation(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
