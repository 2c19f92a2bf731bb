/*
 * Gives the shared pay pages their three columned pages and the jackpot popup its files and
 * layout, which differ by tier only in the animation.
 */
#include "titles/rizuvivu/pages.h"

namespace rizuvivu {

const slot::PayPages kPayPages{
    .count = 3,
    .texts = {slot::priced(3, 10, 3)},
    .columns = {{2, {3}, 2, 16}, {2, slot::numbers(4, 10), 3, 16}},
    .color = engine::kBlack,
};

popups::JackpotLook jackpotLook(int tier, int /*extra*/) {
    // Tier 0, the top, takes animation 9, and each lower tier one less, so tier 4 takes 5.
    constexpr int kMostStars = 9;
    return {.package = "rizuvivudere",
            .folder = "jackpot/",
            .animation = "jackpot_popup_" + std::to_string(kMostStars - tier) + ".ccbi",
            .share = {"btn_share_01.png", "btn_share_01.png"},
            .ok = {"btn_close_01.png", "btn_close_02.png"},
            .places = {.amountY = -70, .topAmountY = -50, .myPotY = -138, .buttonsY = -245}};
}

}  // namespace rizuvivu
