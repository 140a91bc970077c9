/*
 * Plays a text script against a Game and writes trace events as lines of JSON. The whole text is
 * parsed and checked first, then the setup lines and the opening scene run, then the rest, one
 * line at a time. The three stages share the parsed lines and the index of the next one, so they
 * must be called in that order. Commands that take time advance the game through one stepping
 * method, which also calls the frame hooks. A failing command throws, and the stage that was
 * running turns that into an error Status.
 */
#include "replay/replay.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/ads_service.h"
#include "platform/bounded_input.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/shot_file.h"

namespace tb {

namespace {

// A type of its own, so that begin and run catch script failures and let other exceptions through.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Limits on script numbers, so no command can overflow a frame count or a conversion.
constexpr double kMaxSeconds = 3600;   // simulated time one command may take
constexpr double kMaxCoord = 10000;    // world units a finger may be sent to
constexpr int64_t kIntMin = INT32_MIN, kIntMax = INT32_MAX;

// On failure `out` keeps what it had, so the caller must look at the result before using it.
bool toNumber(const std::string& s, double& out) {
    auto v = parseNumber(s, 1e300);
    if (v) out = *v;
    return v.has_value();
}

// What is wrong with the arguments of a line whose shape (command, count) is right; empty if
// nothing. Every number is checked here, so a script fails before its first line runs.
std::string checkArgs(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    // These helpers return the complaint, or an empty string when the argument is fine.
    auto number = [&](size_t i, double lo, double hi, const char* what) -> std::string {
        auto v = parseNumber(w[i], 1e300);
        if (!v) return "\"" + w[i] + "\" is not a number";
        if (*v < lo || *v > hi) return std::string(what) + " \"" + w[i] + "\" is out of range";
        return {};
    };
    auto integer = [&](size_t i, int64_t lo, int64_t hi) -> std::string {
        if (parseInteger(w[i], lo, hi)) return {};
        return "\"" + w[i] + "\" is not an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    };
    auto seconds = [&](size_t i) { return number(i, 0, kMaxSeconds, "seconds"); };
    auto point = [&](size_t i) {
        auto e = number(i, -kMaxCoord, kMaxCoord, "coordinate");
        return e.empty() ? number(i + 1, -kMaxCoord, kMaxCoord, "coordinate") : e;
    };
    if (c == "scene") return validSceneName(w[1]) ? "" : "\"" + w[1] + "\" is not a scene name";
    // Only the value is checked; the key may be any word.
    if (c == "set" || c == "setting") return integer(2, kIntMin, kIntMax);
    if (c == "network") return w[1] == "on" || w[1] == "off" ? "" : "network takes on or off";
    if (c == "seed") return integer(1, 0, INT64_MAX);
    if (c == "wait") return seconds(1);
    if (c == "until") {
        if (w[1] == "scene") {
            if (w.size() > 4) return "until scene takes NAME [TIMEOUT]";
            return w.size() == 4 ? number(3, 1e-9, kMaxSeconds, "timeout") : "";
        }
        if (w[1] == "log") {
            double t;
            // A last number counts as a timeout only after at least one word of text: `until log
            // 5` waits for the text "5", while `until log ready 5` waits up to 5 seconds for
            // "ready". A last word that is no number is part of the text.
            if (w.size() > 3 && toNumber(w.back(), t)) return number(w.size() - 1, 1e-9, kMaxSeconds, "timeout");
            return "";
        }
        return "until takes scene or log";
    }
    if (c == "press") return w.size() == 3 ? point(1) : "";
    // The shape table allows 0 to 2 arguments, so a single one gets this far and is refused here.
    if (c == "release") return w.size() == 3 ? point(1) : w.size() == 2 ? "release takes no point or X Y" : "";
    if (c == "move") {
        // Two arguments are a point and three a point with seconds; a single one is an object
        // name, which can only be looked up when the line runs.
        if (w.size() == 3) return point(1);
        if (w.size() == 4) { auto e = point(1); return e.empty() ? seconds(3) : e; }
        return "";
    }
    if (c == "drag") return w.size() == 4 ? seconds(3) : "";
    if (c == "call") {
        // The first dot divides the word, so both ".op" and "script." are refused for an empty
        // half.
        auto dot = w[1].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size()) return "call takes SCRIPT.OPERATION";
        return w.size() == 3 ? integer(2, kIntMin, kIntMax) : "";
    }
    if (c == "expect") {
        if (w[1] == "scene" && w.size() == 3) return "";
        if ((w[1] == "setting" || w[1] == "value") && w.size() == 4) return integer(3, kIntMin, kIntMax);
        return "expect takes scene NAME, setting KEY VALUE or value NAME VALUE";
    }
    return {};
}

nlohmann::json v3(Vec3 v) { return {v.x, v.y, v.z}; }

// Argument counts per command: {min, max}.
struct Shape { const char* cmd; int min, max; };
// The 99 for `until` leaves room for log text of many words. For `expect` it is only a loose
// bound, and checkArgs holds each form to its exact count.
constexpr Shape kShapes[] = {
    {"scene", 1, 1}, {"set", 2, 2}, {"setting", 2, 2}, {"network", 1, 1}, {"seed", 1, 1}, {"wait", 1, 1},
    {"until", 2, 99}, {"tap", 1, 1}, {"press", 1, 2}, {"move", 1, 3}, {"release", 0, 2}, {"drag", 2, 3},
    {"back", 0, 0}, {"call", 1, 2}, {"dump", 1, 1}, {"inspect", 0, 0}, {"quit", 0, 0}, {"shot", 1, 1},
    {"expect", 2, 99},
};

}  // namespace

// A rate of zero or less becomes 60, because the length of a frame is found by dividing by it.
Replay::Replay(Game& g, std::ostream* trace, double fps, Hooks hooks)
    : game_(g), trace_(trace), fps_(fps > 0 ? fps : 60), hooks_(std::move(hooks)) {
    line_.reserve(4096);  // longer than the longest line (an ads request with its extras)
}

void Replay::write(nlohmann::json ev) {
    if (!trace_) return;
    // Fixed key order (t, frame, ev, then the event's own keys) keeps traces easy to grep.
    nlohmann::ordered_json line;
    // Rounded to microseconds, so the first frame at 60 a second would read 0.016667 and not a
    // long binary fraction.
    line["t"] = std::round(game_.time() * 1e6) / 1e6;
    line["frame"] = game_.frameCount();
    if (ev.contains("ev")) line["ev"] = ev["ev"];
    for (auto& [k, v] : ev.items())
        if (k != "ev") line[k] = v;
    // Never throws: text from outside (a script argument) may not be UTF-8.
    std::string text;
    try {
        // Bytes that are not UTF-8 come out as the replacement character. Should the dump still
        // fail, a warning line takes the event's place and the run goes on.
        text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        text = nlohmann::json{{"ev", "warning"}, {"text", std::string("trace line lost: ") + e.what()}}.dump();
    }
    *trace_ << text << '\n' << std::flush;  // a killed or crashed run keeps its trace
}

// Reuses one buffer for every event, so the memory reserved in the constructor serves again. Keys,
// order and rounding must stay as in the JSON overload, or the same event would read differently
// by path.
void Replay::write(const TraceEvent& ev) {
    if (!trace_) return;
    // The same text the JSON path above writes for this event, without building a document.
    line_.clear();
    line_ += "{\"t\":";
    trace_text::appendDouble(line_, std::round(game_.time() * 1e6) / 1e6);
    line_ += ",\"frame\":";
    trace_text::appendInt(line_, int64_t(game_.frameCount()));
    line_ += ",\"ev\":";
    trace_text::appendString(line_, ev.ev());
    // The comma is written before it is known whether the event has members. If nothing followed
    // it, the line is exactly one character longer than here and the comma is taken off again.
    const size_t comma = line_.size();
    line_ += ',';
    ev.appendMembers(line_);
    if (line_.size() == comma + 1) line_.pop_back();
    line_ += "}\n";
    trace_->write(line_.data(), std::streamsize(line_.size()));
    trace_->flush();  // a killed or crashed run keeps its trace
}

// Replaces whatever was parsed before and sets the index back to the start. Each error return
// empties the list first, so no half-read script stays behind.
Status Replay::parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    lines_.clear();
    next_ = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++n;
        if (!validUtf8(raw)) {
            lines_.clear();
            return Error{"line " + std::to_string(n) + ": not valid UTF-8"};
        }
        // A # starts a comment wherever it stands, so no argument or log text can contain one.
        if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
        std::istringstream ws(raw);
        Line l{n, {}, {}};
        for (std::string w; ws >> w;) l.words.push_back(w);
        if (l.words.empty()) continue;
        // Keeps the text after the command with its inner spaces, which splitting into words
        // loses; `until log` matches against it.
        auto cut = raw.find(l.words[0]) + l.words[0].size();
        l.rest = raw.substr(cut);
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (l.words[0] == s.cmd) shape = &s;
        int args = int(l.words.size()) - 1;
        if (!shape) {
            lines_.clear();
            return Error{"line " + std::to_string(n) + ": unknown command \"" + l.words[0] + "\""};
        }
        // Has to come before checkArgs, which indexes the words relying on these minimum counts.
        if (args < shape->min || args > shape->max) {
            lines_.clear();
            return Error{"line " + std::to_string(n) + ": wrong number of arguments for \"" + l.words[0] + "\""};
        }
        // The file name of a shot is checked apart from the other arguments because it depends on
        // the folder given in the hooks, but still before any line runs.
        std::string why = checkArgs(l.words);
        if (why.empty() && l.words[0] == "shot")
            if (auto refusal = shotRefusal(hooks_.shotsDir, l.words[1]); !refusal.empty())
                why = "shot \"" + l.words[1] + "\": " + refusal;
        if (!why.empty()) {
            lines_.clear();
            return Error{"line " + std::to_string(n) + ": " + why};
        }
        lines_.push_back(std::move(l));
    }
    return {};
}

