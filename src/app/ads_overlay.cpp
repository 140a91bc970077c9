#include "app/ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "app/renderer.h"
#include "kitchen/shared_values.h"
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
constexpr float kArrowW = 84, kArrowH = 112, kArrowGap = 10;  // the hint arrow, at 960 x 640
constexpr float kPi = 3.14159265f;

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

CardLook cardLook(const AdsView& v, int chosenDish, double sincePoke) {
    CardLook c;
    c.dish = chosenDish >= 1 && chosenDish <= 4 ? chosenDish : std::clamp(v.dish, 1, 4);
    c.arrow = v.closeShown && v.shownFor >= kCardHelpAfter;
    if (c.arrow) c.arrowBob = int(std::lround(8 * std::sin(2 * kPi * (v.shownFor - kCardHelpAfter) / 0.8)));
    if (sincePoke >= 0 && sincePoke < kCardShake)
        c.shake = int(std::lround(18 * std::sin(6 * kPi * sincePoke / kCardShake) * (1 - sincePoke / kCardShake)));
    return c;
}

void drawAds(Renderer& r, tb::Game& game, double sincePoke) {
    AdsView v = game.ads().view();
    if (!v.banner && !v.card) return;
    Mapping m{r.letterbox(), game.camera().screen};
    if (m.box.w <= 0 || m.box.h <= 0) return;
    if (!r.clipOverlay(&m.box)) return;
    if (v.card) {
        put(r, "ad_card", m.rect(0, 0, m.virt.x, m.virt.y));
        CardLook look = cardLook(v, dishOf(game), sincePoke);
        const char* dish = kDishPictures[look.dish - 1];
        // This one sits on the card's plate.
        put(r, dish, m.rect(m.virt.x / 2 + kDishOnCard.x + float(look.shake), m.virt.y / 2 + kDishOnCard.y, kDishOnCard.w,
                            kDishOnCard.h));
        if (v.closeShown)
            put(r, "ad_close", m.rect(v.closeArea.x, v.closeArea.y, v.closeArea.w, v.closeArea.h));
        if (look.arrow) {
            // Under the close button, pointing up at it: above it the card has no room.
            Rect c = v.closeArea;
            SDL_FRect d = m.rect(c.x + (c.w - kArrowW) / 2, c.y + c.h + kArrowGap + float(look.arrowBob), kArrowW, kArrowH);
            r.blit(r.art().image("arrow_down", std::max(d.w, d.h), true), d, {255, 255, 255, 255}, SDL_FLIP_VERTICAL);
        }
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
                                                   {"ad_banner", virt.x * k},
                                                   {"arrow_down", kArrowH * k}};
    for (const char* dish : kDishPictures) out.push_back({dish, std::max(kDishOnCard.w, kDishOnCard.h) * k});
    return out;
}

}  // namespace tb::app
