#pragma once
// Scene text as RapidJSON's document, for the loader inside the core (RapidJSON's headers are
// the core's own; nothing outside it sees them). One pool holds the whole file and goes at
// once, and members are found by a short scan; an nlohmann document of a scene cost two
// allocations a value to build and as many to free.
#include <string_view>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

namespace tb {

/// True with `out` set when the text is JSON that reads as nlohmann reads it (readJson's rule);
/// false for anything else, which the caller gives to nlohmann.
bool readDocument(std::string_view text, rapidjson::Document& out, int maxDepth);
/// The same value as nlohmann's document (a later repeated key wins, as in nlohmann).
nlohmann::json toJson(const rapidjson::Value& v);
/// An nlohmann document as RapidJSON's, for text only nlohmann takes (a byte order mark).
void fromJson(const nlohmann::json& j, rapidjson::Value& out, rapidjson::Document::AllocatorType& a);

}  // namespace tb
