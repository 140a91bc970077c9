#pragma once
// What a read scene holds, for the core files that walk it (the loader, the scene-art walk);
// RapidJSON stays out of scene_loader.h.
#include "platform/json_document.h"
#include "platform/scene_loader.h"

namespace tb {

struct SceneData::Document {
    rapidjson::Document doc;
};

}  // namespace tb
