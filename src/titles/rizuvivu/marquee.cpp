#include "titles/rizuvivu/marquee.h"

#include "popups/counter.h"
#include "slot/rules/points.h"

namespace rizuvivu {

using namespace engine;

namespace {

// The animated ornaments are kept at 70% of their size.
constexpr float kOrnamentScale = 1.4286f;
constexpr float kTitleFrame = 0.1f;
constexpr float kLightFrame = 0.05f;
constexpr float kJackpotTitleEntry = 0.6f;
constexpr float kBigWinTitleEntry = 1.6f;
// The winner's sign stands on its lower left corner, at the height of the tier that it covers.
constexpr float kWinnerX = 700;

}  // namespace

Marquee::Marquee(const CSlotBase& machine) : m_Machine(machine) {
    const slot::Layout& layout = machine.m_Layout;
    for (Node** layer : {&m_NamePanel, &m_BonusPanel, &m_JackpotFrame, &m_JackpotPanel, &m_ShowLayer})
        *layer = addChild(Node::create());

    AddPicture(*m_NamePanel, "normal_bg.png", "namePanel");
    AddPicture(*m_BonusPanel, "bg_freespin.png", "namePanel");
    m_SpinsPlayed = AddBonusCounter("spinsPlayed");
    m_SpinsLeft = AddBonusCounter("spinsLeft");
    m_BonusPot = AddBonusCounter("bonusPot");

    AddPicture(*m_JackpotFrame, "jackpot_bg.png", "jackpotPanel");
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const std::string sheet = format("%djackpot_num", slot::levelOfTier(tier));
        m_TierCounters.push_back(AddCounter(*m_JackpotPanel, sheet,
                                            {TierRow(tier).maxX(), TierRow(tier).center().y},
                                            CVMMoneyObject::kRight));
    }
    // 10 above the counter that it stands in for.
    m_PartyBanner = m_JackpotPanel->addAt(
        CObjectSlot::create(machine.m_Folder, "jackpotparty"),
        {layout.box("partyBanner").center().x, m_TierCounters[slot::tierOfLevel(8)]->position().y + 10});
    m_PartyBanner->setVisible(false);
    m_Intros = addChild(Node::create());
    m_Lights = addChild(Node::create());
    Refresh();
}

// The box "tierAmounts" holds the five rows, the top tier's uppermost.
Rect Marquee::TierRow(int tier) const {
    const Rect all = m_Machine.m_Layout.box("tierAmounts");
    const float height = all.height / slot::kJackpotTiers;
    return {all.x, all.maxY() - static_cast<float>(tier + 1) * height, all.width, height};
}

Sprite* Marquee::AddPicture(Node& parent, const char* file, const char* box) const {
    return parent.addAt(Sprite::create(m_Machine.Path(file)), m_Machine.m_Layout.box(box).center());
}

CVMMoneyObject* Marquee::AddCounter(Node& parent, const std::string& sheet, Vec2 middle,
                                    CVMMoneyObject::Align align) const {
    return popups::addCounter(&parent, m_Machine.Path(sheet), middle, CVMMoneyObject::kPlain, align);
}

CVMMoneyObject* Marquee::AddBonusCounter(const char* point) const {
    const std::string sheet = m_Machine.Path("num_freespin");
    CVMMoneyObject* counter = AddCounter(*m_BonusPanel, "num_freespin", {});
    counter->setPosition(m_Machine.m_Layout.box(point).origin());
    counter->SetFrameWithFile(sheet + ".plist", "num_freespin", CVMMoneyObject::kPlain, false);
    return counter;
}

CObjectSlot* Marquee::AddOrnament(const std::string& sheet, Vec2 centre) {
    auto* ornament = m_ShowLayer->addAt(CObjectSlot::create(m_Machine.m_Folder, sheet), centre);
    ornament->setScale(kOrnamentScale);
    return ornament;
}

void Marquee::AddTitle(const std::string& sheets, Vec2 centre) {
    m_TitleSheets = sheets;
    m_Title = AddOrnament(sheets + "_01", centre);
    m_Title->StartAnimation(false, kTitleFrame);
}

void Marquee::LoopTitle() {
    if (!m_Title) return;
    m_Title->OnChangeResource(m_Machine.m_Folder, m_TitleSheets + "_02");
    m_Title->StartAnimation(true, kTitleFrame);
}

