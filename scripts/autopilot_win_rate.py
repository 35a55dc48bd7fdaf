#!/usr/bin/env python3
"""The autopilot's win rate per level over a number of seeds, as a Markdown table for docs/TESTING.md.

    scripts/autopilot_win_rate.py [--seeds 20] [--car 3] [--levels 1-10] [--velostra build/velostra]

With --levels 1 --car all it gives level 1 with each car instead, one row a car.

Each match runs headless (`velostra --headless --autopilot`), several at a time.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent


def play(velostra, level, car, seed):
    out = subprocess.run([velostra, "--headless", "--autopilot", "--level", str(level), "--car", str(car),
                          "--seed", str(seed)], capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--car", default="3", help="a car index, or all")
    parser.add_argument("--levels", default="1-10", help="a level or a range of them, as 4 or 1-10")
    parser.add_argument("--velostra", default=str(ROOT / "build" / "velostra"))
    args = parser.parse_args()
    first, _, last = args.levels.partition("-")
    levels = range(int(first), int(last or first) + 1)
    cars = range(4) if args.car == "all" else [int(args.car)]
    print(f"| Level | Car | Won (of {args.seeds}) | Lost by the clock | Wrecked | Mean kills (target) |"
          " Mean time left of the wins, s |")
    print("|---|---|---|---|---|---|---|")
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for level in levels:
            for car in cars:
                results = list(pool.map(lambda s: play(args.velostra, level, car, s), range(1, args.seeds + 1)))
                wins = [r for r in results if r["won"]]
                ended = {end: sum(1 for r in results if r.get("end") == end) for end in ("time", "wreck")}
                kills = sum(r["kills"] for r in results) / len(results)
                left = f"{sum(r['time_left'] for r in wins) / len(wins):.0f}" if wins else "–"
                print(f"| {level} | {car} | {len(wins)} | {ended['time']} | {ended['wreck']} |"
                      f" {kills:.1f} ({results[0]['target']}) | {left} |")


if __name__ == "__main__":
    main()
