#pragma once
// The language a person reads and hears: chosen from the desktop's environment, the command
// line or the parents' menu, and looked up through gettext. Nothing the game logs, stores or
// replays goes through it: only what is shown or spoken.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tb {

struct Language {
    const char* code;  // the gettext catalogue's name, and the voice folder's
    const char* name;  // in the language itself, as a parent looks for it
};

/// Stored as the index in this table: new languages go at the end, none is ever removed.
inline constexpr Language kLanguages[] = {
    {"en", "English"},  {"de", "Deutsch"},   {"fr", "Français"},   {"es", "Español"},
    {"it", "Italiano"}, {"pt_BR", "Português (BR)"}, {"nl", "Nederlands"}, {"pl", "Polski"},
    {"tr", "Türkçe"},   {"ru", "Русский"},
};
inline constexpr int kLanguageCount = int(std::size(kLanguages));
inline constexpr int kEnglish = 0;
/// The stored setting of a choice made with --language or in the parents' menu.
inline constexpr const char* kLanguageKey = "language";

/// The table index of a locale name such as "de", "de_DE.UTF-8", "pt_BR" or "ru_RU@x";
/// -1 for one the game does not speak ("C", "ja_JP").
int languageOfLocale(std::string_view locale);

using EnvLookup = std::function<const char*(const char*)>;
/// The desktop's choice: the first known entry of LANGUAGE's list, else the language of the
/// first of LC_ALL, LC_MESSAGES and LANG that is set; English when that is none we speak.
int languageFromEnvironment(const EnvLookup& env);
int languageFromEnvironment();

/// Where the compiled catalogues are (LANG/LC_MESSAGES/tinybakery.mo). Loads every one
/// ahead, so a later change of language reads no file. It sets LANGUAGE: read the desktop's
/// choice before.
void bindCatalogues(const std::filesystem::path& localeDir);
/// Switches what tr() returns and what voice() names.
void useLanguage(int index);
int currentLanguage();
/// The folder name of the voice clips of the language in use.
const char* voice();

/// The text in the language in use, or `msgid` itself (English, or no catalogue).
const char* tr(const char* msgid);
/// Marks a text for the catalogue where it is defined; translated where it is shown.
#define N_(s) s

}  // namespace tb
