/*
 * Runs the grown-ups' menu as a set of pages, of which one at most is open. Pointer input arrives
 * through press() and release(), time through press() and update(), and a chosen button ends in
 * tap(), which acts on its id and moves on. Page changes go through show(), which rebuilds the
 * title and buttons from the current flags and language, so a flag must be changed before the page
 * is shown again. A link waits in pendingLink_ while the questions are asked, and question_ counts
 * the right answers so far.
 */
#include "app/parents_menu.h"

#include <algorithm>
#include <cstdio>

#include "platform/language.h"
#include "platform/number_words.h"

namespace tb::app {

namespace {

bool inside(Rect r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

const char* kDishNames[] = {"", N_("Donuts"), N_("Cupcakes"), N_("Pancakes"), N_("Tarts")};

// Panel rows and columns in virtual pixels (the panel is 720 x 520 in the middle of 960 x 640).
constexpr float kButtonW = 300, kButtonH = 64, kLeft = 150, kRight = 510, kMiddle = 330, kTop = 190, kRow = 76;
// The menu itself has five rows: they start under its one-line title and stand closer.
constexpr float kMenuTop = 160, kMenuRow = 70;

// The questions' nine answers, three by three, with Cancel under them.
constexpr float kChoiceW = 200, kChoiceH = 60, kChoiceLeft = 150, kChoiceCol = 230, kChoiceTop = 192, kChoiceRow = 70;

// A translated text with one %s (the translation may move it).
std::string with(const char* format, const std::string& word) {
    // Formats twice: the first call only measures, the second writes. The size + 1 lets snprintf
    // put its terminator on the string's own closing null.
    const char* f = tr(format);
    std::string out(size_t(std::snprintf(nullptr, 0, f, word.c_str())), '\0');
    std::snprintf(out.data(), out.size() + 1, f, word.c_str());
    return out;
}

}  // namespace

// Reads page_ for the row spacing, so show() must set it first. Row 2 starts at y 160 + 2 * 70 =
// 300 in the menu, but at 190 + 2 * 76 = 342 on other pages. A negative column centres the button.
void ParentsMenu::add(const std::string& id, const std::string& label, int row, int col, bool warn) {
    float x = col < 0 ? kMiddle : col == 0 ? kLeft : kRight;
    const bool menu = page_ == Page::Menu;
    const float y = (menu ? kMenuTop : kTop) + float(row) * (menu ? kMenuRow : kRow);
    buttons_.push_back({id, label, {x, y, kButtonW, kButtonH}, warn});
}

void ParentsMenu::addChoice(int value, int cell) {
    // Cell 5 is column 2 of row 1: x = 150 + 2 * 230 = 610, y = 192 + 70 = 262.
    float x = kChoiceLeft + float(cell % 3) * kChoiceCol, y = kChoiceTop + float(cell / 3) * kChoiceRow;
    buttons_.push_back({"answer" + std::to_string(value), std::to_string(value), {x, y, kChoiceW, kChoiceH}, false});
}

// Also used to refresh the page already open. Clearing buttons_ invalidates references to its
// elements, so a caller must not touch a Button after this.
void ParentsMenu::show(Page p) {
    page_ = p;
    buttons_.clear();
    switch (p) {
    case Page::None: title_.clear(); break;
    case Page::Menu:
        title_ = tr("For grown-ups");
        add("sound", muted ? tr("Sound: off") : tr("Sound: on"), 0, 0);
        add("fullscreen", fullscreen ? tr("Full screen: on") : tr("Full screen: off"), 0, 1);
        add("cards", cards ? tr("Ad cards: on") : tr("Ad cards: off"), 1, 0);
        add("reset", tr("Reset progress"), 1, 1);
        add("home", tr("Main menu"), 2, 0);
        add("back", tr("Back to the game"), 2, 1);
        // Named in its own language, so a grown-up finds theirs whatever is shown now.
        add("language", with(N_("Language: %s"), kLanguages[currentLanguage()].name), 3, 0);
        add("ways", tr("Ways to play"), 3, 1);
        add("quit", tr("Quit the game"), 4, -1, true);
        break;
    case Page::ResetPick:
        title_ = tr("Start which dish again from level 1?");
        // Two by two: dish 3 lands in row 1, column 0. tap() reads the dish number back from the
        // last character of the id.
        for (int d = 1; d <= 4; ++d) add("dish" + std::to_string(d), tr(kDishNames[d]), (d - 1) / 2, (d - 1) % 2);
        add("back", tr("Back"), 2);
        break;
    case Page::ResetConfirm:
        title_ = with(N_("Forget every level won with %s?"), tr(kDishNames[dish_]));
        add("yes", tr("Yes, reset"), 1, 0, true);
        add("no", tr("No"), 1, 1);
        break;
    case Page::ResetDone:
        title_ = with(N_("Done: %s start again from level 1."), tr(kDishNames[dish_]));
        add("ok", tr("OK"), 1);
        break;
    case Page::Gate: askQuestion(); break;
    case Page::GateWait:
        title_ = tr("That was not the answer.\nA new question comes in a few seconds.");
        add("cancel", tr("Cancel"), 3);
        break;
    case Page::LinkFailed:
        title_ = with(N_("Nothing on this computer could open the link.\nIts address: %s"), pendingLink_);
        add("ok", tr("OK"), 2);
        break;
    }
}

// A sum in words with nine answers in digits: a grown-up reads it at once, a child who cannot
// yet read or add picks the right one only by chance, and must do so twice.
void ParentsMenu::askQuestion() {
    // An xorshift step, which would give zero for good from a zero state; the constructor turns a
    // zero seed into 1.
    auto next = [this](int n) {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 7;
        rng_ ^= rng_ << 17;
        return int(rng_ % uint64_t(n));
    };
    // Six possible terms, 4 to 9, so the sums run from 8 to 18.
    int span = kHighestTerm - kLowestTerm + 1;
    int a = kLowestTerm + next(span), b = kLowestTerm + next(span);
    answer_ = a + b;
    int lang = currentLanguage();
    char ask[512];
    // The numbered arguments let a translation put them in another order; text too long for the
    // buffer is cut.
    std::snprintf(ask, sizeof ask, tr("Question %1$d of %2$d: tap the sum of %3$s and %4$s."), question_ + 1,
                  kQuestions, numberWord(lang, a), numberWord(lang, b));
    title_ = with(N_("Grown-ups: this opens %s"), pendingLink_) + "\n" + ask;
    // The answers are the nine neighbouring numbers from sum - 4 to sum + 4, each once, rotated by
    // a random shift. With sum 13 and shift 7 the cells read 16, 17, 9, 10, 11, 12, 13, 14, 15.
    int shift = next(kChoices);
    for (int i = 0; i < kChoices; ++i) addChoice(answer_ - kChoices / 2 + (i + shift) % kChoices, i);
    add("cancel", tr("Cancel"), 3);
}

void ParentsMenu::answered(bool right) {
    if (!right) {
        // One wrong answer loses the earlier right one too. The wait counts from the latest time
        // given to press() or update(): a miss at 20 s brings the next question at 25 s.
        question_ = 0;
        waitUntil_ = now_ + kWrongWait;
        show(Page::GateWait);
        return;
    }
    if (++question_ < kQuestions) {
        show(Page::Gate);
        return;
    }
    question_ = 0;
    // Without an openLink callback this counts as a failure. The link is kept then, because the
    // LinkFailed page shows its address.
    bool opened = act_.openLink && act_.openLink(pendingLink_);
    if (opened) {
        pendingLink_.clear();
        close();
    } else {
        show(Page::LinkFailed);
    }
}

void ParentsMenu::setMuted(bool on) {
    muted = on;
    // Only the menu shows this state. Refreshing whatever page is open would replace a question
    // under the grown-up's finger, since showing the Gate page asks a new one.
    if (page_ == Page::Menu) show(Page::Menu);
}

void ParentsMenu::setFullscreen(bool on) {
    fullscreen = on;
    if (page_ == Page::Menu) show(Page::Menu);
}

void ParentsMenu::requestLink(const std::string& url) {
    if (linksOff) return;
    // Takes over from any page or link already open, and starts again at the first question.
    pendingLink_ = url;
    question_ = 0;
    show(Page::Gate);
}

uint64_t ParentsMenu::look() const {
    // Packs the state into bit fields: page from bit 0, flags at 4 to 7, the sum from 8, dish from
    // 16, question from 20. The hold counts in whole steps (half way is 12 of 24), so it asks for
    // a redraw per step, not per frame.
    return uint64_t(page_) | uint64_t(muted) << 4 | uint64_t(holding_) << 5 | uint64_t(fullscreen) << 6 |
           uint64_t(cards) << 7 | uint64_t(answer_) << 8 | uint64_t(dish_) << 16 | uint64_t(question_) << 20 |
           uint64_t(holdFill() * kFillSteps) << 24 | uint64_t(savesFailing) << 40 | uint64_t(currentLanguage()) << 48;
}

bool ParentsMenu::press(Vec2 p, double now) {
    now_ = now;
    taken_ = true;
    pressedId_.clear();
    // An open page takes presses beside its buttons as well, so they cannot reach the game;
    // pressedId_ then stays empty and the release runs nothing.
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
        fill_ = 0;
        return true;
    }
    taken_ = false;
    return false;
}

bool ParentsMenu::release(Vec2 p) {
    if (!taken_) return false;
    taken_ = false;
    // Lifting early cancels the hold. If update() has already opened the menu under the finger,
    // pressedId_ is empty and this release taps no button.
    holding_ = false;
    if (speakerHeld_) {
        speakerHeld_ = false;
        if (inside(kSpeaker, p)) {
            muted = !muted;
            // The menu may have been opened by open() while the finger was still on the speaker.
            if (page_ == Page::Menu) show(Page::Menu);
            if (act_.setMuted) act_.setMuted(muted);
        }
        return true;
    }
    // A button runs when the finger lifts on the one it went down on.
    for (auto& b : buttons_)
        if (b.id == pressedId_ && inside(b.box, p)) {
            // tap() may rebuild buttons_ and leave b dangling, so the loop has to stop right after
            // it.
            std::string id = pressedId_;
            tap(id);
            break;
        }
    pressedId_.clear();
    return true;
}

void ParentsMenu::update(double now) {
    now_ = now;
    if (page_ == Page::GateWait && now >= waitUntil_) show(Page::Gate);
    if (!holding_ || modal()) return;
    // A hold begun at 10.0 s is at 0.75 by 11.5 s and opens the menu at 12.0 s.
    fill_ = std::clamp((now - holdStart_) / kHoldSeconds, 0.0, 1.0);
    if (fill_ >= 1) {
        holding_ = false;
        show(Page::Menu);
    }
}

bool ParentsMenu::tap(const std::string& id) {
    auto has = [&](const std::string& want) {
        return std::any_of(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.id == want; });
    };
    // An id that is not on the open page is refused, so "yes" cannot reset anything except from
    // the confirmation.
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
        } else if (id == "cards") {
            cards = !cards;
            if (act_.setCards) act_.setCards(cards);
            show(Page::Menu);
        } else if (id == "home") {
            // Closed before the callback runs, so a page the callback opens is not closed again.
            close();
            if (act_.home) act_.home();
        } else if (id == "reset") {
            show(Page::ResetPick);
        } else if (id == "language") {
            int next = (currentLanguage() + 1) % kLanguageCount;
            // The language must change before show(), which translates the labels as it builds
            // them.
            if (act_.setLanguage) act_.setLanguage(next);
            else useLanguage(next);
            show(Page::Menu);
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
        if (id == "yes") {
            if (act_.resetDish) act_.resetDish(dish_);
            show(Page::ResetDone);
        } else {
            show(Page::Menu);
        }
        return true;
    case Page::ResetDone: show(Page::Menu); return true;
    case Page::Gate:
        // Leaves the switch for the shared ending below, which drops the link.
        if (id == "cancel") break;
        answered(id == "answer" + std::to_string(answer_));
        return true;
    case Page::GateWait:
    case Page::LinkFailed: break;
    }
    // Cancel, or OK after a link that could not be opened: the link is dropped.
    pendingLink_.clear();
    question_ = 0;
    close();
    return true;
}

}  // namespace tb::app
