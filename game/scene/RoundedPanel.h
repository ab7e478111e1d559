#pragma once

#include "engine/ui/RoundedRect.h"

// The panels, cards and buttons of the scene: the toolkit's rounded rectangle.
using RoundedPanel = Engine::UI::RoundedRect;
