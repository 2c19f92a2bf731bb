/*
 * Supplies the built-in tones and turns a word into a tone. A word is looked up in the given
 * palette first and read as a hex colour only when no name matches. A hex colour becomes the base,
 * and its light and dark steps are mixed from it.
 */
#include "artgen/draw/color.h"

namespace artgen {
namespace {

constexpr Tone tone(unsigned light, unsigned base, unsigned dark) {
    return {rgb(light), rgb(base), rgb(dark)};
}

}  // namespace

// The table is built on the first call and shared by reference afterwards.
const Palette& standardPalette() {
    static const Palette palette = [] {
        Palette tones{
            {"gold", tone(0xfff7b8, 0xffc629, 0xb3640a)},   {"silver", tone(0xffffff, 0xc9d2e0, 0x66728c)},
            {"bronze", tone(0xffd2a1, 0xcf8140, 0x74370f)}, {"red", tone(0xff8270, 0xe51c2c, 0x850619)},
            {"wine", tone(0xd94a6b, 0x92102f, 0x45041a)},   {"orange", tone(0xffd070, 0xff8514, 0xb53c04)},
            {"yellow", tone(0xffffc2, 0xffe32e, 0xd99a06)}, {"lime", tone(0xe6ff8f, 0x93dc1f, 0x3f8708)},
            {"green", tone(0xa5f560, 0x35b520, 0x0c641b)},  {"forest", tone(0x4fc281, 0x11763f, 0x05381f)},
            {"teal", tone(0x7df5dd, 0x10b0a4, 0x065561)},   {"sky", tone(0xc2f3ff, 0x41bdff, 0x1168c4)},
            {"blue", tone(0x73c2ff, 0x1f6be8, 0x102c8a)},   {"navy", tone(0x466bd1, 0x1a2c80, 0x0a1040)},
            {"violet", tone(0xe2a8ff, 0xa343f5, 0x55169e)}, {"purple", tone(0xa45ce8, 0x5f21a8, 0x290b59)},
            {"pink", tone(0xffa6d8, 0xf73b9c, 0x990f63)},   {"brown", tone(0xc9925a, 0x86502a, 0x42220f)},
            {"sand", tone(0xffefc2, 0xe6bb70, 0x9e6e33)},   {"cream", tone(0xffffff, 0xfff3d6, 0xdbbd8a)},
            {"ice", tone(0xffffff, 0xcdeeff, 0x6fa8db)},    {"white", tone(0xffffff, 0xffffff, 0xc4cadb)},
            {"slate", tone(0x9ba3c2, 0x565d7d, 0x282b45)},  {"night", tone(0x3d2673, 0x1e1040, 0x0c0620)},
            {"black", tone(0x4d4a59, 0x1f1d26, 0x08070c)},
        };
        // These are copies, so replacing "purple" in a copy of the palette leaves its "main" as it
        // was.
        tones["main"] = tones["purple"];
        tones["accent"] = tones["pink"];
        tones["trim"] = tones["gold"];
        return tones;
    }();
    return palette;
}

std::optional<Tone> findTone(const Palette& palette, const std::string& word) {
    if (auto found = palette.find(word); found != palette.end()) return found->second;
    // Insisting on exactly six hex digits means that stoul below cannot throw or accept a sign;
    // "#fff" gives an empty result.
    if (word.size() != 7 || word[0] != '#' ||
        word.find_first_not_of("0123456789abcdefABCDEF", 1) != word.npos)
        return {};
    const Color base = rgb(std::stoul(word.substr(1), nullptr, 16));
    // For "#ff0000" the light step is (1, 0.45, 0.45) and the dark one about (0.53, 0, 0.024).
    return Tone{base.lighter(0.45), base, base.darker(0.48)};
}

}  // namespace artgen
