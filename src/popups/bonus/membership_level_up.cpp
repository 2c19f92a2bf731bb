#include "popups/bonus/membership_level_up.h"

#include "core/membership.h"
#include "popups/bonus/parts.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kShadeZ = -1;  // under the card

const ui::PopupFactory kFactory{{PopupKind::MembershipLevelUp}, &CMembershipLevelUpPopup::create};

constexpr const char* kCards = "common/popup/membership_guide/membershipcard.plist";

std::string picture(const char* name) { return std::string("common/popup/membership_levelup/") + name; }

}  // namespace

CMembershipLevelUpPopup::CMembershipLevelUpPopup()
    : m_grade(std::clamp(player().m_VipGrade, 0, CMembershipInfo::GetMembershipGradeMax())),
      m_bonus(std::exchange(player().m_MembershipLevelUp, 0)) {
    m_bonus.confirm();
    // The popup's own shade is the dark layer: a second one would darken the screen twice over.
    Node* shade = GetBlockLayer();
    shade->setTag(kDarkLayer);
    shade->setZOrder(kShadeZ);
    m_panel = addAt(Sprite::create(), winSize().center(), 0, kPanel);
    m_panel->setContentSize({600, 600});

    // The shine turns over the title's lower edge.
    ui::addImage(m_panel, picture("title_levelup.png"), ui::topOf(m_panel, 45), 0, kTitle);
    const Vec2 middle = ui::centerOf(m_panel, {0, 90});
    turnForever(ui::addImage(m_panel, picture("img_back_shine.png"), middle), 6);
    m_panel->addAt(Sprite::createWithFrame(kCards, format("membership_%02d.png", m_grade)), middle, 0, kCard);
    SpriteFrameCache::instance().removeSheet(kCards);  // the card keeps its own frame

    const Vec2 table = ui::centerOf(m_panel, {0, -125});
    ui::addImage(m_panel, picture("img_intxt_bonus.png"), table);
    for (const int tag : {kBonusText, kMysteryBoxText, kPrivilegeText}) {
        const Vec2 at = table + Vec2{125, 48.0f * (kMysteryBoxText - tag)};
        addCountingText(m_panel, at, 30, {230, 45}, HAlign::Right, kWhite, tag)
            ->SetText(tag == kPrivilegeText ? "0%" : "0");
    }
    ui::addButton(m_panel, picture("btn_ok.png"), ui::bottomOf(m_panel, 38),
                  {this, &CMembershipLevelUpPopup::OnClickOkBtn}, {.tag = kOk})
        ->setVisible(false);
}

CMembershipLevelUpPopup::~CMembershipLevelUpPopup() { player().m_MembershipLevelUpShown = false; }

void CMembershipLevelUpPopup::OnOpen() {
    CPopupBase::OnOpen();
    m_panel->childByTag(kTitle)->setScale(0.8f);
    m_panel->childByTag(kCard)->setScale(0.5f);
    // Its openers are replies, which come before the frame's actions and schedules: the celebration starts
    // among the actions, and so counts its times from the frame after the one the popup opens in.
    runAction(call([this] { celebrate(); }));
}

void CMembershipLevelUpPopup::celebrate() {
    m_panel->childByTag(kTitle)->runAction(scaleTo(0.2f, 1));
    m_panel->childByTag(kCard)->runAction(ease(Ease::ElasticOut, scaleBy(1.5f, 2)));

    const auto count = [this](Tag tag, Money to, float wait, const char* suffix) {
        m_panel->childByTag<CVMTextNew>(tag)->StartTweenAnimation(0, to, 0.5f, wait, true, suffix);
    };
    count(kBonusText, m_bonus.chips(), 0.5f, "");
    count(kMysteryBoxText, CMembershipInfo::GetMysteryBoxRewardAmount(m_grade), 1, "");
    count(kPrivilegeText, CMembershipInfo::GetPrivilegePercent(m_grade), 1.5f, "%");
    schedule(&CMembershipLevelUpPopup::StartPaperEffect, 0.5f, kForever, 1.3f);
    scheduleOnce(&CMembershipLevelUpPopup::OnVisibleOkBtn, 2.2f);
}

void CMembershipLevelUpPopup::StartPaperEffect() { throwConfetti(childByTag(kDarkLayer)); }

void CMembershipLevelUpPopup::OnClose() {
    m_bonus.credit();
    player().m_MembershipLevelUpShown = false;
    CPopupBase::OnClose();
}
