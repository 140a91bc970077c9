/*
 * Gives the word for a small whole number by indexing a constant table, with the language as the
 * row and the number itself as the column. The rows carry no language code, so adding a language
 * to kLanguages means adding its row at the same position here. Calls share no changing state and
 * may come in any order, and the words are string literals that stay valid for the whole run.
 */
#include "platform/number_words.h"

#include "platform/language.h"

namespace tb {

namespace {

using Words = const char* [kLargestNumberWord + 1];

// In the order of kLanguages.
const Words kWords[] = {
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
     "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"},
    {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwölf",
     "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn", "zwanzig"},
    {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze",
     "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf", "vingt"},
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce",
     "trece", "catorce", "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve", "veinte"},
    {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci", "undici",
     "dodici", "tredici", "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove", "venti"},
    {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze", "doze",
     "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove", "vinte"},
    {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "elf", "twaalf",
     "dertien", "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien", "twintig"},
    {"zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć", "dziesięć",
     "jedenaście", "dwanaście", "trzynaście", "czternaście", "piętnaście", "szesnaście", "siedemnaście",
     "osiemnaście", "dziewiętnaście", "dwadzieścia"},
    {"sıfır", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz", "on", "on bir", "on iki",
     "on üç", "on dört", "on beş", "on altı", "on yedi", "on sekiz", "on dokuz", "yirmi"},
    {"ноль", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять", "десять",
     "одиннадцать", "двенадцать", "тринадцать", "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать",
     "восемнадцать", "девятнадцать", "двадцать"},
};
// Compares the number of rows only: two swapped rows still compile and give one language the
// other's words. A row with too few words compiles too, its last entries being null.
static_assert(std::size(kWords) == kLanguageCount, "a row of number words for every language");

}  // namespace

// Both indices are checked because the lookup has no bounds check of its own. numberWord(1, 12)
// gives "zwölf"; numberWord(1, 21) and numberWord(-1, 3) give null, as a bad language does not
// fall back to English the way useLanguage does.
const char* numberWord(int language, int n) {
    if (language < 0 || language >= kLanguageCount || n < 0 || n > kLargestNumberWord) return nullptr;
    return kWords[language][n];
}

}  // namespace tb
