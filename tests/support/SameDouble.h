#pragma once

#include <bit>
#include <cstdint>

// Compares bit patterns, so that -0 and +0 differ and no tolerance applies.
inline bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
