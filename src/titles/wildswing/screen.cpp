// The labels over the reels: in the base game the last win, or a wish of good luck while there is none; in
// free spins the spins left, the spin's win and the series' total, on a screen of their own whose pay-table
// button does not work, and after them the total over the closing.
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr int kLabelDepth = slot::kTextDepth;
constexpr int kTotalDepth = slot::kOverCabinetDepth - 1;  // over the closing
constexpr float kTotalAfter = 1.2f;

}  // namespace

Vec2 CWildSwing::LabelFoot(std::string_view box) const {
    const Rect& rect = m_Layout.box(box);
    return {rect.center().x, rect.y};
}

Sprite* CWildSwing::AddLabelPicture(const char* file, std::string_view box) {
    return m_MachineLayer->addAt(Sprite::create(Path(file)), m_Layout.box(box).center(), kLabelDepth);
}

void CWildSwing::BuildLabels() {
    m_goodLuckSprite = AddLabelPicture("good-luck_normal.png", "goodLuck");
    // Our digits' commas stand close: drawn any nearer, the digits would cover them. So do the bet digits'
    // below, and the win counter's shared digits keep their own spacing altogether: 7 points closer, they
    // run into each other and cover their commas.
    m_winDigits = AddNumber(*m_MachineLayer, "win_num", LabelFoot("smallWin"), kLabelDepth);
    m_winDigits->setNormalGap(-3);
    displaySmallWinMoney(0);
    // The bet in digits of the console's own, over the framework's texts.
    m_totalBetDigits = AddNumber(*m_MachineLayer, "totalbet_num", LabelFoot("totalBet"), kLabelDepth);
    m_totalBetDigits->setNormalGap(-3);
    m_lineBetDigits = AddNumber(*m_MachineLayer, "selectbet_num", LabelFoot("lineBet"), kLabelDepth);
    m_lineBetDigits->setNormalGap(-3);
    m_LineBetText->setVisible(false);
    m_TotalBetText->setVisible(false);
    UpdateBetLineCount();
}

void CWildSwing::UpdateBetLineCount() {
    CSlotBaseThreeReels::UpdateBetLineCount();
    ShowBetDigits(m_totalBetDigits, TotalBet(), "totalBet");
    ShowBetDigits(m_lineBetDigits, m_LineBet, "lineBet");
}

// A bet too long for its well is drawn smaller.
void CWildSwing::ShowBetDigits(CVMMoneyObject* digits, Money amount, std::string_view box) {
    if (!digits) return;
    digits->setScale(1);
    digits->MakeMoneySprite(amount);
    const float room = m_Layout.box(box).width;
    digits->setScaleWithAlign(digits->rowWidth() > room ? room / digits->rowWidth() : 1.0f);
}

void CWildSwing::displaySmallWinMoney(Money amount) {
    if (m_winDigits) {
        m_winDigits->setVisible(amount > 0);
        if (amount > 0) m_winDigits->MakeMoneySprite(amount);
    }
    if (m_goodLuckSprite) m_goodLuckSprite->setVisible(amount <= 0);
}

void CWildSwing::displaySmallBonusMoney(Money amount) {
    if (m_bonusWinDigits) {
        m_bonusWinDigits->setVisible(amount > 0);
        if (amount > 0) m_bonusWinDigits->MakeMoneySprite(amount);
    }
    if (m_goodLuckSprite) m_goodLuckSprite->setVisible(amount <= 0);
}

void CWildSwing::displaySpinLeft(int left) {
    if (m_freeSpinDigits) m_freeSpinDigits->MakeMoneySprite(left);
    if (m_lastSpinText) m_lastSpinText->setVisible(left == 1);
    if (m_spinsLeftText) m_spinsLeftText->setVisible(left != 1);
}

void CWildSwing::displayBonusPot() {
    if (m_bonusPotDigits) m_bonusPotDigits->MakeMoneySprite(m_FreeSpinWin);
}

