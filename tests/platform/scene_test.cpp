/*
 * Tests how scene JSON becomes running objects, from raw text up to repeated scene switches.
 * SceneLoader::parse judges the text alone, buildScene turns a file into a scene whose scripts are
 * not yet awake or returns an error, and loadScene queues a switch that the next step carries out.
 * The first cases stay with text and building; the later ones load scenes and watch what ends with
 * the old scene and what a kept object carries along. The emitter case stands apart and drives a
 * ParticleEmitter directly.
 */
#include <doctest/doctest.h>

#include <sys/stat.h>

#include "platform/bounded_input.h"
#include "platform/scene_loader.h"
#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The object the button cases aim at: one probe under the name "Ctl". A case that leaves it out,
// or gives it no script, tests the missing target.
json ctl() { return {{"name", "Ctl"}, {"scripts", {probeScript()}}}; }
// The object stays the same from case to case and just the button part differs, so an error in
// these cases can come from nothing else.
json button(json b) { return {{"name", "Btn"}, {"sprite", sprite(1, 1, 1)}, {"button", std::move(b)}}; }

}  // namespace

TEST_CASE("engine: scene text is measured for nesting outside its strings, escapes included") {
    struct Case { const char* text; int depth; };
    const Case cases[] = {
        {"", 0},
        {"{\"objects\": [[], {\"a\": [1]}]}", 4},
        {"[\"[[{\", \"]}\"]", 1},           // brackets inside strings do not count
        {"[\"a\\\"[[\", []]", 2},            // an escaped quote does not end the string
        {"[\"a\\\\\", [[]]]", 3},           // an escaped backslash does
        {"[[\"unterminated \\", 2},
    };
    for (const auto& c : cases) {
        CAPTURE(c.text);
        CHECK(jsonDepth(c.text) == c.depth);
    }
    // One bracket past the limit, and none of them closed. The text is bad JSON as well, so the
    // message also shows that the depth is reported ahead of the syntax error.
    std::string deep(kMaxSceneDepth + 1, '[');
    auto tooDeep = SceneLoader::parse(deep, "deep.json");
    REQUIRE_FALSE(tooDeep);
    CHECK(tooDeep.error().find("nested deeper than 64") != std::string::npos);
    // The same brackets inside a string add no depth, and the text passes although it is an array
    // and no scene: parse does not look at the shape of the data.
    CHECK(SceneLoader::parse("[\"" + deep + "\"]", "string.json"));
}

