/*
 * Names where text sits within its rectangle, across and down.
 */
#pragma once

namespace Engine::Draw {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

} // namespace Engine::Draw
