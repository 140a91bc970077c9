#include "filling/pouring_station.h"

#include "cues/down_arrow.h"
#include "filling/tables/tables.h"
#include "kitchen/celebration.h"
#include "platform/game.h"
#include "platform/object.h"

#include <cmath>
#include <vector>

namespace tb::filling {

namespace {
constexpr double kOpenTime = 1;     // cap off, slide in
constexpr double kTipTime = 1;
constexpr double kGrowTime = 2.5;
constexpr double kAfterPour = 0.2;  // from the end of the stream to the send-away
constexpr double kAfterDetach = 1;
constexpr double kAfterHeap = 0.5;
constexpr double kLeaveTime = 1.5;
constexpr double kButterDelay = 0.3, kButterTime = 1;
constexpr double kShakeTime = 0.2;
constexpr float kShakeAmount = 0.5f;
constexpr double kDipTime = 1;
constexpr double kDropTime = 0.5;
constexpr float kPieceGap = 0.26f;  // between pieces that land in the bowl

void hide(GameObject& o) { o.setAlpha(0); }
void show(GameObject& o) { o.setAlpha(1); }
}  // namespace

PouringStation::PouringStation(const PourStationConfig& config) : config_(config) {
    bindInt("Rotate", [this](int z) { Rotate(float(z)); });
    bind("StartPartical", [this] { StartPartical(); });
    bind("SendAway", [this] { SendAway(); });
    bind("Next", [this] { Next(); });
    pieces_.reserve(16);
}

void PouringStation::onTriggerEnter(GameObject& other) {
    if (other.tag != "pour") return;
    if (object().name() == "Box") acceptAtBowl(other);
    else if (config_.scoop && object().name() == "back") acceptAtScoop(other);
}

const PourEntry& PouringStation::current() const {
    const PourEntry* e = config_.entry(name1_);
    if (!e) {
        std::string msg = std::string(typeName()) + " has no ingredient \"" + name1_ + "\" in scene \"" +
                          game().sceneName() + "\"";
        game().log().warning(msg);
        throw MissingObject(msg);
    }
    return *e;
}

// Accepting an item: it stops following the finger and is placed for its pour.
void PouringStation::acceptAtBowl(GameObject& item) {
    Game& g = game();
    name1_ = item.name();
    if (item.volume) item.volume->enabled = false;
    if (config_.closeBowlOnDrop && object().volume) object().volume->enabled = false;
    hide(need("Arrow"));
    if (Behaviour* drag = item.script(config_.drag)) item.removeBehaviour(drag);

    const PourEntry* e = config_.entry(name1_);
    if (e ? e->pulseStop : config_.pulseStopsUnlisted) switchOffEffect(g, item, "ScaleBtnEffect");
    if (!e) return;  // not an ingredient of this bowl: it stays where it was dropped

    for (const DrawOrder& d : e->orders)
        if (auto& s = need(d.object).sprite) s->order = d.order;
    item.localPosition = {e->placement.x, e->placement.y, 0};
    open(*e, item);
}

void PouringStation::open(const PourEntry& e, GameObject& item) {
    Game& g = game();
    const float tilt = e.tilt;
    switch (e.opening) {
        case Opening::Cap: {
            GameObject& cap = need(e.cap);
            ObjectId capId = cap.id();
            g.tweens().move(cap, kCapAway, kOpenTime).ease(Ease::OutQuad).onComplete(*this, [this, capId, tilt] {
                if (auto* c = game().resolve(capId)) hide(*c);
                tip(tilt);
            });
            break;
        }
        case Opening::SlideIn:
            g.tweens().move(item, kPourSpot, kOpenTime).ease(Ease::OutQuad).onComplete(*this, [this, tilt] { tip(tilt); });
            break;
        case Opening::None: tip(tilt); break;
        case Opening::SpoonSlide: slideHeap(e); break;
    }
}

// The tip runs by name, as the other steps do; the tables' angles are whole degrees.
void PouringStation::tip(float z) { invoke("Rotate", int(std::lround(z))); }

// Tip: the item turns about its own z axis, then pours.
void PouringStation::Rotate(float z) {
    GameObject& item = need(name1_);
    game().tweens()
        .rotate(item, {0, 0, z}, kTipTime, Space::Local, AxisZ)
        .ease(Ease::Linear)
        .onComplete(*this, [this] { invoke("StartPartical"); });
}

// Pour: stream and sound run while the bowl's layers grow; the marked layer ends the pour.
void PouringStation::StartPartical() {
    Game& g = game();
    const PourEntry& e = current();
    if (e.orderAtPour)
        if (auto& s = need(e.item).sprite) s->order = *e.orderAtPour;
    ObjectId emitter, sound;
    if (!e.emitter.empty()) {
        GameObject& p = need(e.emitter);
        emitter = p.id();
        g.playParticles(p);
    }
    if (!e.sound.empty()) {
        GameObject& s = need(e.sound);
        sound = s.id();
        g.playSound(s);
    }
    for (const Grow& gr : e.grows) {
        auto h = g.tweens().scale(need(gr.object), {gr.scale, gr.scale, 0}, kGrowTime).delay(gr.delay).ease(Ease::OutQuad);
        if (gr.endsPour)
            h.onComplete(*this, [this, emitter, sound] {
                if (auto* p = game().resolve(emitter)) game().stopParticles(*p);
                if (auto* s = game().resolve(sound)) game().stopSound(*s);
                game().timers().after(*this, kAfterPour, operation("SendAway"));
            });
    }
    switch (e.extra) {
        case Extra::None: break;
        case Extra::Shake:
            // Never stopped: the shaker keeps shaking as it leaves.
            g.tweens().punch(need(e.extraObject), {0, kShakeAmount, 0}, kShakeTime).loop(Loop::PingPong);
            break;
        case Extra::Detach: {
            // The pieces stay behind as the item leaves; with no physics to catch them they
            // drop by `extraTo` into the bowl instead of hanging where the tip left them.
            // Tipped, the pieces hang in a column; they land side by side, as a handful would.
            GameObject& holder = need(e.extraObject);
            std::vector<GameObject*>& pieces = pieces_;
            pieces.assign(holder.children().begin(), holder.children().end());
            holder.detachChildren();
            Vec3 centre;
            for (GameObject* p : pieces) centre = centre + p->worldPosition() * (1.f / float(pieces.size()));
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (e.extraTo == Vec3{}) break;
                float k = float(i) - float(pieces.size() - 1) / 2;
                Vec3 land = centre + e.extraTo + Vec3{k * kPieceGap, (i % 2 ? 0.05f : -0.03f), 0};
                pieces[i]->localRotation.z = 0;
                g.tweens().move(*pieces[i], land, kDropTime).ease(Ease::InQuad);
            }
            game().timers().after(*this, kAfterDetach, operation("SendAway"));
            break;
        }
        case Extra::KnifeSlide: {
            GameObject& butter = need(e.extraObject);
            ObjectId id = butter.id();
            std::string inBowl = e.bowlSprite;  // the butter as it lies in the bowl, if the scene has one
            g.tweens()
                .move(butter, e.extraTo, kButterTime, Space::Local)
                .delay(kButterDelay)
                .ease(Ease::OutQuad)
                .onComplete(*this, [this, id, inBowl] {
                    if (auto* b = game().resolve(id)) hide(*b);
                    if (!inBowl.empty()) show(need(inBowl));
                    game().timers().after(*this, kAfterPour, operation("SendAway"));
                });
            break;
        }
    }
}

