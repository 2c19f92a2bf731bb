// Reads the favourites file: {"favorite":[{"idx":0,"slotType":27}]}.
#pragma once

#include <map>
#include <string>

class JsonReader {
public:
    using Favorites = std::map<int, int>;  // position to game type

    // The user default that holds the number of favourites read last.
    static constexpr const char* kCountKey = "favoriteSlotCount";

    // The name is relative to the writable folder. A corrupt file is logged and gives no entries.
    static void parseToJSON(const std::string& fileName, Favorites& favorites);
    // -1 when the position holds no game type.
    static int getSlotNumber(int position, const Favorites& favorites);
};
