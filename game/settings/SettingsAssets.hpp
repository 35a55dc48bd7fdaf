#pragma once

namespace engine {
class AssetTypes;
}

namespace game {

/// Adds the settings asset kinds to `assets`.
void registerSettingsAssets(engine::AssetTypes& assets);

}  // namespace game
