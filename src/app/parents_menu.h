#pragma once
// What the window adds for grown-ups, over every scene: a speaker icon that mutes, a quiet
// corner button that opens the parents' menu when held for two seconds, the menu itself
// (sound, full screen, main menu, reset a dish, quit) and the question asked before any link
// leaves the game. It works in virtual screen pixels and real seconds; the window draws it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tb::app {

class ParentsMenu {
public:
    struct Actions {
        std::function<void(bool)> setMuted, setFullscreen;
        std::function<void()> home, quit;
        std::function<void(int dish)> resetDish;  // 1 donuts .. 4 tarts
        std::function<void(const std::string&)> openLink;
        std::function<void()> ways;  // opens the "Ways to play" page
    };
    enum class Page { None, Menu, ResetPick, ResetConfirm, Gate };
    struct Button {
        std::string id, label;
        Rect box;  // virtual pixels, x y from the top left
        bool warn = false;
    };
    static constexpr double kHoldSeconds = 2.0;
    // Top left: no scene puts anything to touch there (the privacy button and the kitchens'
    // bowls sit bottom left, an ad card's close button top right).
    static constexpr Rect kSpeaker{8, 8, 56, 56};
    static constexpr Rect kCorner{72, 8, 56, 56};

    ParentsMenu(Actions a, uint64_t seed) : act_(std::move(a)), rng_(seed ? seed : 1) {}

    /// The finger in virtual pixels at real time `now`. Each returns true when the press
    /// belongs here, so the game must not see it (a press taken here keeps its release).
    bool press(Vec2 p, double now);
    bool release(Vec2 p);
    /// Opens the menu once the corner has been held long enough.
    void update(double now);
    /// A keyboard shortcut opens the menu at once.
    void open() { show(Page::Menu); }
    void close() { show(Page::None); }
    /// A link the game wants to open: asks the question first, or drops it with links off.
    void requestLink(const std::string& url);

    bool modal() const { return page_ != Page::None; }
    Page page() const { return page_; }
    bool holding() const { return holding_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    const std::string& title() const { return title_; }
    /// The sum the open question asks for.
    int answer() const { return answer_; }
    /// Changes whenever what the layer shows changes (the window redraws only then).
    uint64_t look() const;
    /// Runs a button of the open page as a tap would (tests, keyboard).
    bool tap(const std::string& id);

    bool muted = false, fullscreen = false, linksOff = false;
    /// Progress cannot reach the disk: the menu tells the grown-up so.
    bool savesFailing = false;

private:
    void show(Page p);
    void askQuestion();
    void add(const std::string& id, const std::string& label, int row, int col = -1, bool warn = false);

    Actions act_;
    uint64_t rng_;
    Page page_ = Page::None;
    std::string title_, pendingLink_;
    std::vector<Button> buttons_;
    int dish_ = 0, answer_ = 0;
    bool holding_ = false, speakerHeld_ = false, taken_ = false;
    double holdStart_ = 0;
    std::string pressedId_;
};

}  // namespace tb::app
