#pragma once
// Fixture of the include-layer check: a and b include each other, c only includes a.
#include "game/b/B.hpp"
