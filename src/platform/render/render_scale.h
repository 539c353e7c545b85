// The share of the screen's pixels a frame draws: it starts within a pixel budget
// and steps down when frames come too slowly, back up when they are quick again.
#pragma once

namespace platform {

class RenderScale {
public:
    /// `screenPixels` is the canvas's size on the screen in device pixels.
    void Start(double screenPixels);
    /// One presented frame took `seconds`; returns the scale for the next.
    double Update(double seconds);
    double Value() const { return scale_; }

    static constexpr double kMin = 0.4;
    /// About a 1080p screen's worth of pixels: a phone at device pixel ratio 3 draws at ~2.
    static constexpr double kPixelBudget = 2.1e6;

private:
    double scale_ = 1;
    double sum_ = 0;
    int count_ = 0;
};

}  // namespace platform