void Marquee::Begin(Show show, bool lit) {
    // In the bonus a win's title takes the place of its counters, and gives it back.
    const bool wasTitled = showsWinTitle();
    // A big win's title takes the jackpot frame away, and gives it back.
    if ((m_Show == Show::BigWin) != (show == Show::BigWin)) m_ShowsJackpotFrame = show != Show::BigWin;
    m_Show = show;
    if (m_IsBonus && wasTitled != showsWinTitle()) {
        for (CVMMoneyObject* counter : {m_SpinsPlayed, m_SpinsLeft, m_BonusPot})
            counter->setVisible(wasTitled);
    }
    unschedule(&Marquee::playTitleJackpot2);
    unschedule(&Marquee::playTitleBigWin2);
    m_Title = nullptr;
    m_ShowLayer->removeAllChildren();
    m_Lights->removeAllChildren();
    Refresh();
    if (show == Show::Nothing || !lit) return;
    const Vec2 centre = AddPicture(*m_Lights, "SWC_light_00.png", "winTitle")->position();
    CObjectSlot* lights = m_Lights->addAt(CObjectSlot::create(m_Machine.m_Folder, "SWC_light"), centre);
    lights->setScale(kOrnamentScale);
    lights->StartAnimation(true, kLightFrame);
}

// A win's title takes the machine's name's place, and over the bonus's panel that of its counters; a banner
// plays over them.
void Marquee::Refresh() {
    m_NamePanel->setVisible(!showsWinTitle() && !m_IsBonus);
    m_BonusPanel->setVisible(m_IsBonus);
    m_JackpotFrame->setVisible(m_ShowsJackpotFrame);
    m_JackpotPanel->setVisible(m_Show != Show::BigWin);
}

void Marquee::setBonus(bool bonus) {
    m_IsBonus = bonus;
    Refresh();
}

void Marquee::showJackpotFrame(bool shown) {
    m_ShowsJackpotFrame = shown;
    Refresh();
}

// The title stands on the name's panel, which it replaces: from x 254 our title's logo would reach over the
// tiers' numbers on the jackpot frame.
Node& Marquee::playTitleJackPot(int tier) {
    Begin(Show::Jackpot);
    AddTitle("SWC_title_jackpot",
             AddPicture(*m_ShowLayer, "SWC_title_jackpot_00.png", "namePanel")->position());
    scheduleOnce(&Marquee::playTitleJackpot2, kJackpotTitleEntry);
    Sprite* winner = m_ShowLayer->addAt(Sprite::create(m_Machine.Path("winner_00.png")),
                                        {kWinnerX, m_TierCounters[tier]->position().y});
    winner->setAnchorPoint({});
    return *winner;
}

void Marquee::playTitleBigWin() {
    Begin(Show::BigWin);
    AddTitle("SWC_title_bigwin", AddPicture(*m_ShowLayer, "SWC_bigwin_00.png", "winTitle")->position());
    scheduleOnce(&Marquee::playTitleBigWin2, kBigWinTitleEntry);
}

void Marquee::playBanner(const Ref<Animation>& banner) {
    Begin(Show::Banner);
    m_ShowLayer->addAt(banner, m_Machine.m_Layout.box("marquee").center())->play();
}

// The first bonus's lights, on since its symbols' show, shine on under its intro; the extra bonus's intro has
// none. A win's title stays on beneath an intro.
void Marquee::playIntro(const Ref<CRizuvivuDereIntro>& intro) {
    if (m_Show == Show::Lights) {
        m_Show = Show::Banner;
    } else if (!showsWinTitle()) {
        Begin(Show::Banner, false);
    }
    m_Intros->addAt(intro, m_Machine.m_Layout.box("marquee").center())->play();
}

void Marquee::stopIntro() {
    if (!showsWinTitle()) return stopShow();
    m_Lights->removeAllChildren();
}

CVMMoneyObject& Marquee::displayEndBonusMoney(Money amount) {
    CVMMoneyObject* total =
        AddCounter(*m_ShowLayer, "Num_bonusend", m_Machine.m_Layout.box("bonusTotal").center());
    total->MakeMoneySprite(amount);
    return *total;
}

}  // namespace rizuvivu
