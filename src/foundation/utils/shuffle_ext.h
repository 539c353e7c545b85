// In-place shuffle driven by the game's shared random generator, so a seed replays it.
#pragma once

#include <iterator>
#include <ranges>

#include "platform/core/random.h"

namespace ExtensionMethods {

/// Fisher–Yates from the end: n = count; while n > 1: k = Range(0, n); n -= 1; swap k and n.
/// Draws count - 1 integers from the shared generator.
template <class List>
requires std::ranges::random_access_range<List> && std::ranges::sized_range<List>
void Shuffle(List&& list) {
    const auto first = std::ranges::begin(list);
    int n = static_cast<int>(std::ranges::size(list));
    while (n > 1) {
        const int k = platform::Random::Range(0, n);
        --n;
        std::ranges::iter_swap(first + k, first + n);
    }
}

}  // namespace ExtensionMethods
