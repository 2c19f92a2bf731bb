// The JSON that crosses the bridge: mostly flat objects of texts.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/json.h"
#include "net/text_map.h"

namespace net {

using Json = rapidjson::Value;

using core::parseJson;

// These take any value, and give nothing for one of the wrong shape.
std::string textMember(const Json& object, const char* key);
TextMap textMembers(const Json& object);
std::vector<TextMap> objectsOf(const Json& array);

std::string toJson(const TextMap& object);
std::string toJson(std::span<const TextMap> objects);
std::string toJson(std::span<const std::string> texts);

}  // namespace net
