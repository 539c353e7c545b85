// The share of the screen's pixels each way the table is drawn at (the UI always takes every
// pixel): it starts within a pixel budget and steps down when frames come too slowly, back up
// when they are quick again.
#pragma once

namespace platform {

class RenderScale {
public:
    /// `screenPixels` is the canvas's size on the screen in device pixels.
    void Start(double screenPixels);
    /// One presented frame took `seconds`; returns the scale for the next. While a finger is
    /// down (`pointerHeld`) the scale holds and those frames are not judged: the scene's
    /// sharpness does not change under an aim, and a press's own frames say little.
    double Update(double seconds, bool pointerHeld = false);
    /// A scale chosen by hand (a command-line option): it never changes from now on.
    void Fix(double scale);
    double Value() const { return scale_; }

    static constexpr double kMin = 0.4;
    /// About a 1080p screen's worth of pixels: a phone at device pixel ratio 3 draws at ~2.
    static constexpr double kPixelBudget = 2.1e6;

private:
    double scale_ = 1;
    bool fixed_ = false;
    double sum_ = 0;
    int count_ = 0;
};

}  // namespace platform
