#!/usr/bin/env python3
"""Makes the game's own UI font: a subset of a Debian font holding every character of every text in
the assets (the translation table, the scenes, the templates, the settings assets) and all of
printable ASCII, for where fontconfig finds no font or there is none (a phone).

make_font_subset.py --font FILE [--font-number N] --assets DIR --output FILE.ttf
"""

import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def texts_in(node):
    """Every string in a JSON document, keys included."""
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from texts_in(value)
    elif isinstance(node, list):
        for item in node:
            yield from texts_in(item)


def characters_of(assets):
    # Printable ASCII whatever the assets say: the game writes numbers, units and names of its own.
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for file in sorted(assets.rglob("*.json")):
        with file.open(encoding="utf-8") as text:
            for string in texts_in(json.load(text)):
                characters.update(string)
    return {c for c in characters if c.isprintable() or c == " "}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--font-number", type=int, default=0, help="the face in a collection (.ttc)")
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    arguments = parser.parse_args()

    characters = characters_of(arguments.assets)
    # Timestamps kept as they were: the same input makes the same file.
    font = TTFont(arguments.font, fontNumber=arguments.font_number, lazy=False, recalcTimestamp=False)
    covered = font.getBestCmap()
    missing = sorted(c for c in characters if ord(c) not in covered)
    if missing:
        sys.exit(f"{arguments.font} lacks {len(missing)} characters the assets use: {''.join(missing)}")

    options = subset.Options()
    options.name_IDs = ["*"]  # keep the copyright and licence records
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]  # FontForge's own timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    font.save(arguments.output)
    print(f"{arguments.output}: {len(characters)} characters from {arguments.font}")


if __name__ == "__main__":
    main()
