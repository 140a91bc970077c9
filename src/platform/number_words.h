#pragma once
// Numbers written as words, per language (the table index of platform/language.h): the
// grown-ups' question writes its terms this way, so reading it needs a reader.
namespace tb {

inline constexpr int kLargestNumberWord = 20;
/// The word for 0..kLargestNumberWord in that language, in the form that names the number
/// on its own; null outside that range.
const char* numberWord(int language, int n);

}  // namespace tb
