/*
 * Builds and animates pieces for the bonus popups. The functions that add a node attach it to the
 * given parent and return it for further changes, so callers need not add it themselves.
 */
#include "popups/bonus/parts.h"

#include "core/slot_info_manager.h"
#include "engine/particles.h"

using namespace engine;

namespace popups::bonus {

namespace {

constexpr int kCountingZ = 1;  // over the picture it stands on
constexpr int kPrizeZ = 11;    // over the popup's panel and its pieces

}  // namespace

void turnForever(Node* node, float secondsPerTurn) {
    node->runAction(repeatForever(rotateBy(secondsPerTurn, 360)));
}

void slideIn(Node* node, Vec2 to, float below) {
    // Only the height differs from the target, so the node rises straight up after its delay.
    node->setPosition(to.x, -below);
    node->runAction(sequence(delay(0.3f), easeElasticOut(moveTo(1, to), 0.8f)));
}

void throwConfetti(Node* layer) {
    constexpr int kPapers = 6;
    const auto upTo = [](int limit) { return static_cast<float>(CMiscFunc::GetRandomIntUnder(limit)); };
    const Size window = winSize();
    for (int paper = 0; paper < kPapers; ++paper) {
        // One system with a single particle for each scrap, because each has its own picture,
        // paper_0 to paper_5. They remove themselves, so no pointer is kept.
        const ParticleConfig scrap{.count = 1,
                                   .rate = 15,
                                   .duration = 0.5f,
                                   .life = {2.5f},
                                   .spread = {window.width / 2, 0},
                                   .gravity = {0, -500},
                                   .speed = {130, 100},
                                   .startSize = {50},
                                   .endSize = {50 + upTo(20)},
                                   .endSpin = {upTo(720)},
                                   .removeWhenDone = true};
        layer->addAt(ParticleSystem::create(format("common/popup/levelup/paper/paper_%d.png", paper), scrap),
                     {window.width / 2, window.height + 40});
    }
}

CVMTextNew* addCountingText(Node* parent, Vec2 at, int size, Size box, HAlign align, Color color, int tag) {
    return parent->addAt(CVMTextNew::createWithFont(ui::kBoldFont, size, box, align, VAlign::Center, color),
                         at, kCountingZ, tag);
}

CVMImageText* addDigits(Node* parent, const std::string& sheet, Vec2 at, CVMImageText::Mode mode,
                        CVMImageText::Align align) {
    // "font/freespin_font" gives "freespin_font". Without a slash, rfind returns npos, which plus
    // one wraps to 0, and the whole name is used.
    const std::string prefix = sheet.substr(sheet.rfind('/') + 1);
    CVMImageText* digits = parent->addAt(CVMImageText::create(sheet, prefix, mode), at, kCountingZ);
    digits->SetAlign(align);
    return digits;
}

CVMImageText* addPrize(Node* popup, Money chips) {
    CVMImageText* prize = addDigits(popup, "font/freespin_font", winSize().center(), CVMImageText::kSigned);
    // addDigits has put it at kCountingZ, which would leave it under a popup's own pictures.
    prize->setZOrder(kPrizeZ);
    prize->MakeMoneySprite(withCommas(chips));
    return prize;
}

Sprite* addThumbnail(Node* parent, int gameType, Vec2 at) {
    const std::string path = CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(gameType);
    // A game without a picture gets an empty sprite, so the caller still has a node to work with.
    return path.empty() ? parent->addAt(Sprite::create(), at) : ui::addImage(parent, path, at);
}

Money totalBet(int gameType, Money lineBet) {
    constexpr int kUsualLines = 20;
    const int lines = CSlotInfoManager::sharedInstance()->GetSlotSpinLineBetsByType(gameType);
    // A game that reports 0 lines counts as 20: a line bet of 500 makes 10,000, where 50 lines
    // would make 25,000.
    return lineBet * (lines != 0 ? lines : kUsualLines);
}

}  // namespace popups::bonus
