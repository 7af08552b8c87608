#pragma once
// Grid and point records shared by the puzzle model, the board layer and the line mesh.

#include <cstdint>

// A grid cell: column counted from the left, row counted from the bottom.
struct SIntPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const SIntPoint&) const = default;
};

// A point of the line mesh, in the board's pixel coordinates.
struct SFloatPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const SFloatPoint&) const = default;
};
