#include "titles/zuveroruridido/machine.h"

#include "engine/files.h"
#include "engine/log.h"
#include "slot/pay_pages.h"

namespace zuveroruridido {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr int kDiamondFrames = 12;
constexpr int kWildFrames = 13;

constexpr slot::SymbolArt kSymbols[]{
    {JackpotDiamond, "icon_diamond_jackpot_1x_start", TwoAni, "icon_diamond_jackpot_1x_loop", kDiamondFrames},
    {Scatter, "icon_diamond_scatter"},
    {High, "icon_diamond_high"},
    {Clutch, "icon_diamond_clutch"},
    {Watch, "icon_diamond_watch"},
    {Shoes, "icon_diamond_shose"},
    {Earring, "icon_diamond_earring"},
    {LowA, "low_a", Ccbi2},
    {LowK, "low_k", Ccbi2},
    {LowQ, "low_q", Ccbi2},
    {LowJ, "low_j", Ccbi2},
    {Wild, "icon_diamond_wild_1x_start", TwoAni, "icon_diamond_wild_1x_loop", kWildFrames},
    {202, "icon_diamond_jackpot_2x_start", TwoAni, "icon_diamond_jackpot_2x_loop", kDiamondFrames},
    {203, "icon_diamond_jackpot_3x_start", TwoAni, "icon_diamond_jackpot_3x_loop", kDiamondFrames},
    {204, "icon_diamond_jackpot_4x_start", TwoAni, "icon_diamond_jackpot_4x_loop", kDiamondFrames},
    {205, "icon_diamond_jackpot_5x_start", TwoAni, "icon_diamond_jackpot_5x_loop", kDiamondFrames},
};

constexpr int kAutoDelayMs = 500;
constexpr int kHiddenTextSize = 20;
constexpr int kWindUpSteps = 7;
// The wind-up and the first six steps of the run scroll over the sample strips.
constexpr int kSampleSteps = kWindUpSteps + 6;
constexpr float kLeftNumberStep = 34.5f;
constexpr float kRightNumberStep = 31.5f;
constexpr int kLeftNumbers = 12;
constexpr float kAmountMargin = 6;  // at either end of an amount's place
// Asked for as the machine is built, a call comes a frame after its time: the welcome is asked for a frame
// sooner so that it speaks 0.6 s in.
constexpr float kWelcomeAfter = 0.6f - engine::kFrameSeconds;

constexpr slot::MachineData kMachine{
    .strips = kNormal1,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules =
        slot::byLists(kLineRules, CZuveroRuridido::checkInWildSymbolList,
                      CZuveroRuridido::checkInNoPaySymbolList, CZuveroRuridido::checkInMultiplySymbolList),
    .moduli = kModuli,
    .scatterThreshold = kTriggeringScatters,
    .jackpotWeights = {50, 30, 20, 0, 0},
    .motion = {.windUpSteps = kWindUpSteps,
               .speedDivisor = 3,  // a running reel moves a third of a row each frame
               .waitsForBounce = true,
               .landingLag = 5,
               .sampleSteps = kSampleSteps,
               .stoppedReelsInWindow = true},
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 214, 240, 230},
              .lineColor2 = {196, 40, 140, 230},
              .lineDrawer = true,
              .lineLamps = false,
              .lineDepth = kLineDepth,
              .betList = {.normalColor = kWhite, .selectedColor = {255, 170, 220}}},
};

// Page 1 prices the jackpot diamond twice over, page 3 the other symbols.
const slot::PayPages kPayPages{
    .count = 4,
    .texts = {slot::jackpotRow(), slot::priced(2, JackpotDiamond), slot::priced(3, 11, High)},
    .columns = {{.page = 1, .symbols = {2, 2}, .downTo = 1, .fontSize = 18, .onLayer = true},
                {.page = 3, .symbols = slot::numbers(3, 11), .downTo = 2, .fontSize = 20}},
};

// The announcer names the tier and, up to five, the diamond's multiple.
std::string jackpotVoice(int tier, int diamond) {
    static constexpr const char* kTiers[]{"g", "m", "s"};
    static constexpr const char* kMultiples[]{"db", "tp", "qd", "qt"};
    const char* named = kTiers[std::clamp(tier, 0, 2)];
    if (diamond == 1) return format("sound/snd_voc_%s_jackpot.mp3", named);
    if (diamond < 2 || diamond > 5) return "";
    return format("sound/snd_voc_%s_jackpot_%s.mp3", named, kMultiples[diamond - 2]);
}

