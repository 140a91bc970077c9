#pragma once
// The output area a redraw covers, as a few rectangles instead of one union: two small
// changes far apart (a wobbling item and a timer) then cost their own pixels, not the whole
// span between them, in the draw, the scale-up and the send. A fixed array: no allocation in
// a frame.
#include <SDL.h>

namespace tb::app {

class ChangedRects {
public:
    static constexpr int kMax = 4;
    /// Adds a box (empty ones are ignored). A box overlapping or touching a kept rectangle
    /// joins it; when all kMax are taken it joins the one it grows least.
    void add(const SDL_Rect& b);
    /// Keeps only what lies inside `within`, dropping rectangles left empty.
    void clip(const SDL_Rect& within);
    void set(const SDL_Rect& one);
    void clear() { n_ = 0; }
    int size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const SDL_Rect& operator[](int i) const { return r_[i]; }
    const SDL_Rect* begin() const { return r_; }
    const SDL_Rect* end() const { return r_ + n_; }
    /// The union of all (empty: {0, 0, 0, 0}).
    SDL_Rect bounds() const;
    /// The pixels covered, counting overlaps once per rectangle (they are rare: touching
    /// rectangles are joined, and a rectangle grown at the limit is then joined with those it meets).
    long pixels() const;

private:
    // Joins rectangle i with every other it overlaps or touches, until none does.
    void settle(int i);
    SDL_Rect r_[kMax]{};
    int n_ = 0;
};

}  // namespace tb::app