TEST_CASE("engine: broken scene files are refused with the file, the object and the field named") {
    struct Case { const char* what; json objects; std::string object, field; };
    // The object is "?" when there is no usable name to report. Fields of a part are given with
    // the part in front, as in "sprite.sise", while a script's own fields stand bare, as in
    // "count". Where the list is a single button call, json::array is spelled out, because braces
    // round one json value may copy it instead of wrapping it, depending on the compiler.
    const std::vector<Case> cases = {
        {"unknown field", {{{"name", "Cake"}, {"colour", 1}}}, "Cake", "colour"},
        {"unknown part field", {{{"name", "Cake"}, {"sprite", {{"image", "x"}, {"sise", {1, 1}}}}}}, "Cake", "sprite.sise"},
        {"wrong type", {{{"name", "Cake"}, {"active", "yes"}}}, "Cake", "active"},
        {"wrong vector", {{{"name", "Cake"}, {"pos", {1, "up"}}}}, "Cake", "pos"},
        {"wrong part type", {{{"name", "Cake"}, {"sprite", {{"image", "x"}, {"order", "top"}}}}}, "Cake", "sprite.order"},
        {"name not text", {{{"name", 5}}}, "?", "name"},
        {"object not an object", {42}, "?", "objects"},
        {"broken child", {{{"name", "Cake"}, {"children", {{{"name", "Cherry"}, {"tilt", 2}}}}}}, "Cherry", "tilt"},
        {"unknown script type", {{{"name", "Cake"}, {"scripts", {{{"type", "nosuch"}}}}}}, "Cake", "scripts.type"},
        {"script flag type", {{{"name", "Cake"}, {"scripts", {{{"type", "probe"}, {"enabled", 1}}}}}}, "Cake", "scripts.enabled"},
        {"script field type", {{{"name", "Cake"}, {"scripts", {probeScript({{"count", "three"}})}}}}, "Cake", "count"},
        {"reference to a missing object", {{{"name", "Cake"}, {"scripts", {probeScript({{"target", "Nobody"}})}}}}, "Cake", "target"},
        {"button to a missing op", {ctl(), button({{"target", "Ctl"}, {"script", "probe"}, {"op", "nope"}})}, "Btn", "button.op"},
        {"button missing its arg", {ctl(), button({{"target", "Ctl"}, {"script", "probe"}, {"op", "pick"}})}, "Btn", "button.arg"},
        {"button arg not taken", {ctl(), button({{"target", "Ctl"}, {"script", "probe"}, {"op", "tap"}, {"arg", 1}})}, "Btn", "button.arg"},
        {"button to a missing object", json::array({button({{"target", "Gone"}, {"script", "probe"}, {"op", "tap"}})}), "Btn", "button.target"},
        {"button to a missing script", {{{"name", "Ctl"}}, button({{"target", "Ctl"}, {"script", "probe"}, {"op", "tap"}})}, "Btn", "button.script"},
        // Numbers that would hang a frame, or convert with undefined results.
        {"emitter rate", {{{"name", "Pour"}, {"particles", {{"rate", 2e9}}}}}, "Pour", "particles.rate"},
        {"emitter burst", {{{"name", "Pour"}, {"particles", {{"burst", 1e30}}}}}, "Pour", "particles.burst"},
        {"huge integer burst", {{{"name", "Pour"}, {"particles", {{"burst", 1u << 30}}}}}, "Pour", "particles.burst"},
        {"order as a huge float", {{{"name", "Cake"}, {"sprite", {{"image", "x"}, {"order", 1e30}}}}}, "Cake", "sprite.order"},
        {"position past float", {{{"name", "Cake"}, {"pos", {1e300, 0}}}}, "Cake", "pos"},
        {"button arg at 2^63", {ctl(), button({{"target", "Ctl"}, {"script", "probe"}, {"op", "pick"}, {"arg", 1ull << 63}})}, "Btn", "button.arg"},
        {"script integer at 2^63", {{{"name", "Cake"}, {"scripts", {probeScript({{"count", 1ull << 63}})}}}}, "Cake", "count"},
        {"script integer at -2^40", {{{"name", "Cake"}, {"scripts", {probeScript({{"count", -(1ll << 40)}})}}}}, "Cake", "count"},
    };
    for (auto& c : cases) {
        CAPTURE(std::string(c.what));
        Engine e;
        e.writeScene("broken", c.objects);
        auto built = e.game->buildScene("broken", false);
        REQUIRE_FALSE(built);
        const std::string& msg = built.error();
        CAPTURE(msg);
        // The file, the object and the field must all be in the message, the last two in quotes,
        // so that "pos" cannot match by chance inside a longer word.
        CHECK(msg.find(e.scenePath("broken")) != std::string::npos);
        CHECK(msg.find("\"" + c.object + "\"") != std::string::npos);
        CHECK(msg.find("\"" + c.field + "\"") != std::string::npos);

        // Loading it warns and stays in the scene that runs.
        e.load("empty");
        // A good scene is running first, so there is a name that the failed switch could wrongly
        // replace.
        e.game->loadScene("broken");
        e.step();
        CHECK(e.game->sceneName() == "empty");
        CHECK(e.warningsWith("broken") == 1);
    }
    Engine e;
    // Text that breaks off in the middle, and below it a file that was never written: both come
    // back as an error value, not as an exception.
    e.writeRaw("syntax", "{\"objects\": [");
    CHECK_FALSE(e.game->buildScene("syntax", false));
    CHECK_FALSE(e.game->buildScene("absent", false));
    // Refused as text, each naming the file: a number past a double, and nesting that would
    // overflow the stack of the loader (10,000 levels of children) or of a dump of the fields.
    std::string deepChildren = "{\"objects\": [";
    // Each round opens an object and an array, so the text ends 20,002 levels deep. It is never
    // closed and would be refused in any case; the point is that it is refused without overflowing
    // the stack.
    for (int i = 0; i < 10000; ++i) deepChildren += "{\"name\": \"n\", \"children\": [";
    const std::pair<const char*, std::string> texts[] = {
        {"1e400", "{\"objects\": [{\"name\": \"Cake\", \"pos\": [1e400, 0]}]}"},
        {"deep children", deepChildren},
        {"deep fields", "{\"objects\": [{\"name\": \"C\", \"scripts\": [{\"type\": \"probe\", \"fields\": {\"x\": " +
                            std::string(20000, '[') + std::string(20000, ']') + "}}]}]}"},
    };
    for (auto& t : texts) {
        const std::string& text = t.second;
        CAPTURE(t.first);
        e.writeRaw("bad", text);
        // A scene called "bad" is rewritten for each text and built again, so the answer must come
        // from the file as it is now.
        auto built = e.game->buildScene("bad", false);
        REQUIRE_FALSE(built);
        CHECK(built.error().find(e.scenePath("bad")) != std::string::npos);
    }
    // A FIFO in place of the file is refused at once instead of blocking.
    std::filesystem::remove(e.scenePath("bad"));
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test. The old file is removed first because mkfifo fails on a path that
    // exists.
    REQUIRE(::mkfifo(e.scenePath("bad").c_str(), 0600) == 0);
    CHECK_FALSE(e.game->buildScene("bad", false));
}

