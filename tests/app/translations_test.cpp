// Every text a person reads, in every language: translated, in the game's font, and fitting
// the box it is drawn in at the real size of the 960 x 640 page. The voice clips of every
// language are there and audible.
#include "draw_fixture.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "app/overlay_draw.h"
#include "app/parents_menu.h"
#include "platform/language.h"
#include "platform/number_words.h"
#include "app/renderer_frame.h"

namespace {

// Texts come from two sources, the ids in the .pot template and the scene files, and each language
// is then picked by index with tb::useLanguage. That choice is state shared by the whole program,
// so the cases that change it hold an InLanguage guard. Under the chosen language the ids go
// through tb::tr, and the results are compared with the ids, rendered with SDL_ttf to see how far
// they must shrink, or split into code points to look up in the font. The voice case stands apart:
// it reads clip tables and measures decoded samples with SDL_mixer.
const fs::path kSource = TB_SOURCE_DIR;
using tb::app::kSmallestShrink;

// Catalogues must be bound before the first tb::tr, so declare the guard ahead of any translated
// text. A failed REQUIRE throws, and the destructor still puts English back for the cases that run
// afterwards.
struct InLanguage {
    InLanguage() { tb::bindCatalogues(TB_LOCALE_BUILD_DIR); }
    ~InLanguage() { tb::useLanguage(tb::kEnglish); }
};

// The texts of the catalogue template, as the sources write them.
std::vector<std::string> templateTexts() {
    // A template that cannot be opened gives an empty list, not an error here, so callers check
    // that something came back before they loop over it.
    std::ifstream in(kSource / "po" / "tinybakery.pot");
    std::vector<std::string> out;
    std::string line, cur;
    bool inId = false;
    auto unquote = [](const std::string& q) {
        std::string s;
        // Starting at 1 and stopping before the last character drops the quotes around the string.
        for (size_t i = 1; i + 1 < q.size(); ++i) {
            // An escape becomes the character it stands for: newline, tab, or the escaped
            // character itself, as for a quote. The bound keeps the closing quote from being taken
            // as part of an escape.
            if (q[i] == '\\' && i + 2 < q.size()) {
                char e = q[++i];
                s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                s += q[i];
            }
        }
        return s;
    };
    while (std::getline(in, line)) {
        // The space after msgid matters: without it msgid_plural would match too. The six
        // characters cut off are exactly this prefix, so unquote receives the string from its
        // opening quote.
        if (line.rfind("msgid ", 0) == 0) {
            inId = true;
            cur = unquote(line.substr(6));
        } else if (inId && !line.empty() && line[0] == '"') {
            // A long id is spread over several quoted lines, often after an empty first one, and
            // they join with nothing between them.
            cur += unquote(line);
        } else if (inId) {
            // The first line that is neither an id nor its continuation ends the id. With inId
            // off, the quoted lines under msgstr are passed over. The empty id belongs to the
            // template's header and is dropped.
            inId = false;
            if (!cur.empty()) out.push_back(cur);
        }
    }
    return out;
}

// Opens each pixel size once and keeps it, so the pointers from at() stay valid until this object
// is destroyed. Fonts must be closed before TTF_Quit, which is why the destructor does both in
// this order.
struct Fonts {
    std::map<int, TTF_Font*> open;
    Fonts() { REQUIRE(TTF_Init() == 0); }
    ~Fonts() {
        for (auto& [px, f] : open) TTF_CloseFont(f);
        TTF_Quit();
    }
    TTF_Font* at(int px) {
        if (!open.count(px)) {
            open[px] = TTF_OpenFont((kSource / "assets" / "font" / "Comfortaa-Bold.ttf").c_str(), px);
            REQUIRE(open[px]);
            TTF_SetFontWrappedAlign(open[px], TTF_WRAPPED_ALIGN_CENTER);
        }
        return open[px];
    }
};

// How far the drawing must shrink the text to fit the box, as written or wrapped between words
// to the box's width (`wrapOnly`: a scene's text, always wrapped): 1 when it fits as it is; 0
// when a single word is wider than the box.
float shrinkToFit(TTF_Font* f, const std::string& text, float w, float h, bool wrapOnly = false) {
    std::string word;
    std::istringstream words(text);
    // Splits at any white space, line breaks included, so each word is measured alone, before
    // wrapping is tried.
    while (words >> word) {
        int ww = 0, wh = 0;
        TTF_SizeUTF8(f, word.c_str(), &ww, &wh);
        if (ww > w) return 0;
    }
    auto fit = [&](int wrap) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        REQUIRE(s);
        // The tighter side decides and 1 is the ceiling, so small texts are never enlarged. A 250
        // x 30 rendering in a 200 x 40 box gives min(1, 0.8, 1.33) = 0.8.
        float k = std::min({1.f, w / float(s->w), h / float(s->h)});
        SDL_FreeSurface(s);
        return k;
    };
    // A wrap width of 0 breaks lines only at the newlines in the text. That result stands if the
    // shrinking is tolerable; otherwise the text is wrapped to the box. With wrapOnly the 0 falls
    // below kSmallestShrink and forces the wrapped measurement.
    float k = wrapOnly ? 0 : fit(0);
    return k >= kSmallestShrink ? k : fit(int(w));
}

