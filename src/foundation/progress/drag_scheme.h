// Which way a sideways drag turns the aim, as the touch controller reads it. The flow's
// PlayerSettings fills it, so the match never includes the flow.
#pragma once

class DragScheme {
public:
    /// Whether the current scene's settings ask for InverseDragControls; false without settings.
    static bool CurrentIsInverse();

    /// Drag right turns the aim right (InverseDragControls) rather than left.
    virtual bool InverseDrag() const = 0;

protected:
    ~DragScheme() = default;
};
