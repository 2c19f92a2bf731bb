// The bonus: its entry over the reels, eight automatic spins on their own strips and background, the four
// artifacts whose first line win each raises the all-wins multiple, the end with its total, and the cleanup;
// besides, the torches beside the reels, the overlays of the marked cells and the bonus's line numbers.
#include "engine/files.h"
#include "slot/win_plate.h"
#include "titles/vuzuzur/machine.h"

namespace vuzuzur {

using namespace engine;

namespace {

constexpr int kTorchDepth = slot::kFrameDepth;
constexpr int kArtifactDepth = slot::kReelsDepth;
// Under the win lines, which are drawn over the whole cabinet, and over the bonus's line numbers.
constexpr int kBannerDepth = slot::kWinPlateDepth;
constexpr Vec2 kTorchLift{15, 22};
constexpr float kFlameFrame = 0.05f;
constexpr float kFirstFlight = 1.2f;
constexpr float kFlightStep = 0.85f;

struct ArtifactArt {
    int symbol;
    const char* picture;
};
constexpr ArtifactArt kArtifactArt[]{{Shield, "bonus/bonus_icon_shield.png"},
                                     {Shoe, "bonus/bonus_icon_shoe.png"},
                                     {Helmet, "bonus/bonus_icon_helmet.png"},
                                     {Sword, "bonus/bonus_icon_harpe.png"}};

// The sheet "folder/name.plist", and the single frame "folder/name.png".
void removeCache(const std::string& folder, std::string_view name) {
    SpriteFrameCache::instance().removeSheet(
        format("%s/%s.plist", folder.c_str(), std::string(name).c_str()));
}
void removeCache2(const std::string& folder, std::string_view name) {
    SpriteFrameCache::instance().removeFrame(format("%s/%s.png", folder.c_str(), std::string(name).c_str()));
}
void dropFrame(const std::string& picture) { SpriteFrameCache::instance().removeFrame(picture); }

}  // namespace

void CVuzuzur::BuildScreen() {
    m_LeftTorch = m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "eff_torch_normal", 1, 1),
                                        m_Layout.box("torchLeft").center(), kTorchDepth);
    m_RightTorch = m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "eff_torch_normal", 1, 1),
                                         m_Layout.box("torchRight").center(), kTorchDepth);
    for (CSlotIcon* torch : {m_LeftTorch, m_RightTorch}) {
        torch->setPosition(torch->position() - torch->contentSize().center());
        torch->setVisible(false);
    }
    // The stones stand over the stopped symbols and beneath the super wild, which comes later.
    m_OverlayLayer = m_IconLayer2->addChild(Node::create(), slot::kReelsDepth);
    for (int reel = 0; reel < kMarkedReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Ref<CSlotIcon> overlay = CSlotIcon::create(m_Folder, "icon_vuzuzur_stoned", Scatter, 1);
            reelIconSetting(*overlay, *m_OverlayLayer, {reel, row});
            overlay->setVisible(false);
            m_Overlays[reel][row] = overlay.get();
        }
    }
    m_CollectedArtifacts.clear();
    m_ArtifactLayer =
        m_MachineLayer->addAt(Node::create(), m_Layout.box("artifacts").origin(), kArtifactDepth);
}

// The multiple's slots and the banners, made as the bonus is won.
void CVuzuzur::SetBonusModeResource() {
    if (!m_ArtifactPanel) {
        m_ArtifactPanel = m_ArtifactLayer->addAt(Sprite::create(Path("bonus/bonus_artifact_bg.png")),
                                                 m_Layout.box("artifacts").size().center(), -1);
        m_ArtifactPanel->setVisible(false);
    }
    for (int i = 0; i < kArtifacts; ++i) {
        if (m_BonusMultiImages[i]) continue;
        m_BonusMultiImages[i] = m_ArtifactLayer->addAt(
            Sprite::create(Path(format("bonus/bonus_multi_0%d.png", i + 1))), {59.0f * i + 29, 77});
        m_BonusMultiImages[i]->setVisible(false);
    }
    for (int i = 0; i < std::ssize(m_AllWinsBanners); ++i) {
        if (m_AllWinsBanners[i]) continue;
        m_AllWinsBanners[i] =
            m_MachineLayer->addAt(Sprite::create(Path(format("bonus/allwins_0%d.png", i + 2))),
                                  {0, slot::kScreen.height / 2}, kBannerDepth);
        m_AllWinsBanners[i]->setVisible(false);
    }
}