// The spoon at the bowl: its heap slides off into the bowl instead of a tip and a pour.
void PouringStation::slideHeap(const PourEntry& e) {
    Game& g = game();
    GameObject& heap = need(e.heap);
    ObjectId id = heap.id();
    std::string bowlSprite = e.bowlSprite;
    g.tweens().move(heap, e.slideTo, kOpenTime, Space::Local).ease(Ease::OutQuad).onComplete(*this, [this, id, bowlSprite] {
        if (auto* h = game().resolve(id)) hide(*h);
        show(need(bowlSprite));
        game().timers().after(*this, kAfterHeap, operation("SendAway"));
    });
}

void PouringStation::SendAway() {
    GameObject& item = need(name1_);
    game().tweens()
        .move(item, {kSendAwayTo.x, kSendAwayTo.y, 0}, kLeaveTime, Space::Local, AxisXY)
        .ease(Ease::InElastic)
        .onComplete(*this, [this] { invoke("Next"); });
}

void PouringStation::Next() {
    Game& g = game();
    const PourEntry& e = current();
    stepCelebration(g);
    if (!e.successor.empty()) {
        GameObject& next = need(e.successor);
        g.attach(next, config_.drag);
        if (e.successorPulses) g.attach(next, "ScaleBtnEffect");
    }
    runHandOff(e.handOff);
}

