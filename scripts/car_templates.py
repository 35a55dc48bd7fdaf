#!/usr/bin/env python3
"""Writes the traffic and enemy car templates under assets/templates/.

The cars are built from the generated meshes: a body model of its kind (the front end's CarBody
gives each its arches at the axles below, so the two must agree), a body box named "PaintableBody"
that stays clear of the road, wheels that spin about their axle (a tyre and a rim bar that shows the
turning), and the lamps the driving model works; enemies carry a marker above them. Run it again after changing
a kind below; the templates are plain data and may also be edited by hand.
"""
import json
import pathlib

TEMPLATES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates"
RIDE_HEIGHT = 0.5  # the root's height on the road; enemies are spawned at this height too
BODY_CLEARANCE = 0.1

AMBER = [1, 0.6, 0.05, 1]
HEAD = [1, 0.95, 0.8, 1]
BRAKE = [1, 0.05, 0.05, 1]
# The red lenses of the tail lamps glow on their own (lit or not), so that a dark car on a dark road
# still shows its back at night.
TAIL_LENS = [0.75, 0.06, 0.05, 1]
# Lorries and other trucks carry a reflective frame round their back, as real ones do.
REFLECTOR = [0.9, 0.78, 0.28, 1]
TYRE = [0.08, 0.08, 0.09, 1]
# The enemies' own colour: their marker, stripe and warning lamp; no traffic car wears it.
ENEMY_MARK = [1, 0.1, 0.55, 1]
# Bodies whose lamps sit low on a tall front, and those that carry a reflective frame at the back.
TALL_BODIES = {"Truck", "BigLorry", "Bus", "Van", "ArmouredTruck"}
FRAMED_BACKS = {"Truck", "BigLorry", "ArmouredTruck"}
RIM = [0.75, 0.76, 0.78, 1]


def light(name, pos, colour, rng):
    return {"name": name, "position": pos,
            "components": [{"type": "Light", "kind": "Point", "color": colour, "intensity": 0, "range": rng}]}


def box(name, pos, size, colour, emissive=False, rotation=None):
    node = {"name": name, "position": pos,
            "components": [{"type": "Mesh", "shape": "Box", "size": size, "color": colour, "emissive": emissive}]}
    if rotation:
        node["rotation"] = rotation
    return node


def wheel(name, x, z, radius, width):
    bottom = -RIDE_HEIGHT
    outward = 1 if x > 0 else -1
    return {"name": name, "position": [x, bottom + radius, z], "children": [
        {"name": "tyre", "rotation": [0, 0, 90], "components": [
            {"type": "Mesh", "shape": "Cylinder", "size": [radius * 2, width, radius * 2], "color": TYRE}]},
        box("rim", [outward * (width / 2 + 0.01), 0, 0], [0.04, radius * 1.5, radius * 0.35], RIM),
        box("rim cross", [outward * (width / 2 + 0.01), 0, 0], [0.04, radius * 0.35, radius * 1.5], RIM),
    ]}


