// Which language the desktop asks for, and the number words the grown-ups' question reads.
#include <doctest/doctest.h>

#include <map>
#include <set>
#include <string>

#include "platform/language.h"
#include "platform/number_words.h"

namespace {

// Turns a language code into its index in kLanguages, so the tables below do not depend on the
// order of the languages. Gives -1 for a code that is not listed.
int code(const char* c) {
    for (int i = 0; i < tb::kLanguageCount; ++i)
        if (std::string(tb::kLanguages[i].code) == c) return i;
    return -1;
}

}  // namespace

TEST_CASE("language: locale names map to the languages spoken, any country and encoding") {
    // A null want stands for no match, which languageOfLocale reports as -1.
    struct Case { const char* locale; const char* want; };
    // Country, encoding and the part after @ do not stop a match: pt_PT and plain pt both give
    // pt_BR. C and POSIX name no language, and _DE has nothing before the underscore.
    const Case cases[] = {
        {"de", "de"}, {"de_DE.UTF-8", "de"}, {"de_AT@euro", "de"}, {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT", "pt_BR"}, {"pt", "pt_BR"}, {"en_GB.UTF-8", "en"}, {"ru_RU.KOI8-R", "ru"}, {"tr_TR", "tr"},
        {"C", nullptr}, {"C.UTF-8", nullptr}, {"POSIX", nullptr}, {"ja_JP.UTF-8", nullptr}, {"", nullptr}, {"_DE", nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.locale);
        CHECK(tb::languageOfLocale(c.locale) == (c.want ? code(c.want) : -1));
    }
}

TEST_CASE("language: LANGUAGE's list first, then the first of LC_ALL, LC_MESSAGES, LANG that is set; English else") {
    using Env = std::map<std::string, std::string>;
    // A variable left out of env is unset, which differs from one present with an empty value.
    struct Case { Env env; const char* want; };
    // In the second row ja is skipped, pl is taken before de, and LANG is not what decides.
    const Case cases[] = {
        {{{"LANGUAGE", "fr:de"}, {"LANG", "ru_RU.UTF-8"}}, "fr"},
        {{{"LANGUAGE", "ja:pl:de"}, {"LANG", "ru_RU.UTF-8"}}, "pl"},       // the first the game speaks
        {{{"LANGUAGE", "ja"}, {"LC_ALL", "it_IT.UTF-8"}}, "it"},           // none: the locale decides
        {{{"LC_ALL", "tr_TR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "nl_NL"}}, "tr"},
        {{{"LC_MESSAGES", "ru_RU"}, {"LANG", "nl_NL"}}, "ru"},
        {{{"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, "nl"},                 // set but empty counts as unset
        {{{"LANG", "es_MX.UTF-8"}}, "es"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},                // LC_ALL wins even when it is C
        {{{"LANG", "ja_JP.UTF-8"}}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& [k, v] : c.env) shown += k + "=" + v + " ";
        CAPTURE(shown);
        // Stands in for the process environment, so the test neither reads nor changes the real
        // one. The returned pointer belongs to the string in c.env, which outlives the call.
        int got = tb::languageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        CHECK(got == code(c.want));
    }
}

TEST_CASE("number words: every language names each number up to the largest, all different, nothing past it") {
    for (int l = 0; l < tb::kLanguageCount; ++l) {
        CAPTURE(tb::kLanguages[l].code);
        std::set<std::string> seen;
        for (int n = 0; n <= tb::kLargestNumberWord; ++n) {
            // REQUIRE rather than CHECK, because the lines below build strings from w and must not
            // be handed a null pointer.
            const char* w = tb::numberWord(l, n);
            REQUIRE(w);
            CHECK(std::string(w).size() >= 2);
            // insert reports false in second for a word already seen, so two numbers sharing a
            // word within one language fail here. The set is made anew for each language.
            CHECK(seen.insert(w).second);
        }
        // Both ends are probed just outside the range, -1 and one past the largest, and must give
        // null.
        CHECK(tb::numberWord(l, -1) == nullptr);
        CHECK(tb::numberWord(l, tb::kLargestNumberWord + 1) == nullptr);
    }
    // A row shifted by one would still pass the checks above.
    struct Case { const char* lang; int n; const char* word; };
    // One known word per language ties the rows to their numbers and to their languages, which the
    // checks for length and difference cannot do.
    const Case cases[] = {{"en", 7, "seven"}, {"de", 5, "fünf"}, {"fr", 9, "neuf"}, {"es", 6, "seis"}, {"it", 8, "otto"},
                          {"pt_BR", 4, "quatro"}, {"nl", 9, "negen"}, {"pl", 5, "pięć"}, {"tr", 6, "altı"},
                          {"ru", 4, "четыре"}};
    for (const Case& c : cases) CHECK(std::string(tb::numberWord(code(c.lang), c.n)) == c.word);
    // The language index is bounded too: kLanguageCount is one past the last valid one.
    CHECK(tb::numberWord(tb::kLanguageCount, 1) == nullptr);
}
