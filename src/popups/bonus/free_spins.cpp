/*
 * Shows the offer of a super free-spin event and, afterwards, the amount won. The offer popup
 * builds two panels up front and shows one at a time; the second serves two questions, and
 * m_asksForUpdate tells its buttons which one they answer. Accepting marks the shared event record
 * as being played and sends the player to the machine, while declining asks first, then tells the
 * server and resets the record. The result popup settles its amount on creation, from the caller
 * or from that same record.
 */
#include "popups/bonus/free_spins.h"

#include "core/free_spins.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "popups/bonus/parts.h"
#include "popups/lobby_delegates.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kConfirmationZ = 4;  // over the offer's panel
constexpr int kOfferButtonZ = 2;   // on the offer's panel

const ui::PopupFactory kFactory{{PopupKind::SuperFreeSpin}, &CSuperFreeSpinPopup::create};

// Looked up at each use, so a value still needed after one of the record's Init calls has to be
// copied out before it.
CSuperFreeSpinInfo& event() { return *CSuperFreeSpinInfo::sharedInstance(); }

}  // namespace

CSuperFreeSpinPopup::CSuperFreeSpinPopup() {
    addOffer();
    addConfirmation();
}

void CSuperFreeSpinPopup::addOffer() {
    const std::string folder = "common/popup/superfreespin/";
    const Vec2 middle = ui::centerOf(addPoppingPanel(folder + "super_pop.png"));
    addThumbnail(m_panel, event().m_GameType, middle + Vec2{-170, 35});
    addDigits(m_panel, "common/common/superfreespin/super_num", middle + Vec2{130, 95}, CVMImageText::kPlain)
        ->SetSpinsText(std::to_string(event().m_SpinLeft));
    m_panel
        ->addAt(CVMText::create(ui::kPlainFont, 32, {130, 60}, HAlign::Right, {255, 253, 0}),
                middle + Vec2{195, -30})
        ->SetText(withCommas(totalBet(event().m_GameType, event().m_Bet)));
    m_panel
        ->addAt(CVMText::create(ui::kPlainFont, 32, {490, 60}, HAlign::Center, kWhite),
                middle + Vec2{0, -112})
        ->SetText(event().m_Text);
    ui::addButton(m_panel, folder + "btn_spinnow.png", ui::bottomOf(m_panel, 56, -120),
                  {this, &CSuperFreeSpinPopup::OnYesClick}, {.z = kOfferButtonZ});
    ui::addButton(m_panel, folder + "btn_nothanks.png", ui::bottomOf(m_panel, 56, 120),
                  {this, &CSuperFreeSpinPopup::OnNoClick}, {.z = kOfferButtonZ});
}

void CSuperFreeSpinPopup::addConfirmation() {
    m_confirmation = ui::addImage(this, kMediumPanel, winSize().center(), kConfirmationZ);
    m_confirmation->setVisible(false);
    // The question fills the panel from the top down. Our panel draws a header band across its top, so the
    // box hangs from just under it: from the panel's top edge it would run over the rim and through the band.
    constexpr float kUnderHeaderBand = 100;
    const Size panel = m_confirmation->contentSize();
    // For a panel 400 high the box's centre lies at 200 - 100 = 100, which puts its top edge at
    // 300, 100 below the panel's own.
    m_question = ui::addText(m_confirmation, "", {panel.width / 2, panel.height / 2 - kUnderHeaderBand},
                             {.size = 28, .font = ui::kRoundedFont, .box = panel, .valign = VAlign::Top});
    m_question->setScaleX(0.8f);
    // The sides are swapped against the offer: Yes has the offset 100 here, where the accepting
    // button there has -120.
    ui::addButton(m_confirmation, ui::kYesButton, ui::bottomOf(m_confirmation, 55, 100),
                  {this, &CSuperFreeSpinPopup::OnConfirmYesClick});
    ui::addButton(m_confirmation, ui::kNoButton, ui::bottomOf(m_confirmation, 55, -100),
                  {this, &CSuperFreeSpinPopup::OnConfirmNoClick});
}

void CSuperFreeSpinPopup::OnYesClick() {
    const int gameType = event().m_GameType;
    // Nothing has been marked as played yet, so backing out of the update question leaves the
    // event as it was.
    if (!ResourceManager::sharedInstance()->isAvailableMachine(gameType)) return ShowConfirmPopup(true);
    player().m_RoomNo = 0;
    event().SetSuperFreeSpinPlay(true);
    // The owner is resolved before ClosePopup, and the game type is already a local, so the call
    // after it needs nothing from this popup.
    const auto owner = popups::ownerAs<COnGameEnterDelegate>(*this);
    ClosePopup();
    owner.call(&COnGameEnterDelegate::callBackEnterGame, gameType);
}

void CSuperFreeSpinPopup::ShowConfirmPopup(bool update) {
    m_asksForUpdate = update;
    m_question->setText(
        update ? "Please update to the latest version \nto play this slot game."
               : "Free spins will be discarded.\nAre you sure you do not want to collect Free Spins?");
    m_panel->setVisible(false);
    m_confirmation->setVisible(true);
}

void CSuperFreeSpinPopup::OnConfirmYesClick() {
    // The update question leaves both the popup and the event in place.
    if (m_asksForUpdate) return CIOSModule::ShowUpdate();
    const int gameType = event().m_GameType;
    ui::network().ExitSuperFreeSpinEvent(event().m_EventId);
    event().InitSuperFreeSpinInfo();
    event().InitSuperFreeSpinWinAmount();
    const auto owner = popups::ownerAs<CSuperFreeSpinPopupDelegate>(*this);
    ClosePopup();
    owner.call(&CSuperFreeSpinPopupDelegate::callBackSuperFreeSpinEnterGame, true, gameType);
}

void CSuperFreeSpinPopup::OnConfirmNoClick() {
    // No to the update leads to the discard question, and as that clears m_asksForUpdate, a second
    // No returns to the offer.
    if (m_asksForUpdate) return ShowConfirmPopup(false);
    m_panel->setVisible(true);
    m_confirmation->setVisible(false);
}

Ref<CFreeSpinResultPopup> CFreeSpinResultPopup::createWithAmount(Money amount, int gameType) {
    // The fallback must be read before the Init call below it. With an amount of 0 and 5,000 in
    // the record, the popup shows 5,000; the Init call runs even when null is returned.
    if (amount <= 0) amount = event().m_WinAmount;
    event().InitSuperFreeSpinWinAmount();
    if (!CSlotInfoManager::sharedInstance()->CheckClientHasSlot(gameType)) return nullptr;
    return make<CFreeSpinResultPopup>(amount, gameType);
}

CFreeSpinResultPopup::CFreeSpinResultPopup(Money amount, int gameType) : m_amount(amount) {
    const std::string folder = "common/popup/FreeSpinResult/";
    const Vec2 middle = ui::centerOf(addPoppingPanel(folder + "bg_freechip_result.png"));
    addThumbnail(m_panel, gameType, middle);
    m_amountText =
        addCountingText(m_panel, middle + Vec2{90, 110}, 30, {200, 50}, HAlign::Right, {255, 221, 46});
    ui::addButton(m_panel, folder + "btn_ok.png", ui::bottomOf(m_panel, 70), [this] { ClosePopup(); });
    scheduleOnce(&CFreeSpinResultPopup::OnStart, 0.1f);
}

void CFreeSpinResultPopup::OnStart() {
    // With nothing won in the record either, the popup closes itself here, once it has been built.
    if (m_amount <= 0) return ClosePopup();
    m_amountText->StartTweenAnimation(0, m_amount, 1.5f, 0, true);
}