popups::JackpotLook jackpotLook(int tier, int diamond) {
    static constexpr const char* kNames[]{"grand", "mega", "super"};
    return {.package = "zuveroruridido",
            .folder = "icon_ccbi/",
            .animation = format("%s-jackpot_popup_%dx.ccbi", kNames[std::clamp(tier, 0, 2)], diamond),
            .voice = jackpotVoice(tier, diamond),
            .digits = "payout_num",
            .myPotDigits = "effect/jackpot_popup_mypot",
            .myPotBackground = "effect/jackpot_popup_mypot_bg.png",
            .share = {"effect/btn_share_01.png", "effect/btn_share_01.png"},
            .ok = {"effect/btn_ok_01.png", "effect/btn_ok_01.png"},
            // The amounts stand in the middle of their wells: 70 below the centre, 45 for the top tier
            // with its my pot at 138. The buttons stand clear below the panel's border.
            .places = {.amountY = -70, .topAmountY = -45, .myPotY = -138, .buttonsY = -240}};
}

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 86,
        .create = slot::sceneOf<CZuveroRuridido>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        // The reels run to a sound of their own, snd_spin_reel.mp3 (RunReel), not the framework's.
        .quirks = {.silentSpin = true, .keepsWinCounter = true},
    });
    return kTitle;
}

Ref<CZuveroRuridido> CZuveroRuridido::create(const slot::Title& title) {
    return slot::opened<CZuveroRuridido>(title);
}

CZuveroRuridido::~CZuveroRuridido() { logInfo("~CZuveroRuridido()"); }

void CZuveroRuridido::InitVal() {
    CSlotBaseExt25r40::InitVal();
    m_StopCounter = {};
    ClearMultiCells();
    setSampleReelArray(false, false);
}

void CZuveroRuridido::InitPost() {
    CSlotBaseExt25r40::InitPost();
    // The digit labels below stand in for the texts.
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(kHiddenTextSize);
        text->SetColor(kWhite);
        text->setVisible(false);
    }
    const auto inBox = [&](const char* box) {
        const Rect place = m_Layout.box(box);
        return Vec2{place.center().x, place.y + kBetDigitsRise};
    };
    m_BetLabel = AddNumber(*m_MachineLayer, "bet_num", inBox("lineBet"), slot::kTextDepth);
    m_TotalBetLabel = AddNumber(*m_MachineLayer, "bet_num", inBox("totalBet"), slot::kTextDepth);
    m_NormalFrame = m_MachineLayer->addAt(Sprite::create(Path("bg_jackpot.png")), Box("tiers"), kBanner);
    m_BonusFrame =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bg_jackpot_bonus.png")), Box("tiers"), kBanner);
    m_BonusFrame->setVisible(false);
    static constexpr std::array<Money, kTierCount> kPlaceholders{0, 444'444, 333'333};
    static constexpr std::array<Money, kTierCount> kBonusPlaceholders{999'999, 888'888, 666'666};
    for (int index = 0; index < kTierCount; ++index) {
        const std::string name = format("tier%d", kTopTier - index);
        const Rect place = m_Layout.box(name);
        const Vec2 at{place.center().x, place.y + kTierRise};
        m_TierLabels[index] = AddNumber(*m_MachineLayer, "jackpot_num_Yellow", at, kBanner + 1);
        ShowAmount(*m_TierLabels[index], index == 0 ? m_JackpotWinnable : kPlaceholders[index], name,
                   kTierRise, isRightAligned(index));
        m_BonusTierLabels[index] = AddNumber(
            *m_MachineLayer, index == 0 ? "jackpot_num_White2" : "jackpot_num_White1", at, kBanner + 1);
        ShowAmount(*m_BonusTierLabels[index], kBonusPlaceholders[index], name, kTierRise,
                   isRightAligned(index));
        m_BonusTierLabels[index]->setVisible(false);
    }
    m_OverlayLayer = AddWindowLayer(kMultiplierLayer);
    m_EffectLayer = AddWindowLayer(kMultiplierLayer);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const auto place = [&](const char* sheet, int id) {
                const Ref<CSlotIcon> icon = CSlotIcon::create(m_Folder + "/effect", sheet, id);
                icon->setVisible(false);
                setPositionIconReel(*icon, reel, row);
                m_EffectLayer->addChild(icon);
                return icon.get();
            };
            m_ScatterAppear[reel][row] = place("icon_diamond_scatter_appear", 1002);
            m_HitLight[reel][row] = place("hit_light", 1001);
        }
    }
    after(kWelcomeAfter, [this] { PlayInstanceSound("voc_welcome.mp3"); });
    PlayBackgroundMusic("BGM_reel_spin.mp3");
    updateMultiJackpot();
}

