// The serving counter on the simulated clock: customers, orders, decorating, the verdict,
// coins, feeding and the result pages, played on the real counter scene.
#include <doctest/doctest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "counter/counter1.h"
#include "counter/counter_values.h"
#include "game/register_game.h"
#include "kitchen/progress.h"
#include "kitchen/shared_values.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"

namespace {

using tb::GameObject;

// Most cases build a Counter, which sets dish, level and stored progress and then loads the real
// scene. From there the helpers follow one customer in a fixed order: wait for the order, open the
// popup, decorate, press Next, take the coin, hand over the dish. Time passes only as frames are
// run, so the waits are chosen to fall just before or just after a timed step. Two cases build a
// one-file scene of their own instead, to control the templates or the lock fields.
const char* kDish[] = {"", "donut", "cupcake", "pancake", "tart"};

// A game on the counter scene for one dish, with helpers that act as the player would, through
// taps on named objects. Each helper expects the state the previous step leaves behind.
struct Counter : tb::test::GameFixture {
    int dish;

    Counter(int d, int level, int progress = 5, uint64_t seed = 1)
        : GameFixture(std::make_unique<tb::MemorySettings>(), seed), dish(d) {
        // These values and the stored progress go in before loadScene, because the customers and
        // topping locks are set up from them when the scene starts.
        tb::levelcount(*game) = d;
        tb::ChractersAppers(*game) = level;
        // Becomes the last digit of the order picture's name: item411 for a tart, item110 for a
        // donut.
        tb::fruitcount(*game) = d == 4 ? 1 : 0;
        settings->set(tb::progressKey(d), progress);
        game->loadScene("counter1");
        frames(1);
        REQUIRE(game->sceneName() == "counter1");
    }

    tb::Counter1& counter() { return *obj("Counter").get<tb::Counter1>(); }
    // Turns seconds into frames at 60 a second, rounded up, so wait(2.1) runs 126. The small
    // subtraction keeps a product that lands a hair above a whole number from costing an extra
    // frame.
    void wait(double s) { frames(int(std::ceil(s * 60 - 1e-6))); }
    void tap(const std::string& name) { play("tap " + name); }
    // Builds the button's name, which is also the name of the topping's picture: dish 1, "glaze",
    // 2 gives donut_glaze2.
    std::string topping(const char* row, int n) const { return std::string(kDish[dish]) + "_" + row + std::to_string(n); }
    // The whole line must match, not a part of it.
    bool logged(const std::string& line) const {
        for (auto& l : game->log().lines())
            if (l == line) return true;
        return false;
    }

    /// Until the customer at the counter shows an order (at most 10 s).
    void waitForOrder() {
        // Runs a frame at a time and stops as soon as the button is live, so the caller starts
        // right at the order.
        for (int i = 0; i < 600 && !orderButton().button->enabled; ++i) frames(1);
        REQUIRE(orderButton().button->enabled);
    }
    GameObject& orderButton() { return obj("order" + std::to_string(dish)); }
    void openOrder() {
        tap("order" + std::to_string(dish));
        wait(2.6);  // the popup grows after 0.5 s over 2 s
    }
    void pick(const char* row, int n) {
        // The row is turned into a string because comparing two char pointers would compare
        // addresses.
        const char* tab = std::string(row) == "glaze" ? "TabGlaze" : std::string(row) == "sprinkle" ? "TabSprinkle" : "TabFruit";
        // The tab comes first: one panel shows at a time, and the topping must be on the one that
        // is open.
        tap(tab + std::to_string(dish));
        tap(topping(row, n));
    }
    // The glaze is the parameter because the verdict depends on it; sprinkle and fruit just have
    // to be chosen for Next to appear.
    void decorate(int glaze) {
        pick("glaze", glaze);
        pick("sprinkle", 1);
        if (dish == 4) pick("fruit", 1);
    }
    /// "Next" slides in over 2 s, is pressed, and the popup closes into the verdict.
    void send() {
        wait(2.1);
        tap("Next");
        wait(2.6);
    }
    // Ends just after the verdict: the coin is live if the glaze was right, and the losing page is
    // about to open if not.
    void serve(int glaze) {
        waitForOrder();
        openOrder();
        decorate(glaze);
        send();
    }
    // Needs a won verdict. The wait outlasts the coin's 3 s, and the method returns right after
    // the last tap, with the customer still at the counter.
    void collectAndFeed() {
        tap("coin1");
        wait(3.1);
        tap("donuts");
    }
    // The pages open by growing, so 0 means closed and 1 fully open.
    float scale(const std::string& name) { return obj(name).localScale.x; }
};

}  // namespace

