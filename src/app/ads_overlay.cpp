#include "app/ads_overlay.h"

#include <algorithm>

#include "app/renderer.h"
#include "platform/ads_service.h"
#include "platform/game.h"

namespace tb::app {

namespace {

// One finished dish per card, the order pictures the counter already shows.
constexpr const char* kDishPictures[] = {"item110", "item220", "item330", "item441"};
constexpr int kRewardStars = 5;
constexpr float kStarSize = 56, kStarGap = 18;
constexpr Rect kDishOnCard{-220, -185, 440, 330};  // from the centre; the order pictures are 4:3
constexpr float kCloseSize = 120;                    // about the close button of the card

struct Mapping {
    SDL_Rect box;
    Vec2 virt;
    SDL_FRect rect(float x, float y, float w, float h) const {
        float kx = box.w / virt.x, ky = box.h / virt.y;
        return {box.x + x * kx, box.y + y * ky, w * kx, h * ky};
    }
};

void put(Renderer& r, const std::string& name, const SDL_FRect& dst, Uint8 alpha = 255) {
    r.blit(r.art().image(name, std::max(dst.w, dst.h), true), dst, {255, 255, 255, alpha});
}

}  // namespace

int adStarsLit(const AdsView& v) {
    if (v.rewardLength <= 0) return 0;
    double passed = v.rewardLength - v.rewardLeft;
    int lit = 0;
    while (lit < kRewardStars && passed >= (lit + 1) * v.rewardLength / kRewardStars - 1e-6) ++lit;
    return lit;
}

void drawAds(Renderer& r, tb::Game& game) {
    AdsView v = game.ads().view();
    if (!v.banner && !v.card) return;
    Mapping m{r.letterbox(), game.camera().screen};
    if (m.box.w <= 0 || m.box.h <= 0) return;
    if (!r.clipOverlay(&m.box)) return;
    if (v.card) {
        put(r, "ad_card", m.rect(0, 0, m.virt.x, m.virt.y));
        const char* dish = kDishPictures[(std::clamp(v.dish, 1, 4) - 1)];
        // This one sits on the card's plate.
        put(r, dish, m.rect(m.virt.x / 2 + kDishOnCard.x, m.virt.y / 2 + kDishOnCard.y, kDishOnCard.w, kDishOnCard.h));
        if (v.closeShown)
            put(r, "ad_close", m.rect(v.closeArea.x, v.closeArea.y, v.closeArea.w, v.closeArea.h));
        if (v.rewardLength > 0) {
            // One star lights up per second that has passed; all lit: the reward is earned.
            int lit = adStarsLit(v);
            float size = kStarSize, gap = kStarGap, x0 = m.virt.x / 2 - (kRewardStars * size + (kRewardStars - 1) * gap) / 2;
            for (int i = 0; i < kRewardStars; ++i) {
                put(r, "ad_star", m.rect(x0 + i * (size + gap), m.virt.y - 118, size, size), i < lit ? 255 : 70);
            }
        }
    } else {
        // Only stripes and sprinkles: nothing on it looks like a dish button a child might try.
        Rect b = v.bannerArea;
        put(r, "ad_banner", m.rect(b.x, b.y, b.w, b.h));
    }
    r.clipOverlay(nullptr);
}

std::vector<std::pair<std::string, float>> adsArt(const SDL_Rect& box, Vec2 virt) {
    float k = std::max(box.w / virt.x, box.h / virt.y);
    std::vector<std::pair<std::string, float>> out{{"ad_card", std::max(virt.x, virt.y) * k},
                                                   {"ad_close", kCloseSize * k},
                                                   {"ad_star", kStarSize * k},
                                                   {"ad_banner", virt.x * k}};
    for (const char* dish : kDishPictures) out.push_back({dish, std::max(kDishOnCard.w, kDishOnCard.h) * k});
    return out;
}

}  // namespace tb::app
