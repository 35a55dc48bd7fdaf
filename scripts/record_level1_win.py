#!/usr/bin/env python3
"""Plays level 1 to a win through the scenario runner and writes what it did as a scenario script.

A small driver sits at the runner's standard input: it reads where the player's car, the enemy and
the ramp truck are, and answers only with what a player has: the menu's clicks, the steering and the
fire button. The game is deterministic, so the recorded inputs (without the driver's questions) win
the same match again: tests/game/scripts/match_win_level1.sim. When a change to the game makes that
script fail, run this again (after building) and look at the new script's kills before keeping it.

    scripts/record_level1_win.py [-v] [build/velostra-sim] [tests/game/scripts/match_win_level1.sim]
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ARGUMENTS = [argument for argument in sys.argv[1:] if argument != "-v"]
RUNNER = pathlib.Path(ARGUMENTS[0]) if len(ARGUMENTS) > 0 else ROOT / "build" / "velostra-sim"
SCRIPT = pathlib.Path(ARGUMENTS[1]) if len(ARGUMENTS) > 1 else ROOT / "tests" / "game" / "scripts" / "match_win_level1.sim"

STEP = 0.05            # seconds between decisions
STEER_STEP = 0.1       # steering is held in steps of this much
FIRE_RANGE = 220       # fire while the enemy is this close ahead and lined up within FIRE_ALIGNMENT
FIRE_ALIGNMENT = 1.1
# The driver's tunings, tried in turn until one wins: steering per unit of x off the target and per
# degree of heading, how close sideways a car is in the way, and how far ahead the driver looks.
TUNINGS = [
    {"gain": 0.6, "damping": 0.08, "clearance": 2.4, "look_ahead": 70},
    {"gain": 0.8, "damping": 0.1, "clearance": 2.6, "look_ahead": 90},
    {"gain": 0.5, "damping": 0.06, "clearance": 2.2, "look_ahead": 60},
    {"gain": 0.7, "damping": 0.12, "clearance": 2.8, "look_ahead": 110},
    {"gain": 1.0, "damping": 0.12, "clearance": 2.4, "look_ahead": 80},
    {"gain": 0.6, "damping": 0.1, "clearance": 3.0, "look_ahead": 50},
]
STARTING_CURRENCY = 500
VERBOSE = "-v" in sys.argv

MENU_TO_START = [
    'setpref firstRun 1',
    f'setpref Currency {STARTING_CURRENCY}',
    'start',
    'frame',
    'click "main manue/play button"',
    'frame',
    'click "Slider/level slider/level 1"',
    'run 0.1',
    'expect scene "1 Gameplay1"',
    'run 5.1',
    'click "LevelBriefing/panel/start button"',
]


class Runner:
    def __init__(self):
        self.process = subprocess.Popen([str(RUNNER)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        bufsize=1)
        self.recorded = []
        self.reports = []  # what the game reported, as far as the answers have been read

    def send(self, line, record=True):
        if record:
            self.recorded.append(line)
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def run(self, seconds):
        """Runs the game on, folding consecutive runs into one line of the script."""
        if self.recorded and self.recorded[-1].startswith("run "):
            self.recorded[-1] = f"run {round(float(self.recorded[-1][4:]) + seconds, 2)}"
            self.send(f"run {seconds}", record=False)
        else:
            self.send(f"run {seconds}")

    def query(self, query):
        self.send(query, record=False)
        head = query.replace('"', '') + " = "
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit(f"the runner stopped before answering {query}")
            if line.startswith("error") or line.startswith("expect failed"):
                raise SystemExit(line)
            if line.startswith("report "):
                self.reports.append(line[len("report "):].strip())
            if line.startswith(head):
                return line[len(head):].strip()

    def numbers(self, query):
        return [float(word) for word in self.query(query).split()]

    def flag(self, query):
        return self.query(query) == "true"


LINES = [-5.0625, -3.375, -1.6875, 0.0, 1.6875, 3.375, 5.0625]  # lane centres and the lines between them


def clear_line(runner, x, z, wanted, traffic_count, tuning):
    """Before the ram is armed, traffic wears the car down: the line nearest `wanted` that no car
    blocks within the look-ahead, or the one that is free the farthest."""
    look_ahead, clearance = tuning["look_ahead"], tuning["clearance"]
    cars = []
    for index in range(traffic_count):
        car_x, _, car_z = runner.numbers(f"position KZ_TrafficCar#{index}")
        if z - 4 < car_z < z + look_ahead:
            cars.append((car_x, car_z))

    def free_for(line):
        ahead = [car_z - z for car_x, car_z in cars if abs(car_x - line) < clearance]
        return min(ahead) if ahead else look_ahead

    lines = sorted(LINES, key=lambda line: (abs(line - wanted), abs(line - x)))
    for line in lines:
        if free_for(line) >= look_ahead:
            return line
    return max(lines, key=free_for)


def steering_towards(target, x, yaw, tuning):
    steer = max(-1.0, min(1.0, tuning["gain"] * (target - x) - tuning["damping"] * yaw))
    return round(round(steer / STEER_STEP) * STEER_STEP, 2)


def play(tuning):
    """One match; the runner and whether it was won."""
    runner = Runner()
    for line in MENU_TO_START:
        runner.send(line)
    runner.recorded.append("")
    runner.recorded.append("# From here on only the steering and the fire button, as a player would hold them.")
    steer, firing, elapsed, traffic_count = 0.0, False, 0.0, 0
    while elapsed < 210:
        if runner.flag("get scoreManager.isGamewin") or runner.flag("get scoreManager.isgameover"):
            break
        x, _, z = runner.numbers("position VehicleController")
        yaw = runner.numbers("rotation VehicleController")[1]
        yaw = yaw - 360 if yaw > 180 else yaw
        enemy_on_road = runner.flag('active "EnemyRaider(Clone)"')
        enemy_x, _, enemy_z = runner.numbers("position enemyCar_AI#0")
        ahead = enemy_z - z
        armed = runner.flag("get nitrousUpgrade_Script.nitrousHit")
        target = x
        if not armed:
            truck_x, _, truck_z = runner.numbers("position jumptruck_ai")
            target = truck_x if truck_z - z < 60 else 0.0  # the ramp arms the ram for the match
        if enemy_on_road and ahead > 0 and (armed or truck_z - z > 150):
            target = enemy_x  # behind it: in the line of fire, and rammed when caught up with
        if not armed:
            if not traffic_count and elapsed > 1.5:
                traffic_count = runner.query("get KZ_TrafficPooling _trafficCars").count("(Clone)")
            if truck_z - z > 25:  # the last stretch to the ramp is driven straight
                target = clear_line(runner, x, z, target, traffic_count, tuning)
        wanted = steering_towards(target, x, yaw, tuning)
        if wanted != steer:
            steer = wanted
            runner.send(f"input steer {steer}")
        fire = enemy_on_road and 0 < ahead < FIRE_RANGE and abs(enemy_x - x) < FIRE_ALIGNMENT
        if fire != firing:
            firing = fire
            runner.send(f"input fire {1 if firing else 0}")
        runner.run(STEP)
        elapsed += STEP
        if round(elapsed / STEP) % round(10 / STEP) == 0:
            kills = runner.query("get scoreManager.enemyKilled_value")
            runner.recorded.append(f"# {elapsed:.0f} s of the match, {kills} kills")
            if VERBOSE:
                health = runner.query("get carConfigs xScale")
                print(f"{elapsed:.0f} s: {kills} kills, health {health}, at x {x:.1f} z {z:.0f}", file=sys.stderr)
    won = runner.flag("get scoreManager.isGamewin")
    coins = int(runner.query("get coinSystem.currentNo_ofCoins")) if won else 0
    runner.send("input fire 0")
    runner.send("input steer 0")
    runner.process.stdin.close()
    runner.process.wait()
    print(f"tuning {tuning}: {'a win' if won else 'no win'} after {elapsed:.0f} s", file=sys.stderr)
    return runner, won, coins


def main():
    # The test wants a win on which the car also drives over one ammo pick-up.
    for tuning in TUNINGS:
        runner, won, coins = play(tuning)
        if won and runner.reports.count("OpenammoUpgrade") == 1:
            break
        if won:
            print("  but not over one ammo pick-up on the way", file=sys.stderr)
    else:
        raise SystemExit("no tuning wins over one ammo pick-up: the driver needs another look")

    body = "\n".join(runner.recorded)
    SCRIPT.write_text(f"""# Level 1 from the menu to a win, played with the steering and the fire button only: the car
# takes the ramp truck (which leaves the turbo ram armed), lines up behind each enemy and fires, and
# rams what the gun has not finished when it catches up (with one bullet a volley and 80 volleys, the
# gun alone cannot make 8 kills of 7 hits each). Written by scripts/record_level1_win.py; run that
# again when a change to the game makes this match go otherwise.
{body}

# The eighth kill: the win screen over a stopped game, the match's coins banked, level 1 complete.
expect get scoreManager.isGamewin true
expect active "GameplayHandler/GameWinScreen" true
expect active "KZ_GameplayCanvas" false
expect timescale 0
expect pref Currency {STARTING_CURRENCY + coins}
expect pref "level 1 complete" 1

# Back in the menu, level 2 is open.
click "GameplayHandler/GameWinScreen/main menu button"
frame 2
expect scene "0 MainScene"
click "main manue/play button"
frame
expect active "Slider/level slider/level 2/unlocked" true
expect active "Slider/level slider/level 2/lock" false
expect active "Slider/level slider/level 3/lock" true
""")
    print(f"wrote {SCRIPT} ({len(runner.recorded)} lines, a win with {coins} coins)")


if __name__ == "__main__":
    main()