TEST_CASE("counter: two customer templates alternate, and a single one is simply repeated") {
    struct Case { std::vector<std::string> templates; int level; };
    for (const Case& c : {Case{{"A", "B"}, 4}, Case{{"A"}, 3}}) {
        // The arrivals are drawn at random, so the rule has to hold for several seeds.
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {
            CAPTURE(seed);
            CAPTURE(c.templates.size());
            tb::test::TempDir dir;
            tb::ScriptRegistry registry;
            tb::registerGameScripts(registry);
            tb::MemorySettings settings;
            tb::SimulatedDevice device;
            // The game gets pointers to the registry, settings and device. They are declared
            // before it so that they are destroyed after it.
            tb::GameServices gs{&registry, &settings, &device, nullptr, dir.path, {}, seed};
            tb::Game g(gs);
            nlohmann::json templates = nlohmann::json::array();
            for (auto& t : c.templates) templates.push_back({{"name", t}, {"active", false}});
            nlohmann::json scene = {{"scene", "mini"}, {"objects", {
                {{"name", "Characters"}, {"children", templates}},
                {{"name", "Counter"}, {"scripts", {{{"type", "counter1"}, {"fields", {{"arrayOfTotalCharacters", c.templates}}}}}}},
            }}};
            // The temporary stream closes at the end of this statement, so the file is complete
            // before loadScene reads it.
            std::ofstream(dir.path / "mini.json") << scene.dump();
            tb::ChractersAppers(g) = c.level;
            g.loadScene("mini");
            g.frame(1.0 / 60);
            REQUIRE(g.sceneName() == "mini");

            // Customers are copies of the templates and sit beside them under the same parent;
            // "(Clone)" in the name tells them apart.
            std::vector<std::string> arrivals;
            for (auto* o : g.find("Characters")->children())
                if (o->name().find("(Clone)") != std::string::npos) arrivals.push_back(o->name());
            REQUIRE(arrivals.size() == size_t(c.level));
            // With two templates, no two equal neighbours means strict alternation. A single
            // template leaves nothing to compare, just the count above.
            for (size_t i = 1; i < arrivals.size(); ++i)
                if (c.templates.size() > 1) CHECK(arrivals[i] != arrivals[i - 1]);
            // The first customer is out at once; the others wait hidden.
            auto* counter = g.find("Counter")->get<tb::Counter1>();
            CHECK(g.resolve(counter->currentCharacter)->activeSelf());
            // Since the current customer is active, this also shows that it is no longer in the
            // waiting list.
            for (tb::ObjectId id : counter->arrayOfCharacterPlayedInScene) CHECK_FALSE(g.resolve(id)->activeSelf());
        }
    }
}

TEST_CASE("counter: the first order is the level number, later ones are drawn from 1 to the level") {
    struct Case { int dish, level; const char* picture; int key; };
    // The picture's name is dish, order, fruit digit: item230 is dish 2, order 3, no fruit. The
    // key is the order times 110, or times 111 for tarts: order 3 gives 330 or 333.
    for (const Case& c : {Case{1, 1, "item110", 110}, Case{2, 3, "item230", 330}, Case{3, 3, "item330", 330},
                          Case{4, 1, "item411", 111}, Case{4, 3, "item431", 333}}) {
        CAPTURE(c.dish);
        CAPTURE(c.level);
        Counter f(c.dish, c.level);
        f.waitForOrder();
        CHECK(f.counter().temp1 == c.level);
        CHECK(tb::KeyValue(*f.game) == c.key);
        CHECK(f.obj("order").sprite->resource == c.picture);
        CHECK(f.obj("back bar").sprite->resource == c.picture);
        CHECK(f.obj("back bar").alpha() == 1);
        CHECK(f.orderButton().volume->enabled);
        CHECK(f.orderButton().script("ButtonEffect"));
        // Only this dish's order button is live.
        for (int d = 1; d <= 4; ++d)
            if (d != c.dish) CHECK_FALSE(f.obj("order" + std::to_string(d)).button->enabled);
    }
}

