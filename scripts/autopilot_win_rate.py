#!/usr/bin/env python3
"""The autopilot's win rate per level over a number of seeds, as a Markdown table for docs/TESTING.md.

    scripts/autopilot_win_rate.py [--seeds 20] [--car 3] [--velostra build/velostra]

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
    parser.add_argument("--car", type=int, default=3)
    parser.add_argument("--velostra", default=str(ROOT / "build" / "velostra"))
    args = parser.parse_args()
    print(f"| Level | Won (of {args.seeds}) | Mean kills (target) | Mean time left of the wins, s |")
    print("|---|---|---|---|")
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for level in range(1, 11):
            results = list(pool.map(lambda s: play(args.velostra, level, args.car, s), range(1, args.seeds + 1)))
            wins = [r for r in results if r["won"]]
            kills = sum(r["kills"] for r in results) / len(results)
            left = f"{sum(r['time_left'] for r in wins) / len(wins):.0f}" if wins else "–"
            print(f"| {level} | {len(wins)} | {kills:.1f} ({results[0]['target']}) | {left} |")


if __name__ == "__main__":
    main()
