// A dancer wild that shows after a free spin slides into full view and holds her reel for one spin.
#include "engine/color_layer.h"
#include "engine/log.h"
#include "titles/carnival/machine.h"

namespace carnival {

using namespace engine;

namespace {

constexpr int kDancingFigure = 10'002;
// On a fixed dancer; they are drawn in this order too.
enum Part { kBorder = 30, kShade = 40 };
constexpr Color4 kShadeColor{30, 30, 30, 155};

constexpr float kSecondsPerRow = 0.2f;
constexpr float kBeforeBorder = 1;
constexpr float kMoveSeconds = 3;

}  // namespace

Vec2 CCarnival::FeetOf(dancerFixData dancer) const {
    return m_Layout.cellInWindow({dancer.reel, dancer.feetRow}) - m_Layout.cell.center();
}

void CCarnival::ApplyFixedDancers() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; m_FixedReels[reel] && row < kRows; ++row) {
            m_Window[reel][row] = DancerFeet + row;
            logInfo("displayreel: change to fixed dancer, %d, %d, %d", reel, row, m_Window[reel][row]);
        }
    }
}

// A dancer wins or loses as a whole.
void CCarnival::FindDancer() {
    const std::vector<Cell> pieces = m_Window.find(kDancerPieces);
    std::bitset<kReels> listed;
    for (const Cell end : m_Window.find({DancerFeet, DancerHead})) {
        if (m_FixedReels[end.reel]) continue;
        const char* pattern = listed[end.reel] ? "dancer already added x : %d, y : %d, id : %d"
                                               : "dancer is added x : %d, y : %d, id : %d";
        logInfo(pattern, end.reel, end.row, m_Window[end]);
        listed.set(end.reel);
    }
    for (const dancerFixData dancer : dancersIn(m_Window)) {
        if (!m_FixedReels[dancer.reel]) m_NewDancers.push_back(dancer);
        // Her feet, her waist or her head in a win; her skirt alone does not make her dance.
        if (std::ranges::any_of(pieces, [&](Cell cell) {
                return cell.reel == dancer.reel && m_Window[cell] != DancerSkirt && IsHit(cell);
            }))
            m_DanceLayer->addAt(CreateNewIconById(DancerFrame), Dance(dancer)->position());
    }
    // The result dims what won nothing, but a dancer stands as bright as she was.
    for (const Cell piece : pieces) IconAt(piece)->setOpacity(kOpaque);
    m_FixedReels.reset();
}

Node* CCarnival::Dance(dancerFixData dancer) {
    CSlotIcon* figure =
        m_DanceLayer->addAt(CSlotIcon::create(m_Folder, "dancermotion", kDancingFigure), FeetOf(dancer));
    figure->StartAnimationOnce();
    return figure;
}

void CCarnival::moveDancer() {
    for (const auto& leaving : m_FixedDancerLayer->children()) {
        leaving->childByTag(kShade)->setVisible(true);
        leaving->childByTag(kBorder)->setVisible(false);
    }
    ClearHitStatus(true);
    DarkenReelColor();
    for (const dancerFixData dancer : m_NewDancers) {
        const float seconds = kSecondsPerRow * std::abs(dancer.feetRow);
        Node* whole = addDancerIcon(dancer);
        whole->runAction(sequence(moveTo(seconds, FeetOf({dancer.reel})), delay(kBeforeBorder - seconds),
                                  call(addBorder)));
        m_FixedReels.set(dancer.reel);
        const bool bottom = dancer.feetRow >= 0;
        const int row = bottom ? dancer.feetRow : dancer.feetRow + kRows - 1;
        logInfo("addFixDancer : bottom : %d, x: %d %d, y : %d %d", bottom, dancer.reel,
                static_cast<int>(whole->position().x), row, static_cast<int>(whole->position().y));
    }
    PlayInstanceSound("bonus_DancerFix.mp3");
    m_Steps.wait(kMoveSeconds).runsOn();
}

Node* CCarnival::addDancerIcon(dancerFixData dancer) {
    Node* whole = m_FixedDancerLayer->addAt(Node::create(), FeetOf(dancer), 0, dancer.reel);
    Sprite* picture = whole->addChild(Sprite::create(Path("icon_carnival_dancerwild_long.png")));
    picture->setAnchorPoint(kAnchorBottomLeft);
    whole->addChild(CreateNewIconById(DancerFrame), kBorder, kBorder);
    whole->addChild(ColorLayer::create(kShadeColor, picture->contentSize()), kShade, kShade)
        ->setVisible(false);
    return whole;
}

void CCarnival::addBorder(Node* dancer) { dancer->childByTag<CSlotIcon>(kBorder)->StartAnimationOnce(); }

// All but those who are to hold their reels in the coming spin.
void CCarnival::ReleaseDancers() {
    m_DanceLayer->removeAllChildren();
    m_NewDancers.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        if (!m_FixedReels[reel]) m_FixedDancerLayer->removeChildByTag(reel);
    }
}

}  // namespace carnival
