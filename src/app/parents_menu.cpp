#include "app/parents_menu.h"

#include <algorithm>

namespace tb::app {

namespace {

bool inside(Rect r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

const char* kDishNames[] = {"", "Donuts", "Cupcakes", "Pancakes", "Tarts"};
const char* kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Panel rows and columns in virtual pixels (the panel is 720 x 520 in the middle of 960 x 640).
constexpr float kButtonW = 300, kButtonH = 72, kLeft = 150, kRight = 510, kMiddle = 330, kTop = 190, kRow = 92;

}  // namespace

void ParentsMenu::add(const std::string& id, const std::string& label, int row, int col, bool warn) {
    float x = col < 0 ? kMiddle : col == 0 ? kLeft : kRight;
    buttons_.push_back({id, label, {x, kTop + row * kRow, kButtonW, kButtonH}, warn});
}

void ParentsMenu::show(Page p) {
    page_ = p;
    buttons_.clear();
    switch (p) {
    case Page::None: title_.clear(); break;
    case Page::Menu:
        title_ = "For grown-ups";
        add("sound", muted ? "Sound: off" : "Sound: on", 0, 0);
        add("fullscreen", fullscreen ? "Full screen: on" : "Full screen: off", 0, 1);
        add("home", "Main menu", 1, 0);
        add("reset", "Reset progress", 1, 1);
        add("quit", "Quit the game", 2, 0, true);
        add("back", "Back to the game", 2, 1);
        add("ways", "Ways to play", 3);
        break;
    case Page::ResetPick:
        title_ = "Start which dish again from level 1?";
        for (int d = 1; d <= 4; ++d) add("dish" + std::to_string(d), kDishNames[d], (d - 1) / 2, (d - 1) % 2);
        add("back", "Back", 2);
        break;
    case Page::ResetConfirm:
        title_ = std::string("Forget every level won with ") + kDishNames[dish_] + "?";
        add("yes", "Yes, reset", 1, 0, true);
        add("no", "No", 1, 1);
        break;
    case Page::Gate: askQuestion(); break;
    }
}

// A sum in words with four answers in digits: a grown-up reads it at once, a child who
// cannot yet read or add picks the right one only by chance.
void ParentsMenu::askQuestion() {
    auto next = [this](int n) {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 7;
        rng_ ^= rng_ << 17;
        return int(rng_ % uint64_t(n));
    };
    int a = 4 + next(6), b = 4 + next(6);
    answer_ = a + b;
    title_ = std::string("Grown-ups: this link leaves the game.\nTap the sum of ") + kNumberWords[a] + " and " +
             kNumberWords[b] + ".";
    std::vector<int> choices{answer_ - 2, answer_ - 1, answer_, answer_ + 1};
    int shift = next(4);
    for (int i = 0; i < 4; ++i) {
        int v = choices[size_t((i + shift) % 4)];
        add("answer" + std::to_string(v), std::to_string(v), i / 2, i % 2);
    }
    add("cancel", "Cancel", 2);
}

void ParentsMenu::requestLink(const std::string& url) {
    if (linksOff) return;
    pendingLink_ = url;
    show(Page::Gate);
}

uint64_t ParentsMenu::look() const {
    return uint64_t(page_) | uint64_t(muted) << 4 | uint64_t(holding_) << 5 | uint64_t(fullscreen) << 6 |
           uint64_t(answer_) << 8 | uint64_t(dish_) << 16 | uint64_t(savesFailing) << 24;
}

bool ParentsMenu::press(Vec2 p, double now) {
    taken_ = true;
    pressedId_.clear();
    if (modal()) {
        for (auto& b : buttons_)
            if (inside(b.box, p)) pressedId_ = b.id;
        return true;
    }
    if (inside(kSpeaker, p)) {
        speakerHeld_ = true;
        return true;
    }
    if (inside(kCorner, p)) {
        holding_ = true;
        holdStart_ = now;
        return true;
    }
    taken_ = false;
    return false;
}

bool ParentsMenu::release(Vec2 p) {
    if (!taken_) return false;
    taken_ = false;
    holding_ = false;
    if (speakerHeld_) {
        speakerHeld_ = false;
        if (inside(kSpeaker, p)) {
            muted = !muted;
            if (act_.setMuted) act_.setMuted(muted);
        }
        return true;
    }
    // A button runs when the finger lifts on the one it went down on.
    for (auto& b : buttons_)
        if (b.id == pressedId_ && inside(b.box, p)) {
            std::string id = pressedId_;
            tap(id);
            break;
        }
    pressedId_.clear();
    return true;
}

void ParentsMenu::update(double now) {
    if (holding_ && !modal() && now - holdStart_ >= kHoldSeconds) {
        holding_ = false;
        show(Page::Menu);
    }
}

bool ParentsMenu::tap(const std::string& id) {
    auto has = [&](const std::string& want) {
        return std::any_of(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.id == want; });
    };
    if (!has(id)) return false;
    switch (page_) {
    case Page::None: return false;
    case Page::Menu:
        if (id == "sound") {
            muted = !muted;
            if (act_.setMuted) act_.setMuted(muted);
            show(Page::Menu);
        } else if (id == "fullscreen") {
            fullscreen = !fullscreen;
            if (act_.setFullscreen) act_.setFullscreen(fullscreen);
            show(Page::Menu);
        } else if (id == "home") {
            close();
            if (act_.home) act_.home();
        } else if (id == "reset") {
            show(Page::ResetPick);
        } else if (id == "quit") {
            if (act_.quit) act_.quit();
        } else if (id == "ways") {
            if (act_.ways) act_.ways();
        } else {
            close();
        }
        return true;
    case Page::ResetPick:
        if (id == "back") show(Page::Menu);
        else {
            dish_ = id.back() - '0';
            show(Page::ResetConfirm);
        }
        return true;
    case Page::ResetConfirm:
        if (id == "yes" && act_.resetDish) act_.resetDish(dish_);
        show(Page::Menu);
        return true;
    case Page::Gate: {
        // One try: a wrong answer closes the question and drops the link.
        std::string url = std::move(pendingLink_);
        pendingLink_.clear();
        close();
        if (id == "answer" + std::to_string(answer_) && act_.openLink) act_.openLink(url);
        return true;
    }
    }
    return false;
}

}  // namespace tb::app
