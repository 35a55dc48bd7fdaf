/*
 * Hands out ids for targets from a growing slot table. Released slots form a list linked by
 * nextFree, ending at index 0, and take reuses the latest first. Each release changes the slot's
 * generation, so older ids stop matching.
 */
#include "engine/Ref.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

RefId RefSlots::take(void* target) {
    if (freeHead_ == 0) {
        if (size_ == capacity_) {
            if (capacity_ > UINT32_MAX / 2) throw std::length_error("too many live objects and components");
            const std::uint32_t capacity = std::max<std::uint32_t>(1024, capacity_ * 2);
            Slot* grown = new Slot[capacity];
            std::copy(slots_, slots_ + size_, grown);
            // Growth moves every slot, so pointers into the old table die here, while indexes stay
            // valid.
            if (slots_ != empty_) delete[] slots_;
            slots_ = grown;
            capacity_ = capacity;
        }
        slots_[size_] = {nullptr, 1, 0};
        freeHead_ = size_++;
    }
    const std::uint32_t index = freeHead_;
    Slot& slot = slots_[index];
    freeHead_ = slot.nextFree;
    slot.target = target;
    return {index, slot.generation};
}

void RefSlots::release(RefId id) {
    if (id.index == 0) return;
    Slot& slot = slots_[id.index];
    // An id already released no longer matches, so releasing it twice cannot link the slot twice.
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot match an unset id's.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = freeHead_;
    freeHead_ = id.index;
}

}  // namespace engine