// Rounds up to whole frames after taking off a millionth, so rounding noise adds no frame. At 60 a
// second, 0.51 s is 30.6 and gives 31, 30.0000001 gives 30, and the recorder's "wait 0.016666" is
// 0.99996 and gives 1. Zero seconds gives no frame.
int Replay::frames(double seconds) const { return std::max(0, int(std::ceil(seconds * fps_ - 1e-6))); }

// Does not return, so code after a call may rely on the condition that was tested.
void Replay::fail(const Line& l, const std::string& what) {
    throw ScriptError("line " + std::to_string(l.number) + ": " + what);
}

// Each frame advances the game by the same 1/fps, however long it really took, and lies between
// its two hooks.
void Replay::step() {
    if (hooks_.beforeFrame) hooks_.beforeFrame(game_);
    game_.frame(1.0 / fps_);
    if (hooks_.afterFrame) hooks_.afterFrame(game_);
}

// Finds where a finger must go to touch the named thing, in screen coordinates. A scene object is
// preferred to an ad part of the same name. When neither exists it returns false and leaves sx and
// sy unset.
bool Replay::fingerAt(const std::string& name, float& sx, float& sy) const {
    GameObject* o = game_.find(name);
    if (!o) {
        // The parts of a full-screen ad ("AdClose") are no scene objects.
        Vec2 p;
        if (!game_.ads().touchPoint(name, p)) return false;
        sx = p.x;
        sy = p.y;
        return true;
    }
    // With a touch volume the finger goes to the volume's offset, since a shifted volume may not
    // cover the object's own position.
    Vec3 c = o->volume ? o->toWorld({o->volume->offset.x, o->volume->offset.y, 0}) : o->worldPosition();
    Vec2 s = game_.camera().worldToScreen(c);
    sx = s.x;
    sy = s.y;
    return true;
}