// Every page and state of the parents' layer, each once.
std::vector<tb::app::OverlayText> everyMenuText() {
    using tb::app::ParentsMenu;
    std::vector<tb::app::OverlayText> all;
    auto take = [&all](const ParentsMenu& m) {
        auto t = tb::app::parentsTexts(m);
        all.insert(all.end(), t.begin(), t.end());
    };
    ParentsMenu m{{}, 1};
    // The page is read before and after the three taps, with savesFailing off and then on, which
    // makes four readings.
    for (bool failing : {false, true}) {
        m.savesFailing = failing;
        m.open();
        take(m);
        m.tap("sound");
        m.tap("fullscreen");
        m.tap("cards");
        take(m);
    }
    // Three pages for each of the four dishes: the choice of dish, the question about it, and what
    // follows "yes".
    for (int d = 1; d <= 4; ++d) {
        m.open();
        m.tap("reset");
        take(m);
        m.tap("dish" + std::to_string(d));
        take(m);
        m.tap("yes");
        take(m);
    }
    // The game's longest link, on the question pages and the page saying it could not open.
    const std::string link = "https://example.org/tinybakery/privacy";
    // Every pair of terms comes up among this many seeds; the longest words are what matter.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        // The seed decides the question, so each one needs a fresh menu. The answer is asked for
        // again before each tap because the second question has its own sum.
        ParentsMenu q{{}, seed};
        q.requestLink(link);
        take(q);
        q.tap("answer" + std::to_string(q.answer()));  // the second question
        take(q);
        q.tap("answer" + std::to_string(q.answer()));  // nothing opens links here
        take(q);
    }
    // The loop above always answers correctly, so the page after a wrong answer is fetched here,
    // with a number one too high.
    ParentsMenu wrong{{}, 1};
    wrong.requestLink(link);
    wrong.tap("answer" + std::to_string(wrong.answer() + 1));
    take(wrong);
    return all;
}

// The scenes' texts a translation reaches (those of the catalogue) with their boxes.
struct SceneText {
    std::string scene, object, text;
    // In scene units, to be multiplied by kTextPxPerUnit before measuring. A box of 0 means the
    // scene gives no textBox, which the fitting case refuses.
    float size = 0, boxW = 0, boxH = 0;
};
std::vector<SceneText> translatedSceneTexts(const std::set<std::string>& catalogue) {
    std::vector<SceneText> out;
    // A std::function because the lambda has to call itself. It descends into every object and
    // array, so a text is found at any depth and under any key.
    std::function<void(const std::string&, const nlohmann::json&)> walk = [&](const std::string& scene, const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.contains("sprite") && j["sprite"].is_object() && j["sprite"].contains("text")) {
                const auto& s = j["sprite"];
                std::string t = s["text"].get<std::string>();
                // The text must equal a catalogue id exactly; others have no translation to
                // measure.
                if (catalogue.count(t)) {
                    SceneText st{scene, j.value("name", "?"), t, s.value("textSize", 0.5f)};
                    if (s.contains("textBox")) st.boxW = s["textBox"][0], st.boxH = s["textBox"][1];
                    out.push_back(st);
                }
            }
            for (auto& [k, v] : j.items()) walk(scene, v);
        } else if (j.is_array()) {
            for (auto& v : j) walk(scene, v);
        }
    };
    for (auto& e : fs::directory_iterator(kSource / "scenes"))
        if (e.path().extension() == ".json") walk(e.path().filename().string(), nlohmann::json::parse(std::ifstream(e.path())));
    return out;
}

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte tells how many bytes the character takes, and the mask keeps its payload
        // bits. For é, bytes C3 A9: n is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9. The input is
        // expected to be valid UTF-8.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

