#include "counter/counter_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "kitchen/sound_manager.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::counterlooks {

namespace {
constexpr double kHopTime = 1.2;
constexpr float kHopHeight = 0.22f;
constexpr int kHops = 2, kBursts = 15;

void after(Behaviour& owner, double s, std::function<void()> fn) {
    owner.game().timers().after(owner, s, std::move(fn));
}
void setNumber(Game& g, const char* name, int n) {
    if (GameObject* o = g.find(name); o && o->sprite) o->sprite->text = std::to_string(n);
}
}  // namespace

void showCoins(Game& g, int coins) { setNumber(g, "CoinCount", coins); }

// The total is captured when the coin is tapped, so the number shown later is the one that
// belonged to that tap.
void countCoinIn(Behaviour& owner, int total) {
    after(owner, kCoinArrives, [&owner, total] {
        Game& g = owner.game();
        showCoins(g, total);
        g.playClip(kCountClip, 0.8f);
        if (GameObject* c = g.find("CoinCounter")) g.tweens().punch(*c, {0, 0.12f, 0}, 0.4);
    });
}

void happyCustomer(Game& g, GameObject& customer) {
    g.playClip(kMunchClip);
    // The same customer with a happy face, where the art has one.
    // The name is put together on the stack: made with + it would go to the heap.
    if (customer.sprite && !customer.sprite->resource.empty()) {
        constexpr std::string_view kHappy = "_happy";
        const std::string& face = customer.sprite->resource;
        std::array<char, 128> name;
        if (face.size() + kHappy.size() <= name.size()) {
            std::copy(face.begin(), face.end(), name.begin());
            std::copy(kHappy.begin(), kHappy.end(), name.begin() + long(face.size()));
            const std::string_view happy(name.data(), face.size() + kHappy.size());
            if (g.hasArt(happy)) g.loadSprite(customer, happy);
        } else if (const std::string happy = face + std::string(kHappy); g.hasArt(happy)) {
            g.loadSprite(customer, happy);
        }
    }
    if (GameObject* hearts = g.find("HappyHearts"); hearts && hearts->particles) {
        Vec3 p = customer.worldPosition();
        hearts->setWorldPosition({p.x, p.y + 1.0f, 0});
        g.playParticles(*hearts);
    }
    // Hops added to the height, so the walk that starts later (in x) is untouched.
    // The height lifted so far lives in the setter itself, which keeps its captures in place.
    ObjectId id = customer.id();
    g.tweens().value(customer, 0, 1, kHopTime, [&g, id, lifted = 0.f](float t) mutable {
        GameObject* c = g.resolve(id);
        if (!c) return;
        float y = kHopHeight * std::fabs(std::sin(t * float(kHops) * 3.14159265f));
        c->localPosition.y += y - lifted;
        lifted = y;
    }).ease(Ease::Linear);
}

void celebrateWin(Behaviour& owner, int coins) {
    Game& g = owner.game();
    if (auto* sm = SoundManager::instance(g)) sm->PlayEffect(kWinClip);
    // Bursts TaskP1 to TaskP15 start 0.12 s apart, the first at once and the last after 1.68 s.
    for (int k = 1; k <= kBursts; ++k)
        after(owner, kConfettiGap * (k - 1), [&owner, k] {
            if (GameObject* p = owner.game().find("TaskP" + std::to_string(k)); p && p->particles)
                owner.game().playParticles(*p);
        });
    setNumber(g, "WinCoinCount", 0);
    // Three coins tick at 0.7, 1.0 and 1.3 s. With none, the page keeps the 0 written above.
    for (int n = 1; n <= coins; ++n)
        after(owner, 0.4 + kCountGap * n, [&owner, n] {
            setNumber(owner.game(), "WinCoinCount", n);
            owner.game().playClip(kCountClip, 0.8f);
        });
}

}  // namespace tb::counterlooks
