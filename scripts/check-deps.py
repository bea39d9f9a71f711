#!/usr/bin/python3
"""Fails when the build or a script calls a program that the groups of install-deps.sh do not
install, so a new machine never misses what this one happens to have.

Each program is looked for on the system's PATH and mapped to its Debian package with dpkg; the
package must be one that the groups bring, directly or as a dependency. Programs the build looks
for are read from the find_program and pellomar_find_program calls of the CMake files, whose
declared package must be a group's too; programs the scripts call are read from the commands of
every shell script. A script that installs groups of its own (install-deps.sh GROUP...) is
checked against those and the default ones; every other script against the default ones.

Usage: check-deps.py   (from anywhere; reads the checkout it lives in, exits 1 on a finding)
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
systemPath = "/usr/sbin:/usr/bin:/sbin:/bin"

# Words at a command's place that are not programs: the shell's own words, and what the parser
# below cannot tell from a command (case patterns, arguments of a here-string's program).
shellWords = set("""
    if then else elif fi for in do done while until case esac function select time coproc
    { } ! [[ ]] [ test true false : . source exec eval command builtin local declare typeset export
    readonly unset shift set return exit break continue echo printf read cd pwd pushd popd trap wait
    kill jobs bg fg disown umask ulimit type hash let getopts shopt mapfile readarray caller alias
    times help enable compgen complete suspend logout history fc
""".split())
# The programs a command runs another program through: the word after them is a command too.
wrappers = {"sudo", "exec", "command", "env", "timeout", "nice", "nohup", "setsid", "unshare",
            "chroot", "xvfb-run", "dbus-run-session", "fakeroot", "time", "stdbuf"}
wrapperOptionsWithValue = {"env": ("-u", "-C"), "timeout": ("-k", "-s"),
                           "unshare": ("--propagation",), "nice": ("-n",)}
# What a newly made system has before any group: debootstrap's minimal base and what a clone
# needs.
baseExtras = ["apt", "git", "ca-certificates"]


def installDepsGroups():
    """The groups of install-deps.sh, and the default ones."""
    text = (root / "scripts/install-deps.sh").read_text()
    body = re.search(r"declare -A groups=\((.*?)\n\)", text, re.S).group(1)
    groups = {name: packages.split()
              for name, packages in re.findall(r"\[(\w+)\]=\"([^\"]*)\"", body)}
    default = re.search(r'"\$\{@:-([^}]*)\}"', text).group(1).split()
    return groups, default


def installedPackages():
    """Each installed package's dependencies, and which packages provide each virtual name."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${Package}\t${db:Status-Status}\t${Pre-Depends}, ${Depends}"
         "\t${Provides}\t${Essential}\t${Priority}\n"], capture_output=True, text=True,
        check=True).stdout
    depends, providers, base = {}, {}, set(baseExtras)
    for line in out.splitlines():
        name, status, needs, provides, essential, priority = (line.split("\t") + [""] * 5)[:6]
        if status != "installed":
            continue
        if essential == "yes" or priority == "required":
            base.add(name)
        alternatives = []
        for clause in needs.split(","):
            names = [re.sub(r"[\s(:].*", "", part.strip()) for part in clause.split("|")]
            alternatives.append([n for n in names if n])
        depends[name] = [a for a in alternatives if a]
        for provided in provides.split(","):
            provided = re.sub(r"[\s(].*", "", provided.strip())
            if provided:
                providers.setdefault(provided, set()).add(name)
    return depends, providers, base


def closure(packages, depends, providers):
    """What installing the packages brings, as far as this machine's packages tell."""
    seen, todo = set(), list(packages)
    while todo:
        name = todo.pop()
        for real in {name} | providers.get(name, set()):
            if real in seen or real not in depends:
                continue
            seen.add(real)
            for alternative in depends[real]:
                todo.extend(alternative)
    return seen


def owningPackages(program):
    """The packages whose files the program is, or None when it is not on the system's PATH."""
    found = shutil.which(program, path=systemPath)
    if not found:
        return None
    owners = set()
    paths = {found, os.path.realpath(found)}
    # Where /bin is /usr/bin, dpkg may know a program by either.
    paths |= {re.sub(r"^/usr/(s?bin)/", r"/\1/", path) for path in paths}
    for path in paths:
        result = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            for name in line.split(":", 1)[0].split(","):
                owners.add(name.strip().split(":")[0])
    return owners


