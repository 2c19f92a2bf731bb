// The featured machines' free-spin counter: the caption it shows for each count of spins left, as a series
// starts and as each of its spins does, read off the panel.
#include <gmock/gmock.h>

#include <array>

#include "tests/slot/member_times.h"
#include "titles/carnival/machine.h"
#include "titles/cocktail/machine.h"
#include "titles/takers/machine.h"
#include "titles/zararurader/machine.h"
#include "titles/zarizidiziro/machine.h"
#include "titles/zorudezudadi2/machine.h"

namespace {

constexpr int kCounts[] = {0, 1, 2, 3, 10};

// For each count, text_freespin2.png or else text_freespin.png.
using Captions = std::array<bool, std::size(kCounts)>;
constexpr Captions kSecondFromTwo{false, false, true, true, true};
constexpr Captions kSecondBelowTwo{true, true, false, false, false};

struct Member {
    const char* name;
    const slot::Title& (*title)();
    Captions second;
};

const Member kMembers[] = {
    {"carnival", carnival::title, kSecondFromTwo},
    {"cocktail", cocktail::title, kSecondFromTwo},
    {"zararurader", zararurader::title, kSecondBelowTwo},
    {"takers", takers::title, kSecondBelowTwo},
    {"zarizidiziro", zarizidiziro::title, kSecondBelowTwo},
    {"zorudezudadi2", zorudezudadi2::title, kSecondBelowTwo},
};

// The family's counter and entry, which a spin's start and a series' start call.
struct Counter : CSlotBaseFeatured {
    using CSlotBaseFeatured::EnterFreeSpins;
    using CSlotBaseFeatured::ShowFreeSpinsLeft;
};

class FreeSpinCaption : public test::MemberSuite<Member> {
protected:
    CSlotBaseFeatured& featured() const { return dynamic_cast<CSlotBaseFeatured&>(room()); }
    std::string caption() const { return featured().m_FreeSpinPanel->m_Caption->texture()->path(); }
    static const char* pictureFor(bool second) {
        return second ? "/text_freespin2.png" : "/text_freespin.png";
    }
};

TEST_P(FreeSpinCaption, EachCountOfSpinsLeftShowsItsCaption) {
    for (std::size_t i = 0; i < std::size(kCounts); ++i) {
        featured().m_FreeSpinLeft = kCounts[i];
        (featured().*&Counter::ShowFreeSpinsLeft)();
        EXPECT_THAT(caption(), testing::EndsWith(pictureFor(GetParam().second[i]))) << kCounts[i];
    }
}

// The caption that the last series ended on does not stand at the next one's start.
TEST_P(FreeSpinCaption, ASeriesStartsWithTheCaptionOfItsOwnCount) {
    featured().m_FreeSpinLeft = 0;
    (featured().*&Counter::ShowFreeSpinsLeft)();
    (featured().*&Counter::EnterFreeSpins)(3);
    EXPECT_EQ(featured().m_FreeSpinLeft, 3);
    EXPECT_THAT(caption(), testing::EndsWith(pictureFor(GetParam().second[3])));
}

INSTANTIATE_TEST_SUITE_P(Members, FreeSpinCaption, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
