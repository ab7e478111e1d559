/*
 * Defines an empty type that Lower holds by value.
 */
#pragma once

struct Ground {};