TEST_CASE("translations: every text of the sources reads differently in some language, and the catalogues load") {
    InLanguage guard;
    auto texts = templateTexts();
    // Guards against an unread template, with which the loops below would pass without checking
    // anything.
    REQUIRE(texts.size() > 30);
    for (int l = 1; l < tb::kLanguageCount; ++l) {
        tb::useLanguage(l);
        std::string langCode = tb::kLanguages[l].code;
        CAPTURE(langCode);
        // A missing catalogue would leave every text English.
        int changed = 0;
        for (auto& t : texts) changed += std::string(tb::tr(t.c_str())) != t;
        // Some words are the same in two languages, so a quarter may stay unchanged: of 40 texts,
        // more than 30 must differ.
        CHECK(changed > int(texts.size()) * 3 / 4);
    }
    tb::useLanguage(tb::kEnglish);
    for (auto& t : texts) CHECK(std::string(tb::tr(t.c_str())) == t);
}

TEST_CASE("translations: every text of the parents' layer and of the scenes fits its box at its real size") {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    InLanguage guard;
    Fonts fonts;
    auto texts = templateTexts();
    std::set<std::string> catalogue(texts.begin(), texts.end());
    // Scene texts are gathered once as ids and translated inside the loop. The menu texts are
    // built anew for each language, since they are measured just as the menu gives them.
    auto scene = translatedSceneTexts(catalogue);
    REQUIRE_FALSE(scene.empty());  // the privacy notice at least
    for (int l = 0; l < tb::kLanguageCount; ++l) {
        tb::useLanguage(l);
        std::string langCode = tb::kLanguages[l].code;
        CAPTURE(langCode);
        std::set<std::string> done;
        for (auto& t : everyMenuText()) {
            // The same text in a box of the same width is measured once per language, which spares
            // the hundreds of question pages most of their renderings.
            if (!done.insert(t.text + "@" + std::to_string(t.box.w)).second) continue;
            CAPTURE(t.text);
            CHECK(shrinkToFit(fonts.at(t.px), t.text, t.box.w, t.box.h) >= kSmallestShrink);
        }
        for (auto& s : scene) {
            CAPTURE(s.scene);
            CAPTURE(s.object);
            std::string shown = tb::tr(s.text.c_str());
            CAPTURE(shown);
            // Without a box a longer translation would run over whatever is beside it.
            REQUIRE(s.boxW > 0);
            // The font takes whole pixels, so the size is rounded. The box below is scaled by the
            // same factor, which puts both in pixels.
            int px = int(std::lround(s.size * tb::app::kTextPxPerUnit));
            CHECK(shrinkToFit(fonts.at(px), shown, s.boxW * tb::app::kTextPxPerUnit, s.boxH * tb::app::kTextPxPerUnit, true) >=
                  kSmallestShrink);
        }
    }
}

TEST_CASE("translations: the game's font has every letter of every language") {
    InLanguage guard;
    Fonts fonts;
    // Whether a glyph exists does not depend on the size, so one size is enough.
    TTF_Font* f = fonts.at(30);
    auto texts = templateTexts();
    for (int l = 0; l < tb::kLanguageCount; ++l) {
        tb::useLanguage(l);
        std::vector<std::string> shown{tb::kLanguages[l].name};
        for (auto& t : texts) shown.push_back(tb::tr(t.c_str()));
        for (int n = 0; n <= tb::kLargestNumberWord; ++n) shown.push_back(tb::numberWord(l, n));
        for (auto& s : shown)
            for (char32_t c : codePoints(s)) {
                // A line break is never drawn, so the font need not have a glyph for it.
                if (c == '\n') continue;
                std::string langCode = tb::kLanguages[l].code;
                CAPTURE(langCode);
                CAPTURE(s);
                CHECK_MESSAGE(TTF_GlyphIsProvided32(f, Uint32(c)), "U+", std::hex, uint32_t(c));
            }
    }
}

