#pragma once
// Reading data files and numbers from outside without trusting them: a file is read only if
// it is a regular file under a size limit (a FIFO or a device would block or never end), JSON
// text is refused past a nesting depth before it is parsed (deep nesting overflows the stack
// of whatever walks it later), and numbers are converted only when they fit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tb {

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Failed };

/// Reads the whole file into `text` if it is a regular file of at most `maxBytes`. On Failed,
/// `error` holds the system's reason.
ReadResult readBoundedFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string* error = nullptr);
/// One line for a result other than Ok, e.g. "is not a regular file".
std::string describe(ReadResult r, size_t maxBytes);

/// Deepest nesting of arrays and objects in JSON text (strings are skipped).
int jsonDepth(std::string_view text);

/// The number as an integer in [lo, hi], or nothing (wrong type, fraction, out of range).
std::optional<int64_t> integerIn(const nlohmann::json& j, int64_t lo, int64_t hi);
/// The number as a finite value with |v| <= limit, or nothing.
std::optional<double> finiteWithin(const nlohmann::json& j, double limit);
/// Whole text as an integer in [lo, hi] (decimal, optional sign, nothing else), or nothing.
std::optional<int64_t> parseInteger(std::string_view s, int64_t lo, int64_t hi);
/// Whole text as a finite decimal number with |v| <= limit, or nothing.
std::optional<double> parseNumber(std::string_view s, double limit);

/// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validUtf8(std::string_view s);
/// A scene name that can only name a file in the scenes folder: letters, digits, '_' and '-'.
bool validSceneName(std::string_view s);

}  // namespace tb