TEST_CASE("engine: scene text reads as nlohmann reads it: the later of two equal keys, a byte order mark, -0") {
    Engine e;
    struct Case { const char* what; std::string text; float x; int count; };
    // The opening of a probe script up to the value of "count". Each case adds the value and the
    // closing brackets itself, which lets the first one repeat the key.
    const std::string probe = "\"scripts\": [{\"type\": \"probe\", \"fields\": {\"count\": ";
    // The repeated keys carry 1 then 2 for the position and 3 then 4 for the count, so keeping the
    // first of either would show. Minus zero compares equal to zero, so the sign it is stored with
    // does not matter.
    const Case cases[] = {
        {"repeated keys", "{\"objects\": [{\"name\": \"Cake\", \"pos\": [1, 0], \"pos\": [2, 0], " + probe + "3, \"count\": 4}}]}]}", 2, 4},
        {"byte order mark", "\xEF\xBB\xBF{\"objects\": [{\"name\": \"Cake\", \"pos\": [5, 0], " + probe + "6}}]}]}", 5, 6},
        {"minus zero", "{\"objects\": [{\"name\": \"Cake\", \"pos\": [-0, 0], " + probe + "-0}}]}]}", 0, 0},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.what));
        e.writeRaw("odd", c.text);
        auto sc = e.game->buildScene("odd", false);
        REQUIRE(sc);
        // The built scene is searched directly; it was never loaded, so the game's own find would
        // not see it.
        GameObject* cake = (*sc)->find("Cake");
        REQUIRE(cake);
        CHECK(cake->localPosition.x == c.x);
        REQUIRE(cake->get<Probe>());
        CHECK(cake->get<Probe>()->count == c.count);
    }
    // Of two unknown fields the first in sorted order is named, whatever order the file has.
    e.writeRaw("odd", "{\"objects\": [{\"name\": \"Cake\", \"zest\": 1, \"crumb\": 2, \"name\": \"Cake\"}]}");
    auto twoUnknown = e.game->buildScene("odd", false);
    REQUIRE_FALSE(twoUnknown);
    CHECK(twoUnknown.error().find("field \"crumb\": unknown field") != std::string::npos);
}

TEST_CASE("engine: an emitter never holds more than its cap of live particles, at any rate") {
    Random rng(1);
    ParticleEmitter em;
    em.config.rate = 1e9f;  // past the limit the loader allows: the engine still bounds it
    em.config.burst = 1 << 30;
    em.config.loop = true;
    em.config.lifetime = 100;
    // The burst alone asks for 1 << 30 particles, so play has to stop at the cap before any step
    // is made.
    em.play({}, rng);
    CHECK(int(em.live.size()) == ParticleEmitter::kMaxLive);
    // At this rate one step asks for about 16.7 million more particles. A lifetime of 100 outlasts
    // the ten steps, so none die and make room, and the count must stay exactly at the cap.
    for (int i = 0; i < 10; ++i) em.step(1.f / 60, {}, rng);
    CHECK(int(em.live.size()) == ParticleEmitter::kMaxLive);
}

