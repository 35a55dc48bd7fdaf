#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Field.hpp"

namespace engine {

/// The class-level shared fields ("scoreManager.isGamewin"), registered once with their start values
/// and reachable by name.
class SharedFields {
public:
    /// Registers `member` under `name`; its current value is taken as its start value.
    void add(std::string name, const FieldRef& member);
    template <class T>
    void add(std::string name, T& member) {
        add(std::move(name), fieldRef(member));
    }
    const FieldRef* find(std::string_view name) const;
    /// Writes every field back to its start value, as at process start.
    void resetToStartValues();
    std::vector<std::string_view> names() const;

private:
    using StartValue = std::variant<bool, int, float, std::string, Vec3, Quat, Color, std::monostate>;
    struct Entry {
        FieldRef ref;
        StartValue start;
    };
    static StartValue read(const FieldRef& ref);
    static void write(const FieldRef& ref, const StartValue& value);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