TEST_CASE("counter: every customer served right brings the winning page only after the last one has left") {
    for (uint64_t seed : {1u, 2u, 3u}) {
        CAPTURE(seed);
        // Progress equals the level here, so a win has to move it from 3 to 4, and a win stored
        // too early would show.
        Counter f(1, 3, 3, seed);
        std::vector<std::string> customers;
        for (int k = 1; k <= 3; ++k) {
            f.waitForOrder();
            // Read before serving, while this customer's order is the one in force.
            const int order = f.counter().temp1;
            if (k == 1) CHECK(order == 3);
            CHECK((order >= 1 && order <= 3));
            CHECK(tb::KeyValue(*f.game) == order * 110);
            customers.push_back(f.game->resolve(f.counter().currentCharacter)->name());
            f.openOrder();
            f.decorate(order);
            f.send();
            REQUIRE(f.obj("coin1").button->enabled);
            f.collectAndFeed();
            // Holds after the third customer is fed as well: the page must stay closed and the
            // progress unchanged while that customer is still there.
            CHECK(f.scale("WinningPage") == 0);
            CHECK(f.settings->get("level1") == 3);
        }
        for (size_t i = 1; i < customers.size(); ++i) CHECK(customers[i] != customers[i - 1]);
        // The last customer walks off 1 + 2 + 2 s after the tap; the page waits 0.5 s more.
        f.wait(5.0);
        // The counter has moved one past the three customers.
        CHECK(f.counter().chracterno == 4);
        CHECK(f.scale("WinningPage") == 0);
        // The win is stored as the page is decided, before any of its buttons is tapped;
        // Replay and Next then change nothing more.
        CHECK(f.settings->get("level1") == 4);
        // Counted just before the page opens, so sounds from earlier popups do not matter.
        int popups = f.countEvents("sound", "name", "popupsound");
        f.wait(2.6);
        CHECK(f.scale("WinningPage") == doctest::Approx(1));
        CHECK(f.countEvents("sound", "name", "popupsound") == popups + 1);
        CHECK(f.scale("LossingPage") == 0);
        CHECK(f.obj("Characters").children().size() == 4);  // the templates alone are left
        // The handlers are called directly, one after the other, to show that neither advances the
        // level a second time.
        for (const char* button : {"Replaybtn", "NextLevelbtn"}) {
            f.play(std::string("call UIFunctions.") + button);
            CHECK(f.settings->get("level1") == 4);
        }
    }
}

TEST_CASE("counter: Next comes once the dish's toppings are chosen; tarts also need fruit") {
    struct Case { int dish; std::vector<std::pair<const char*, int>> picks; bool ready; };
    const Case cases[] = {
        {1, {{"glaze", 1}, {"sprinkle", 2}}, true},
        {2, {{"sprinkle", 3}, {"glaze", 1}}, true},
        {3, {{"glaze", 1}}, false},
        {4, {{"glaze", 1}, {"sprinkle", 1}}, false},
        {4, {{"fruit", 2}, {"glaze", 1}, {"sprinkle", 1}}, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.dish);
        CAPTURE(c.picks.size());
        Counter f(c.dish, 1);
        f.waitForOrder();
        f.openOrder();
        for (auto& [row, n] : c.picks) f.pick(row, n);
        f.wait(2.1);
        // -2.35 is where Next rests once it has slid in. Comparing the result with ready also
        // checks that it stays away when a topping is missing.
        CHECK((f.obj("Next").localPosition.y == doctest::Approx(-2.35)) == c.ready);
        // Both decoration objects of a row show the chosen topping, the plate's on the live copy.
        for (auto& [row, n] : c.picks) {
            // "Fruite" is how the scene's objects are named; a corrected spelling here would not
            // find them.
            std::string r = row, deco = r == "glaze" ? "Glaze" : r == "sprinkle" ? "Sprinkle" : "Fruite";
            for (const char* k : {"1", "2"}) {
                GameObject& o = f.obj(deco + k);
                CHECK(o.sprite->resource == f.topping(row, n));
                CHECK(o.alpha() == 1);
            }
            CHECK(f.obj(deco + "2").parent()->parent() == f.game->resolve(f.counter().Plate));
        }
    }
}

