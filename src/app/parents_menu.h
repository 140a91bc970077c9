#pragma once
// What the window adds for grown-ups, over every scene: a speaker icon that mutes, a quiet
// corner button that opens the parents' menu when held for two seconds, the menu itself
// (sound, full screen, cards between scenes, main menu, reset a dish, quit, language) and the
// questions asked before any link leaves the game. It works in virtual screen pixels and real seconds; the window draws it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tb::app {

class ParentsMenu {
public:
    struct Actions {
        std::function<void(bool)> setMuted, setFullscreen, setCards;
        std::function<void()> home, quit;
        std::function<void(int dish)> resetDish;  // 1 donuts .. 4 tarts
        /// False when the link could not be opened (nothing on this machine opens it).
        std::function<bool(const std::string&)> openLink;
        /// Speaks and writes in this language from now on, and keeps the choice.
        std::function<void(int language)> setLanguage;
        std::function<void()> ways;  // opens the "Ways to play" page
    };
    enum class Page { None, Menu, ResetPick, ResetConfirm, ResetDone, Gate, GateWait, LinkFailed };
    struct Button {
        std::string id, label;
        Rect box;  // virtual pixels, x y from the top left
        bool warn = false;
    };
    static constexpr double kHoldSeconds = 2.0;
    /// The question adds two numbers from this range, written as words.
    static constexpr int kLowestTerm = 4, kHighestTerm = 9;
    // Two questions in a row, each answered from nine: a child tapping at random passes one
    // time in 81. After a wrong answer a new question comes only after a short wait.
    static constexpr int kQuestions = 2, kChoices = 9;
    static constexpr double kWrongWait = 5.0;
    static constexpr int kFillSteps = 24;  // the hold's fill is drawn in this many steps
    // Top left: no scene puts anything to touch there (the privacy button and the kitchens'
    // bowls sit bottom left, an ad card's close button top right).
    static constexpr Rect kSpeaker{8, 8, 56, 56};
    static constexpr Rect kCorner{72, 8, 56, 56};

    ParentsMenu(Actions a, uint64_t seed) : act_(std::move(a)), rng_(seed ? seed : 1) {}

    /// The finger in virtual pixels at real time `now`. Each returns true when the press
    /// belongs here, so the game must not see it (a press taken here keeps its release).
    bool press(Vec2 p, double now);
    bool release(Vec2 p);
    /// Opens the menu once the corner has been held long enough; ends the wait after a wrong answer.
    void update(double now);
    /// A keyboard shortcut opens the menu at once.
    void open() { show(Page::Menu); }
    void close() { show(Page::None); }
    /// A link the game wants to open: asks the question first, or drops it with links off.
    void requestLink(const std::string& url);

    bool modal() const { return page_ != Page::None; }
    Page page() const { return page_; }
    bool holding() const { return holding_; }
    /// How far the corner hold has come, 0 to 1 (as of the last update).
    double holdFill() const { return holding_ ? fill_ : 0; }
    /// Sound and full screen changed from outside (keys): an open menu shows the new state.
    void setMuted(bool on);
    void setFullscreen(bool on);
    const std::vector<Button>& buttons() const { return buttons_; }
    const std::string& title() const { return title_; }
    /// The sum the open question asks for, and which of the questions it is (0 first).
    int answer() const { return answer_; }
    int question() const { return question_; }
    /// Changes whenever what the layer shows changes (the window redraws only then).
    uint64_t look() const;
    /// Runs a button of the open page as a tap would (tests, keyboard).
    bool tap(const std::string& id);

    bool muted = false, fullscreen = false, linksOff = false, cards = false;
    /// Progress cannot reach the disk: the menu tells the grown-up so.
    bool savesFailing = false;

private:
    void show(Page p);
    void askQuestion();
    void add(const std::string& id, const std::string& label, int row, int col = -1, bool warn = false);
    void addChoice(int value, int cell);
    void answered(bool right);

    Actions act_;
    uint64_t rng_;
    Page page_ = Page::None;
    std::string title_, pendingLink_;
    std::vector<Button> buttons_;
    int dish_ = 0, answer_ = 0, question_ = 0;
    bool holding_ = false, speakerHeld_ = false, taken_ = false;
    double holdStart_ = 0, fill_ = 0, now_ = 0, waitUntil_ = 0;
    std::string pressedId_;
};

}  // namespace tb::app