TEST_CASE("link question: its two terms are written as words of the language shown, for every term it can use") {
    using tb::app::ParentsMenu;
    InLanguage guard;
    for (int l = 0; l < tb::kLanguageCount; ++l) {
        tb::useLanguage(l);
        std::string langCode = tb::kLanguages[l].code;
        CAPTURE(langCode);
        std::set<int> termsSeen;
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            ParentsMenu q{{}, seed};
            q.requestLink("https://example.org");
            const std::string& title = q.title();
            int sum = q.answer();
            bool found = false;
            // The menu tells the sum but not the terms, so every split of it within the allowed
            // range is tried against the title.
            for (int a = ParentsMenu::kLowestTerm; a <= ParentsMenu::kHighestTerm; ++a) {
                int b = sum - a;
                if (b < ParentsMenu::kLowestTerm || b > ParentsMenu::kHighestTerm) continue;
                // Searching from the front for one term and from the back for the other lets equal
                // terms match at two places. A word that occurs once gives pa == pb and does not
                // count as a pair.
                auto pa = title.find(tb::numberWord(l, a)), pb = title.rfind(tb::numberWord(l, b));
                if (pa != std::string::npos && pb != std::string::npos && pa < pb) {
                    found = true;
                    termsSeen.insert(a);
                    termsSeen.insert(b);
                }
            }
            CAPTURE(title);
            CHECK(found);
            CHECK(title.find(std::to_string(sum)) == std::string::npos);  // never the answer in digits
        }
        // Both bounds belong to the range, hence the + 1. A term that no seed brings up fails
        // here.
        CHECK(termsSeen.size() == size_t(ParentsMenu::kHighestTerm - ParentsMenu::kLowestTerm + 1));
    }
}

TEST_CASE("voices: every language speaks every clip of the English table, at the voice's level and none cut short") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    REQUIRE(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
    // SDL_mixer converts a clip to the opened format as it loads. The sample arithmetic below
    // relies on this one: 16 bits, one channel, 44100 samples a second.
    REQUIRE(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0);
    auto clips = [](const std::string& lang) {
        std::vector<std::string> names;
        std::ifstream in(kSource / "tools" / "assets" / "voice" / (lang + ".txt"));
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') names.push_back(line.substr(0, line.find('\t')));
        return names;
    };
    auto english = clips("en");
    // An unread table would give an empty list, and then no clip would be checked.
    REQUIRE(english.size() >= 18);
    for (int l = 0; l < tb::kLanguageCount; ++l) {
        std::string lang = tb::kLanguages[l].code;
        CAPTURE(lang);
        // Compares the order as well as the names.
        CHECK(clips(lang) == english);
        for (auto& c : english) {
            CAPTURE(c);
            fs::path file = kSource / "assets" / "sounds" / "voice" / lang / (c + ".ogg");
            Mix_Chunk* ch = Mix_LoadWAV(file.c_str());
            REQUIRE_MESSAGE(ch, file.string());
            auto* s = reinterpret_cast<const int16_t*>(ch->abuf);
            size_t n = ch->alen / 2;
            // Full scale is 32768, so a peak of about 13045 is -8 dB. A silent clip gives minus
            // infinity and fails.
            int peak = 0;
            for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
            // At 44100 samples a second, 0.4 s is 17640 samples.
            CHECK(double(n) / 44100 > 0.4);  // two words at least
            // Every voice as loud as the English one: peaks at -8 dBFS, as the mix expects.
            CHECK(20 * std::log10(peak / 32768.0) == doctest::Approx(-8).epsilon(0.2));
            Mix_FreeChunk(ch);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