def cmakePrograms():
    """(file, program names, declared package or None) of every program the build looks for."""
    calls = []
    files = [root / "CMakeLists.txt", *root.glob("cmake/*.cmake"), *root.glob("*/**/CMakeLists.txt")]
    for file in files:
        if "build" in file.relative_to(root).parts[:1]:
            continue
        text = re.sub(r"#.*", "", file.read_text())
        for match in re.finditer(r"\b(pellomar_find_program|find_program)\s*\(([^)]*)\)", text):
            words = match.group(2).split()
            if "${" in match.group(2):
                continue  # the function's own definition
            if match.group(1) == "pellomar_find_program":
                if len(words) < 2 or "NAMES" not in words:
                    continue  # the function's own definition
                names = words[words.index("NAMES") + 1:]
                calls.append((file, names, words[1]))
            else:
                names = words[words.index("NAMES") + 1:] if "NAMES" in words else words[1:2]
                names = [n for n in names if n.isupper() is False and n not in ("REQUIRED",)]
                calls.append((file, names, None))
    return calls


def stripHereDocuments(lines):
    kept, end = [], None
    for line in lines:
        if end is not None:
            if line.strip() == end:
                end = None
            continue
        kept.append(line)
        match = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", line)
        if match and "<<<" not in line:
            end = match.group(1)
    return kept


def tokens(text):
    """Words and operators of a shell script, as far as a simple reading tells."""
    out, current, quote, i = [], "", None, 0

    def endWord():
        nonlocal current
        if current:
            out.append(("word", current))
        current = ""

    def operator(op):
        endWord()
        out.append(("op", op))

    while i < len(text):
        c, two = text[i], text[i:i + 2]
        if quote == "'":
            quote = None if c == "'" else quote
            current += c
        elif quote == '"':
            if c == "\\":
                current += two
                i += 1
            elif two == "$(" and text[i:i + 3] != "$((":
                operator("$(")
                i += 1
            elif c == ")" and out and ("op", "$(") in out[-8:]:
                operator(")")
            else:
                quote = None if c == '"' else quote
                current += c
        elif c == "\\":
            current += "" if text[i + 1:i + 2] == "\n" else two
            i += 1
        elif c in "'\"":
            quote = c
            current += c
        elif c == "#" and not current:
            while i < len(text) and text[i] != "\n":
                i += 1
            operator("\n")
        elif text[i:i + 3] == "$((" or (two == "((" and not current):
            depth, i = 0, i + (3 if c == "$" else 2)
            while i < len(text) and not (text[i:i + 2] == "))" and depth == 0):
                depth += {"(": 1, ")": -1}.get(text[i], 0)
                i += 1
            current += "$(())"
            i += 1
        elif c == "&" and (current.endswith((">", "<")) or text[i + 1:i + 2] == ">"):
            current += c
        elif two == "$(":
            operator("$(")
            i += 1
        elif two in ("&&", "||", ";;"):
            operator(two)
            i += 1
        elif c in ";|&\n()`{}":
            operator(c)
        elif c in " \t":
            endWord()
        else:
            current += c
        i += 1
    endWord()
    return out


def commandWords(text):
    """The programs a shell script runs: the first word of each simple command, and the program
    each wrapper of it runs."""
    lines = stripHereDocuments(text.splitlines())
    found, command, casePattern, inArray = [], [], False, False
    for kind, value in tokens("\n".join(lines)) + [("op", "\n")]:
        if inArray:
            # The words of an array's assignment, name=(...), are no commands.
            inArray = (kind, value) != ("op", ")")
            continue
        if (kind, value) == ("op", "(") and command and command[-1].endswith("="):
            inArray = True
            continue
        if casePattern:
            # A case's patterns, up to the ")" that ends them, are no commands.
            if kind == "word" and value == "esac":
                casePattern = False
            elif (kind, value) == ("op", ")"):
                casePattern = False
            continue
        if kind == "word":
            command.append(value)
            if command[:1] == ["case"] and value == "in" and len(command) >= 3:
                casePattern, command = True, []
            continue
        if value == ";;":
            casePattern = True
        found.extend(programsOf(command))
        command = []
    return found