void CZuveroRuridido::UpdateBetLineCount() {
    CSlotBaseExt25r40::UpdateBetLineCount();
    if (m_BetLabel) ShowAmount(*m_BetLabel, m_LineBet, "lineBet", kBetDigitsRise);
    if (m_TotalBetLabel) ShowAmount(*m_TotalBetLabel, TotalBet(), "totalBet", kBetDigitsRise);
}

// An amount longer than its place is drawn smaller, in the middle of the height it would have had. A
// right-aligned one ends at its place's margin, whatever its length.
void CZuveroRuridido::ShowAmount(CVMMoneyObject& label, Money amount, std::string_view place, float rise,
                                 bool right) const {
    const Rect box = m_Layout.box(place);
    label.MakeMoneySprite(amount);
    const float room = box.width - 2 * kAmountMargin;
    const float width = static_cast<float>(label.rowWidth());
    const float scale = width > room ? room / width : 1;
    label.setScaleWithAlign(scale);
    const float height = label.children().empty() ? 0 : label.children().front()->contentSize().height;
    label.setPositionY(box.y + rise + (1 - scale) * height / 2);
    if (!right || label.children().empty()) return;
    float drawn = 0;
    for (const auto& digit : label.children())
        drawn = std::max(drawn, digit->position().x + digit->contentSize().width);
    label.setPositionX(std::trunc(box.maxX() - kAmountMargin - drawn * scale));
}

// Free spins play their own sets, whose diamonds are worth the round's multiple.
void CZuveroRuridido::UpdateReelArray() {
    if (!m_FreeSpinMode) {
        CopyReelArray(m_NormalStrips == 2 ? kNormal2 : kNormal1);
        return;
    }
    CopyReelArray(m_BonusStrips == 2 ? kFree2 : kFree1);
    m_ReelArray.replaceOnReel(0, Diamond2, diamondOf(m_DiamondMultiple));
}

void CZuveroRuridido::setSampleReelArray(bool bonus, bool withMultiple) {
    const int diamond = withMultiple ? diamondOf(m_DiamondMultiple) : Diamond2;
    m_SampleReelArray.load(bonus ? slot::StripSet(bonusSample(diamond)) : slot::StripSet(kSample));
}

// A symbol that the last result dimmed is drawn bright again, whichever draw takes it up next.
void CZuveroRuridido::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt25r40::DisplayReel(stops, offsets);
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && (icon->opacity() != kOpaque || icon->color() != kWhite))
            ChangeColorTranform(*icon, true);
    }
}

void CZuveroRuridido::DisplaySampleReel() {
    m_ReelPos = {};
    std::swap(m_ReelArray, m_SampleReelArray);
    RedisplayReel();
    std::swap(m_ReelArray, m_SampleReelArray);
}

void CZuveroRuridido::OnSpinClick() {
    if (IsWinCounting()) return;
    CSlotBaseExt25r40::OnSpinClick();
}

bool CZuveroRuridido::isCanFastSpin() { return !IsWindingUp() && CSlotBaseExt25r40::isCanFastSpin(); }

bool CZuveroRuridido::RunReel() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return false;
    if (!CSlotBaseExt25r40::RunReel()) return false;
    m_LastStoppedCount = kReels - 1;
    const int draw = core::random().below(100);
    (m_FreeSpinMode ? m_BonusStrips : m_NormalStrips) = strips(draw, m_FreeSpinMode);
    UpdateReelArray();
    JoinSampleStrips();
    PlayInstanceSound("snd_spin_reel.mp3");
    for (auto* cells : {&m_ScatterAppear, &m_HitLight}) {
        for (auto& reel : *cells) {
            for (CSlotIcon* icon : reel) {
                icon->StopAnimation();
                icon->setVisible(false);
            }
        }
    }
    m_OverlayLayer->removeAllChildren();
    m_PumpingIcon = nullptr;
    m_HitList.clear();
    ClearColorTranform(true);
    // Every free spin counts down, also those won in a free-spin event, which would otherwise never end.
    if (m_FreeSpinMode) {
        if (m_FreeSpinLeft > 0) --m_FreeSpinLeft;
        showBonusSpinLeft();
    }
    return true;
}

