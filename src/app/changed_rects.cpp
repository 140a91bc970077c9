/*
 * Stands in for many added boxes with a few rectangles, accepting some extra covered pixels to
 * stay within a fixed count. A box is merged or appended, and after a merge control passes to
 * settle, because the grown rectangle may now reach others.
 */
#include "app/changed_rects.h"

namespace tb::app {

namespace {

long areaOf(const SDL_Rect& r) { return long(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Overlapping or sharing an edge: joined, they cost no pixel more than apart.
bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void ChangedRects::add(const SDL_Rect& b) {
    if (b.w <= 0 || b.h <= 0) return;
    for (int i = 0; i < n_; ++i)
        if (meets(r_[i], b)) {
            r_[i] = unite(r_[i], b);
            return settle(i);
        }
    if (n_ < kMax) {
        r_[n_++] = b;
        return;
    }
    int best = 0;
    long grows = -1;
    for (int i = 0; i < n_; ++i) {
        // Growth counts the kept rectangle alone: {0,0,10,10} taking in {20,0,10,10} becomes 30 x
        // 10, so g is 300 - 100 = 200.
        long g = areaOf(unite(r_[i], b)) - areaOf(r_[i]);
        if (grows < 0 || g < grows) best = i, grows = g;
    }
    r_[best] = unite(r_[best], b);
    settle(best);
}

void ChangedRects::settle(int i) {
    // Each join starts the scan over, since the larger rectangle may meet ones already passed.
    for (bool joined = true; joined;) {
        joined = false;
        for (int j = 0; j < n_; ++j) {
            if (j == i || !meets(r_[i], r_[j])) continue;
            r_[i] = unite(r_[i], r_[j]);
            r_[j] = r_[--n_];  // the last one takes j's place
            // Rectangle i was the last and has just moved into slot j, so the index follows it.
            if (i == n_) i = j;
            joined = true;
            break;
        }
    }
}

void ChangedRects::clip(const SDL_Rect& within) {
    int kept = 0;
    for (int i = 0; i < n_; ++i) {
        SDL_Rect c;
        // Compacting in place works because kept never runs ahead of i.
        if (SDL_IntersectRect(&r_[i], &within, &c)) r_[kept++] = c;
    }
    n_ = kept;
}

void ChangedRects::set(const SDL_Rect& one) {
    n_ = 0;
    add(one);
}

SDL_Rect ChangedRects::bounds() const {
    if (n_ == 0) return {0, 0, 0, 0};
    SDL_Rect u = r_[0];
    for (int i = 1; i < n_; ++i) u = unite(u, r_[i]);
    return u;
}

long ChangedRects::pixels() const {
    long n = 0;
    for (int i = 0; i < n_; ++i) n += areaOf(r_[i]);
    return n;
}

}  // namespace tb::app
