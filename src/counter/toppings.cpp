/*
 * Runs the decorating step of an order and the coin flight. A topping press reaches toppingbtn,
 * which puts the picture on two decoration objects and sets a process-wide flag from
 * counter_values.h; since the buttons share those flags, whichever press completes the set brings
 * in "Next". BarShow switches panels, toppingbtnzlogic opens a locked button once at start, and
 * CoinParticlesMover steers live particles every frame.
 */
#include "counter/toppings.h"

#include "counter/counter_values.h"
#include "kitchen/progress.h"
#include "kitchen/shared_values.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/settings.h"

namespace tb {

ToppingBtnz::ToppingBtnz() {
    bindInt("toppingbtn", [this](int n) { toppingbtn(n); });
    bind("AajaNext", [this] { AajaNext(); });
}

void ToppingBtnz::configure(const Fields& f) {
    itemname = f.text("itemname");
    barno = f.integer("barno");
    levelname = f.text("levelname");
}

void ToppingBtnz::showOn(const std::string& decoration) {
    GameObject& o = need(decoration);
    o.setAlpha(1);
    game().loadSprite(o, itemname);
}

// A press that records nothing, through a name mismatch or a barno outside 1 to 3, still reaches
// the completion check and can bring "Next" in.
void ToppingBtnz::toppingbtn(int n) {
    Game& g = game();
    g.log().info(std::to_string(n) + "inside");
    // A button whose object is not named after its topping records nothing.
    if (object().name() == itemname) {
        switch (barno) {
            case 1:
                type1(g) = 1;
                showOn("Glaze1");
                showOn("Glaze2");
                value1(g) = n;
                break;
            case 2:
                type2(g) = 1;
                showOn("Sprinkle1");
                showOn("Sprinkle2");
                break;
            case 3:
                type3(g) = 1;
                showOn("Fruite1");
                showOn("Fruite2");
                break;
            default: break;
        }
    }
    // Only level4 waits for the fruit as well; elsewhere glaze and sprinkle are enough, in either
    // order.
    const bool complete = levelname == "level4" ? type1(g) && type2(g) && type3(g) : type1(g) && type2(g);
    if (complete) AajaNext();
}

// Runs again on each press after the set is complete, so the enabling is skipped when the button
// is already on.
void ToppingBtnz::AajaNext() {
    GameObject& next = need("Next");
    if (next.button && !next.button->enabled) game().setButtonEnabled(next, true);
    game().tweens().move(next, {0.87f, -2.35f, 0}, 1.5, Space::Local, AxisXY).delay(0.5).ease(Ease::OutElastic);
}

BarShow::BarShow() {
    bindInt("LeftBAR", [this](int n) { LeftBAR(n); });
}

// A bar may have fewer than three panels (no fruit outside tarts).
void BarShow::configure(const Fields& f) {
    b_[0] = f.object("b1", false);
    b_[1] = f.object("b2", false);
    b_[2] = f.object("b3", false);
}

void BarShow::LeftBAR(int n) {
    // All panels go off first, so a number outside 1 to 3 leaves the bar empty.
    for (ObjectId id : b_)
        if (GameObject* p = game().resolve(id)) p->setActive(false);
    if (n >= 1 && n <= 3)
        if (GameObject* p = game().resolve(b_[n - 1])) p->setActive(true);
}

void CoinParticlesMover::configure(const Fields& f) { target_ = f.object("Target"); }

void CoinParticlesMover::update() {
    ParticleEmitter* e = object().particles ? &*object().particles : nullptr;
    GameObject* target = game().resolve(target_);
    if (!e || !target) return;
    const Vec3 to = target->worldPosition();
    for (Particle& p : e->live) {
        const float age = p.startLifetime - p.remainingLifetime;
        const Vec3 d = to - p.pos;
        // The distance cancels out the normalising: a particle aged 0.5 s and 2 units away flies
        // at 0.5 * 2 * 10 = 10 units per second.
        const float dist = d.length();
        // A particle sitting on the target has no direction to go.
        p.velocity = dist > 0 ? d * (1 / dist) * (age * dist * 10) : Vec3{};
    }
}

void toppingbtnzlogic::configure(const Fields& f) {
    levelname = f.text("levelname");
    unlockMeAt = f.integer("unlockMeAt");
}

void toppingbtnzlogic::start() {
    Game& g = game();
    if (GameObject* lock = object().child("lock")) lock_ = lock->id();
    const int dish = dishOf(g);
    // For dish 4 only buttons with levelname "levelno4" go on; the others keep their lock and
    // button state.
    if (levelname != "levelno" + std::to_string(dish)) return;
    // Progress equal to unlockMeAt already unlocks.
    if (g.settings().get(progressKey(dish)) < unlockMeAt) return;
    if (GameObject* lock = g.resolve(lock_)) lock->setActive(false);
    g.setButtonEnabled(object(), true);
    g.attach(object(), "ButtonEffect");
}

}  // namespace tb