TEST_CASE("engine: a valid scene file builds every object, part and script") {
    Engine e;
    // Ctl names Bowl as its target although Bowl comes later in the file, so names can be resolved
    // only once the objects exist. The "note" key is accepted here, while an unknown key such as
    // "colour" is refused.
    e.writeScene("full", json::array({
        {{"name", "Ctl"}, {"scripts", {probeScript({{"count", 2}, {"target", "Bowl"}})}}},
        {{"name", "Bowl"}, {"tag", "bowl"}, {"pos", {1, 2, 3}}, {"rot", {0, 0, 45}}, {"scale", {2, 2}},
         {"sprite", sprite(1, 1, 4)}, {"volume", {{"offset", {0.1, 0}}}}, {"audio", {{"clip", "pop"}, {"volume", 0.5}}},
         {"particles", {{"burst", 5}}}, {"note", "anything"},
         {"children", {{{"name", "Lid"}, {"active", false}, {"sprite", {{"text", "7"}}}}}}},
        button({{"target", "Ctl"}, {"script", "probe"}, {"op", "pick"}, {"arg", 3}}),
    }));
    auto built = e.game->buildScene("full", false);
    REQUIRE(bool(built));
    auto& sc = *built;
    REQUIRE(sc);
    // Ctl, Bowl, Btn and the child Lid: children are in the scene's list too, not just the top
    // level.
    CHECK(sc->objects().size() == 4);
    GameObject* bowl = sc->find("Bowl");
    REQUIRE(bowl);
    CHECK(bowl->tag == "bowl");
    CHECK(bowl->localPosition == Vec3{1, 2, 3});
    // Two numbers are enough for a scale; the missing z becomes 1, not 0, which would flatten the
    // object.
    CHECK(bowl->localScale == Vec3{2, 2, 1});
    REQUIRE(bowl->volume);
    CHECK(bowl->volume->size == Vec2{1, 1});  // from the sprite
    CHECK(bowl->audio->volume == 0.5f);
    CHECK(bowl->particles->config.burst == 5);
    GameObject* lid = bowl->child("Lid");
    REQUIRE(lid);
    CHECK_FALSE(lid->activeSelf());
    auto* p = sc->find("Ctl")->get<Probe>();
    REQUIRE(p);
    CHECK(p->count == 2);
    CHECK(p->target == bowl->id());
    CHECK(p->awakes == 0);  // built, not woken
    CHECK(sc->find("Btn")->button->arg == 3);
}

TEST_CASE("engine: a scene load applies at the start of the next frame and ends the old scene's tweens and timers") {
    Engine e;
    // Both scenes have a Chef, so a handle or a tween that was matched by name or position in the
    // list would land on the wrong one and be noticed.
    e.writeScene("one", json::array({{{"name", "Chef"}, {"scripts", {probeScript()}}}}));
    e.writeScene("two", json::array({{{"name", "Chef"}, {"scripts", {probeScript()}}}, {{"name", "Oven"}}}));
    e.load("one");
    GameObject& chef = e.obj("Chef");
    ObjectId oldChef = chef.id();
    int fired = 0;
    // The tween and the timer below share one counter and belong to the Chef of the first scene.
    // Neither may reach its end once that scene is gone.
    e.game->tweens().move(chef, {1, 0, 0}, 0.5).onComplete(chef, [&] { ++fired; });
    e.game->timers().after(chef, 0.5, [&] { ++fired; });
    // The load is asked for in the middle of a frame, from a script of the scene that is about to
    // go. Switching on the spot would destroy the object whose update is still running.
    e.probe("Chef").onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        e.game->loadScene("two");
        CHECK(e.game->find("Chef") == &self.object());  // still here for the rest of the frame
    };
    e.step();
    // After the whole frame the old scene is still current and the new one is just pending; the
    // second step makes the switch.
    CHECK(e.game->sceneName() == "one");
    CHECK(e.game->pendingScene() == "two");
    e.step();
    CHECK(e.game->sceneName() == "two");
    Probe& fresh = e.probe("Chef");
    // The new Chef is started and updated once within the very step that loaded its scene, so no
    // frame passes without its scripts.
    CHECK(fresh.starts == 1);
    CHECK(fresh.updates == 1);
    CHECK(e.game->tweens().activeCount() == 0);
    // Steps on so that a tween or timer that outlived its scene would get the chance to fire.
    e.step(60);
    CHECK(fired == 0);
    CHECK(e.game->timers().pending() == 0);
    // A handle from the unloaded scene never names an object of this one.
    CHECK_FALSE(e.game->resolve(oldChef));
    for (auto* o : e.scene().objects()) CHECK(o->id() != oldChef);
}

