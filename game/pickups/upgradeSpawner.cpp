/*
 * Keeps one reusable instance of each pick-up kind and a pool of coins, and moves them onto the
 * road instead of creating new ones during play. Creation fills both; the start then schedules
 * three independent flows. Basic pick-ups form a chain in which each spawn books the next draw,
 * special ones come from a repeating call, and delayed ones are booked once. These flows meet in
 * place, which needs the player's car found by findObject. Coins are separate: each frame checks
 * showCoins, a shared request flag.
 */
#include "game/pickups/upgradeSpawner.hpp"

#include <array>
#include <string_view>

#include "engine/Engine.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

const engine::ComponentType upgradeSpawner::Type = engine::ComponentType::of<upgradeSpawner>(
    "upgradeSpawner", {
                          engine::Method("findObject", &upgradeSpawner::findObject),
                          engine::Method("randomSpawner", &upgradeSpawner::randomSpawner),
                          engine::Method("healthSpawn", &upgradeSpawner::healthSpawn),
                          engine::Method("ammoSpawn", &upgradeSpawner::ammoSpawn),
                          engine::Method("shieldSpawn", &upgradeSpawner::shieldSpawn),
                          engine::Method("mainLogicMethod", &upgradeSpawner::mainLogicMethod),
                          engine::Method("turboSpawn", &upgradeSpawner::turboSpawn),
                          engine::Method("mKill_Spawn", &upgradeSpawner::mKill_Spawn),
                          engine::Method("mesile_spawn", &upgradeSpawner::mesile_spawn),
                          engine::Method("EnableCoins", &upgradeSpawner::EnableCoins),
                          engine::Method("CreateCoinsList", &upgradeSpawner::CreateCoinsList),
                          engine::Method("turboSpawnCaller", &upgradeSpawner::turboSpawnCaller),
                          engine::Method("mKill_spawnCaller", &upgradeSpawner::mKill_spawnCaller),
                          engine::Method("mesile_spawnCaller", &upgradeSpawner::mesile_spawnCaller),
                      });

