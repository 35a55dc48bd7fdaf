#include <gtest/gtest.h>

#include "GameTestEngine.hpp"

namespace {

// A class-level field's start value is what it holds when the first engine registers it. Registering
// them all before any test keeps that the program's own, not what the first test to run wrote before
// making its engine; every engine made later resets them to it.
class SharedFieldStartValues : public testing::Environment {
public:
    void SetUp() override { gametest::GameTestEngine().engine(); }
};

[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new SharedFieldStartValues);

}  // namespace
