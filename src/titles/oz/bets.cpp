// The bet list, the bet popup, the texts and the jackpot share after a bet change, and the pay table.
#include "slot/rules/bets.h"
#include "core/misc_func.h"
#include "engine/actions.h"
#include "engine/color_layer.h"
#include "engine/format.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "slot/detail.h"
#include "slot/layout.h"
#include "titles/oz/machine.h"

using namespace engine;

namespace oz {

namespace {

// Tag of the first price label in the bet list. The labels follow on from it by choice, so choice
// 2 has tag 8, while the menu items of the same choices are tagged from 1.
constexpr int kFirstOptionText = 6;
constexpr int kDarkOpacity = 178;
constexpr int kDarkDepth = 8;  // the bet list, set to the same depth after it, lies over it
// Shared by the jackpot share and the pay table's layer. Both lie over the bet list at depth 8.
constexpr int kShareDepth = 10;
constexpr float kShareSeconds = 2.0f;
constexpr Color4 kPayTableShade{0, 0, 0, 140};
constexpr Size kPayTableSize{960, 480};
constexpr Vec2 kPayTableAt{0, 82};
// Child tags of the pay table's pages, in the order in which they are turned. fillPayTable writes
// its prices into pages 30 and 40.
constexpr std::array kPages{10, 20, 30, 40, 50};
constexpr int kPayTableMenu = 60;
enum PayTableItem { kPrevious = 1, kNext = 2, kClose = 3 };

constexpr const char* kFont = "font/Arial Rounded MT Bold.ttf";

}  // namespace

// Choice 0 to 4 of a base: its multiple, or the top steps in a room of the ladder's base.
Money ZEz::betOption(Money base, int index) {
    // With a base of 5,000, choice 2 gives 5,000 * 3 = 15,000. With a base of 20,000 the factor
    // comes from the step table instead.
    return base * (base == 20'000 ? slot::kTopLevelBetSteps.at(index) : index + 1);
}

// Opens or closes the bet list, with the dark layer following it. MakeBetListBlackLayer must have
// run before, as m_DarkLayer is used here without a null test.
void ZEz::onTouchBet() {
    OnSpinathonHide();
    const bool show = !m_BetList->isVisible();
    m_BetList->setVisible(show);
    if (m_BetListMenu) m_BetListMenu->setEnabled(show);
    if (show) {
        // Stays at -1 without a room base bet, which leaves every option enabled.
        int current = -1;
        if (m_RoomBaseBet > 0) {
            const Money multiple = m_LineBet / m_RoomBaseBet;
            if (m_RoomBaseBet == m_LadderBase) {
                // A bet that matches none of the steps counts as the first choice.
                current = 0;
                for (int k = 0; k < slot::kBetChoices; ++k) {
                    if (slot::kTopLevelBetSteps[k] == multiple) current = k;
                }
            } else {
                // The reverse of betOption's index + 1: a bet of three times the base is choice 2,
                // whose menu item has tag 3. A multiple above the last choice disables no item.
                current = static_cast<int>(multiple) - 1;
            }
        }
        // The option already in force is disabled, so that it cannot be picked again.
        for (int tag = 1; tag <= slot::kBetChoices && m_BetListMenu; ++tag) {
            if (auto* option = m_BetListMenu->childByTag<MenuItem>(tag))
                option->setEnabled(tag - 1 != current);
        }
        m_DarkLayer->setVisible(true);
    } else if (m_DarkLayer->isVisible()) {
        m_DarkLayer->setVisible(false);
    }
    // Needed on opening above all, since the share's pictures would otherwise lie over the list
    // until their time is up.
    removeJackpotShare();
}

void ZEz::onTouchBetSubBtn(Node* item) {
    if (!m_BetItem->isEnabled() || !m_BetList->isVisible() || !item) return;
    // A bet that SetLineBet refuses leaves the list open for another choice.
    if (!SetLineBet(betOption(m_RoomBaseBet, item->tag() - 1))) return;
    m_BetList->setVisible(false);
    m_DarkLayer->setVisible(false);
    if (m_BetListMenu) m_BetListMenu->setEnabled(false);
}

// From the bet popup: the options of the bet at which the room was entered.
void ZEz::CallBackSetSelectedBet(int index) {
    const Money base =
        slot::detail::player().m_SlotBet > 0 ? slot::detail::player().m_SlotBet : m_RoomBaseBet;
    SetLineBet(betOption(base, index));
}

void ZEz::UpdateBetLineCount() {
    // The line bet's text stands for both: once it exists, the total's text is taken to exist too.
    if (!m_LineBetText) return;
    m_LineBetText->setText(CMiscFunc::MakeUnitStringPoint(m_LineBet));
    m_TotalBetText->setText(CMiscFunc::MakeUnitStringPoint(TotalBet()));
}

void ZEz::OnUpdateBet_first() {
    // The jackpot value is worked out before OnBetChanged runs, because its result picks the share
    // picture shown there.
    OnBetChanged(SetJackpotValue());
    CheckOverBet();
}

void ZEz::OnBetChanged(int fifths) {
    for (int k = 0; k < slot::kBetChoices; ++k) {
        if (auto* text = m_BetList->childByTag<Label>(kFirstOptionText + k))
            text->setText(CMiscFunc::MakeUnitStringPoint(betOption(m_RoomBaseBet, k)));
    }
    UpdateBetLineCount();
    // The old pictures must go first: showJackpotShare overwrites both pointers, and pictures
    // still on the screen could then no longer be removed.
    removeJackpotShare();
    showJackpotShare(fifths);
}

// Shows the share that the bet can win, for a moment.
void ZEz::showJackpotShare(int tier) {
    const float middle = m_MainScreen->contentSize().width * 0.5f;
    m_JackpotShareBack = m_MainScreen->addAt(Sprite::create("common/common/jackpot/jackpot_multi_back.png"),
                                             {middle, 110}, kShareDepth);
    m_JackpotShareTier =
        m_MainScreen->addAt(Sprite::create(format("common/common/jackpot/jackpot_multi_%d.png", tier)),
                            {middle - 30, 115}, kShareDepth);
    scheduleOnce(&ZEz::seeJackPotBet, kShareSeconds);
}

void ZEz::seeJackPotBet() { removeJackpotShare(); }

void ZEz::removeJackpotShare() {
    // Cancels the pending removal as well. Left running, the timer of an earlier share would take
    // down the next one before its two seconds are over.
    unschedule(&ZEz::seeJackPotBet);
    // Goes through the addresses of the members, so that the members themselves become null and a
    // second call finds nothing to do.
    for (Node** picture : {&m_JackpotShareBack, &m_JackpotShareTier}) {
        if (!*picture) continue;
        (*picture)->stopAllActions();
        (*picture)->removeFromParent();
        *picture = nullptr;
    }
}

int ZEz::SetJackpotValue() {
    const int tier = Room::SetJackpotValue();
    if (m_JackpotText) m_JackpotText->setText(CMiscFunc::MakePriceString(m_JackpotWinnable));
    return tier;
}

int ZEz::JackpotShareFifths() const { return slot::jackpotFifths(m_LineBet, m_RoomBaseBet, m_BetLevel); }

// Dims the screen behind the bet list: the result backdrop, blackened and stretched over the screen.
void ZEz::MakeBetListBlackLayer() {
    // Made once; later calls keep the first layer. It starts hidden, and onTouchBet shows it.
    if (m_DarkLayer) return;
    auto dark = Sprite::create(Path("bonus/bonus_result_bg.jpg"));
    dark->setAnchorPoint({0.5f, 0});
    dark->setPosition(slot::kScreen.width * 0.5f, 0);
    dark->setColor(kBlack);
    dark->setOpacity(kDarkOpacity);
    dark->setTextureRect({0, 0, slot::kScreen.width, slot::kScreen.height});
    dark->setVisible(false);
    m_DarkLayer = m_MainScreen->addChild(dark, kDarkDepth);
}

void ZEz::onTouchPayTable() {
    if (m_IsAuto || isPayTableOpen()) return;
    OnSpinathonHide();  // the tournament panel lies over the table
    // The buttons stay disabled until onTouchPayTableClose enables them again.
    m_ButtonMenu->setEnabled(false);
    const auto table = readScene("SlotOzPayTableSprite.ccbi");
    table->setAnchorPoint({0, 0});
    table->setPosition(kPayTableAt);
    auto layer = ColorLayer::create(kPayTableShade, kPayTableSize);
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    layer->setName("payTable");
    // The table is a child of the shade, so removing the shade's layer takes both away, and both
    // pointers must be cleared together.
    m_PayTable = layer->addChild(table);
    m_PayTableLayer = m_MainScreen->addChild(layer, kShareDepth);
    if (auto* menu = m_PayTable->childByTag<Menu>(kPayTableMenu)) {
        const std::tuple<int, const char*, void (ZEz::*)()> items[]{
            {kPrevious, "payLeft", &ZEz::onTouchPayTablePrev},
            {kNext, "payRight", &ZEz::onTouchPayTableNext},
            {kClose, "payReturn", &ZEz::onTouchPayTableClose}};
        for (const auto& [tag, name, handler] : items) {
            auto* item = menu->childByTag<MenuItem>(tag);
            if (!item) continue;
            item->setName(name);
            if (tag == kClose) m_PayTableClose = item;
            // The handler is captured by value, because the items array is gone by the time a
            // button is tapped.
            item->setHandler({this, [this, handler](Node*) { (this->*handler)(); }});
        }
    }
    fillPayTable();
}

// Writes the prices once, as the table opens, each a multiple of the line bet: at a line bet of
// 1,000, four of the symbol in text 31 show 90,000. The factors are written out here, so a change
// to the game's line pays must be repeated in this list.
void ZEz::fillPayTable() {
    const Money l = m_LineBet;
    const auto unit = [](Money amount) { return CMiscFunc::MakeUnitStringPoint(amount); };
    const auto four = [&](Money a, Money b, Money c, Money d) {
        return format("5 - $%s\n4 - $%s\n3 - $%s\n2 - $%s", unit(a).c_str(), unit(b).c_str(), unit(c).c_str(),
                      unit(d).c_str());
    };
    const auto three = [&](Money a, Money b, Money c) {
        return format("5 - $%s\n4 - $%s\n3 - $%s", unit(a).c_str(), unit(b).c_str(), unit(c).c_str());
    };
    const std::pair<int, std::string> texts[]{
        {31, format("5 - JackPot\n4 - $%s\n3 - $%s\n2 - $%s", unit(l * 90).c_str(), unit(l * 30).c_str(),
                    unit(l * 2).c_str())},
        {32, four(l * 300, l * 90, l * 30, l * 2)},
        {33, four(l * 150, l * 45, l * 15, l * 1)},
        {41, three(l * 120, l * 36, l * 12)},
        {42, three(l * 40, l * 12, l * 4)},
        {43, three(l * 100, l * 30, l * 10)},
        {44, three(l * 30, l * 9, l * 3)},
        {45, three(l * 80, l * 24, l * 8)},
        {46, three(l * 20, l * 6, l * 2)},
        {47, three(l * 60, l * 18, l * 6)},
        {48, three(l * 10, l * 3, l * 1)},
    };
    for (const auto& [tag, text] : texts) {
        // Texts 31 to 33 are on page 30, and 41 to 48 on page 40. A page or label that the scene
        // lacks is skipped.
        Node* page = m_PayTable->childByTag<Node>(tag < 40 ? 30 : 40);
        if (auto* label = page ? page->childByTag<Label>(tag) : nullptr) {
            label->setFont(kFont);
            label->setText(text);
        }
    }
}

// Hides all pages while noting which one was visible, then shows the one that lies step places on.
// With none visible it counts from the first.
void ZEz::showPayTablePage(int step) {
    int current = 0;
    for (int i = 0; i < std::ssize(kPages); ++i) {
        Node* page = m_PayTable->childByTag<Node>(kPages[i]);
        if (page && page->isVisible()) current = i;
        if (page) page->setVisible(false);
    }
    // Adding the page count keeps the remainder from going negative: back from page 0 gives (0 - 1
    // + 5) % 5 = 4, the last page, and on from page 4 gives 10 % 5 = 0.
    const int next = (current + step + std::ssize(kPages)) % std::ssize(kPages);
    if (Node* page = m_PayTable->childByTag<Node>(kPages[next])) page->setVisible(true);
}

// The centre of the close button in world coordinates, or nothing while m_PayTableClose is null,
// as it is again once the table has closed.
std::optional<Vec2> ZEz::FeatureTap() const {
    if (!m_PayTableClose) return std::nullopt;
    return m_PayTableClose->worldBoundingBox().center();
}

void ZEz::onTouchPayTablePrev() { showPayTablePage(-1); }

void ZEz::onTouchPayTableNext() { showPayTablePage(1); }

void ZEz::onTouchPayTableClose() {
    if (!m_PayTableLayer) return;
    m_ButtonMenu->setEnabled(true);
    m_PayTableLayer->removeFromParent();
    m_PayTableLayer = m_PayTable = nullptr;
    m_PayTableClose = nullptr;
    // The pictures are dropped from the cache only after the layer that shows them has been
    // removed. The page files run from paytable_01.png to paytable_05.png.
    TextureCache& cache = TextureCache::instance();
    cache.remove(Path("paytable/bg_paytable.jpg"));
    for (int page = 1; page <= 5; ++page) cache.remove(Path(format("paytable/paytable_%02d.png", page)));
}

}  // namespace oz