def programsOf(command):
    """The program a simple command runs, and those its wrappers run."""
    programs, i = [], 0
    while i < len(command):
        word = command[i]
        if re.match(r"^\w+(\[[^]]*\])?\+?=", word) or word in ("!", "then", "do", "else", "elif",
                                                                  "if", "while", "until", "time"):
            i += 1
            continue
        if word in ("case", "for", "select", "[[", "[", "function", "local", "declare", "export",
                    "echo", "printf", "return", "exit", "read", "trap", "eval"):
            break
        if not re.fullmatch(r"[A-Za-z_][\w.+-]*", word):
            break
        programs.append(word)
        if word not in wrappers:
            break
        i += 1
        # A wrapper's own options and settings come before the program it runs.
        while i < len(command) and (command[i].startswith("-") or "=" in command[i]
                                    or re.fullmatch(r"[\d.]+[smh]?", command[i])):
            option = command[i]
            i += 1
            if option in wrapperOptionsWithValue.get(word, ()):
                i += 1
    return programs


def scriptGroups(text, groups, default):
    asked = set(default)
    for match in re.finditer(r"install-deps\.sh((?:\s+[a-z]+)+)", text):
        asked.update(w for w in match.group(1).split() if w in groups)
    return asked


def main():
    groups, default = installDepsGroups()
    depends, providers, base = installedPackages()
    functions = set()
    scripts = sorted({*root.glob("scripts/**/*.sh"), *root.glob("bench/*.sh"), root / ".ci/run"})
    texts = {script: script.read_text() for script in scripts}
    for text in texts.values():
        functions.update(re.findall(r"^\s*(\w[\w-]*)\s*\(\)\s*\{", text, re.M))
    brought = {}
    # The programs this project builds, which a script may start by name once installed.
    ownPrograms = {"pellomar-tester"}
    for file in root.glob("*/**/CMakeLists.txt"):
        ownPrograms.update(re.findall(r"add_executable\((\S+)", file.read_text()))

    def bringsOf(asked):
        key = frozenset(asked)
        if key not in brought:
            brought[key] = closure(base | {p for g in asked for p in groups[g]}, depends, providers)
        return brought[key]

    findings = []

    def check(where, program, asked, declared=None):
        if declared is not None and declared not in bringsOf(asked):
            findings.append(f"{where}: {program} is said to come with {declared}, "
                            f"which no group of {' '.join(sorted(asked))} installs")
            return
        owners = owningPackages(program)
        if owners is None:
            if declared is not None:
                pass
            elif set(asked) != set(default):
                # Groups of the script's own are not installed before the tests: what it calls
                # from them can only be checked where they are.
                print(f"{where}: {program} not installed here, not checked")
            else:
                findings.append(f"{where}: {program} is not a program of this system; "
                                f"install it and add its package to a group")
        elif not owners:
            findings.append(f"{where}: {program} ({shutil.which(program, path=systemPath)}) "
                            f"belongs to no Debian package")
        elif not owners & bringsOf(asked):
            findings.append(f"{where}: {program} comes with {', '.join(sorted(owners))}, "
                            f"which no group of {' '.join(sorted(asked))} installs")

    for file, names, declared in cmakePrograms():
        where = file.relative_to(root)
        present = [n for n in names if owningPackages(n)]
        check(where, present[0] if present else names[0], default, declared)
    for script, text in texts.items():
        asked = scriptGroups(text, groups, default)
        where = script.relative_to(root)
        for program in sorted(set(commandWords(text))):
            if program in shellWords or program in functions or program in ownPrograms:
                continue
            check(where, program, asked)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"{len(findings)} programs the groups of scripts/install-deps.sh do not install",
              file=sys.stderr)
        return 1
    print("every program the build and the scripts call comes with a group of install-deps.sh")
    return 0


if __name__ == "__main__":
    sys.exit(main())