def car(kind, name, tag, layer, shape, size, colour, wheel_z, wheel_radius, extras, components, last=()):
    w, h, length = size
    bottom = -RIDE_HEIGHT
    lamp_y = bottom + h * (0.28 if shape in TALL_BODIES else 0.42)
    wheel_x = w / 2 - 0.14
    wheels = [wheel(f"wheel {side}{end + 1}", sx * wheel_x, z, wheel_radius, 0.3)
              for end, z in enumerate(wheel_z) for side, sx in (("left ", -1), ("right ", 1))]
    lamps = [
        light("headlight left", [-(w / 2 - 0.35), lamp_y, length / 2 + 0.03], HEAD, 12),
        light("headlight right", [w / 2 - 0.35, lamp_y, length / 2 + 0.03], HEAD, 12),
        light("brake light left", [-(w / 2 - 0.3), lamp_y + 0.05, -(length / 2 + 0.03)], BRAKE, 5),
        light("brake light right", [w / 2 - 0.3, lamp_y + 0.05, -(length / 2 + 0.03)], BRAKE, 5),
        light("indicator front left", [-(w / 2 - 0.05), lamp_y, length / 2 - 0.05], AMBER, 3),
        light("indicator front right", [w / 2 - 0.05, lamp_y, length / 2 - 0.05], AMBER, 3),
        light("indicator rear left", [-(w / 2 - 0.05), lamp_y + 0.05, -(length / 2 - 0.05)], AMBER, 3),
        light("indicator rear right", [w / 2 - 0.05, lamp_y + 0.05, -(length / 2 - 0.05)], AMBER, 3),
    ]
    lens = [0.5, 0.22, 0.04] if shape in TALL_BODIES else [0.42, 0.16, 0.04]
    lenses = [box(f"tail lamp {side}", [sx * (w / 2 - 0.3), lamp_y + 0.05, -(length / 2 + 0.02)], lens, TAIL_LENS,
                  emissive=True) for side, sx in (("left", -1), ("right", 1))]
    if shape in FRAMED_BACKS:
        back = -(length / 2 + 0.02)
        lenses += [box("rear reflector bottom", [0, bottom + 0.75, back], [w * 0.92, 0.16, 0.04], REFLECTOR, emissive=True),
                   box("rear reflector left", [-w * 0.44, bottom + 0.75 + h * 0.3, back], [0.16, h * 0.6, 0.04],
                       REFLECTOR, emissive=True),
                   box("rear reflector right", [w * 0.44, bottom + 0.75 + h * 0.3, back], [0.16, h * 0.6, 0.04],
                       REFLECTOR, emissive=True)]
    driver = components[1]
    driver["wheelModels"] = [f"{name}/{n['name']}" for n in wheels]
    driver["headLights"] = [f"{name}/headlight left", f"{name}/headlight right"]
    driver["brakeLights"] = [f"{name}/brake light left", f"{name}/brake light right"]
    driver["signalLights"] = [f"{name}/{n['name']}" for n in lamps[4:]]
    driver["engineSound"] = "engine"
    children = [
        {"name": "model", "position": [0, bottom + h / 2, 0],
         "components": [{"type": "Mesh", "shape": shape, "size": size, "color": colour}]},
        {"name": "PaintableBody", "tag": tag, "position": [0, bottom + h / 2 + BODY_CLEARANCE / 2, 0],
         "components": [{"type": "BoxCollider", "size": [w, h - BODY_CLEARANCE, length]}]},
    ] + extras + lenses + wheels + lamps + list(last)
    template = {"name": name, "tag": tag, "layer": layer, "position": [0, RIDE_HEIGHT, 0],
                "components": components, "children": children}
    (TEMPLATES / f"{name}.json").write_text(json.dumps(template, indent=1) + "\n")
    return kind


def traffic(name, shape, size, colour, mass, half_speed, wheel_z, wheel_radius, extras=()):
    components = [
        {"type": "RigidBody", "mass": mass},
        {"type": "KZ_TrafficCar", "maximumSpeed": 40, "u_speed": 40, "halfSpeed": half_speed,
         "initialy": RIDE_HEIGHT, "isCorrectPosition": True},
        {"type": "trafficCar_healthManager", "carHitThreshold_value": 100,
         "mkill_explosionEffect": {"template": "ExplosionEffect"}},
        {"type": "turboDestroyTrigger", "isTraffic": True},
    ]
    return car("traffic", name, "traffic cars", "TrafficCar", shape, size, colour, wheel_z, wheel_radius,
               list(extras), components)


def marker(top):
    """A magenta chevron pointing down, high over the car, with a glow that reads in every scene."""
    return {"name": "marker", "position": [0, top + 1.72, 0],
            "components": [{"type": "Light", "kind": "Point", "color": ENEMY_MARK, "intensity": 1.6, "range": 30}],
            "children": [box(f"chevron {side}", [sx * 0.45, 0, 0], [1.3, 0.34, 0.14], ENEMY_MARK, emissive=True,
                             rotation=[0, 0, sx * 35]) for side, sx in (("left", -1), ("right", 1))]}


