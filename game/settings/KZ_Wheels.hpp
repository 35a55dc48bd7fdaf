#pragma once

#include <string_view>
#include <vector>

#include "engine/Asset.hpp"

namespace engine {
class Engine;
class Object;
}

namespace game {

/// The wheel models the modification shop sells, in shop order.
class KZ_Wheels : public engine::Asset {
public:
    struct Wheel {
        engine::Ref<engine::Object> wheel;  // template whose mesh is used
        bool unlocked = false;
        int price = 0;

        void describeFields(engine::FieldVisitor& v);
    };

    static constexpr std::string_view resourcePath = "KZ_Assets/KZ_Wheels";
    static KZ_Wheels* Instance(engine::Engine& engine);

    std::string_view typeName() const override { return "KZ_Wheels"; }
    void describeFields(engine::FieldVisitor& v) override { v("wheels", wheels); }

    std::vector<Wheel> wheels;
};

}  // namespace game
