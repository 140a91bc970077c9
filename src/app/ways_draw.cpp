/*
 * Paints the highlight ring and the settings page over a game picture that is already drawn.
 * Positions come in virtual pixels of a 960-wide screen and are scaled into the letterbox just
 * before drawing. The window loop mixes waysRingLook() into its picture key, so a ring that looks
 * the same does not force a redraw. Both drawing functions give up when the letterbox has no width
 * or clipOverlay() returns false.
 */
#include "app/ways_draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/renderer.h"
#include "app/ways_page.h"
#include "platform/language.h"
#include "platform/ways_input.h"

namespace tb::app {

namespace {

constexpr SDL_Color kInk{90, 58, 42, 255};
constexpr SDL_Color kDark{0, 0, 0, 255}, kBright{255, 221, 0, 255}, kFill{0, 190, 255, 255};
constexpr int kSegments = 64;

// An elliptic band from `from` to `to` of the way round (0 to 1, from the top, clockwise).
void band(SDL_Renderer* sdl, float cx, float cy, float rx, float ry, float width, SDL_Color c, float from = 0, float to = 1) {
    // Sized for one full turn: 64 segments need 65 pairs of points, so `to - from` must not exceed
    // 1. A quarter turn uses 16 segments, 34 points and 96 indices.
    SDL_Vertex v[2 * (kSegments + 1)];
    int idx[6 * kSegments];
    const int n = std::max(1, int(std::ceil((to - from) * kSegments)));
    for (int i = 0; i <= n; ++i) {
        // Angle 0 points right, so a quarter turn is taken off to start at the top; y grows
        // downward, which makes rising angles run clockwise.
        float a = 6.2831853f * (from + (to - from) * float(i) / float(n)) - 1.5707963f;
        float ca = std::cos(a), sa = std::sin(a);
        v[2 * i] = {{cx + rx * ca, cy + ry * sa}, c, {0, 0}};
        v[2 * i + 1] = {{cx + (rx - width) * ca, cy + (ry - width) * sa}, c, {0, 0}};
    }
    for (int i = 0; i < n; ++i) {
        int* t = idx + 6 * i;
        t[0] = 2 * i, t[1] = 2 * i + 1, t[2] = 2 * i + 2, t[3] = 2 * i + 1, t[4] = 2 * i + 3, t[5] = 2 * i + 2;
    }
    SDL_RenderGeometry(sdl, nullptr, v, 2 * (n + 1), idx, 6 * n);
}

// One scale, taken from the width, serves both axes. In a box 1440 wide starting at x 100, k is
// 1.5 and virtual x 200 lands at 400.
struct Place {
    SDL_Rect box;
    float k() const { return box.w / 960.f; }
    SDL_FRect map(Rect r) const { return {box.x + r.x * k(), box.y + r.y * k(), r.w * k(), r.h * k()}; }
};

void text(Renderer& r, const Place& pl, const std::string& s, Rect v, int px, SDL_Color c = kInk) {
    Art a = r.art().text(s, int(std::lround(px * pl.k())));
    if (!a.tex) return;
    SDL_FRect d = pl.map(v);
    // Text too wide for its box shrinks, but is never enlarged: 300 pixels in a box of 240 give
    // 0.8. Height is not tested.
    float k = std::min(1.f, d.w / float(a.w));
    SDL_FRect t{d.x + (d.w - a.w * k) / 2, d.y + (d.h - a.h * k) / 2, a.w * k, a.h * k};
    r.blit(a, t, c);
}

}  // namespace

// Bit 0 marks a ring as present, so 0 means none. Four 12-bit fields follow for the centre and
// half size in whole virtual pixels, then the dwell progress in fortieths from bit 49: half full
// is 20.
uint64_t waysRingLook(const WaysInput& w) {
    const Usable* u = w.highlight();
    if (!u) return 0;
    auto q = [](float f) { return uint64_t(int64_t(std::lround(f)) & 0xfff); };
    return 1 | q(u->centre.x) << 1 | q(u->centre.y) << 13 | q(u->half.x) << 25 | q(u->half.y) << 37 |
           uint64_t(std::lround(w.dwellProgress() * 40)) << 49;
}

void drawWaysRing(Renderer& r, const WaysInput& w) {
    const Usable* u = w.highlight();
    Place pl{r.letterbox()};
    if (!u || pl.box.w <= 0 || !r.clipOverlay(nullptr)) return;
    const float k = pl.k();
    const float cx = pl.box.x + u->centre.x * k, cy = pl.box.y + u->centre.y * k;
    // Round the thing with room to spare, never smaller than a fingertip.
    const float rx = (std::max(u->half.x, 34.f) * 1.25f + 14) * k, ry = (std::max(u->half.y, 34.f) * 1.25f + 14) * k;
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
    // The dark band goes first, from 4 units outside the bright one to 4 inside it, and so edges
    // it on both sides. The dwell fill then covers the bright band.
    band(r.sdl(), cx, cy, rx + 4 * k, ry + 4 * k, 16 * k, kDark);
    band(r.sdl(), cx, cy, rx, ry, 8 * k, kBright);
    if (double p = w.dwellProgress(); p > 0) band(r.sdl(), cx, cy, rx, ry, 8 * k, kFill, 0, float(p));
}

void drawWaysPage(Renderer& r, const WaysPage& p) {
    Place pl{r.letterbox()};
    if (!p.open() || pl.box.w <= 0 || !r.clipOverlay(nullptr)) return;
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r.sdl(), 40, 24, 16, 150);
    SDL_RenderFillRect(r.sdl(), nullptr);
    SDL_FRect panel = pl.map({120, 60, 720, 520});
    r.blit(r.art().image("parents_panel", std::max(panel.w, panel.h), true), panel);
    text(r, pl, tr("Ways to play"), {150, 76, 660, 56}, 30);
    for (auto& b : p.buttons()) {
        SDL_FRect d = pl.map(b.box);
        r.blit(r.art().image(b.chosen ? "parents_button_warn" : "parents_button", std::max(d.w, d.h), true), d);
        text(r, pl, b.chosen ? "> " + b.label + " <" : b.label, {b.box.x + 10, b.box.y + 2, b.box.w - 20, b.box.h - 4}, 24);
    }
}

}  // namespace tb::app
