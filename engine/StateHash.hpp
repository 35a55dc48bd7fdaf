#pragma once

#include <string>

namespace engine {

class Engine;

/// What a replay must reproduce exactly, as 16 hex digits: where every body on an active object is
/// and how it is turned (bit for bit), and every class-level field. Equal hashes mean, to any
/// practical certainty, equal state.
std::string stateHash(Engine& engine);

}  // namespace engine
