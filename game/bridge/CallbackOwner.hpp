#pragma once

#include <memory>

namespace game {

/// Held as a member by a component that registers advert callbacks: the callbacks it registered
/// under it are never run once it is gone.
class CallbackOwner {
public:
    CallbackOwner() = default;
    CallbackOwner(const CallbackOwner&) = delete;
    CallbackOwner& operator=(const CallbackOwner&) = delete;

    std::weak_ptr<const void> token() const { return alive_; }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace game
