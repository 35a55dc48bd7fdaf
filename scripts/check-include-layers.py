#!/usr/bin/env python3
"""Lists the includes between the folders of game/ and fails when two folders include each other.

Each folder directly under game/ is one level; the files directly in game/ are a level of their own,
named "game". A pair of levels that include each other in both directions is reported with the
files on each side, and the script exits with 1.

    scripts/check-include-layers.py [--list] [ROOT]

ROOT is the repository (default: the one holding this script); --list also prints every one-way pair.
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^"]+)"', re.MULTILINE)
TOP_LEVEL = "game"


def level_of(path_in_game):
    """The level a path below game/ belongs to: its first folder, or the top level for a file."""
    parts = pathlib.PurePosixPath(path_in_game).parts
    return parts[0] if len(parts) > 1 else TOP_LEVEL


def include_edges(game_dir):
    """{(from level, to level): [(including file, included file), ...]} for includes across levels."""
    edges = collections.defaultdict(list)
    for source in sorted(game_dir.rglob("*")):
        if source.suffix not in (".hpp", ".cpp", ".h") or not source.is_file():
            continue
        relative = source.relative_to(game_dir).as_posix()
        source_level = level_of(relative)
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            target_level = level_of(included)
            if target_level != source_level:
                edges[(source_level, target_level)].append(("game/" + relative, "game/" + included))
    return edges


def two_way_pairs(edges):
    return sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)


def print_files(edges, pair):
    for source, included in edges[pair]:
        print(f"    {source} -> {included}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    parser.add_argument("--list", action="store_true", help="print every pair of levels, one-way ones too")
    args = parser.parse_args()

    game_dir = args.root / "game"
    if not game_dir.is_dir():
        print(f"check-include-layers: no folder {game_dir}", file=sys.stderr)
        return 2
    edges = include_edges(game_dir)
    pairs = two_way_pairs(edges)

    if args.list:
        for (a, b) in sorted(edges):
            print(f"{a} -> {b}: {len(edges[(a, b)])} include(s)")
    for a, b in pairs:
        print(f"two-way: {a} <-> {b}")
        print_files(edges, (a, b))
        print_files(edges, (b, a))
    print(f"{len(edges)} include pair(s) between levels of game/, {len(pairs)} of them both ways")
    return 1 if pairs else 0


if __name__ == "__main__":
    sys.exit(main())