namespace {

// The car is looked up well before the first basic draw at 10 s, because place does nothing
// without it.
constexpr float findPlayerDelay = 3.0f;
constexpr float firstBasicDraw = 10.0f;
constexpr float delayedBasicSpawn = 1.0f;

// Heights of placement (world y) of the kinds that are placed.
constexpr float healthHeight = 0.0f;
constexpr float ammoHeight = 1.0f;
constexpr float shieldHeight = 0.3f;
constexpr float specialHeight = 1.2f;

// Limits per special kind, held against the number collected, not the number placed.
struct Allowance {
    int turbos, mesiles, mkills;
};
// By selected car; car 0 gets no special pick-ups at all.
constexpr std::array<Allowance, 4> allowancesByCar = {{{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {3, 2, 3}}};

}  // namespace

void upgradeSpawner::describeFields(engine::FieldVisitor& v) {
    v("upgrades_list", upgrades_list);
    v("coinObjects", coinObjects);
    v("spawnLoc1", spawnLoc1);
    v("spawnloc2", spawnloc2);
    v("spawnloc3", spawnloc3);
    v("spawnloc4", spawnloc4);
    v("spawnTime", spawnTime);
    v("startDelayedSpawns", startDelayedSpawns);
    v("health", health);
    v("ammo", ammo);
    v("shield", shield);
    v("turbo", turbo);
    v("monstor_kill", monstor_kill);
    v("mesile", mesile);
    v("fire", fire);
    v("coinList", coinList);
    v("loc1", loc1);
    v("loc2", loc2);
    v("loc3", loc3);
    v("loc4", loc4);
    v("PlayerCar", PlayerCar);
    v("totalTurbos", totalTurbos);
    v("totalMesiles", totalMesiles);
    v("totalMkills", totalMkills);
    v("stopCalling", stopCalling);
}

// The used counts are class-level and outlive a scene, so they go back to zero before this match
// counts its own.
void upgradeSpawner::onCreated() {
    noOfTurbo_used = 0;
    noOfMesile_used = 0;
    noOfmkill_used = 0;
    createPickups();
    CreateCoinsList();
}

// An original is matched to its field by exact object name. Empty entries and unknown names are
// skipped, and a kind with no match keeps a null reference, which place ignores. If two originals
// share a name, the later instance takes the field.
void upgradeSpawner::createPickups() {
    const std::pair<std::string_view, engine::Ref<engine::Object>*> kinds[] = {
        {"health upgrade", &health},        {"ammo upgrade", &ammo},     {"shield upgrade", &shield},
        {"turbo upgrade", &turbo},          {"monstor kill upgrade", &monstor_kill},
        {"mesile upgrade", &mesile},        {"fire upgrade", &fire},
    };
    for (const engine::Ref<engine::Object>& original : upgrades_list) {
        if (!original) continue;
        for (const auto& [name, instance] : kinds) {
            if (original->name() != name) continue;
            engine::Object& made = engine().instantiate(*original);
            // Kept off the road until place has given it a position.
            made.setActive(false);
            *instance = made;
        }
    }
}

// Without a coin original the pool stays empty, and freeCoin then finds nothing.
void upgradeSpawner::CreateCoinsList() {
    if (!sceneHas(*this, coinObjects, "coinObjects")) return;
    coinList.reserve(coinCount);
    for (int i = 0; i < coinCount; ++i) {
        engine::Object& coin = engine().instantiate(*coinObjects);
        coin.setActive(false);
        coinList.emplace_back(coin);
    }
}

void upgradeSpawner::onStart() {
    callLater("findObject", findPlayerDelay);
    callLater("randomSpawner", firstBasicDraw);
    readLanes();
    // The stored preference is brought into the range of the table before setAllowances uses it as
    // an unchecked index.
    const int carIndex = SelectedPlayerCar::inRange(
        engine().preferences().getInt(SelectedPlayerCar::preferenceKey), allowancesByCar.size());
    setAllowances(carIndex);
    // Set by setAllowances just above, for car 0: it gets neither the special cycle nor the
    // delayed spawns, while the basic chain is already booked.
    if (stopCalling) return;
    // A scene started without a level launch has no time limit: no special cycle, rather than one
    // that comes due on every frame.
    const float period = signals::coinSystem::TotalTime / 10;
    // A level of 120 s gives a period of 12 s, with the first special draw at 12 s rather than at
    // the start.
    if (period > 0) callRepeating("mainLogicMethod", period, period);
    if (startDelayedSpawns) {
        turboSpawnCaller();
        mKill_spawnCaller();
        mesile_spawnCaller();
    }
}

void upgradeSpawner::readLanes() {
    const auto x = [](const engine::Ref<engine::Object>& marker) {
        return marker ? marker->transform().position().x : 0.0f;
    };
    // A marker missing from the scene leaves its lane at x 0.
    loc1 = x(spawnLoc1);
    loc2 = x(spawnloc2);
    loc3 = x(spawnloc3);
    loc4 = x(spawnloc4);
}

void upgradeSpawner::setAllowances(int carIndex) {
    const Allowance& allowance = allowancesByCar[static_cast<std::size_t>(carIndex)];
    totalTurbos = allowance.turbos;
    totalMesiles = allowance.mesiles;
    totalMkills = allowance.mkills;
    stopCalling = carIndex == 0;
}

void upgradeSpawner::findObject() {
    PlayerCar = engine().findWithTag("Player");
    engine().log().debug("player car");
}

void upgradeSpawner::randomSpawner() {
    // Numbers 5 and 6 reach the default, which places ammunition at once; the other cases wait one
    // second first.
    switch (engine().random().range(1, 7)) {
        case 1:
        case 3:
        case 7: callLater("healthSpawn", delayedBasicSpawn); break;
        case 2: callLater("ammoSpawn", delayedBasicSpawn); break;
        case 4: callLater("shieldSpawn", delayedBasicSpawn); break;
        default: ammoSpawn(); break;
    }
}

void upgradeSpawner::healthSpawn() { placeBasic(health, healthHeight); }
void upgradeSpawner::ammoSpawn() { placeBasic(ammo, ammoHeight); }
void upgradeSpawner::shieldSpawn() { placeBasic(shield, shieldHeight); }

// Every basic spawn schedules the next draw, so the chain never ends, whatever was placed.
void upgradeSpawner::placeBasic(const engine::Ref<engine::Object>& pickup, float height) {
    place(pickup, height);
    // With spawnTime 5, draws lie 6 s apart after a delayed spawn and 5 s apart after an immediate
    // one.
    callLater("randomSpawner", static_cast<float>(spawnTime));
}

void upgradeSpawner::mainLogicMethod() {
    enum Kind { Turbo, Mesile, Mkill };
    // The order in which the kinds are tried, by the number drawn.
    static constexpr Kind preference[3][3] = {{Turbo, Mesile, Mkill}, {Mesile, Turbo, Mkill}, {Mkill, Turbo, Mesile}};
    // Eligibility compares collected counts, equality included, so one more than the allowance
    // may be collected.
    const bool eligible[3] = {noOfTurbo_used <= totalTurbos, noOfMesile_used <= totalMesiles,
                              noOfmkill_used <= totalMkills};
    static constexpr void (upgradeSpawner::*spawn[3])() = {&upgradeSpawner::turboSpawn, &upgradeSpawner::mesile_spawn,
                                                           &upgradeSpawner::mKill_Spawn};
    // Places at most one pick-up: the first eligible kind in the drawn row. With an allowance of 1
    // and 2 missiles collected, 2 <= 1 fails, so the row that starts with missiles goes on to
    // turbo. If no kind is eligible, this turn places nothing.
    for (const Kind kind : preference[engine().random().range(0, 2)]) {
        if (!eligible[kind]) continue;
        (this->*spawn[kind])();
        return;
    }
}

void upgradeSpawner::turboSpawn() { place(turbo, specialHeight); }
void upgradeSpawner::mKill_Spawn() { place(monstor_kill, specialHeight); }
void upgradeSpawner::mesile_spawn() { place(mesile, specialHeight); }

void upgradeSpawner::place(const engine::Ref<engine::Object>& pickup, float height) {
    const int lane = engine().random().range(1, 3);
    // Leaving here does not break the basic chain, since placeBasic books the next draw
    // afterwards.
    if (!pickup || !PlayerCar) return;
    // The kind has a single instance, so one still on the road is moved, not duplicated. A car at
    // z 200 puts it at z 350.
    pickup->transform().setPosition({laneX(lane), height, PlayerCar->transform().position().z + spawnAhead});
    pickup->setActive(true);
}

float upgradeSpawner::laneX(int lane) const { return lane == 1 ? loc1 : lane == 2 ? loc2 : loc3; }

// The delayed spawns go by the menu handler's counts, not the car's allowances. The comparison is
// strict, so a count of 0 books nothing.
void upgradeSpawner::turboSpawnCaller() {
    if (noOfTurbo_used < signals::KZ_MainMenuHandler::noOfTurboUpgrades) callLater("turboSpawn", turboSpawntime);
}

void upgradeSpawner::mKill_spawnCaller() {
    if (noOfmkill_used < signals::KZ_MainMenuHandler::noOfMkillUpgrades) callLater("mKill_Spawn", mkill_spawnTime);
}

void upgradeSpawner::mesile_spawnCaller() {
    if (noOfMesile_used < signals::KZ_MainMenuHandler::noOfMesileUpgrades) callLater("mesile_spawn", mesileSpawnTime);
}

void upgradeSpawner::onFrame() {
    // The request is polled, so one that finds no free coin is tried again on the next frame.
    if (showCoins) EnableCoins();
}

// Requests do not queue: one coin per raised request, at the place written last.
void upgradeSpawner::EnableCoins() {
    engine::Object* coin = freeCoin();
    if (!coin) return;  // all coins on the road: the request waits for one to free itself
    showCoins = false;
    // A request left from an unloaded scene has no place any more; it is dropped.
    if (!currentCoinPos) return;
    // The position is set before activation, so the coin is never active at its previous place.
    coin->transform().setPosition(currentCoinPos->transform().position());
    coin->setActive(true);
}

// An inactive coin counts as free; empty references are passed over. Null means that no coin can
// be used now.
engine::Object* upgradeSpawner::freeCoin() const {
    for (const engine::Ref<engine::Object>& coin : coinList) {
        if (coin && !coin->activeSelf()) return coin.get();
    }
    return nullptr;
}

}  // namespace game
