#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Component;
class Object;

/// Where a live object or component is found by its reference: a slot index and the generation the
/// slot had when the target took it.
struct RefId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(RefId, RefId) = default;
};

/// For maps keyed by identity: unlike an address, an id is never reused by a later target.
struct RefIdHash {
    std::size_t operator()(RefId id) const noexcept {
        return std::hash<std::uint64_t>{}(std::uint64_t{id.index} << 32 | id.generation);
    }
};

/// The slots every object and component of the process takes while it lives. One table serves
/// every engine, so a reference kept in a class-level field past its engine reads as none: the
/// engine's objects gave their slots back, and a slot's generation only grows. Slot 0 stays empty,
/// so an unset reference needs no test of its own. Single-threaded, as the frame loop is.
class RefSlots {
public:
    struct Slot {
        void* target;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };

    /// A slot for `target`; the id stays valid until released.
    static RefId take(void* target);
    /// Frees the slot: every reference to it reads as none from now on, even once the slot is reused.
    static void release(RefId id);

    static void* target(RefId id) {
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

private:
    static inline Slot empty_[1] = {{nullptr, 0, 0}};
    static inline Slot* slots_ = empty_;
    static inline std::uint32_t size_ = 1;
    static inline std::uint32_t capacity_ = 1;
    static inline std::uint32_t freeHead_ = 0;  // 0: none free
};

/// The id an object's or a component's references hold (out of line, so that a Ref needs no
/// complete class).
RefId refIdOf(const Object& object);
RefId refIdOf(const Component& component);

/// A reference to an object or component that may be destroyed or unloaded: reads as none once its
/// target is gone, never as freed memory or as whatever took the target's place. T is Object or a
/// component class. Copying and reading cost no allocation.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? idOf(*target) : RefId{}) {}
    Ref(T& target) : id_(idOf(target)) {}
    /// A reference to a derived class converts to one to its base.
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_base_of_v<T, U>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }
    Ref& operator=(T& target) { return *this = Ref(target); }

    /// The target, or null once it is destroyed or its scene unloaded.
    T* get() const {
        void* target = RefSlots::target(id_);
        if constexpr (std::is_same_v<T, Object>) {
            return static_cast<Object*>(target);
        } else {
            return static_cast<T*>(static_cast<Component*>(target));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }

    /// Equal when both read as the same target (a gone target reads as none).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    static RefId idOf(const T& target) {
        static_assert(std::disjunction_v<std::is_same<T, Object>, std::is_base_of<Component, T>>,
                      "a Ref is to an Object or a Component class");
        return refIdOf(target);
    }

    RefId id_;
};

}  // namespace engine