void CVuzuzur::GetAllWinsText() {
    if (m_AllWinsText) std::exchange(m_AllWinsText, nullptr)->removeFromParent();
    if (m_AllWinsMultiple < 1) return;
    m_AllWinsText = m_ArtifactLayer->addAt(
        Sprite::create(Path(format("bonus/bonus_allwins_%d_02.png", m_AllWinsMultiple))), {271, 37});
    m_AllWinsText->runAction(repeatForever(blink(1, 1)));
    if (Sprite* image = m_BonusMultiImages[m_AllWinsMultiple - 1]) image->setVisible(true);
}

Sprite* CVuzuzur::GetIconSprite(int symbol) {
    for (const ArtifactArt& art : kArtifactArt) {
        if (art.symbol != symbol) continue;
        Sprite* icon = m_ArtifactLayer->addAt(Sprite::create(Path(art.picture)),
                                              slot::kScreen.center() - m_ArtifactLayer->position());
        icon->setVisible(false);
        return icon;
    }
    return nullptr;
}

// The n-th artifact collected flies to the n-th slot, whatever it is.
Vec2 CVuzuzur::GetBonusIconIndex(int multiple) const { return {32.0f + 58 * (multiple - 1), 31}; }

void CVuzuzur::PlayBonusHitSound(float after) {
    m_ArtifactLayer->runAction(
        sequence(delay(after), call([this](Node*) { PlayInstanceSound("artifactEff.mp3"); })));
}

// The `order`-th new artifact of one evaluation, counting from 0.
void CVuzuzur::CollectArtifact(int symbol, int order) {
    ++m_AllWinsMultiple;
    GetAllWinsText();
    Sprite* icon = GetIconSprite(symbol);
    // The multiple runs from 1 to 4, the slots from 0 to 3.
    m_ArtifactIcons[m_AllWinsMultiple - 1] = icon;
    const float after = kFlightStep * order + kFirstFlight;
    if (icon) {
        icon->runAction(
            sequence(delay(after), show(), spawn(scaleTo(0.3f, 1.3f), rotateTo(0.3f, 1440)),
                     spawn(scaleTo(0.3f, 0.3f), moveTo(0.3f, GetBonusIconIndex(m_AllWinsMultiple)))));
    }
    PlayBonusHitSound(after);
    m_CollectedArtifacts.push_back(symbol);
    CountFeature("artifact");
}

void CVuzuzur::DisplayEnterBonusMode() {
    // The winning spin's win reaches the balance with the closing step, as the first bonus spin is freed.
    ShowBonusMode();
    // The free-spin panel comes with the bonus's background.
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    hideAllWinLines();
    hideWinCoin();
    removeOneReelWild();
    if (!m_BonusFog) {
        m_BonusFog =
            m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_fog.jpg")), {480, 280}, kBannerDepth);
        m_BonusFog->setScaleX(2);
        m_BonusFog->setBlendMode(BlendMode::Add);  // a mist over the reels, not a band across them
        m_BonusFog->runAction(sequence(show(), fadeIn(0.1f), scaleTo(0.4f, 1, 1), delay(0.9f), fadeOut(0.4f),
                                       scaleTo(0.1f, 2, 1)));
    }
    if (!m_BonusText) {
        m_BonusText =
            m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_text.png")), {500, 320}, kBannerDepth);
        m_BonusText->setVisible(false);
        m_BonusText->runAction(sequence(show(), fadeIn(0.1f), delay(1.3f), fadeOut(0.2f)));
    }
    m_LineBetText->setVisible(false);
    m_TotalBetText->setVisible(false);
    m_BetTouchArea->setVisible(false);
    if (m_ArtifactPanel) m_ArtifactPanel->setVisible(true);
    // Timed actions, which go on under a popup.
    m_Steps.timed(1, [this] { ChangeBonusBackGround(); });
    m_Steps.timed(1.5f, [this] { ClearEnterBonusResource(); });
    m_Steps.timed(0.7f, [this] { ModifyReelStatus(); });
}