def enemy(name, shape, size, colour, mass, wheel_z, wheel_radius, threshold, extras=()):
    w, h, length = size
    top = -RIDE_HEIGHT + h
    gun = [
        box("turret", [0, top + 0.12, -0.2], [0.7, 0.3, 0.9], [0.12, 0.12, 0.13, 1]),
        {"name": "gun barrel", "position": [0, top + 0.17, 0.75], "rotation": [90, 0, 0], "components": [
            {"type": "Mesh", "shape": "Cylinder", "size": [0.16, 1.3, 0.16], "color": [0.2, 0.2, 0.22, 1]}]},
        {"name": "muzzle", "position": [0, top + 0.17, 1.5], "rotation": [90, 0, 0]},
        box("warning lamp", [0, top + 0.32, -0.35], [0.3, 0.1, 0.2], ENEMY_MARK, emissive=True),
        box("stripe", [0, -RIDE_HEIGHT + h * 0.62, 0], [w + 0.02, 0.2, length * 0.92], ENEMY_MARK, emissive=True),
        box("ram plate", [0, -RIDE_HEIGHT + h * 0.3, length / 2 + 0.12], [w * 0.95, h * 0.28, 0.16],
            [0.3, 0.3, 0.32, 1]),
    ]
    for i, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        gun.append(box(f"spike {i + 1}", [x * w / 2 * 1.6, -RIDE_HEIGHT + h * 0.3, length / 2 + 0.35],
                       [0.12, 0.12, 0.4], [0.8, 0.8, 0.82, 1]))
    components = [
        {"type": "RigidBody", "mass": mass},
        {"type": "enemyCar_AI", "isEnemy": True, "maximumSpeed": 60, "u_speed": 60, "enemydisableDistance": 30,
         "bullets": {"template": "EnemyBullet"}, "bulletInstantiatePos": f"{name}/muzzle", "pooledAmount": 10,
         "enemyName": f"{name} bullets"},
        {"type": "enemyCar_helth", "carHitThreshold_value": threshold,
         "mkill_explosionEffect": {"template": "ExplosionEffect"}},
        {"type": "turboDestroyTrigger", "isEnemy": True},
    ]
    return car("enemy", name, "enemy", "TrafficCar", shape, size, colour, wheel_z, wheel_radius,
               gun + list(extras), components, [marker(top)])


def main():
    traffic("TrafficHatchback", "Hatchback", [1.75, 1.35, 3.7], [0.95, 0.78, 0.1, 1], 1000, 20, [1.15, -1.15], 0.32)
    traffic("TrafficSaloon", "Car", [1.9, 1.42, 4.6], [0.15, 0.35, 0.8, 1], 1350, 20, [1.45, -1.45], 0.35)
    traffic("TrafficEstate", "Estate", [1.9, 1.5, 4.9], [0.5, 0.92, 0.56, 1], 1450, 20, [1.55, -1.55], 0.36,
            [box(f"roof rail {side}", [sx * 0.62, -RIDE_HEIGHT + 1.53, -0.6], [0.07, 0.07, 2.4], [0.15, 0.15, 0.15, 1])
             for side, sx in (("left", -1), ("right", 1))])
    traffic("TrafficTaxi", "Car", [1.9, 1.45, 4.7], [1, 1, 1, 1], 1400, 20, [1.5, -1.5], 0.35,
            [box("taxi sign", [0, -RIDE_HEIGHT + 1.55, -0.3], [0.6, 0.2, 0.3], [1, 0.85, 0.2, 1], emissive=True),
             box("chequer band", [0, -RIDE_HEIGHT + 0.8, 0], [1.92, 0.12, 3.2], [0.1, 0.1, 0.1, 1])])
    traffic("TrafficVan", "Van", [2.0, 2.1, 5.0], [0.9, 0.9, 0.92, 1], 2200, 18, [1.7, -1.7], 0.38,
            [box("side stripe", [0, -RIDE_HEIGHT + 1.0, -0.6], [2.02, 0.25, 3.4], [0.85, 0.2, 0.15, 1])])
    traffic("TrafficLorry", "Truck", [2.4, 3.3, 8.5], [0.9, 0.45, 0.1, 1], 7000, 15, [3.1, -2.1, -3.1], 0.48)
    traffic("TrafficBigLorry", "BigLorry", [2.55, 3.8, 11.5], [0.15, 0.45, 0.25, 1], 11000, 14,
            [4.2, -2.9, -4.2], 0.52)
    traffic("TrafficBus", "Bus", [2.5, 3.0, 10.5], [0.75, 0.1, 0.12, 1], 10000, 14, [3.6, -3.4], 0.5)
    enemy("EnemyRaider", "PursuitCar", [1.95, 1.4, 4.6], [0.08, 0.08, 0.09, 1], 1500, [1.45, -1.45], 0.38, 50)
    enemy("EnemyInterceptor", "PursuitCar", [2.05, 1.35, 4.9], [0.35, 0.04, 0.05, 1], 1600, [1.55, -1.55], 0.4, 50)
    enemy("EnemyHunter", "ArmouredTruck", [2.2, 2.2, 5.6], [0.22, 0.25, 0.27, 1], 2600, [2.05, -1.37, -2.05], 0.36, 50)
    enemy("EnemyJuggernaut", "ArmouredTruck", [2.4, 2.6, 6.5], [0.2, 0.27, 0.12, 1], 3500, [2.39, -1.59, -2.39], 0.4,
          50)


if __name__ == "__main__":
    main()
