#include "app/overlay_draw.h"

#include <algorithm>
#include <cmath>

#include "app/parents_menu.h"
#include "app/renderer.h"
#include "platform/language.h"

namespace tb::app {

namespace {

constexpr SDL_Color kInk{90, 58, 42, 255};
// Centred on the virtual screen: 120 + 720 + 120 = 960 across and 60 + 520 + 60 = 640 down.
constexpr Rect kPanel{120, 60, 720, 520};
constexpr float kButtonSide = 300;  // the menu's buttons are 300 x 72

struct Place {
    SDL_Rect box;
    SDL_FRect map(Rect v) const {
        // One factor for both axes keeps shapes undistorted. In a box 1920 wide k is 2, so the
        // panel's left edge lands 240 pixels from the box's edge.
        float k = box.w / 960.f;
        return {box.x + v.x * k, box.y + v.y * k, v.w * k, v.h * k};
    }
    float scale() const { return box.w / 960.f; }
};

void image(Renderer& r, const Place& pl, const char* name, Rect v, Uint8 alpha = 255) {
    SDL_FRect d = pl.map(v);
    r.blit(r.art().image(name, std::max(d.w, d.h), true), d, {255, 255, 255, alpha});
}

// Centred in `v`: as written when it fits shrunk a little, else wrapped between words to its
// width (and shrunk if it still does not fit). A label stays on one line where it can.
void text(Renderer& r, const Place& pl, const std::string& s, Rect v, int px) {
    SDL_FRect d = pl.map(v);
    int size = int(std::lround(px * pl.scale()));
    Art a = r.art().text(s, size);
    if (!a.tex) return;
    auto fit = [&d](const Art& t) { return std::min({1.f, d.w / float(t.w), d.h / float(t.h)}); };
    float k = fit(a);
    if (k < kSmallestShrink) {
        a = r.art().text(s, size, int(d.w));
        k = fit(a);
    }
    SDL_FRect t{d.x + (d.w - a.w * k) / 2, d.y + (d.h - a.h * k) / 2, a.w * k, a.h * k};
    r.blit(a, t, kInk);
}

// The corner hold fills a ring around its button, clockwise from the top, so a grown-up sees
// that holding works and how long is left.
void holdRing(Renderer& r, const Place& pl, double fill) {
    constexpr int kSegments = 48;
    constexpr float kPi = 3.14159265f;
    SDL_FRect c = pl.map(ParentsMenu::kCorner);
    float cx = c.x + c.w / 2, cy = c.y + c.h / 2, outer = c.w / 2 + 5 * pl.scale(), inner = c.w / 2 - 2 * pl.scale();
    int n = int(std::ceil(kSegments * fill));
    SDL_Vertex v[kSegments * 6];
    const SDL_Color col{255, 140, 60, 235};
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * float(i) / kSegments, a1 = 2 * kPi * float(std::min(double(i + 1) / kSegments, fill));
        auto at = [&](float a, float rad) { return SDL_FPoint{cx + rad * std::sin(a), cy - rad * std::cos(a)}; };
        SDL_FPoint p[4] = {at(a0, inner), at(a0, outer), at(a1, outer), at(a1, inner)};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) v[i * 6 + k] = {p[order[k]], col, {0, 0}};
    }
    if (n > 0) SDL_RenderGeometry(r.sdl(), nullptr, v, n * 6, nullptr, 0);
}

}  // namespace

void drawParentsMenu(Renderer& r, const ParentsMenu& m) {
    Place pl{r.letterbox()};
    if (pl.box.w <= 0 || !r.clipOverlay(nullptr)) return;
    image(r, pl, m.muted ? "speaker_off" : "speaker_on", ParentsMenu::kSpeaker, 230);
    image(r, pl, "parents_corner", ParentsMenu::kCorner, m.holding() ? 255 : 150);
    if (m.holding()) holdRing(r, pl, std::floor(m.holdFill() * ParentsMenu::kFillSteps) / ParentsMenu::kFillSteps);
    if (!m.modal()) return;
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r.sdl(), 40, 24, 16, 150);
    SDL_RenderFillRect(r.sdl(), nullptr);
    image(r, pl, "parents_panel", kPanel);
    for (auto& b : m.buttons()) image(r, pl, b.warn ? "parents_button_warn" : "parents_button", b.box);
    for (auto& t : parentsTexts(m)) text(r, pl, t.text, t.box, t.px);
}

std::vector<OverlayText> parentsTexts(const ParentsMenu& m) {
    std::vector<OverlayText> out;
    if (!m.modal()) return out;
    // A page showing a link writes its title smaller: an address has nowhere to break.
    bool link = m.page() == ParentsMenu::Page::Gate || m.page() == ParentsMenu::Page::LinkFailed;
    // The menu's title is one line above its five rows; other pages' titles may take two.
    const float titleH = m.page() == ParentsMenu::Page::Menu ? 70 : 88;
    out.push_back({m.title(), {150, 84, 660, titleH}, link ? 24 : 30});
    if (m.savesFailing && m.page() == ParentsMenu::Page::Menu)
        out.push_back({tr("Progress cannot be saved: wins last only until the game closes."), {150, 510, 660, 48}, 22});
    else
        out.push_back({tr("The game waits while this is open."), {150, 510, 660, 48}, 22});
    for (auto& b : m.buttons()) out.push_back({b.label, {b.box.x + 16, b.box.y + 4, b.box.w - 32, b.box.h - 8}, 30});
    return out;
}

// Each size is a picture's width in pixels; for the panel and buttons that is the longer side,
// which is what image() asks for. `always` picks the art shown all the time, otherwise the menu's
// own.
std::vector<std::pair<std::string, float>> parentsArt(const SDL_Rect& box, bool always) {
    Place pl{box};
    float k = pl.scale();
    if (always)
        return {{"speaker_on", ParentsMenu::kSpeaker.w * k}, {"speaker_off", ParentsMenu::kSpeaker.w * k},
                {"parents_corner", ParentsMenu::kCorner.w * k}};
    return {{"parents_panel", kPanel.w * k}, {"parents_button", kButtonSide * k}, {"parents_button_warn", kButtonSide * k}};
}

}  // namespace tb::app
