/*
 * Wraps a Ground by value, so it needs Ground's full definition.
 */
#pragma once

#include "tests/data/floors/ground/Ground.h"
#include "tests/data/floors/upper/Upper.h"

struct Lower {
    Ground under;
};
