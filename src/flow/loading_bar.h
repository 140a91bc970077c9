#pragma once
// The loading curtain: a fill that grows 0.3 of its width per second of frame time, so it
// takes the same ~3.3 s at any frame rate. The owner advances it from its update step.
#include "platform/game.h"
#include "platform/handle.h"

namespace tb {

class LoadingBar {
public:
    void setParts(ObjectId panel, ObjectId fill) { panel_ = panel; fill_ = fill; }
    /// Activates the panel, empties the fill and runs.
    void start(Game& g);
    void empty(Game& g);
    void run() { isok = true; }
    /// One frame. True in the one frame the bar is found full (it then stops).
    bool advance(Game& g);
    bool isok = false;
    ObjectId panel() const { return panel_; }

private:
    ObjectId panel_, fill_;
};

}  // namespace tb