// Tests before each step, so a condition that already holds costs no frame. A timeout of 1 s at 60
// a second allows 61 steps, and the result of the last one is tested after the loop. A quit ends
// the waiting without a failure.
void Replay::runUntil(const std::function<bool()>& done, double timeout, const Line& l, const std::string& what) {
    int limit = frames(timeout);
    for (int i = 0; i <= limit; ++i) {
        if (done()) return;
        if (quit_ || game_.quitRequested()) return;
        step();
    }
    if (!done()) fail(l, "timed out after " + std::to_string(timeout) + " s waiting for " + what);
}

nlohmann::json Replay::dumpObject(const std::string& name, const Line& l) {
    GameObject* o = game_.find(name);
    if (!o) fail(l, "no object \"" + name + "\" in scene \"" + game_.sceneName() + "\"");
    nlohmann::json behaviours = nlohmann::json::array();
    for (auto& b : o->behaviours())
        if (!b->removed()) behaviours.push_back({{"type", b->typeName()}, {"enabled", b->enabled}});
    // Each key is present in every dump: a part the object does not have is written as null.
    // "touch" is the same world point that fingerAt aims at.
    return {{"ev", "dump"},
            {"name", o->name()},
            {"active", o->activeInHierarchy()},
            {"world", v3(o->worldPosition())},
            {"local", v3(o->localPosition)},
            {"rotation", v3(o->localRotation)},
            {"scale", v3(o->localScale)},
            {"alpha", o->sprite ? nlohmann::json(o->sprite->color.a) : nlohmann::json(nullptr)},
            {"order", o->sprite ? nlohmann::json(o->sprite->order) : nlohmann::json(nullptr)},
            {"sprite", o->sprite ? nlohmann::json(o->sprite->currentResource()) : nlohmann::json(nullptr)},
            {"volume", o->volume ? nlohmann::json(o->volume->enabled) : nlohmann::json(nullptr)},
            {"button", o->button ? nlohmann::json(o->button->enabled) : nlohmann::json(nullptr)},
            {"touch", v3(o->volume ? o->toWorld({o->volume->offset.x, o->volume->offset.y, 0}) : o->worldPosition())},
            {"behaviours", behaviours}};
}

