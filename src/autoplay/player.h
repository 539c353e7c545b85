// What the game session asks of a player that plays by itself: act before each tick, draw from
// a generator of its own, and count the resets it pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace autoplay {

class Player {
public:
    /// Taps the button at a path "<window>/<button>"; false when it is hidden or missing.
    using PressButton = std::function<bool(std::string_view path)>;

    virtual ~Player() = default;
    /// Looks at the frame just ticked and queues the input of the next one.
    virtual void BeforeTick() = 0;
    virtual void SeedRandom(uint64_t seed) = 0;
    virtual int Resets() const = 0;
};

}  // namespace autoplay
