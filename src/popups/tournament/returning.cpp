#include "popups/tournament/returning.h"

#include <algorithm>

#include "core/misc_func.h"
#include "core/slot_info_manager.h"
#include "engine/color_layer.h"
#include "popups/lobby_delegates.h"
#include "popups/shop/sure_reply.h"
#include "popups/tournament/tournament.h"
#include "ui/image_text.h"
#include "ui/ui.h"

using namespace engine;
using tournament::player;

namespace {

const std::string kFolder = "common/popup/retension/";
// The figures of the invitation are an example, not the player's own.
constexpr int kExampleStars = 50;
constexpr int kExampleRank = 9999;
constexpr int kDigitsZ = 1;       // figures and buttons, over the pictures they stand on
constexpr int kThumbnailZ = 100;  // over everything else in its box
constexpr int kDimZ = 9;          // over the frame's figures and buttons
constexpr int kSpinnerZ = 10;
constexpr Color4 kDimming{30, 30, 30, 155};
constexpr float kFirstBoxX = 152;
constexpr float kBoxGap = 5;
// The hot machines' counts: each climbs by 10 to 19 a tick at a time, then rests 3.0 to 3.8 s.
constexpr int kFirstCount = 50'000;
constexpr int kCountSpread = 20'000;
constexpr int kLeastClimb = 10;
constexpr int kClimbSpread = 10;
constexpr float kRest = 3;
constexpr float kRestStep = 0.1f;
constexpr int kRestSteps = 9;
constexpr float kTick = 0.01f;

int nextClimb() { return CMiscFunc::GetRandomIntUnder(kClimbSpread) + kLeastClimb; }

const ui::PopupFactory kInvitation{{PopupKind::RetensionSpinathon}, &CRetensionSpinathonPopup::create};
const ui::PopupFactory kHotSlots{{PopupKind::HotSlot}, &CHotSlotPopup::create};

CVMImageText* addDigits(Node* parent, const char* sheet, Vec2 at, CVMImageText::Align align) {
    CVMImageText* digits = parent->addAt(CVMImageText::create(kFolder + sheet, sheet, 0), at, kDigitsZ);
    digits->SetAlign(align);
    return digits;
}

}  // namespace

CRetensionSpinathonPopup::CRetensionSpinathonPopup() {
    addPanel(kFolder + "pop_bk.png");
    Animation* ball = m_panel->addAt(Animation::create("starball_motion.ccbi", {kFolder}),
                                     ui::centerOf(m_panel, {66, -59}));
    ball->setAnchorPoint({});
    ball->play();
    // With the figures, beneath the cover that dims the frame while the hot slots are on their way. Only its
    // picture takes a tap.
    ui::Button* close = addCloseButton({this, &CRetensionSpinathonPopup::OnCloseBtnClick}, {10, 10});
    close->setZOrder(kDigitsZ);
    close->setEasyTouch(false);

    m_bigFigure = addDigits(m_panel, "silver_num", ui::centerOf(m_panel, {50, -30}), CVMImageText::kRight);
    m_bigFigure->MakeHotSlotBigwinSprite("0");
    m_timeLeft = addDigits(m_panel, "time_num", {180, 78}, CVMImageText::kCenter);
    m_timeLeft->SetRetensionTimeText(CMiscFunc::GetRemainTimeFormat(0));
    const ui::TextStyle figure{
        .size = 27, .font = ui::kBoldFont, .box = {200, 100}, .align = HAlign::Right, .z = kDigitsZ};
    m_stars = ui::addText(m_panel, "0", {470, 115}, figure);
    m_rank = ui::addText(m_panel, "", {480, 60}, figure);
    // As large as the window, and over all of it: the frame gives the dim no place of its own.
    m_dim = m_panel->addAt(ColorLayer::create(kDimming), m_panel->contentSize().center() - winSize().center(),
                           kDimZ);
    m_dim->setVisible(false);
    m_spinner = tournament::addSpinner(m_panel, ui::centerOf(m_panel), kSpinnerZ);
    m_spinner->setVisible(false);
}

// Not before, since a failure closes the popup.
void CRetensionSpinathonPopup::OnOpen() {
    CPopupBase::OnOpen();
    ui::network().OnRetensionRewardData(
        popups::sureReply({this, &CRetensionSpinathonPopup::OnReceiveDataSuccess,
                           &CRetensionSpinathonPopup::OnReceiveDataFail}));
    ShowAddLoadingLabel(true);
}

void CRetensionSpinathonPopup::ShowAddLoadingLabel(bool show) {
    m_dim->setVisible(show);
    m_spinner->setVisible(show);
    tournament::showSpinner(m_spinner, show);
}