// Runs one parsed line to its end. The scene, finger, back and waiting commands step the game
// themselves; the others act between frames and take no step here.
void Replay::exec(const Line& l) {
    const auto& w = l.words;
    const std::string& c = w[0];
    // Checked when the script was parsed; these only convert.
    auto num = [&](size_t i) {
        double v;
        if (!toNumber(w[i], v)) fail(l, "\"" + w[i] + "\" is not a number");
        return v;
    };
    auto integer = [&](size_t i) {
        auto v = parseInteger(w[i], kIntMin, kIntMax);
        if (!v) fail(l, "\"" + w[i] + "\" is not a 32-bit integer");
        return int(*v);
    };
    auto finger = [&](const std::string& name) {
        float x, y;
        if (!fingerAt(name, x, y)) fail(l, "no object \"" + name + "\" in scene \"" + game_.sceneName() + "\"");
        return Vec2{x, y};
    };
    // A finger only reaches what is on the screen; pressing an object that has not slid in
    // yet would hide a real fault from the script.
    auto onScreen = [&](Vec2 p, const std::string& what) {
        // The edges count as on the screen: x equal to the width passes, anything beyond it fails.
        Vec2 sz = game_.camera().screen;
        if (p.x < 0 || p.y < 0 || p.x > sz.x || p.y > sz.y) fail(l, what + " is off the screen");
        return p;
    };
    // For starting a touch. The ends of `move` and `drag` use finger or worldFinger directly, so
    // they may lie off the screen.
    auto touch = [&](const std::string& name) { return onScreen(finger(name), "\"" + name + "\""); };
    auto worldFinger = [&](size_t i) { return game_.camera().worldToScreen({float(num(i)), float(num(i + 1)), 0}); };
    // A reference to the game's own input, so a finger put down by `press` is not lifted at the
    // end of the command; that is left to a later `release`.
    Input& in = game_.input();

    if (c == "scene") {
        game_.loadScene(w[1]);
        // The load gets one frame to take effect; if another scene is current after it, the line
        // fails.
        step();
        if (game_.sceneName() != w[1]) fail(l, "scene \"" + w[1] + "\" did not load");
    } else if (c == "set") {
        game_.value(w[1]) = integer(2);
    } else if (c == "setting") {
        game_.setSetting(w[1], integer(2));
    } else if (c == "network") {
        if (w[1] != "on" && w[1] != "off") fail(l, "network takes on or off");
        if (!hooks_.device) fail(l, "network can only be switched in a headless run");
        hooks_.device->setNetwork(w[1] == "on");
    } else if (c == "seed") {
        // checkArgs accepted this word with the same range, so the optional holds a value here.
        game_.reseed(uint64_t(*parseInteger(w[1], 0, INT64_MAX)));
    } else if (c == "wait") {
        // A quit asked for by the game ends the wait early, and `wait 0` takes no step.
        for (int i = frames(num(1)); i > 0 && !game_.quitRequested(); --i) step();
    } else if (c == "until") {
        double timeout = 30;
        if (w[1] == "scene") {
            if (w.size() > 3) timeout = num(3);
            // The name alone is not enough: with another load still pending, the scene is about to
            // be replaced.
            runUntil([&] { return game_.sceneName() == w[2] && game_.pendingScene().empty(); }, timeout, l,
                     "scene " + w[2]);
        } else if (w[1] == "log") {
            // The text is cut from the raw line. For `until log door open 5` it starts as "door
            // open 5"; the last word is a number, so the timeout becomes 5 and "door open" is left
            // to wait for. Cutting at the last occurrence keeps an equal number earlier in the
            // text: "level 5 5" gives "level 5".
            std::string text = l.rest.substr(l.rest.find("log") + 3);
            text.erase(0, text.find_first_not_of(' '));
            // A trailing number is the timeout when more than one word is given.
            if (w.size() > 3) {
                double t;
                if (toNumber(w.back(), t)) {
                    timeout = t;
                    text = text.substr(0, text.rfind(w.back()));
                    while (!text.empty() && text.back() == ' ') text.pop_back();
                }
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            runUntil(
                [&] {
                    // Looks through all the lines the log holds, not just new ones, so a message
                    // that came before this command also ends the wait. Any part of a line may
                    // match.
                    const auto& lines = game_.log().lines();
                    for (size_t i = 0; i < lines.size(); ++i)
                        if (lines[i].find(text) != std::string::npos) return true;
                    return false;
                },
                timeout, l, "log \"" + text + "\"");
            game_.log().forget();  // so the next `until log` waits for a new line
        } else {
            fail(l, "until takes scene or log");
        }
    } else if (c == "tap") {
        // The finger is down for one frame and up for the next, because the game sees input once a
        // frame and would miss a press and release set between two frames.
        in.fingerScreen = touch(w[1]);
        in.fingerDown = true;
        step();
        in.fingerDown = false;
        step();
    } else if (c == "press") {
        in.fingerScreen = w.size() == 2 ? touch(w[1]) : onScreen(worldFinger(1), "the point");
        in.fingerDown = true;
        step();
    } else if (c == "move") {
        Vec2 to;
        double secs = 0;
        // A named target is looked up once, before the first step, so the finger goes to where the
        // object was then.
        if (w.size() == 2) to = finger(w[1]);
        else { to = worldFinger(1); if (w.size() == 4) secs = num(3); }
        Vec2 from = in.fingerScreen;
        // At least one frame, so a move without seconds jumps to its end in a single step.
        int n = std::max(1, frames(secs));
        for (int i = 1; i <= n; ++i) {
            // Runs from 1/n up to 1, so the last step reaches the target: three frames stand at
            // 1/3, 2/3 and 1.
            float k = float(i) / n;
            in.fingerScreen = from + (to - from) * k;
            step();
        }
    } else if (c == "release") {
        // `release X Y` lifts the finger at a world point in the same step (recorded scripts).
        if (w.size() == 3) in.fingerScreen = worldFinger(1);
        in.fingerDown = false;
        step();
    } else if (c == "drag") {
        // Without seconds a drag takes 0.5. At 60 a second that is 30 moving frames, with one
        // before them for the press and one after for the release, 32 in all.
        double secs = w.size() == 4 ? num(3) : 0.5;
        Vec2 from = touch(w[1]);
        in.fingerScreen = from;
        in.fingerDown = true;
        step();
        int n = std::max(1, frames(secs));
        for (int i = 1; i <= n; ++i) {
            // The start stays fixed while the end is looked up again on each frame, so the last
            // moving frame aims at where the target is by then. A target that vanishes on the way
            // fails the line.
            Vec2 to = finger(w[2]);  // the target may move while we drag
            in.fingerScreen = from + (to - from) * (float(i) / n);
            step();
        }
        in.fingerDown = false;
        step();
    } else if (c == "back") {
        in.backDown = true;
        step();
        // Cleared after its one frame, or the key would still be held on the frames that follow.
        in.backDown = false;
    } else if (c == "call") {
        auto dot = w[1].find('.');
        if (dot == std::string::npos) fail(l, "call takes SCRIPT.OPERATION");
        std::string script = w[1].substr(0, dot), op = w[1].substr(dot + 1);
        Behaviour* target = nullptr;
        // The current scene is searched before the surviving objects, and the first object with
        // the script wins.
        if (game_.scene())
            for (auto* o : game_.scene()->objects())
                if (!target) target = o->script(script);
        if (!target)
            for (auto* o : game_.persistent().objects())
                if (!target) target = o->script(script);
        if (!target) fail(l, "no script " + script + " in scene \"" + game_.sceneName() + "\"");
        if (!target->hasOp(op)) fail(l, script + " has no operation " + op);
        std::optional<int> arg;
        if (w.size() == 3) arg = integer(2);
        // The argument must be given exactly when the operation takes one; both a missing and a
        // needless one fail.
        if (target->opTakesInt(op) != arg.has_value())
            fail(l, w[1] + (arg ? " takes no argument" : " needs an integer argument"));
        game_.guard(w[1], [&] { target->invoke(op, arg); });
    } else if (c == "dump") {
        write(dumpObject(w[1], l));
    } else if (c == "inspect") {
        // The surviving objects (music, ads layer) are listed too, marked as such.
        nlohmann::json objs = nlohmann::json::array();
        auto list = [&](Scene& sc, bool surviving) {
            for (auto* o : sc.objects()) {
                nlohmann::json scripts = nlohmann::json::array();
                for (auto& b : o->behaviours())
                    if (!b->removed())
                        scripts.push_back({{"type", b->typeName()}, {"enabled", b->enabled}, {"fields", b->inspectFields()}});
                // "active" is the object's own flag here, while a dump gives the state in the
                // hierarchy, so the two may differ for a child.
                nlohmann::json j = {{"name", o->name()}, {"tag", o->tag}, {"active", o->activeSelf()},
                                    {"parent", o->parent() ? nlohmann::json(o->parent()->name()) : nlohmann::json(nullptr)},
                                    {"scripts", scripts}};
                if (surviving) j["surviving"] = true;
                if (o->button)
                    j["button"] = {{"target", o->button->targetObject.empty() ? o->name() : o->button->targetObject},
                                   {"script", o->button->script}, {"op", o->button->op},
                                   {"arg", o->button->arg ? nlohmann::json(*o->button->arg) : nlohmann::json(nullptr)},
                                   {"enabled", o->button->enabled}};
                if (o->volume) j["volume"] = {{"enabled", o->volume->enabled}};
                objs.push_back(j);
            }
        };
        if (game_.scene()) list(*game_.scene(), false);
        list(game_.persistent(), true);
        write({{"ev", "inspect"}, {"scene", game_.sceneName()}, {"objects", objs}});
    } else if (c == "quit") {
        write(TraceEvent("quit"));
        // Only sets the flag: this line ends normally, and run stops before the next one.
        quit_ = true;
    } else if (c == "shot") {
        if (!hooks_.shot) fail(l, "shot needs the game executable");
        if (!hooks_.shot(game_, w[1])) fail(l, "could not save " + w[1]);
    } else if (c == "expect") {
        // Self-checking scripts: expect scene NAME | setting KEY V | value NAME V | log TEXT
        if (w[1] == "scene") {
            // The expect forms compare at once and take no step; a script that needs time has to
            // wait first.
            if (game_.sceneName() != w[2]) fail(l, "expected scene " + w[2] + ", in " + game_.sceneName());
        } else if (w[1] == "setting" && w.size() == 4) {
            int v = game_.settings().get(w[2]);
            if (v != integer(3)) fail(l, "expected setting " + w[2] + " = " + w[3] + ", got " + std::to_string(v));
        } else if (w[1] == "value" && w.size() == 4) {
            int v = game_.value(w[2]);
            if (v != integer(3)) fail(l, "expected value " + w[2] + " = " + w[3] + ", got " + std::to_string(v));
        } else {
            fail(l, "expect takes scene NAME, setting KEY VALUE or value NAME VALUE");
        }
    }
}

// Runs the leading setup lines before any scene is loaded, so the seed and the settings are in
// place when it is built. If a `scene` line follows, it is the opening scene, otherwise the
// fallback is loaded. For `seed 5` then `wait 1`, the seed is set, the fallback loads, and run
// goes on from the wait.
Status Replay::begin(const std::string& fallback) {
    try {
        auto isSetup = [](const std::string& c) { return c == "network" || c == "seed" || c == "set" || c == "setting"; };
        for (; next_ < lines_.size() && isSetup(lines_[next_].words[0]); ++next_) exec(lines_[next_]);
        if (next_ < lines_.size() && lines_[next_].words[0] == "scene") exec(lines_[next_++]);
        else {
            game_.loadScene(fallback);
            step();
        }
    } catch (const ScriptError& e) {
        return Error{e.what()};
    }
    return {};
}

// Each stage runs only if the one before it succeeded, so the first error is the one returned.
Status Replay::play(const std::string& text, const std::string& fallback) {
    Status s = parse(text);
    if (s) s = begin(fallback);
    if (s) s = run();
    return s;
}

Status Replay::run() {
    try {
        for (; next_ < lines_.size(); ++next_) {
            // Checked before each line, so a quit by the script or the game drops the remaining
            // lines and still counts as success.
            if (quit_ || game_.quitRequested()) break;
            exec(lines_[next_]);
        }
    } catch (const ScriptError& e) {
        return Error{e.what()};
    }
    return {};
}

}  // namespace tb
