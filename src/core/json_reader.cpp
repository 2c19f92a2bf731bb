/*
 * Loads the favourites file into a map from position to game type and looks positions up in it.
 * parseToJSON also leaves the number of entries in the user defaults, which tells a caller how
 * many positions to ask getSlotNumber for.
 */
#include "core/json_reader.h"

#include "core/json.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/user_defaults.h"

void JsonReader::parseToJSON(const std::string& fileName, Favorites& favorites) {
    const std::string path = engine::Files::instance().writableFolder() + fileName;
    // A file that cannot be read counts as empty text, which ends in the error below.
    const rapidjson::Document document = core::parseJson(engine::readFile(path).value_or(""));
    engine::logInfo(document.HasParseError() ? "document ParseError" : "document ParseSuccess");
    const rapidjson::Value* entries = core::jsonMember(document, "favorite");
    if (!entries || !entries->IsArray()) {
        return engine::logError("Parsing for JSON file failed : %s", path.c_str());
    }

    // Counts the entries of the array, including those skipped or repeated below.
    engine::UserDefaults::instance().setInt(kCountKey, static_cast<int>(entries->Size()));
    for (const rapidjson::Value& entry : entries->GetArray()) {
        const auto position = core::jsonNumber<int>(entry, "idx");
        const int gameType = core::jsonNumber<int>(entry, "slotType").value_or(0);
        // Without a position an entry is dropped; without a game type it is stored as 0, which
        // getSlotNumber turns into -1.
        if (position) favorites[*position] = gameType;
    }
}

int JsonReader::getSlotNumber(int position, const Favorites& favorites) {
    const auto found = favorites.find(position);
    return found != favorites.end() && found->second > 0 ? found->second : -1;
}
