/*
 * Counts up a returning player's bonus and pays it once the server has answered. The base class
 * sets the pace and runs the ticks, while the two popups build the labels and draw each step
 * through showCount. Collecting goes through requestReward to the server, then to the credit, and
 * finish reports the outcome and closes. The two-week popup can put a share before the request.
 */
#include "popups/bonus/welcome_back.h"

#include "popups/bonus/parts.h"
#include "popups/lobby_delegates.h"
#include "popups/reward.h"
#include "ui/ani_node.h"

using namespace engine;
using namespace popups::bonus;

namespace {

// The share check comes to 2, which keeps it over the button it marks.
enum Depth { kButtonZ = 1, kGaugeZ = 1, kShareCheckZ };  // on the panel

const ui::PopupFactory kOneWeek{{PopupKind::WelcomeBack1W}, &CWelcomeBack1WPopup::create};
const ui::PopupFactory kTwoWeeks{{PopupKind::WelcomeBack2W}, &CWelcomeBack2WPopup::create};

constexpr const char* kFolder = "common/popup/retension/";
constexpr float kButtonHeight = 61;

std::string picture(const char* name) { return std::string(kFolder) + name; }

}  // namespace

namespace popups {

WelcomeBackPopup::WelcomeBackPopup() : m_reward(player().m_WelcomeBackBonus) {
    // The text holds days and hours, so "9:5" sets 9 and 5. A part that cannot be read keeps its
    // initial 0.
    std::sscanf(CMiscFunc::GetLastLoginFormat(player().m_ElapsedLoginTime).c_str(), "%d:%d", &m_days,
                &m_hours);
    // A day's share at a time; a run of ones keeps the last digits turning too.
    for (Money rest = m_reward; rest >= 10'000; rest /= 10) m_step = m_step * 10 + 1;
    // For 1,000,000 chips and 10 days the loop makes 1,111, and the day's share of 100,000 brings
    // the step to 101,111, so the chips take ten ticks. An absence of 0 days counts as one here,
    // to avoid dividing by zero.
    m_step += m_reward / std::max(m_days, 1);
    // The ticks use m_daysLabel and m_display, which the derived constructors must have set before
    // the first one comes.
    schedule(&WelcomeBackPopup::OnStartCoinIncreaseAnimation);
}

// The days run a tick ahead of the chips, from a first tick that stands before the count, and stop at the
// days away: the last ticks would otherwise show more days than the player was away, and a gauge wider than
// its picture. The count ends a tick after the last chips are shown.
void WelcomeBackPopup::OnStartCoinIncreaseAnimation() {
    // A bonus of zero ends here on the first tick, before any share is worked out.
    if (m_counted == m_reward) {
        unschedule(&WelcomeBackPopup::OnStartCoinIncreaseAnimation);
        m_daysLabel->setText(std::to_string(m_days));
        showCount(withCommas(m_reward), 1);
        return onCounted();
    }
    // The last step is cut to the remainder, so the count lands on the reward exactly and the test
    // above can end it.
    m_counted = std::min(m_counted + m_step, m_reward);
    ++m_tick;
    const double ticks = static_cast<double>(m_reward) / m_step;
    // m_tick is already 2 on the first pass. With 1,000,000 chips at 101,111 a step, ticks is
    // about 9.89: the first pass shows 2 of 10 days, and the ninth shows all 10 beside 909,999
    // chips.
    const double share = std::min(m_tick / ticks, 1.0);
    m_daysLabel->setText(std::to_string(static_cast<int>(m_days * share)));
    showCount(withCommas(m_counted), static_cast<float>(share));
}

// The collect button stays live, but only its first press asks: the reward is paid once.
void WelcomeBackPopup::requestReward() {
    // The flag is not cleared after a failure, since that closes the popup as well.
    if (std::exchange(m_requested, true)) return;
    const Callback<bool> ended{this, &WelcomeBackPopup::finish};
    // Captures the callback but not the popup itself; the static handler credits the chips before
    // the popup is told.
    const auto credit = [ended](CPacketData& reply) {
        OnReceiveRewardCollectSuccess(reply);
        ended(true);
    };
    ui::network().OnGetWelcomeBackReward(
        m_reward, net::Reply::ownerless(credit, {this, &WelcomeBackPopup::OnReceiveRewardCollectFail}));
}

void WelcomeBackPopup::OnReceiveRewardCollectSuccess(CPacketData& reply) {
    // Pays the server's figure, not the m_reward that was counted up on screen. A negative one
    // pays nothing.
    Reward(std::max(reply.ReadInt(), 0)).credit();
    player().m_WelcomeBackBonus = player().m_ElapsedLoginTime = 0;
}

void WelcomeBackPopup::finish(bool collected) {
    reportOutcome(collected);
    ClosePopup();
}

}  // namespace popups

// After a week

CWelcomeBack1WPopup::CWelcomeBack1WPopup() {
    constexpr int kDigits = 6;
    constexpr float kDigitWidth = 56;
    const Vec2 middle = ui::centerOf(addPanel(picture("pop_welcome1w_bg.png")));
    ui::addImage(m_panel, picture("txt_thank for.png"), ui::bottomOf(m_panel, 145));
    ui::addButton(m_panel, picture("btn_collect1w.png"), ui::bottomOf(m_panel, kButtonHeight),
                  {this, &CWelcomeBack1WPopup::OnCollectClick}, {.z = kButtonZ});

    // Anchored at the right edge, so a second digit extends to the left.
    const ui::TextStyle time{.font = ui::kRoundedFont,
                             .color = {77, 142, 255},
                             .box = {200, 100},
                             .align = HAlign::Right,
                             .anchor = {1, 0.5f}};
    m_daysLabel = ui::addText(m_panel, "0", middle + Vec2{-88, 80}, time);
    m_hoursLabel = ui::addText(m_panel, "0", middle + Vec2{60, 80}, time);

    // The dollar and six blanks make seven cells, 56 apart, from 168 left of the middle to 168
    // right of it.
    Vec2 at = middle + Vec2{-kDigits * kDigitWidth / 2, -20};
    ui::addImage(m_panel, picture("welcomeback1w_dollar.png"), at);
    for (int box = 0; box < kDigits; ++box) {
        at.x += kDigitWidth;
        ui::addImage(m_panel, picture("welcomeback1w_blank.png"), at);
    }
    // The right edge of the last blank, 168 + 28 = 196 from the middle; the number grows leftwards
    // from there over the blanks.
    m_display = addDigits(m_panel, picture("welcomeback1w"), at + Vec2{kDigitWidth / 2, 0},
                          CVMImageText::kSigned, CVMImageText::kRight);
    m_display->MakeWelcomeBackMoneySprite("0");
}

void CWelcomeBack1WPopup::showCount(const std::string& chips, float) {
    m_display->MakeWelcomeBackMoneySprite(chips);
}

// Starts once the chips are done and adds one hour a tick: 5 hours take five ticks, and the sixth
// stops the schedule.
void CWelcomeBack1WPopup::OnStartCoinIncreaseAnimation_Hour() {
    if (m_hoursShown >= m_hours) return unschedule(&CWelcomeBack1WPopup::OnStartCoinIncreaseAnimation_Hour);
    m_hoursLabel->setText(std::to_string(++m_hoursShown));
}

void CWelcomeBack1WPopup::OnCollectClick() {
    core::sound().PlayInstanceSound(ui::kClickSound);
    requestReward();
}

// After two

CWelcomeBack2WPopup::CWelcomeBack2WPopup() {
    const Vec2 middle = ui::centerOf(addPanel(picture("pop_welcome2w_bg.png")));
    m_panel->addAt(CCustomAniNode::create(kFolder, "effect_welcome2w.ccbi"), middle)
        ->runAnimationForSequenceNamed();
    ui::addButton(m_panel, picture("btn_collect2w.png"), ui::bottomOf(m_panel, kButtonHeight),
                  {this, &CWelcomeBack2WPopup::OnCollectClick}, {.z = kButtonZ});

    m_daysLabel = ui::addText(m_panel, "1", {110, 150},
                              {.font = ui::kRoundedFont, .color = {0, 0, 0}, .box = {200, 100}});
    m_display = addDigits(m_panel, picture("welcomeback2w"), middle + Vec2{230, -12}, CVMImageText::kSigned,
                          CVMImageText::kRight);
    m_display->MakeMoneySprite("0");

    m_gauge = ui::addImage(m_panel, picture("guage.png"), {174, 158}, kGaugeZ);
    // Held by its left edge, so the gauge fills to the right as its width grows.
    m_gauge->setAnchorPoint({0, 0.5f});
    m_gauge->runAction(repeatForever(sequence(tintTo(0.5f, {200, 255, 174}), tintTo(0.5f, kWhite))));
    // Kept from before the first crop, because showCount works out each width from the full
    // picture.
    m_gaugeSize = m_gauge->contentSize();
    addShareOption(ui::bottomOf(m_panel, kButtonHeight, 180));
}

void CWelcomeBack2WPopup::addShareOption(Vec2 at) {
    ui::addButton(m_panel, picture("btn_share.png"), at, {this, &CWelcomeBack2WPopup::OnShareClick},
                  {.zoom = false})
        ->setVisible(!isGuest());
    m_shareCheck = ui::addImage(m_panel, picture("btn_share_check.png"), at + Vec2{-40, 0}, kShareCheckZ);
    // For guests the check is hidden along with its button, which also sends OnCollectClick
    // straight to the reward. For others sharing starts switched on.
    m_shareCheck->setVisible(!isGuest());

    // Serves both outcomes of the share, so a failed one does not cost the player the bonus.
    const Callback<> collect = [this] { requestReward(); };
    m_share =
        addChild(popups::ShareFlow::create({.story = [](const auto&) { return popups::Story{"welcomeback"}; },
                                            .busyIndicator = false,
                                            .sharedMessage = "Successfully shared your accomplishment.",
                                            .failedMessage = "Failed to share your Comeback.",
                                            .onShared = collect,
                                            .onFailed = collect}));
}

void CWelcomeBack2WPopup::showCount(const std::string& chips, float share) {
    m_display->MakeMoneySprite(chips);
    // Crops rather than scales: at a share of 0.5 the left half of the picture shows, undistorted.
    m_gauge->setTextureRect({0, 0, m_gaugeSize.width * share, m_gaugeSize.height});
}

void CWelcomeBack2WPopup::OnCollectClick() {
    core::sound().PlayInstanceSound(ui::kClickSound);
    // requestReward has its own guard, but without this one a late press could start another
    // share.
    if (m_requested) return;
    // The check's visibility is the only record of the player's choice.
    m_shareCheck->isVisible() ? m_share->start() : requestReward();
}

// Called for success and failure alike, before the popup closes.
void CWelcomeBack2WPopup::reportOutcome(bool collected) {
    popups::ownerAs<CWelcomeBack2WPopupDelegate>(*this).call(&CWelcomeBack2WPopupDelegate::callBackIsSuccess,
                                                             collected);
}