void CRetensionSpinathonPopup::OnReceiveDataSuccess(CPacketData& reply) {
    const std::array<int, 3> hotSlots{reply.ReadInt(), reply.ReadInt(), reply.ReadInt()};
    const int rank = reply.ReadInt();
    const int secondsLeft = reply.ReadInt();
    if (!reply.ok()) return OnReceiveDataFail();
    logInfo("TEST hotslot1: %d, hotslot2 : %d, hotslot3 : %d", hotSlots[0], hotSlots[1], hotSlots[2]);
    logInfo("TEST userRank: %d, remaintime : %s", rank, CMiscFunc::GetRemainTimeFormat(secondsLeft).c_str());

    player().m_HotSlotType = hotSlots;
    player().SetSpinathonRemainTime(secondsLeft);
    OnSetSpinathonRemainTime();
    ShowAddLoadingLabel(false);
    schedule(&CRetensionSpinathonPopup::OnSetSpinathonRemainTime);
    // The answer comes before the frame's actions: the count starts among them, and so takes its first step
    // in the frame after the answer's.
    runAction(call([this] {
        runAction(tween(kExampleStars * kFrameSeconds, 1, kExampleStars,
                        {this, &CRetensionSpinathonPopup::OnStartCoinIncreaseAnimation}));
    }));
}

void CRetensionSpinathonPopup::OnSetSpinathonRemainTime() {
    const std::string left = CMiscFunc::GetRemainTimeFormat(player().GetSpinathonRemainTime());
    if (left != m_timeLeft->text()) m_timeLeft->SetRetensionTimeText(left);
}

void CRetensionSpinathonPopup::OnStartCoinIncreaseAnimation(double step) {
    const int stars = static_cast<int>(step);
    m_bigFigure->MakeHotSlotBigwinSprite(std::to_string(stars));
    m_stars->setText(std::to_string(stars));
    m_rank->setText(std::to_string(kExampleRank * stars / kExampleStars));
}

void CRetensionSpinathonPopup::OnCloseBtnClick() {
    popups::ownerAs<CRetensionSpinathonPopupDelegate>(*this).call(
        &CRetensionSpinathonPopupDelegate::callBackRetensionClose);
    ClosePopup();
}

CHotSlotPopup::CHotSlotPopup() {
    addPanel("common/popup/common/bg_pop_785.png");
    ui::addImage(m_panel, "common/popup/common/bg_pop_785_inbox.png", ui::centerOf(m_panel));
    ui::addImage(m_panel, kFolder + "title_hottest_slots.png", ui::topOf(m_panel, 50));
    ui::addImage(m_panel, kFolder + "img_txt_experience.png", ui::bottomOf(m_panel, 60));
    addCloseButton({this, &CHotSlotPopup::OnCloseBtnClick}, {10, 10})
        ->setEasyTouch(false);  // its picture only
    const float boxWidth = Sprite::create(kFolder + "img_box.png")->contentSize().width;
    for (int box = 0; box < std::ssize(m_counts); ++box) {
        const Vec2 at{kFirstBoxX + static_cast<float>(box) * (boxWidth + kBoxGap),
                      m_panel->contentSize().height / 2};
        addMachine(box, player().m_HotSlotType.at(box), at);
    }
}

void CHotSlotPopup::addMachine(int box, int gameType, Vec2 at) {
    ui::addImage(m_panel, kFolder + "img_box.png", at);
    ui::addImage(m_panel, CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(gameType),
                 at + Vec2{0, 75}, kThumbnailZ)
        ->setScale(0.9f);
    Count& count = m_counts.at(box);
    count.digits = addDigits(m_panel, "bigwin_count", at + Vec2{50, -73}, CVMImageText::kRight);
    count.digits->setTag(box);
    count.base = kFirstCount + CMiscFunc::GetRandomIntUnder(kCountSpread);
    count.digits->MakeHotSlotBigwinSprite(std::to_string(count.base));
    count.target = count.base + nextClimb();
    count.step = 1;
    ui::addButton(m_panel, kFolder + "btn_buynow.png", at - Vec2{0, 136}, {this, &CHotSlotPopup::OnPlayClick},
                  {.z = kDigitsZ, .tag = gameType});
    startClimb(count.digits);
}

void CHotSlotPopup::startClimb(Node* digits) {
    digits->runAction(
        sequence(delay(kRest + kRestStep * static_cast<float>(CMiscFunc::GetRandomIntUnder(kRestSteps))),
                 repeatForever(sequence(delay(kTick),
                                        call([this](Node* node) { OnStartCoinIncreaseAnimation(node); })))));
}

// The tick that finds the target reached shows it once more and starts the next climb after a rest.
void CHotSlotPopup::OnStartCoinIncreaseAnimation(Node* node) {
    Count& count = m_counts.at(node->tag());
    if (count.step == count.target - count.base) {
        node->stopAllActions();
        count.digits->MakeHotSlotBigwinSprite(std::to_string(count.target));
        count.base = count.target;
        count.target = count.base + nextClimb();
        count.step = 1;
        startClimb(node);
        return;
    }
    count.step = std::min(count.step + 1, count.target - count.base);
    count.digits->MakeHotSlotBigwinSprite(std::to_string(count.base + count.step));
}

void CHotSlotPopup::OnCloseBtnClick() { ClosePopup(); }

// The click sounds over whatever else is playing. The button's tag is its machine's game type.
void CHotSlotPopup::OnPlayClick(Node* sender) {
    core::sound().PlayInstanceSound(ui::kClickSound);
    if (sender) {
        const int gameType = sender->tag();
        player().m_SelectedGameKind = core::kSlotGame;
        player().m_SelectedGameType = gameType;
        COnGameEnterDelegate::sharedInstance()->callMachinCheck(gameType);
    }
    ClosePopup();
}
