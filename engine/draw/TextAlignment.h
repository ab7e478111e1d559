/*
 * Names the horizontal and vertical placements that LayOutText chooses between.
 */
#pragma once

namespace Engine::UI {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

} // namespace Engine::UI
