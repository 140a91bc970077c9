#pragma once
// A bot that plays like a child: from the main menu to the winning page of one dish and level,
// using only what is on the screen. Each frame it decides where the finger is. It taps enabled
// buttons it can see (and that a press there would reach), drags the items that can be picked
// up onto the open drop places one after another until one takes them, rubs or turns an item
// that no drop place takes, closes a full-screen ad by its close mark, and at the counter picks
// the glaze whose picture matches the order picture. It calls no operation and reads no script.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ways_input.h"

namespace tb {

class Game;
class GameObject;

class AutoPlayer {
public:
    struct Options {
        int dish = 1;             // 1 donuts, 2 cupcakes, 3 pancakes, 4 tarts: the picture to tap
        int level = 1;            // the number to tap
        double sceneLimit = 240;  // simulated seconds in one scene before giving up
        WaysInput* ways = nullptr;  // plays only through its way when that is not touch
    };
    struct Stats {
        int taps = 0, drags = 0, rubs = 0, turns = 0, adsClosed = 0, scenes = 0;
    };

    AutoPlayer(Game& g, Options o);
    /// Sets the finger for the coming frame; call before each frame.
    void tick();
    bool finished() const { return won_ || !failure_.empty(); }
    bool won() const { return won_; }
    /// Why it gave up (empty while playing or after a win).
    const std::string& failure() const { return failure_; }
    const Stats& stats() const { return stats_; }
    /// The scenes it went through, in order.
    const std::vector<std::string>& path() const { return path_; }

private:
    struct Want {            // the next thing to choose through the way to play
        UsableKind kind;
        ObjectId id;
    };
    bool byWays() const { return opt_.ways && opt_.ways->way() != InputWay::Touch; }
    void tickWays();
    void planWays();
    void handsFor(const Want& w, Hands& h);
    struct Act {
        bool down;
        Vec2 at;
    };
    struct Drop {           // an item being tried on drop places
        ObjectId item;
        std::vector<ObjectId> places;
        size_t next = 0;
        Vec3 home;
        int gestures = 0;   // rubs and turns tried after the places
        bool held = false;  // picked up once to see where the arrow then points
    };
    void plan();
    bool planAd();
    bool arrowPoint(Vec2& out) const;
    bool planButtons();
    bool planCounter();
    bool planDrags();
    void tap(GameObject& o);
    void drag(Vec2 from, Vec2 to, double seconds);
    void rub(Vec2 from, Vec2 over);
    void turn(Vec2 centre, float radius);
    void wait(double seconds);
    bool seen(const GameObject& o) const;
    bool reachable(GameObject& o) const;
    Vec2 screenOf(const GameObject& o) const;
    bool onScreen(Vec2 p) const;
    bool isItem(const GameObject& o) const;
    std::vector<GameObject*> items() const;
    std::vector<GameObject*> dropPlaces(const GameObject& item) const;
    bool wanted(const GameObject& button) const;
    bool winning() const;

    Game& game_;
    Options opt_;
    std::deque<Act> acts_;
    Vec2 finger_{0, 0};
    std::string scene_;
    double sceneStart_ = 0;
    std::map<uint64_t, int> tapped_;   // taps per button in this scene
    std::map<uint64_t, double> tapAt_; // when a button was last tapped
    std::map<uint64_t, int> tries_;    // drag rounds per item in this scene
    Drop drop_;
    bool dropping_ = false;
    int counterStep_ = 0;              // glaze tab, glaze, sprinkle tab, sprinkle, fruit tab, fruit
    bool won_ = false;
    std::string failure_;
    Stats stats_;
    std::vector<std::string> path_;
    // Playing through a way to play.
    std::deque<Want> wants_;
    double clock_ = 0, wantSince_ = 0, restUntil_ = 0;
    uint32_t chosen_ = 0;   // the way's count of selections when the want began
    bool pulse_ = false;    // a switch or key was down last step
    bool listed_ = false;   // the carried item's places are known
    int lastHl_ = -2, tries2_ = 0, settled_ = 0;
    Vec2 lastCentre_;
    Hands hands_;
};

}  // namespace tb
