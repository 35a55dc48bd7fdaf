/*
 * Defines the listener's component type, under its name and without methods.
 */
#include "engine/audio/AudioListener.hpp"

namespace engine {

const ComponentType AudioListener::Type = ComponentType::of<AudioListener>("AudioListener");

}  // namespace engine
