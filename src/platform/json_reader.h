#pragma once
// Scene text read by RapidJSON: its lexer takes a scene in a fraction of the time nlohmann's
// own does. The loader builds from RapidJSON's document (platform/json_document.h); this is
// the same reading as nlohmann's document, for the checks that hold it to nlohmann's (the same
// number types, the last of two equal keys, the same doubles).
#include <string_view>

#include <nlohmann/json.hpp>

namespace tb {

/// True with `out` set when the text is JSON this reader takes exactly as nlohmann would;
/// false for anything else (bad syntax, and the few inputs nlohmann treats otherwise, such as
/// a leading byte order mark, a lone low surrogate escape or a "-0"), which the caller gives to
/// nlohmann for its result or its error message. Arrays and objects nested deeper than
/// `maxDepth` are left too (the reader stops there, so its own recursion stays that shallow).
bool readJson(std::string_view text, nlohmann::json& out, int maxDepth);

/// Equal as documents, number types and the bits of every double included (json's own ==
/// takes 0 and 0u, or 0.0 and -0.0, as equal): what the checks hold the reader to.
bool sameJson(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace tb
