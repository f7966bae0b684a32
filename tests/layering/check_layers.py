#!/usr/bin/env python3
"""Fails when a source file includes a header against the directions in layers.txt.

Usage: check_layers.py ROOT [--plant FILE AS]
  ROOT   the repository
  --plant reads FILE as if it lived at AS (relative to ROOT): the test that a planted upward
          include is caught.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def read_table(path):
    """The table: include roots, private roots, layers with what they may include, and ties."""
    table = {'roots': [], 'private': [], 'layers': {}, 'ties': []}
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        word, _, rest = line.partition(' ')
        if word == 'root':
            table['roots'] += rest.split()
        elif word == 'private':
            folder, root = rest.split()
            table['private'].append((folder, root))
        elif word == 'layer':
            name, _, below = rest.partition(':')
            table['layers'][name.strip()] = set(below.split())
        elif word == 'tie':
            # tie FROM... -> HEADER: why
            users, _, rest = rest.partition('->')
            header, _, why = rest.partition(':')
            if not why.strip():
                sys.exit(f'{path}:{number}: a tie needs a reason after the colon')
            table['ties'].append({'from': set(users.split()), 'header': header.strip(),
                                  'line': number, 'used': False})
        else:
            sys.exit(f'{path}:{number}: unknown entry "{word}"')
    for name, below in table['layers'].items():
        for other in below:
            if other not in table['layers']:
                sys.exit(f'{path}: layer {name} names unknown layer {other}')
    return table


def layer_of(table, path):
    """The layer whose folder is the longest prefix of `path`, or None when none is."""
    best = None
    for name in table['layers']:
        if (path + '/').startswith(name + '/') and (best is None or len(name) > len(best)):
            best = name
    return best


def internal_owner(path):
    """The module folder an internal/ header belongs to (e.g. engine/render), or None."""
    parts = path.split('/')
    return '/'.join(parts[:parts.index('internal')]) if 'internal' in parts else None


def resolve(root, table, source, include):
    """The repository path the include names, as the compiler would find it; None when it is
    not one of ours (a third-party header)."""
    here = os.path.dirname(source)
    searched = [here] + [r for folder, r in table['private']
                         if (source + '/').startswith(folder + '/')] + table['roots']
    for folder in searched:
        candidate = os.path.normpath(os.path.join(folder, include))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check_file(root, table, source, text):
    """The violations of one file, as messages."""
    layer = layer_of(table, source)
    if layer is None:
        return []
    problems = []
    for include in INCLUDE.findall(text):
        target = resolve(root, table, source, include)
        if target is None:
            continue
        owner = internal_owner(target)
        if owner and not (source + '/').startswith(owner + '/'):
            problems.append(f'{source}: includes "{include}", internal to {owner}')
            continue
        target_layer = layer_of(table, target)
        if target_layer in (None, layer) or target_layer in table['layers'][layer]:
            continue
        tie = next((t for t in table['ties'] if t['header'] == target and layer in t['from']), None)
        if tie:
            tie['used'] = True
            continue
        problems.append(f'{source}: includes "{include}" ({target_layer}), which {layer} may '
                        f'not include')
    return problems


def sources(root, table):
    for layer in table['layers']:
        for folder, dirs, files in os.walk(os.path.join(root, layer)):
            dirs[:] = [d for d in dirs
                       if layer_of(table, os.path.relpath(os.path.join(folder, d), root)) == layer]
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main(argv):
    root = argv[1]
    table = read_table(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'layers.txt'))
    problems = []
    if len(argv) == 5 and argv[2] == '--plant':
        problems += check_file(root, table, argv[4], open(argv[3], encoding='utf-8').read())
    else:
        count = 0
        for source in sources(root, table):
            count += 1
            text = open(os.path.join(root, source), encoding='utf-8').read()
            problems += check_file(root, table, source, text)
        problems += [f'layers.txt:{t["line"]}: the tie to {t["header"]} is not used any more'
                     for t in table['ties'] if not t['used']]
        if count == 0:
            problems.append(f'no sources found under {root}')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
