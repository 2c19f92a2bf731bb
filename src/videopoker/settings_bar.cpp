#include "videopoker/settings_bar.h"

#include "ui/menu_buttons.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "videopoker/assets.h"

using namespace engine;

namespace poker {
namespace {

constexpr int kTouchPriority = INT_MIN + 500;
constexpr Vec2 kTopLeft{0, 1};
constexpr float kSlideSeconds = 0.2f;
constexpr int kOverTheBar = 1;  // the hand being drawn, over the rest of the bar

std::string picture(std::string_view name) { return path("multihand/vp_").append(name).append(".png"); }

// A popup button: it keeps its first picture while pressed, shows its second while disabled, and the current
// choice is the disabled one.
ControlButton* addChoice(Node* parent, const std::string& name, Vec2 at, Vec2 anchor, const TapHandler& onTap,
                         int tag = Node::kNoTag) {
    const std::string chosen = picture(name + "_02");
    return ui::addButton(parent, picture(name + "_01"), at, onTap,
                         {.pressed = chosen,
                          .disabled = chosen,
                          .anchor = anchor,
                          .zoom = false,
                          .neverPressed = true,
                          .priority = kTouchPriority,
                          .tag = tag});
}

}  // namespace

SettingsBar::SettingsBar(const Handlers& handlers) {
    setImage(picture("menubar"));
    setAnchorPoint({});
    setPositionY(kClosed);

    addChoice(this, "setting", {4, 295}, kTopLeft, handlers.toggle);
    addBetRow(handlers.coins);
    addHandRow(handlers.hands);
    addSpeedRow(handlers.speed);

    m_handsText = addTextWidget(this, {146, 215, 120, 34}, 26);
    m_handsText->SetText("1");
    m_handLabel = addText(this, "1/1", {146, 215, 122, 34}, 26, HAlign::Center, kOverTheBar);
    m_handLabel->setVisible(false);
    m_handBetText = addTextWidget(this, {258, 215, 132, 34}, 26);
    m_totalBetText = addTextWidget(this, {365, 215, 132, 34}, 26);
    m_winText = addText(this, "0", {495, 215, 230, 34}, 26, HAlign::Right);
    m_jackpotText = addTextWidget(this, {640, 215, 300, 30}, 26, HAlign::Right);
    m_ratioText = addTextWidget(this, {888, 244, 70, 30}, 16);
}

void SettingsBar::addBetRow(const TapHandler& onTap) {
    m_betRow = addChild(Menu::create());
    float x = 143;
    for (int coins = 1; coins <= kMaxCoins; ++coins) {
        CVMButton* button = m_betRow->addAt(
            CVMButton::createWithImage(picture("bet_01"), picture("bet_02"), picture("bet_01")), {x, 139}, 0,
            coins);
        button->setHandler(onTap);
        const float width = button->contentSize().width;
        m_betButtons.push_back(button);
        m_betAmounts.push_back(addTextWidget(button, {0, 14, width, 40}, 32, HAlign::Center, 1));
        x += width + 20;
    }
    ui::addImage(m_betRow, picture("bet_text"), {1, 209})->setAnchorPoint(kTopLeft);
}

void SettingsBar::addHandRow(const TapHandler& onTap) {
    float x = 199;
    for (const int hands : kHandCounts) {
        ControlButton* button = addChoice(this, "hand", {x, 104}, kAnchorCenter, onTap, hands);
        addText(button, std::to_string(hands), {{}, button->contentSize()}, 36, HAlign::Center, 1);
        m_handButtons.push_back(button);
        x += button->contentSize().width + 6;
    }
}

void SettingsBar::addSpeedRow(const TapHandler& onTap) {
    m_speedRow = addChild(Node::create());
    ui::addImage(m_speedRow, picture("speed_text"), {1, 69})->setAnchorPoint(kTopLeft);
    const auto add = [&](const char* name, float x, Speed speed) {
        m_speedButtons.push_back(
            addChoice(m_speedRow, name, {x, 69}, kTopLeft, onTap, static_cast<int>(speed)));
    };
    add("speed_normal", 126, Speed::Normal);
    add("speed_fast", 399, Speed::Fast);
    add("speed_super", 683, Speed::Super);
}

// Closes what it opened, and the speed row also when all rows are offered: the round's end may have found
// the bar on its way up to it, and the bet and hand rows would stay out of reach. A bar left wide open while
// the round starts waits for the round's own slide down.
void SettingsBar::toggle(bool allRows) {
    const float y = position().y;
    if (y == kClosed) return allRows ? moveUpSetting() : moveUpSettingSpeed();
    if (y == kSpeedRowOpen) return moveDownSettingSpeed();
    if (y == kOpen && allRows) moveDownSetting();
}

void SettingsBar::moveUpSetting() {
    m_betRow->setVisible(true);
    m_speedRow->setPositionY(-kOpen);
    slideTo(kOpen, Asked::BeforeTheFrame);
}

// Only the speed row shows.
void SettingsBar::moveUpSettingSpeed() {
    m_betRow->setVisible(false);
    m_speedRow->setPositionY(-kSpeedRowOpen);
    slideTo(kSpeedRowOpen, Asked::BeforeTheFrame);
}

// The move takes its 0.2 s from the frame after the one that asked for it.
void SettingsBar::slideTo(float y, Asked asked) {
    if (position().y == y || runningActionCount() > 0) return;
    Ref<Action> move = moveTo(kSlideSeconds, {0, y});
    // Started by this frame's actions, it takes its first step with the next frame's.
    runAction(asked == Asked::WithinTheFrame ? move : call([this, move] { runAction(move); }));
}

void SettingsBar::showBet(const Bet& bet) {
    m_bet = bet;
    for (int coins = 1; CVMText * amount : m_betAmounts) {
        amount->SetText(CMiscFunc::MakeUnitString(Money{bet.coinValue} * coins++));
    }
    m_handBetText->SetText(CMiscFunc::MakeUnitStringPoint(bet.perHand()));
    m_totalBetText->SetText(CMiscFunc::MakeUnitStringPoint(bet.total()));
    showHandNumber(0);
    SetBetBtnEnabled(m_betsEnabled);
}

void SettingsBar::SetBetBtnEnabled(bool enabled) {
    m_betsEnabled = enabled;
    // The chosen one keeps its selected picture, also once a press on it has ended.
    for (CVMButton* button : m_betButtons) {
        const bool chosen = button->tag() == m_bet.coins;
        button->setEnabled(enabled || chosen);
        button->setSwitchedOn(chosen);
    }
    for (ControlButton* button : m_handButtons) button->setEnabled(enabled && button->tag() != m_bet.hands);
}

void SettingsBar::showSpeed(Speed speed) {
    for (ControlButton* button : m_speedButtons) button->setEnabled(button->tag() != static_cast<int>(speed));
}

void SettingsBar::showHandNumber(int hand) {
    const bool counting = hand > 0 && m_bet.hands > 1;
    m_handsText->SetText(std::to_string(m_bet.hands));
    m_handsText->setVisible(!counting);
    if (counting) m_handLabel->setText(format("%d/%d", hand, m_bet.hands));
    m_handLabel->setVisible(counting);
}

void SettingsBar::showWin(Money win) { m_winText->setText(CMiscFunc::MakePriceString(win)); }

void SettingsBar::showJackpot(Money share, int ratio) {
    m_jackpotText->SetText(CMiscFunc::MakePriceString(share));
    m_ratioText->SetText(format("%d%%", ratio));
}

}  // namespace poker
