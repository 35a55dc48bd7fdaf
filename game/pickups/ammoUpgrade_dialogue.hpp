#pragma once

#include "engine/Component.hpp"

namespace game {

/// The ammunition refill offer, shown by the player's combat state when the magazine is empty and
/// the match has coins to spare: OK buys a full magazine, Cancel closes the offer.
///
/// The offer comes up from 501 coins while the refill costs 1000. Below the price OK buys nothing
/// and the offer says so, rather than leaving the match's balance below zero.
class ammoUpgrade_dialogue : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onEnabled() override;
    void onFrame() override;
    void okClicked();
    void cancelClicked();

    static constexpr int price = 1000;
    static constexpr const char* uiName = "ammoUpgrade";

    /// Optional: a line shown while the balance is below the price.
    engine::Ref<engine::Object> shortOfCoins;

private:
    static bool affordable();
    void report(bool isOpen);
};

}  // namespace game
