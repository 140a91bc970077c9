#include "app/overlay_draw.h"

#include <cmath>

#include "app/parents_menu.h"
#include "app/renderer.h"
#include "platform/language.h"

namespace tb::app {

namespace {

constexpr SDL_Color kInk{90, 58, 42, 255};
constexpr Rect kPanel{120, 60, 720, 520};
constexpr float kButtonSide = 300;  // the menu's buttons are 300 x 72

struct Place {
    SDL_Rect box;
    SDL_FRect map(Rect v) const {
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

}  // namespace

void drawParentsMenu(Renderer& r, const ParentsMenu& m) {
    Place pl{r.letterbox()};
    if (pl.box.w <= 0 || !r.clipOverlay(nullptr)) return;
    image(r, pl, m.muted ? "speaker_off" : "speaker_on", ParentsMenu::kSpeaker, 230);
    image(r, pl, "parents_corner", ParentsMenu::kCorner, m.holding() ? 255 : 150);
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
    out.push_back({m.title(), {150, 84, 660, 88}, 30});
    if (m.savesFailing && m.page() == ParentsMenu::Page::Menu)
        out.push_back({tr("Progress cannot be saved: wins last only until the game closes."), {150, 510, 660, 48}, 22});
    else
        out.push_back({tr("The game waits while this is open."), {150, 510, 660, 48}, 22});
    for (auto& b : m.buttons()) out.push_back({b.label, {b.box.x + 16, b.box.y + 4, b.box.w - 32, b.box.h - 8}, 30});
    return out;
}

std::vector<std::pair<std::string, float>> parentsArt(const SDL_Rect& box, bool always) {
    Place pl{box};
    float k = pl.scale();
    if (always)
        return {{"speaker_on", ParentsMenu::kSpeaker.w * k}, {"speaker_off", ParentsMenu::kSpeaker.w * k},
                {"parents_corner", ParentsMenu::kCorner.w * k}};
    return {{"parents_panel", kPanel.w * k}, {"parents_button", kButtonSide * k}, {"parents_button_warn", kButtonSide * k}};
}

}  // namespace tb::app