TEST_CASE("counter: the verdict compares the last glaze with the order") {
    // Each line is the last glaze times 110, or 111 for tarts. On dish 1 with order 2, glazes 1
    // then 2 give 220 and win; on dish 2, glazes 2 then 1 give 110 against 220 and lose.
    struct Case { int dish, level; std::vector<int> glazes; const char* line; bool won; };
    const Case cases[] = {
        {1, 1, {1}, "Camparing Value110", true},
        {1, 2, {1, 2}, "Camparing Value220", true},
        {2, 2, {2, 1}, "Camparing Value110", false},
        {4, 2, {2}, "Camparing Value222", true},
        {4, 2, {1}, "Camparing Value111", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        Counter f(c.dish, c.level);
        f.waitForOrder();
        f.openOrder();
        for (int g : c.glazes) f.pick("glaze", g);
        // Sprinkle 2 and fruit 3 match no order here, yet the expected lines and wins stay the
        // same: these choices do not enter the comparison.
        f.pick("sprinkle", 2);
        if (c.dish == 4) f.pick("fruit", 3);
        f.wait(2.1);
        f.tap("Next");
        f.settings->set(tb::progressKey(c.dish), c.level);  // the toppings are unlocked; now a win would advance it
        // Sending hides the popup's glaze and sprinkle, closes the bars and moves Next away.
        CHECK(f.obj("Glaze1").alpha() == 0);
        CHECK(f.obj("Sprinkle1").alpha() == 0);
        for (int d = 1; d <= 4; ++d) CHECK_FALSE(f.obj("bar" + std::to_string(d)).activeSelf());
        // Together with the 0.2 s wait below this pins the verdict between 2.4 and 2.6 s after
        // Next is tapped.
        f.wait(2.4);
        CHECK_FALSE(f.logged(c.line));
        f.wait(0.2);
        CHECK(f.logged(c.line));
        CHECK(f.obj("coin1").button->enabled == c.won);
        CHECK(f.obj("Arrow").alpha() == (c.won ? 1 : 0));
        CHECK(f.obj("coin1").alpha() == (c.won ? 1 : 0));
        f.wait(0.3);
        // Taken 0.3 to 0.5 s after the verdict, while the losing page is still in its delay, so it
        // must read 0.
        const float lossBeforeDelay = f.scale("LossingPage");
        f.wait(2.3);
        if (c.won) {
            CHECK(f.scale("LossingPage") == 0);
        } else {
            // The losing page opens at once (after its 0.5 s delay) and the level stops there.
            CHECK(lossBeforeDelay == 0);
            CHECK(f.scale("LossingPage") == doctest::Approx(1));
            // Long enough for a next customer to have come if the level went on.
            f.wait(10);
            CHECK(f.counter().chracterno == 1);
            CHECK(f.game->resolve(f.counter().currentCharacter));
            CHECK(f.scale("WinningPage") == 0);
            CHECK(f.settings->get(tb::progressKey(c.dish)) == c.level);  // a loss stores nothing
        }
    }
}

TEST_CASE("counter: a missing order picture leaves both pictures empty and the order still plays") {
    // Pancakes with a tart's fruit digit ask for item311, which does not exist.
    Counter f(3, 1);
    // Changed after the scene has loaded but before the order appears, which is when the picture's
    // name is put together.
    tb::fruitcount(*f.game) = 1;
    f.waitForOrder();
    CHECK(f.obj("order").sprite->resource.empty());
    CHECK(f.obj("back bar").sprite->resource.empty());
    // The fruit digit reaches the picture's name but not the key, so the order can still be met
    // with glaze 1.
    CHECK(tb::KeyValue(*f.game) == 110);
    f.openOrder();
    f.decorate(1);
    f.send();
    CHECK(f.logged("Camparing Value110"));
    REQUIRE(f.obj("coin1").button->enabled);
    f.collectAndFeed();
    // Covers the 5 s until the customer is gone, the 0.5 s delay and the 2 s in which the page
    // grows.
    f.wait(8);
    CHECK(f.scale("WinningPage") == doctest::Approx(1));
}

TEST_CASE("counter: the coin, then the item, feed the customer who walks off") {
    Counter f(2, 2);
    f.serve(2);
    f.tap("coin1");
    CHECK_FALSE(f.obj("coin1").button->enabled);
    CHECK(f.obj("Arrow").alpha() == 0);
    CHECK(f.countEvents("sound", "name", "coinsound") == 1);
    CHECK(f.obj("CoinParticle").particles->isPlaying());
    // Paid: the bubble closes and the item can be handed over at once; the coin goes after 3 s.
    GameObject& box = *f.game->resolve(f.counter().currentCharacter)->child("box");
    f.wait(0.5);
    CHECK(box.localScale.x == doctest::Approx(0));
    CHECK(f.obj("donuts").button->enabled);
    // 2.9 s after the tap the coin still shows; the next 0.2 s carries the clock past the 3 s
    // mark.
    f.wait(2.4);
    CHECK(f.obj("coin1").alpha() == 1);
    f.wait(0.2);
    CHECK(f.obj("donuts").button->enabled);
    CHECK(f.obj("coin1").alpha() == 0);
    CHECK(f.countEvents("sound", "name", "coinsound") == 2);  // play, then stop

    GameObject& item = f.obj("donuts");
    GameObject& plate = *item.parent();
    // Ids are kept instead of references for what is about to be destroyed; resolve then gives
    // null where a reference would dangle.
    const tb::ObjectId customer = f.counter().currentCharacter;
    // Worked out before the tap, because the plate that this local point belongs to is gone once
    // the item lands.
    const tb::Vec3 landing = plate.toWorld({-6.56f, 2.88f, 0});
    const tb::ObjectId itemId = item.id();
    f.tap("donuts");
    CHECK_FALSE(item.button->enabled);
    // The item jumps for 1 s, shrinking over 2 s; the plate goes with it when it lands.
    tb::Vec3 last;
    float lastScale = 0;
    int jumpFrames = 0;
    // Position and scale are read before each frame is run, so they end as the last values the
    // item had. The limit of 120 frames stops the loop if the item never goes.
    for (; jumpFrames < 120 && f.game->resolve(itemId); ++jumpFrames) {
        last = item.worldPosition();
        lastScale = item.localScale.x;
        f.frames(1);
    }
    // 60 frames are the 1 s jump, with about three frames of tolerance.
    CHECK(jumpFrames == doctest::Approx(60).epsilon(0.05));
    CHECK(last.x == doctest::Approx(landing.x).epsilon(0.02));
    CHECK(last.y == doctest::Approx(landing.y).epsilon(0.05));
    // Halfway, an easeOutQuad has covered 1 - 0.5 * 0.5 = 0.75 of its way, which leaves a scale of
    // 0.25.
    CHECK(lastScale == doctest::Approx(0.25).epsilon(0.1));  // halfway through an easeOutQuad shrink
    CHECK_FALSE(f.game->resolve(f.counter().Plate));
    // The customer stays 2 s more, then walks to x -7 over 2 s and the next one comes.
    f.wait(1.9);
    // 1.9 s after the landing the customer must still stand at its place by the counter.
    CHECK(f.game->resolve(customer)->worldPosition().x == doctest::Approx(-2.8));
    // Brings the time since the landing to 4.1 s, past the 2 s stay and the 2 s walk.
    f.wait(2.2);
    CHECK_FALSE(f.game->resolve(customer));
    CHECK(f.counter().chracterno == 2);
    CHECK(f.game->resolve(f.counter().currentCharacter)->activeSelf());
}

TEST_CASE("counter: topping locks open with the dish's progress") {
    struct Case { int progress; int glaze; bool open; };
    // A glaze is open when its number is at most the progress: progress 3 opens glaze 3 but not 4,
    // and 9 opens all that are tried.
    for (const Case& c : {Case{1, 2, false}, Case{2, 2, true}, Case{3, 3, true}, Case{3, 4, false}, Case{9, 5, true}}) {
        CAPTURE(c.progress);
        CAPTURE(c.glaze);
        // The level stays at 1 throughout, so the progress alone makes the difference.
        Counter f(1, 1, c.progress);
        f.waitForOrder();
        f.openOrder();
        GameObject& btn = f.obj(f.topping("glaze", c.glaze));
        CHECK(btn.button->enabled == c.open);
        CHECK(btn.child("lock")->activeSelf() == !c.open);
        CHECK((btn.script("ButtonEffect") != nullptr) == c.open);
        // A locked topping cannot be picked.
        f.tap(btn.name());
        // Compares two truths: the glaze is recorded exactly when the topping is open.
        CHECK((tb::value1(*f.game) == c.glaze) == c.open);
    }
}

TEST_CASE("counter: a lock whose levelname is not levelno plus the dish stays shut") {
    struct Case { const char* levelname; int dish; bool open; };
    for (const Case& c : {Case{"levelno2", 2, true}, Case{"level2", 2, false}, Case{"levelno1", 2, false}}) {
        CAPTURE(c.levelname);
        tb::test::TempDir dir;
        tb::ScriptRegistry registry;
        tb::registerGameScripts(registry);
        tb::MemorySettings settings;
        tb::SimulatedDevice device;
        tb::Game g(tb::GameServices{&registry, &settings, &device, nullptr, dir.path, {}, 1});
        // The button starts disabled, so finding it enabled proves that the lock script opened it.
        nlohmann::json button = {
            {"name", "cupcake_glaze3"},
            {"button", {{"script", "ToppingBtnz"}, {"op", "toppingbtn"}, {"arg", 3}, {"enabled", false}}},
            {"scripts", {{{"type", "ToppingBtnz"}, {"fields", {{"itemname", "cupcake_glaze3"}, {"barno", 1}}}},
                         {{"type", "toppingbtnzlogic"}, {"fields", {{"levelname", c.levelname}, {"unlockMeAt", 3}}}}}},
            {"children", {{{"name", "lock"}}}}};
        std::ofstream(dir.path / "mini.json") << nlohmann::json{{"scene", "mini"}, {"objects", {button}}}.dump();
        tb::levelcount(g) = c.dish;
        // Progress 4 is above the 3 asked for, so the levelname is what decides. "level2" fails
        // even though it is the very key the progress is stored under.
        settings.set("level2", 4);
        g.loadScene("mini");
        g.frame(1.0 / 60);
        REQUIRE(g.sceneName() == "mini");
        GameObject& b = *g.find("cupcake_glaze3");
        CHECK(b.button->enabled == c.open);
        CHECK(b.child("lock")->activeSelf() == !c.open);
    }
}

TEST_CASE("counter: tabs show one panel, and numbers outside 1..3 hide all three") {
    Counter f(4, 1);
    f.waitForOrder();
    f.openOrder();
    // One digit for each panel, in the order glaze, sprinkle, fruit, so "010" means that just the
    // sprinkles show.
    auto shown = [&] {
        std::string s;
        for (const char* p : {"GlazePanel4", "SprinklePanel4", "FruitPanel4"}) s += f.obj(p).activeSelf() ? '1' : '0';
        return s;
    };
    CHECK(shown() == "100");
    auto* bar = f.obj("bar4").script("BarShow");
    // 0 and 4 each follow a number that shows a panel, so "000" proves that the panel was hidden,
    // not that it was already shut.
    for (auto row : {std::pair{3, "001"}, {2, "010"}, {0, "000"}, {1, "100"}, {4, "000"}}) {
        const int n = row.first;  // not a structured binding: clang 14 cannot capture those
        const char* want = row.second;
        CAPTURE(n);
        // Calls the bar's method by name, which allows numbers that the three tabs would not be
        // expected to send.
        bar->invoke("LeftBAR", n);
        CHECK(shown() == want);
    }
}

TEST_CASE("counter: a topping button not named after its topping records nothing but still checks the order") {
    Counter f(1, 1);
    f.waitForOrder();
    f.openOrder();
    f.pick("sprinkle", 1);
    // Brings the glaze panel forward so that the renamed button can be tapped.
    f.tap("TabGlaze1");
    GameObject& btn = f.obj("donut_glaze1");
    // Cuts the link between the button's name and the topping its script was set up for.
    btn.setName("glaze_one");
    tb::type1(*f.game) = 1;  // as if a glaze had been chosen
    f.tap("glaze_one");
    CHECK(f.logged("1inside"));
    CHECK(tb::value1(*f.game) == 0);
    CHECK(f.obj("Glaze1").alpha() == 0);
    // The sprinkle was picked and type1 marks a glaze as chosen, so the order counts as ready and
    // Next slides in.
    f.wait(2.1);
    CHECK(f.obj("Next").localPosition.y == doctest::Approx(-2.35));
}

TEST_CASE("counter: coin particles are pulled to the target by age and distance") {
    Counter f(1, 1);
    GameObject& emitter = f.obj("CoinParticle");
    const tb::Vec3 target = f.obj("CoinCounter").worldPosition();
    struct Case { tb::Vec3 pos; float start, remaining; };
    const Case cases[] = {
        {target, 1.6f, 1.0f},                                  // on the target: stays put
        {target + tb::Vec3{-3, -4, 0}, 1.6f, 1.1f},            // age 0.5, distance 5
        {target + tb::Vec3{0, -1, 0}, 1.6f, 1.6f},             // just born: no pull yet
        {target + tb::Vec3{2, 0, 0}, 1.6f, 0.4f},              // age 1.2, distance 2
    };
    // Clears the emitter's own particles so that the indices below match the cases.
    emitter.particles->live.clear();
    for (const Case& c : cases) {
        tb::Particle p;
        p.pos = c.pos;
        p.startLifetime = c.start;
        p.remainingLifetime = c.remaining;
        emitter.particles->live.push_back(p);
    }
    // A single frame, so the velocity is still the one worked out from the starting position and
    // age.
    f.frames(1);
    REQUIRE(emitter.particles->live.size() == 4);
    for (size_t i = 0; i < 4; ++i) {
        CAPTURE(i);
        const Case& c = cases[i];
        const tb::Vec3 d = target - c.pos;
        const float dist = d.length(), age = c.start - c.remaining;
        // The pull is the offset times ten times the age. For the second particle the offset is
        // (3, 4) and the age 0.5, giving (15, 20), a speed of 25. At distance 0 there is no
        // direction, so the velocity must be zero and not NaN.
        const tb::Vec3 want = dist > 0 ? d * (age * 10) : tb::Vec3{};
        const tb::Vec3 v = emitter.particles->live[i].velocity;
        CHECK(std::isfinite(v.x));
        CHECK(std::isfinite(v.y));
        CHECK(v.x == doctest::Approx(want.x));
        CHECK(v.y == doctest::Approx(want.y));
    }
}

TEST_CASE("counter: wild level numbers and glaze numbers are bounded, not built or multiplied out") {
    // A million customers would take seconds and gigabytes; the counter serves at most twenty.
    for (int level : {1000000, INT_MAX, -3}) {
        CAPTURE(level);
        Counter f(1, level);
        // The four templates plus at most twenty customers.
        CHECK(f.obj("Characters").children().size() <= 4 + 20);
        // Each of these levels is reported once, the negative one included.
        CHECK(f.game->log().warnings().size() == 1);
    }
    Counter f(1, 1);
    f.waitForOrder();
    f.openOrder();
    f.decorate(1);
    // Set after decorate, which writes the same value, and before send, which leads to the
    // comparison.
    tb::value1(*f.game) = INT_MIN;  // the glaze number set from outside
    f.send();
    // The product is -236223201280, which does not fit in 32 bits; hence the LL.
    CHECK(f.logged("Camparing Value" + std::to_string(110LL * INT_MIN)));
    f.wait(1);
    CHECK(f.scale("LossingPage") > 0);
}

TEST_CASE("counter: the dish handed over before the coins are counted feeds the customer, with no \"not now\"") {
    Counter f(1, 2);
    f.serve(2);  // the first customer orders the level's number
    REQUIRE(f.obj("coin1").button->enabled);
    f.tap("coin1");
    f.wait(0.5);
    // The starting count, to show below that the coin's end adds no cheer once the dish has been
    // handed over.
    const int cheers = f.cheers();
    f.tap("donuts");
    CHECK(f.count("clip", "notnow") == 0);
    CHECK_FALSE(f.obj("donuts").button->enabled);
    // The coin's time passes with the dish gone: no cheer, no pulse, nothing to tap again.
    f.wait(3);
    // 3.5 s after the coin was tapped, so its 3 s have run out.
    CHECK(f.cheers() == cheers);
    CHECK_FALSE(f.obj("donuts").button->enabled);
    CHECK(f.obj("coin1").alpha() == 0);
    // The next customer comes and orders, as after a dish handed over late.
    f.wait(6);
    CHECK(f.counter().chracterno == 2);
    GameObject* next = f.game->resolve(f.counter().currentCharacter);
    REQUIRE(next);
    // Looked up under the new customer's own bubble, so an order button left from the first
    // customer cannot satisfy the check.
    CHECK(next->child("box")->child("order1")->button->enabled);
}

