/*
 * Boils the state of a running engine down to one 64-bit number, printed as hex. stateHash feeds
 * the path, world position and rotation of the bodies it selects, then the names and texts of the
 * shared fields, into one running hash. The order of visits is part of the result, so the same
 * state visited in another order hashes differently.
 */
#include "engine/StateHash.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/FieldText.hpp"

namespace engine {

namespace {

/// FNV-1a over the bytes of the state.
class Fnv1a {
public:
    void add(std::string_view text) {
        for (const char c : text) addByte(static_cast<unsigned char>(c));
        addByte(0);  // so that "ab" + "c" and "a" + "bc" differ
    }
    void add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Shifting takes the low byte first whatever the machine's own byte order.
        for (int i = 0; i < 4; ++i) addByte(static_cast<unsigned char>(bits >> (8 * i)));
    }
    std::string hex() const {
        char text[17];
        // Leading zeros are kept because the replay parser's isHash accepts exactly 16 lower-case
        // digits; the 17th char holds the terminating zero.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void addByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string stateHash(Engine& engine) {
    Fnv1a hash;
    if (const ComponentType* body = engine.componentTypes().find("RigidBody")) {
        for (const Component* c : engine.components()) {
            if (c->destroyed() || !c->type().isA(*body) || !c->object().activeInHierarchy()) continue;
            hash.add(c->object().path());
            const Vec3 p = c->transform().position();
            const Quat q = c->transform().rotation();
            for (const float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.add(value);
        }
    }
    for (const std::string_view name : engine.sharedFields().names()) {
        hash.add(name);
        hash.add(formatField(*engine.sharedFields().find(name), engine));
    }
    return hash.hex();
}

}  // namespace engine