TEST_CASE("engine: an object kept across scenes survives two loads with its children, handle and routines") {
    Engine e;
    e.writeScene("one", json::array({
        {{"name", "Music"}, {"scripts", {probeScript()}}, {"children", {{{"name", "Speaker"}, {"pos", {1, 0}}}}}},
        {{"name", "Table"}},
    }));
    e.writeScene("two", json::array({{{"name", "Table"}}}));
    e.writeScene("three", json::array({{{"name", "Chair"}}}));
    e.load("one");
    // These references are used across both loads and compared by address further down: a kept
    // object must stay where it is in memory, not be rebuilt.
    GameObject& music = e.obj("Music");
    GameObject& speaker = e.obj("Speaker");
    ObjectId handle = music.id();
    Probe& p = e.probe("Music");
    music.localPosition = {2, 0, 0};
    int fired = 0;
    double tweenDone = -1;
    // The timer belongs to a behaviour and the tween to the object itself, so both kinds of owner
    // are carried through the loads.
    e.game->timers().after(p, 1, [&] { ++fired; });
    e.game->tweens().move(music, {4, 0, 0}, 1.5).onComplete(music, [&] { tweenDone = e.game->time(); });
    // Read before any step, so the timer is due at t0 + 1 and the tween at t0 + 1.5, with both
    // loads falling in between.
    const double t0 = e.game->time();
    Probe& late = e.attachProbe(speaker);  // attached this frame, starts next frame
    // Just Music is named; Speaker comes along as its child.
    e.game->keepAcrossScenes(music);
    e.game->loadScene("two");
    e.step();
    // The probe was attached in the old scene and gets its start in the step that switches, so a
    // start still waiting must move over with its object.
    CHECK(late.starts == 1);
    e.load("three");
    CHECK(e.game->find("Music") == &music);
    CHECK(e.game->find("Speaker") == &speaker);
    CHECK(speaker.parent() == &music);
    CHECK(music.child("Speaker") == &speaker);
    // Scenes "one" and "two" each had a Table and "three" has none, so neither may be left behind.
    CHECK_FALSE(e.game->find("Table"));
    CHECK(e.game->resolve(handle) == &music);
    int updates = p.updates;
    e.step();
    // Exactly one more: an object carried through two loads must not be updated twice in a frame.
    CHECK(p.updates == updates + 1);
    e.runUntil(t0 + 2);
    CHECK(fired == 1);
    // The end time is counted from t0, so the loads neither restarted the tween nor held it up.
    CHECK(tweenDone == doctest::Approx(t0 + 1.5).epsilon(1e-9));
    CHECK(music.localPosition.x == 4);
    // Speaker sits at local x 1 under Music, which the tween left at 4, so it has followed to 5.
    CHECK(speaker.worldPosition().x == 5);
}

TEST_CASE("engine: handles stay apart over thousands of scene loads") {
    Engine e;
    e.writeScene("room", json::array({{{"name", "Stool"}}}));
    e.load("room");
    GameObject& kept = e.make("Radio");
    e.game->keepAcrossScenes(kept);
    // One handle that must keep working and, below it, one that goes stale with the first reload.
    ObjectId radio = e.game->find("Radio")->id();
    ObjectId first = e.obj("Stool").id();
    for (int i = 0; i < 4200; ++i) {
        e.load("room");
        GameObject* stool = &e.obj("Stool");
        // The stale handle may resolve to nothing but never to the current Stool, and Radio's must
        // still lead to Radio. A plain if keeps thousands of good rounds from being counted as
        // checks, and the message names the round that failed.
        if (e.game->resolve(first) == stool || e.game->resolve(radio) != e.game->find("Radio")) {
            FAIL("a stale handle named an object of load " << i);
            break;
        }
    }
}
