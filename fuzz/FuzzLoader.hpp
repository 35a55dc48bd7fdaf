#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/LoadError.hpp"
#include "engine/SceneLoader.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace fuzz {

/// Runs one of the scene loader's readers on an input: a LoadError is the answer to bad data,
/// anything else escaping is a fault (libFuzzer reports the uncaught exception).
template <class Read>
int readData(const std::uint8_t* data, std::size_t size, Read read) {
    static FuzzEngine fuzzEngine;
    engine::SceneLoader loader(fuzzEngine.engine());
    try {
        read(loader, textOf(data, size));
    } catch (const engine::LoadError&) {
    }
    return 0;
}

}  // namespace fuzz
