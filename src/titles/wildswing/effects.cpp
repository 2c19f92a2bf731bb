// The free spins' opening and closing, and the machine's effects: each a node that plays one of the title's
// animation files.
#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "engine/texture.h"
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr const char* kFolder = "wildswing/bonus_ccbi/";

// A file whose node gives no notice of its own.
Ref<CAniFileObserver> Quiet(const char* file) {
    Ref<CAniFileObserver> node = make<CAniFileObserver>(kFolder, file);
    node->setUseCallbackStatus(false);
    return node;
}

// A file that runs round after round until it is stopped: nothing waits for the end of a round.
Ref<CAniFileObserver> Looping(const char* file) {
    Ref<CAniFileObserver> node = Quiet(file);
    node->setEndPlay([] {});
    return node;
}

// A file whose end the effect hears of `endDelay` seconds after the timeline's end, and 4 s after its start
// at the latest; the effect gives the notice.
Ref<CAniFileObserver> OneShot(const char* file, float endDelay) {
    Ref<CAniFileObserver> node = Quiet(file);
    node->setEndDelay(endDelay);
    node->setTimeOut(4);
    return node;
}

// The pictures each file shows, which the frame cache forgets once it is done with them.
struct FilePictures {
    std::string_view file;
    std::initializer_list<const char*> frames;
};
constexpr const char* kBonusBacks[]{"bonus_bg_01.png", "bonus_bg_02.png", "normal_bg_01.png",
                                    "normal_bg_02.png"};
const FilePictures kFilePictures[]{
    {"opening.ccbi",
     {kBonusBacks[0], kBonusBacks[1], kBonusBacks[2], kBonusBacks[3], "opening_bonus_font_02.png",
      "opening_bonus_icon.png", "opening_normal_font_01.png", "opening_normal_font_02.png",
      "opening_normal_icon.png"}},
    {"closing.ccbi",
     {kBonusBacks[0], kBonusBacks[1], kBonusBacks[2], kBonusBacks[3], "closing_bonus_font_01.png",
      "closing_bonus_font_02.png", "closing_bonus_font_03.png"}},
    {"respin.ccbi", {"respin_bg.png", "respin_font.png"}},
    {"start.ccbi", {"start_bg.png", "start_font.png"}},
    {"payout_eff.ccbi", {"payout_bg.png"}},
    {"wildswing.ccbi", {"WILDSWING_02.png"}},
    {"reel_bonus.ccbi", {"reel_bonus_01.png", "reel_bonus_02.png"}},
    {"reel_normal.ccbi", {"reel_normal_01.png", "reel_normal_02.png"}},
};

// The file's pictures, and the sheet of its layers, leave the frame cache; the texture cache lets go of what
// nothing shows any more.
void dropFilePictures(std::string_view file) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    const std::string folder = ResourceManager::applyResourcePath(kFolder);
    for (const FilePictures& pictures : kFilePictures) {
        if (pictures.file != file) continue;
        for (const char* frame : pictures.frames) frames.removeFrame(folder + frame);
    }
    const std::string_view stem = file.substr(0, file.rfind('.'));
    frames.removeSheet(folder + std::string(stem) + ".layers.plist");
    TextureCache::instance().purge();
}

}  // namespace

CWildSwingBonusPlayer::CWildSwingBonusPlayer(const char* file, const char* notice)
    : CAniFileObserver(kFolder, file), m_File(file), m_DoneNotice(notice) {
    setUseCallbackStatus(false);
    setEndDelay(0.1f);
    setTimeOut(6);
}

void CWildSwingBonusPlayer::play() { CAniFileObserver::play({this, &CWildSwingBonusPlayer::onDelayExit}); }

void CWildSwingBonusPlayer::onDelayExit() {
    dropFilePictures(m_File);
    core::post(m_DoneNotice);
}

Ref<CWildSwingEffect> CWildSwingEffect::create() {
    Ref<CWildSwingEffect> effect = make<CWildSwingEffect>();
    return effect->init() ? effect : nullptr;
}

CWildSwingEffect::CWildSwingEffect()
    : m_respinNode(OneShot("respin.ccbi", 0.1f)),
      m_startNode(OneShot("start.ccbi", 0.1f)),
      m_reelNode1(Looping("reel_normal.ccbi")),
      m_reelNode2(Looping("reel_normal.ccbi")),
      m_reelNode3(Looping("reel_normal.ccbi")),
      m_wildSwingNode(Looping("wildswing.ccbi")),
      m_payoutNode(Quiet("payout_eff.ccbi")) {
    m_respinNode->setEndPlay({this, &CWildSwingEffect::onEndPlayRespin});
    m_startNode->setEndPlay({this, &CWildSwingEffect::onEndPlayStart});
    // The burst tells of its end as its timeline ends, with no wait and nothing let go of.
    m_payoutNode->setEndPlay({this, &CWildSwingEffect::onEndPlayEffectPayout});
}

