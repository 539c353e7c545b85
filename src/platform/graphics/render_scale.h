// The share of the screen's pixels each way the table is drawn at (the UI always takes every
// pixel). It trades resolution for time only where resolution is what costs the time: a step
// down is kept when the frames that follow are clearly shorter than the best before it, and
// taken back (that direction then holds off a while) when they are not; slow frames at a
// lowered scale try the sharper one first and keep it unless it is clearly slower. A frame
// bound by its logic or by the browser's pacing therefore keeps every pixel (and a lowered scale
// costs a pass of its own, stretching the table onto the screen).
#pragma once

namespace platform {

class RenderScale {
public:
    /// `screenPixels` is the canvas's size on the screen in device pixels. A screen within the
    /// pixel budget starts at full size; a denser one at the budget, never below kDenseStart.
    void Start(double screenPixels);
    /// One presented frame took `seconds`; returns the scale for the next. While a finger is
    /// down (`pointerHeld`) the scale holds and those frames are not judged: the scene's
    /// sharpness does not change under an aim, and a press's own frames say little.
    double Update(double seconds, bool pointerHeld = false);
    /// A scale chosen by hand (a command-line option): it never changes from now on.
    void Fix(double scale);
    double Value() const { return scale_; }

    static constexpr double kMin = 0.4;
    /// The least a dense screen starts at: three quarters of its pixels each way. Lower only
    /// when frames are measured quicker for it.
    static constexpr double kDenseStart = 0.75;
    /// About a 1080p screen's worth of pixels: a phone at device pixel ratio 3 starts at ~2.
    static constexpr double kPixelBudget = 2.1e6;
    /// Judged over this many frames (half a second at 60 fps).
    static constexpr int kWindow = 30;
    /// Windows after Start that are not judged: the start's (the audio opening, the first
    /// level's loads), two seconds.
    static constexpr int kWarmUp = 4;

private:
    enum class Trial { Idle, Down, Up };
    void Judge(double mean);
    void TryAt(double scale, double mean, Trial trial);

    double scale_ = 1;
    bool fixed_ = false;
    double sum_ = 0;
    int count_ = 0;
    Trial trial_ = Trial::Idle;
    int warmUp_ = 0;          // windows left before the first judged one
    bool settling_ = false;   // the window after a change: its frames pay for the change
    double previous_ = 0;     // the window before at this scale (0: none yet)
    double trialFrom_ = 1;    // the scale before the trial
    double trialBefore_ = 0;  // the mean frame there
    int trialWindows_ = 0;    // windows judged in the trial so far
    int trialFailures_ = 0;   // of those, the ones that speak against it
    int downHeld_ = 0;        // windows before the next step down may be tried
    int upHeld_ = 0;          // windows before the next step up may be tried
    int downHold_ = 0;        // the hold a failed step down earns next (it doubles)
    int upHold_ = 0;
};

}  // namespace platform
