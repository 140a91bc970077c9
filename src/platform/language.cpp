#include "platform/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace tb {

namespace {

constexpr const char* kDomain = "tinybakery";
int g_language = kEnglish;
bool g_bound = false;

bool isSet(const char* v) { return v && *v; }

}  // namespace

int languageOfLocale(std::string_view locale) {
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    std::string_view lang = base.substr(0, base.find('_'));
    if (lang.empty()) return -1;
    int match = -1;
    for (int i = 0; i < kLanguageCount; ++i) {
        std::string_view code = kLanguages[i].code;
        if (code == base) return i;
        // Portuguese of any country reads the Brazilian texts rather than English.
        if (code.substr(0, code.find('_')) == lang && match < 0) match = i;
    }
    return match;
}

int languageFromEnvironment(const EnvLookup& env) {
    if (const char* list = env("LANGUAGE"); isSet(list)) {
        std::string_view rest = list;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            if (int i = languageOfLocale(rest.substr(0, colon)); i >= 0) return i;
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = env(name); isSet(v)) {
            int i = languageOfLocale(v);
            return i < 0 ? kEnglish : i;
        }
    return kEnglish;
}

int languageFromEnvironment() {
    return languageFromEnvironment([](const char* n) { return static_cast<const char*>(std::getenv(n)); });
}

void bindCatalogues(const std::filesystem::path& localeDir) {
    bindtextdomain(kDomain, localeDir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    // glibc ignores LANGUAGE in the "C" locale; C.UTF-8 is built in and keeps numbers as they were.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    // The C library's own messages (strerror, in logged warnings) stay as they always were.
    bindtextdomain("libc", "/nonexistent");
    g_bound = true;
    int keep = g_language;
    for (int i = 0; i < kLanguageCount; ++i) {
        useLanguage(i);
        (void)dgettext(kDomain, "Back");
    }
    useLanguage(keep);
}

void useLanguage(int index) {
    if (index < 0 || index >= kLanguageCount) index = kEnglish;
    g_language = index;
    // Only this process's own catalogue reads it; what the desktop set was read before.
    if (!g_bound) return;
    setenv("LANGUAGE", kLanguages[index].code, 1);
    textdomain(kDomain);  // forgets the texts looked up in the language before
}

int currentLanguage() { return g_language; }
const char* voice() { return kLanguages[g_language].code; }

const char* tr(const char* msgid) {
    if (!g_bound || g_language == kEnglish || !*msgid) return msgid;
    return dgettext(kDomain, msgid);
}

}  // namespace tb
