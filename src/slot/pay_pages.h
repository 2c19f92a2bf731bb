// What a title's pay-table screen shows (docs/titles.md). Where things stand is the art's business: the
// screen reads that from the package's layout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "engine/geometry.h"

namespace slot {

// What `count` of the machine's symbol `id` pay at the present bet.
using Price = std::function<Money(int id, int count)>;

// The pages number their symbols in their own way. A rule gives the text for a number and a count, or none.
using PayText = std::function<std::string(int number, int count, const Price&)>;

// "5 - 12K"; nothing for a count that doesn't pay. The ids of a range rise with its numbers.
PayText priced(int number, int id);
PayText priced(int first, int last, int firstId);
// The same without the count: " 12K".
PayText amountOnly(int first, int last, int firstId);
PayText fixedText(int number, int count, std::string text);
// Only if that many of `id` pay.
PayText textIfPaid(int number, int count, int id, std::string text);
// Number 1: "5 - JackPot", and below it what symbol 1 pays.
PayText jackpotRow();
// The same, but counts 2 to 4 are shown even when they pay nothing, and count 1 never is.
PayText fullJackpotRow();

// first, first + 1 … last
std::vector<int> numbers(int first, int last);

// Columns of one page that look alike, each listing the counts from the longest run down. They take the
// rectangles that the page's picture leaves free, in order.
struct PayColumns {
    int page = 1;
    std::vector<int> symbols;  // numbers; one may come twice
    int downTo = 1;
    int fontSize = 20;
    std::optional<engine::Color> color;  // when it is not the title's
    bool onLayer = false;                // over the page instead of in it, and so never scaled with it
    // Without a step the rows are spaced and centred to suit their rectangle. With one they start in its
    // upper left corner.
    float step = 0;
    float boxHeight = 0;  // of a row; by default to suit the font
    int upFrom = 5;       // 3 on three reels
};

struct PayPages {
    // The last rule that has a text holds.
    std::string text(int number, int count, const Price& price) const;

    int count = 0;
    std::vector<PayText> texts;
    std::vector<PayColumns> columns;
    engine::Color color = engine::kWhite;

    float scale = 1;                 // of the pages, from their lower left corner
    bool hasBackground = true;       // bg_paytable.png
    bool hasDecoration = false;      // bg_deco.png, in front
    bool jpegPages = false;          // paytablepage_01.jpg … in place of the sheet paytablepage.plist
    bool mirroredLeftArrow = false;  // it is the right one's picture
    bool singlePage = false;         // no arrows: whoever opens the screen chooses the page
};

}  // namespace slot
