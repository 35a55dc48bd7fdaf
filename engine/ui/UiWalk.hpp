#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiLayout.hpp"

namespace engine {

class Canvas;
class Engine;
class Object;

/// The canvases that are drawn (active and enabled), bottom first: by sort order, in scene order
/// among equals. `out` is cleared first; nothing is allocated while it has room.
void drawnCanvases(const Engine& engine, std::vector<const Canvas*>& out);

/// Every object active on the drawn canvases, bottom first, each with its placement at rest (the
/// front end's slide animations left out).
void visitLaidOut(const Engine& engine, const std::function<void(const Object&, const UiPlacement&)>& visit);

/// Whether the object puts something on screen: a text, an image or a slider, enabled and not
/// wholly transparent.
bool drawsSomething(const Object& object);

/// Whether a canvas rectangle lies wholly inside the safe part of the screen.
bool insideSafeArea(const UiLayout& layout, const CanvasRect& rect);

}  // namespace engine
