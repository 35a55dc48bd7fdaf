#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "desktop/ComponentCache.hpp"
#include "engine/ui/Image.hpp"

using namespace desktop;

namespace {

/// Each value is the number of the make that produced it, so a kept value and a made one differ.
class ComponentCacheTest : public ::testing::Test, protected EngineFixture {
protected:
    int valueOf(const engine::Image& image) {
        return cache.get(image, image.sprite, [&](int& value) { value = ++makes; });
    }
    engine::Image& image(engine::Object& object, const char* sprite) {
        auto& added = object.addComponent<engine::Image>();
        added.sprite = sprite;
        return added;
    }
    void destroyNow(engine::Component& component) {
        engine().destroy(component);
        engine().frame(1.0f / 60);
    }

    ComponentCache<int> cache{8};
    int makes = 0;
};

}  // namespace

TEST_F(ComponentCacheTest, AValueIsKeptUntilItsSettingChanges) {
    engine::Image& coin = image(engine().createObject("coin"), "coin");
    EXPECT_EQ(valueOf(coin), 1);
    EXPECT_EQ(valueOf(coin), 1) << "the same setting: kept";
    coin.sprite = "lock";
    EXPECT_EQ(valueOf(coin), 2) << "a changed setting is seen";
    coin.sprite = "coin";
    EXPECT_EQ(valueOf(coin), 3) << "and changed back";
}

// Destroyed and replaced on the same object with the same setting, as a scene reload does: the
// new component usually takes the old one's memory and its reference slot, but not its entry.
TEST_F(ComponentCacheTest, AComponentInAGoneOnesPlaceStartsAfresh) {
    engine::Object& widget = engine().createObject("widget");
    engine::Image* old = &image(widget, "pause");
    EXPECT_EQ(valueOf(*old), 1);
    destroyNow(*old);
    const engine::Image& successor = image(widget, "pause");
    EXPECT_EQ(valueOf(successor), 2) << "the old one's value was handed on";
}

TEST_F(ComponentCacheTest, EntriesOfGoneComponentsAreDroppedAsItGrows) {
    engine::Object& widget = engine().createObject("widget");
    const engine::Image& kept = image(widget, "coin");
    const int keptValue = valueOf(kept);
    std::size_t largest = 0;
    for (int i = 0; i < 1000; ++i) {
        engine::Image& passing = image(widget, "circle");
        valueOf(passing);
        destroyNow(passing);
        largest = std::max(largest, cache.size());
    }
    EXPECT_LE(largest, 128u) << "a thousand components came and went";
    EXPECT_EQ(valueOf(kept), keptValue) << "a live component's entry stays";
}