bool CWildSwingEffect::init() {
    m_bonusReel = 0;
    return true;
}

void CWildSwingEffect::place(Node* layer, Vec2 centre, Vec2 respinAt, Vec2 bannerAt, Vec2 payoutAt, int depth,
                             Node* reelLayer, const std::array<Vec2, kReels>& reelsAt) {
    layer->addAt(m_respinNode, respinAt, depth);
    layer->addAt(m_startNode, centre, depth);
    layer->addAt(m_wildSwingNode, bannerAt, depth);
    layer->addAt(m_payoutNode, payoutAt, depth);
    reelLayer->addAt(m_reelNode1, reelsAt[0]);
    reelLayer->addAt(m_reelNode2, reelsAt[1]);
    reelLayer->addAt(m_reelNode3, reelsAt[2]);
}

void CWildSwingEffect::Show(CAniFileObserver& node, Callback<> ended) {
    node.setVisible(true);
    node.play(std::move(ended));
}

void CWildSwingEffect::Hide(CAniFileObserver& node) {
    node.stop();
    node.setVisible(false);
}

// The node has freed the texture cache by the time it tells of its end.
void CWildSwingEffect::playRespin() { Show(*m_respinNode, {this, &CWildSwingEffect::onDelayExitRespin}); }
void CWildSwingEffect::onEndPlayRespin() { m_respinNode->onEndPlay(); }
void CWildSwingEffect::onDelayExitRespin() {
    dropFilePictures("respin.ccbi");
    core::post(kRespinDone);
}
void CWildSwingEffect::stopRespin() { Hide(*m_respinNode); }

void CWildSwingEffect::playStart() { Show(*m_startNode, {this, &CWildSwingEffect::onDelayExitStart}); }
void CWildSwingEffect::onEndPlayStart() { m_startNode->onEndPlay(); }
void CWildSwingEffect::onDelayExitStart() {
    dropFilePictures("start.ccbi");
    core::post(kStartDone);
}
void CWildSwingEffect::stopStart() { Hide(*m_startNode); }

void CWildSwingEffect::playEffectPayout() { Show(*m_payoutNode); }
void CWildSwingEffect::onEndPlayEffectPayout() { core::post(kPayoutDone); }
void CWildSwingEffect::onDelayExitEffectPayout() { dropFilePictures("payout_eff.ccbi"); }
void CWildSwingEffect::stopEffectPayout() { Hide(*m_payoutNode); }

void CWildSwingEffect::playWildSwing() { Show(*m_wildSwingNode); }
void CWildSwingEffect::onDelayExitWildSwing() { dropFilePictures("wildswing.ccbi"); }
void CWildSwingEffect::stopWilSwing() { Hide(*m_wildSwingNode); }

void CWildSwingEffect::PlayReelEffect(CAniFileObserver& node, int mode) {
    m_bonusReel = mode;
    node.setFileFullName(mode != 0 ? "reel_bonus.ccbi" : "reel_normal.ccbi");
    Show(node);  // a frame still shown is taken away first
}

void CWildSwingEffect::playReelEffect1(int mode) { PlayReelEffect(*m_reelNode1, mode); }
void CWildSwingEffect::playReelEffect2(int mode) { PlayReelEffect(*m_reelNode2, mode); }
void CWildSwingEffect::playReelEffect3(int mode) { PlayReelEffect(*m_reelNode3, mode); }

void CWildSwingEffect::stopReelEffect() {
    for (CAniFileObserver* node : {m_reelNode1.get(), m_reelNode2.get(), m_reelNode3.get()}) Hide(*node);
}

void CWildSwingEffect::onDelayExitReelEffect() {
    dropFilePictures(m_bonusReel != 0 ? "reel_bonus.ccbi" : "reel_normal.ccbi");
}

const CAniFileObserver& CWildSwingEffect::ReelNode(int reel) const {
    return reel == 0 ? *m_reelNode1 : reel == 1 ? *m_reelNode2 : *m_reelNode3;
}

bool CWildSwingEffect::isReelShown(int reel) const {
    const CAniFileObserver& node = ReelNode(reel);
    return node.isVisible() && node.node();
}

}  // namespace wildswing