// The free spins' backgrounds over the base game's, which stay beneath with what they carry.
void CWildSwing::BuildBonusScreen() {
    const auto background = [this](const char* file, const char* box) {
        Sprite* sprite =
            m_MachineLayer->addAt(Sprite::create(Path(file)), m_Layout.box(box).origin(), slot::kFrameDepth);
        sprite->setAnchorPoint(kAnchorBottomLeft);
        return sprite;
    };
    m_BgFront->setVisible(false);
    m_bonusFrontSprite = background("bg_front_bonus.png", "front");
    m_BgMenu->setVisible(false);
    m_bonusMenuSprite = background("bg_menu_bonus.png", "menu");
    m_bonusMenu = m_MachineLayer->addChild(Menu::create(), slot::kFrameDepth);
    m_bonusPayTableButton = m_bonusMenu->addAt(
        CVMButton::createWithGroup(m_Folder, "btn_bonus_paytable.plist", "btn_bonus_paytable_01.png",
                                   "btn_bonus_paytable_02.png", "btn_bonus_paytable_03.png"),
        m_Layout.box("payTableButton").origin());
    m_bonusPayTableButton->setHandler([this] { OnPayTablePopup(); });
    m_bonusPayTableButton->setEnabled(false);

    m_bonusWinDigits = AddNumber(*m_MachineLayer, "bonuswin_num", LabelFoot("bonusWin"), kLabelDepth);
    m_bonusWinDigits->setVisible(false);
    // Set closer by their gap, as the bet digits are; their commas keep our art's own spacing.
    m_bonusWinDigits->setNormalGap(-3);
    m_bonusPotDigits = AddNumber(*m_MachineLayer, "bonuspot_num", LabelFoot("bonusPot"), kLabelDepth);
    m_bonusPotDigits->setNormalGap(-3);
    displayBonusPot();
    m_freeSpinDigits = AddNumber(*m_MachineLayer, "bonus_freespin_num", LabelFoot("freeSpins"), kLabelDepth);
    // The total's large digits keep our art's own spacing: drawn 17 points closer, as a tighter sheet
    // would be, they run into each other and cover their commas.
    m_bonusPayoutDigits =
        AddNumber(*m_MachineLayer, "bonus_payout_num", LabelFoot("bonusPayout"), kTotalDepth);
    m_bonusPayoutDigits->setVisible(false);
    m_bonusPayoutPlate = CWinPlate::placeUnder(*m_bonusPayoutDigits);
    if (m_winDigits) m_winDigits->setVisible(false);
    m_spinsLeftText = AddLabelPicture("text_freespin2.png", "spinsLeft");
    m_lastSpinText = AddLabelPicture("text_freespin.png", "spinsLeft");
    m_lastSpinText->setVisible(false);
    displaySpinLeft(m_FreeSpinLeft);
    m_goodLuckSprite->setImage(Path("good-luck_bonus.png"));
    m_goodLuckSprite->setPosition(m_Layout.box("bonusGoodLuck").center());
    m_goodLuckSprite->setVisible(true);
}

// The base game's screen again; the total stays over the closing a little longer.
void CWildSwing::RemoveBonusScreen() {
    m_BgFront->setVisible(true);
    m_BgMenu->setVisible(true);
    for (Node* node :
         std::initializer_list<Node*>{m_bonusFrontSprite, m_bonusMenuSprite, m_bonusMenu, m_bonusWinDigits,
                                      m_bonusPotDigits, m_freeSpinDigits, m_spinsLeftText, m_lastSpinText}) {
        if (node) node->removeFromParent();
    }
    m_bonusFrontSprite = m_bonusMenuSprite = m_spinsLeftText = m_lastSpinText = nullptr;
    m_bonusWinDigits = m_bonusPotDigits = m_freeSpinDigits = nullptr;
    m_bonusMenu = nullptr;
    m_bonusPayTableButton = nullptr;
    m_goodLuckSprite->setImage(Path("good-luck_normal.png"));
    m_goodLuckSprite->setPosition(m_Layout.box("goodLuck").center());
    displaySmallWinMoney(0);
    after(kTotalAfter, [this](float) { hideBonusTotalPayout(); });
}

void CWildSwing::setBonusTotalPayout() {
    if (!m_bonusPayoutDigits) return;
    m_bonusPayoutDigits->MakeMoneySprite(m_FreeSpinWin);
    m_bonusPayoutDigits->setVisible(true);
    m_bonusPayoutPlate->follow();
}

void CWildSwing::hideBonusTotalPayout() {
    if (!m_bonusPayoutDigits) return;
    m_bonusPayoutPlate->removeFromParent();
    m_bonusPayoutDigits->removeFromParent();
    m_bonusPayoutDigits = nullptr;
    m_bonusPayoutPlate = nullptr;
}

}  // namespace wildswing