void CVuzuzur::ChangeBonusBackGround() {
    m_LeftTorch->setPosition(m_LeftTorch->position() + Vec2{-kTorchLift.x, kTorchLift.y});
    m_RightTorch->setPosition(m_RightTorch->position() + kTorchLift);
    ClearMarks(Mark::None);
    if (m_FreeSpinPanel) {
        m_FreeSpinPanel->SetLeftSpin({47, 21});
        m_FreeSpinPanel->SetChangeTextImage(m_Folder, false);
        m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
        m_FreeSpinPanel->setVisible(true);
    }
    m_HitList.clear();
    m_ReelPos = {};
    ClearReel();
    hideAllWinLines();
    LoadSet(BonusEntrySet);
    DisplayReel(m_ReelPos, {});
    m_BgFront->setImage(Path("bonus/bg_front_bonus.png"));
    m_BgBack->setImage(Path("bonus/bg_back_bonus.png"));
    removeCache2(m_Folder, "bg_front");
    removeCache2(m_Folder, "bg_back");
    TextureCache::instance().purge();
}

void CVuzuzur::ClearEnterBonusResource() {
    for (Sprite** image : {&m_BonusFog, &m_BonusText}) {
        if (*image) std::exchange(*image, nullptr)->removeFromParent();
    }
    dropFrame(Path("bonus/bonus_fog.jpg"));
    removeCache2(m_Folder, "bonus/bonus_text");
    TextureCache::instance().purge();
}

void CVuzuzur::DisplayBonusEnd() {
    removeOneReelWild();
    hideAllWinLines();
    PlayBackgroundMusic("bg.mp3");
    PlayInstanceSound("bonus_end.mp3");
    setSchedulerOff();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    hideWinCoin();
    // AUTO and SPIN come back now; the bet's fields take the artifacts' place only with the cleanup.
    CSlotBase::DisplayBonusEnd();
    if (!m_BonusCongratulation) {
        m_BonusCongratulation =
            m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_cong.png")), {480, 290}, kBannerDepth);
        // On a plate of its own, as it stands over the bottom row's symbols and their labels.
        Node* holder = m_MachineLayer->addAt(Node::create(), {}, kBannerDepth);
        m_BonusTotal = AddNumber(*holder, "bonus/num_payout_bonus", {510, 110}, kBannerDepth);
        CWinPlate::placeUnder(*m_BonusTotal);
    }
    m_BonusTotal->MakeMoneySprite(m_FreeSpinWin);
    m_BonusCongratulation->runAction(sequence(show(), fadeIn(1), delay(2), fadeOut(1), hide()));
    m_BonusTotal->runAction(sequence(show(), fadeIn(1), delay(2), fadeOut(0.1f), hide()));
    m_Steps.timed(2.5f, [this] { ClearBonusMode(); });
}

void CVuzuzur::ClearBonusMode() {
    // The pay table opens again with the base game's screen, while the machine still waits for its release.
    CheckButtonStatus();
    ChangeBonusEnd();
    m_CollectedArtifacts.clear();
    m_AllWinsMultiple = 0;
    m_ArtifactLayer->removeAllChildren();
    m_ArtifactPanel = nullptr;
    m_ArtifactIcons = {};
    m_BonusMultiImages = {};
    m_AllWinsText = nullptr;
    m_HitList.clear();
    m_ReelPos = {};
    ClearReel();
    hideAllWinLines();
    LoadSet(NormalSet);
    m_LineBetText->setVisible(true);
    m_TotalBetText->setVisible(true);
    m_BetTouchArea->setVisible(true);
    m_IsBlackMark = false;
    ClearMarks(Mark::None);
    removePegasusBlackIcon();
    DisplayReel(m_ReelPos, {});
    removeBonusModeResource();
    CMiscFunc::PurgeMemoryLite();
    m_FreeSpinWin = 0;
    setSchedulerOn();
    m_Steps.timed(2, [this] { ModifyReelStatus(); });
}

void CVuzuzur::ChangeBonusEnd() {
    for (Sprite* image : m_BonusMultiImages) {
        if (image) image->setVisible(false);
    }
    m_LeftTorch->setPosition(m_LeftTorch->position() + Vec2{kTorchLift.x, -kTorchLift.y});
    m_RightTorch->setPosition(m_RightTorch->position() - kTorchLift);
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgBack->setImage(Path("bg_back.png"));
    removeCache2(m_Folder, "bonus/bg_front_bonus");
    removeCache2(m_Folder, "bonus/bg_back_bonus");
    TextureCache::instance().purge();
    m_PayTableButton->setEnabled(true);
}