bool CZuveroRuridido::IsControlWinningRate() {
    return !IsSuperFreeSpin() && CSlotBaseExt25r40::IsControlWinningRate();
}

// The stop sound, a step before the reel stands; its bounce starts with it.
void CZuveroRuridido::SetReelStatusArray(int reel) {
    if (m_StepsLeft != StopStep(reel) + 1 || m_StopCounter[reel] != 0) return;
    m_StopCounter[reel] = m_ReelStopped[reel] = 1;
    PlayInstanceSound("snd_stop_reel.mp3");
}

// A won line runs from the window's left edge through the middle of each reel's pitch, at the heights of
// the rows' middles, to the window's right edge; each end stays at the row of its nearest reel.
void CZuveroRuridido::makeWinLineDrawer() {
    m_WinLineDrawer = AddWinLineDrawer(kLineDepth);
    std::array<float, slot::kLineLength + 2> xs{};
    xs.front() = m_Layout.window.x;
    for (int reel = 0; reel < kReels; ++reel)
        xs[reel + 1] = m_Layout.window.x + (reel + 0.5f) * m_Layout.pitch().x;
    xs.back() = m_Layout.window.maxX();
    std::array<float, kRows> rowYs{};
    for (int row = 0; row < kRows; ++row) rowYs[row] = m_Layout.cellCentre({0, row}).y;
    m_WinLineDrawer->setAllLine(slot::pointedPaths(kLines, xs, rowYs));
}

// Two columns of numbers, in the order of the line slots.
void CZuveroRuridido::makeWinLineNumber() {
    const Vec2 left = Box("lineNumbersLeft");
    const Vec2 right = Box("lineNumbersRight");
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const int slot = MapBetLine(line);
        const Vec2 at = slot < kLeftNumbers ? left - Vec2{0, kLeftNumberStep * slot}
                                            : right - Vec2{0, kRightNumberStep * (slot - kLeftNumbers)};
        m_LineNumbers.push_back(m_MachineLayer->addAt(
            Sprite::create(Path(format("line_num/line_hit_num_%02d.png", line + 1))), at, kLineDepth));
    }
    hideAllLineNumber();
}

// The result as it stays: the hits animate and stay bright, the others stop and dim when anything won.
void CZuveroRuridido::LastDisplayReel(const slot::Window& window) {
    ClearReel();
    const bool dims = !m_HitList.empty();
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            const bool hit = IsHit({reel, row});
            CSlotIcon* icon = GetIconObjectByID(window[reel][row], hit);
            if (!icon) continue;
            reelIconSetting(*icon, *m_IconLayer, {reel, row});
            ChangeColorTranform(*icon, hit || !dims);
            const int symbol = window[reel][row];
            icon->setZOrder(!hit ? 0 : symbol == Wild || symbol == JackpotDiamond ? 20 : 10);
        }
    }
}

void CZuveroRuridido::ChangeColorTranform(CSlotIcon& icon, bool bright) const {
    const int shade = bright ? 255 : kDimmedColor;
    icon.setOpacity(bright ? kOpaque : kDimmedOpacity);
    icon.setColor({static_cast<std::uint8_t>(shade), static_cast<std::uint8_t>(shade),
                   static_cast<std::uint8_t>(shade)});
    if (icon.m_Id < LowA || icon.m_Id > LowJ) return;
    for (const auto& child : icon.children()) {
        child->setOpacity(bright ? kOpaque : kDimmedOpacity);
    }
}

void CZuveroRuridido::ClearColorTranform(bool bright) {
    for (const auto& child : m_IconLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, bright);
    }
}

void CZuveroRuridido::setPositionIconReel(CSlotIcon& icon, int reel, int row) {
    icon.setAnchorPoint(kAnchorCenter);
    icon.setPosition(m_Layout.cellInWindow({reel, row}));
}

void CZuveroRuridido::stopAndRemove(Node*& node) {
    if (!node) return;
    node->stopAllActions();
    std::exchange(node, nullptr)->removeFromParent();
}

// An effect's sheet goes with it, and the texture cache lets go of what nothing shows any more.
void CZuveroRuridido::removeCache(const std::string& folder, const std::string& name) const {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name.c_str()));
    TextureCache::instance().purge();
}

std::string CZuveroRuridido::CurrentFeature() const {
    if (m_IsOpening || m_IsClosing) return "free_spins";
    return CSlotBaseExt25r40::CurrentFeature();
}

}  // namespace zuveroruridido