void PouringStation::runHandOff(const HandOff& h) {
    if (h.bring.empty()) {
        afterHandOffArrival(h);
        return;
    }
    // The station's table outlives the station, so the completion keeps only where the row is.
    const HandOff* row = &h;
    game().tweens()
        .move(need(h.bring), h.to, h.duration)
        .delay(h.delay)
        .ease(Ease::OutQuad)
        .onComplete(*this, [this, row] { afterHandOffArrival(*row); });
}

void PouringStation::afterHandOffArrival(const HandOff& h) {
    Game& g = game();
    if (!h.armDrag.empty()) g.attach(need(h.armDrag), config_.drag);
    if (!h.openVolume.empty())
        if (auto& v = need(h.openVolume).volume) v->enabled = true;
    if (!h.enableButton.empty()) g.setButtonEnabled(need(h.enableButton), true);
    if (h.arrow) downArrow(g, h.arrow->x, h.arrow->y);
    if (h.showArrow) show(need("Arrow"));
    if (!h.showAlso.empty()) show(need(h.showAlso));
    if (!h.callObject.empty()) {
        GameObject& o = need(h.callObject);
        Behaviour* b = o.script(h.callScript);
        if (!b) {
            g.log().warning("\"" + o.name() + "\" has no script " + h.callScript + " in scene \"" + g.sceneName() + "\"");
            return;
        }
        b->invoke(h.callOp);
    }
}

// The scoop at the sugar jar: the spoon dips, comes up with a heap of sugar and is handed back.
void PouringStation::acceptAtScoop(GameObject& spoon) {
    Game& g = game();
    const ScoopPlace& sc = *config_.scoop;
    name1_ = spoon.name();
    if (object().volume) object().volume->enabled = false;
    hide(need("Arrow"));
    if (Behaviour* drag = spoon.script(config_.drag)) spoon.removeBehaviour(drag);
    spoon.localPosition = {sc.dipStart.x, sc.dipStart.y, 0};
    if (spoon.sprite) spoon.sprite->order = sc.order;
    ObjectId id = spoon.id();
    g.tweens().move(spoon, sc.dipPoint, kDipTime).ease(Ease::OutQuad).onComplete(*this, [this, id] {
        const ScoopPlace& s = *config_.scoop;
        show(need(s.heap));
        GameObject* sp = game().resolve(id);
        if (!sp) return;
        game().tweens().move(*sp, s.liftPoint, kDipTime).ease(Ease::OutQuad).onComplete(*this, [this, id] {
            const ScoopPlace& s2 = *config_.scoop;
            Game& gg = game();
            GameObject* sp2 = gg.resolve(id);
            if (!sp2) return;
            gg.attach(*sp2, config_.drag);
            if (auto& v = need("Box").volume) v->enabled = true;
            if (s2.celebrate) stepCelebration(gg);
            downArrow(gg, s2.arrow.x, s2.arrow.y);
        });
    });
}

}  // namespace tb::filling