void CVuzuzur::removeBonusModeResource() {
    if (m_BonusCongratulation) std::exchange(m_BonusCongratulation, nullptr)->removeFromParent();
    if (m_BonusTotal) std::exchange(m_BonusTotal, nullptr)->parent()->removeFromParent();
    for (Sprite*& banner : m_AllWinsBanners) {
        if (banner) std::exchange(banner, nullptr)->removeFromParent();
    }
    removeCache2(m_Folder, "bonus/bonus_cong");
    for (int n = 1; n <= 4; ++n) {
        removeCache2(m_Folder, format("bonus/bonus_multi_0%d", n));
        removeCache2(m_Folder, format("bonus/bonus_allwins_%d_02", n));
        if (n >= 2) removeCache2(m_Folder, format("bonus/allwins_0%d", n));
    }
    for (const ArtifactArt& artifact : kArtifactArt) dropFrame(Path(artifact.picture));
    TextureCache::instance().purge();
}

// The black Pegasus stands only on the bonus's strips: its pooled symbols go with it.
void CVuzuzur::removePegasusBlackIcon() {
    ClearIconPool();
    removeCache(m_Folder, "icon_pegasus_black");
    removeEffectFireCache();
}

// Each flame lets go of the other's sheet.
void CVuzuzur::OnEffectFireNormal(CSlotIcon* icon) {
    icon->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist(Path("eff_torch_normal"), kFlameFrame)));
    removeCache(m_Folder, "eff_torch_bonus");
    TextureCache::instance().purge();
}

void CVuzuzur::OnEffectFireBonus(CSlotIcon* icon) {
    icon->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist(Path("eff_torch_bonus"), kFlameFrame)));
    removeCache(m_Folder, "eff_torch_normal");
    TextureCache::instance().purge();
}

void CVuzuzur::ShowTorches(bool bonusFlame) {
    if (m_RightTorch->isVisible() && m_IsBonusFlame == bonusFlame) return;
    m_IsBonusFlame = bonusFlame;
    for (CSlotIcon* torch : {m_LeftTorch, m_RightTorch}) {
        torch->stopAllActions();
        torch->setVisible(true);
        bonusFlame ? OnEffectFireBonus(torch) : OnEffectFireNormal(torch);
    }
}

void CVuzuzur::HideTorches() {
    if (!m_RightTorch->isVisible()) return;
    for (CSlotIcon* torch : {m_LeftTorch, m_RightTorch}) {
        torch->stopAllActions();
        torch->setVisible(false);
    }
    removeCache(m_Folder, "eff_torch_normal");
    removeCache(m_Folder, "eff_torch_bonus");
}

void CVuzuzur::removeEffectFireCache() {
    removeCache(m_Folder, "eff_torch_normal");
    removeCache(m_Folder, "eff_torch_bonus");
    TextureCache::instance().purge();
}

// The bonus has line numbers of its own, where the usual ones stand.
void CVuzuzur::makeWinLineNumber() {
    CSlotBase::makeWinLineNumber();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        const std::string picture = Path(format("line_num/line_hit_num_bonus_%02d.png", line + 1));
        if (!Files::instance().exists(picture)) break;
        Sprite* usual = m_LineNumbers[line];
        m_BonusLineNumbers.push_back(
            m_MachineLayer->addAt(Sprite::create(picture), usual->position(), slot::kLineNumberDepth));
        m_BonusLineNumbers.back()->setVisible(false);
    }
}

// The bonus's number goes with its line as the usual one does: shown while the line is drawn.
void CVuzuzur::showLineNumber(int line) {
    if (!m_FreeSpinMode) return CSlotBase::showLineNumber(line);
    if (line < 0 || line >= std::ssize(m_BonusLineNumbers)) return;
    m_BonusLineNumbers[line]->setVisible(true);
    if (m_WinLineDrawer) m_WinLineDrawer->setNumber(line, m_BonusLineNumbers[line]);
}

void CVuzuzur::hideAllLineNumber() {
    CSlotBase::hideAllLineNumber();
    for (Sprite* number : m_BonusLineNumbers) number->setVisible(false);
}

void CVuzuzur::hideAllWinLines() {
    CSlotBase::hideAllWinLines();
    hideAllLineNumber();
}

void CVuzuzur::showLine(int line) {
    CSlotBase::showLine(line);
    showLineNumber(line);
}

void CVuzuzur::hideLine(int line) {
    CSlotBase::hideLine(line);
    if (line >= 0 && line < std::ssize(m_LineNumbers)) m_LineNumbers[line]->setVisible(false);
    if (line >= 0 && line < std::ssize(m_BonusLineNumbers)) m_BonusLineNumbers[line]->setVisible(false);
}

}  // namespace vuzuzur
