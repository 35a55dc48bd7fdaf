#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/Field.hpp"

namespace engine {

/// A settings asset: plain data loaded from a file under the assets folder by its resource path.
class Asset {
public:
    virtual ~Asset() = default;
    virtual std::string_view typeName() const = 0;
    virtual void describeFields(FieldVisitor&) = 0;
};

/// The asset classes that files may name, each with a way to make an empty one.
class AssetTypes {
public:
    using Factory = std::unique_ptr<Asset> (*)();
    template <class T>
    void add(std::string_view name) {
        byName_[name] = [] { return std::unique_ptr<Asset>(new T()); };
    }
    Factory find(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string_view, Factory, std::less<>> byName_;
};

}  // namespace engine
