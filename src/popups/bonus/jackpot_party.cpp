/*
 * Shows a jackpot party while it runs and its winners when it is over. The two running-party
 * popups share a base that lays out the machines' thumbnails and, in the lobby, turns them into
 * buttons that select a machine and ask for entry to it. Each adds its own figures: the shared one
 * the jackpots left and a downloaded banner, the personal one a clock. The winners' popup stands
 * apart from that base: it asks the server for the ranking as the last step of its constructor and
 * fills the podium when the reply arrives.
 */
#include "popups/bonus/jackpot_party.h"

#include <filesystem>

#include "core/jackpot_party.h"
#include "core/settings.h"
#include "core/slot_info_manager.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "net/web/downloader.h"
#include "popups/backdrop.h"
#include "popups/bonus/parts.h"
#include "popups/frame_clock.h"
#include "popups/game_enter.h"
#include "ui/images.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kStickerZ = 1;  // over the thumbnails and the figures
constexpr int kSharedBackgroundTag = 10;

const ui::PopupFactory kShared{{PopupKind::JackpotParty}, &CJackpotPartyPopup::create};
const ui::PopupFactory kPersonal{{PopupKind::PushJackpotParty}, &CPushJackpotPartyPopup::create};
const ui::PopupFactory kEnd{{PopupKind::JackpotPartyEnd}, &CJackpotPartyEndPopup::create};

constexpr Vec2 kSharedPlaces[] = {{-200, 5}, {0, 5}, {200, 5}, {-95, -136}, {105, -136}};
constexpr Vec2 kPersonalPlaces[] = {{-200, 5}, {0, 5}, {200, 5}};  // the shared party's top row
// In the order of the reply's entries: the first goes to the raised middle place, the next two to
// the lower ones at its left and right.
constexpr Vec2 kPodium[] = {{0, 22}, {-200, -1}, {201, -1}};

CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }
std::string picture(const char* name) { return std::string("common/popup/jackpotparty/") + name; }

}  // namespace

namespace popups {

PartyPopup::PartyPopup(int gameType, const char* background, const char* closeButton, bool silencesEffects)
    : m_gameType(gameType), m_silencesEffects(silencesEffects) {
    addPoppingPanel(picture(background))->setPosition(winSize().center() + Vec2{0, 20});
    // closeTapped is virtual and the derived part does not exist yet, so it is called from the tap
    // and not from this constructor.
    ui::addButton(m_panel, picture(closeButton), ui::topRightOf(m_panel, {19, 90}),
                  [this] { closeTapped(); });
}

void PartyPopup::OnClose() {
    m_delegate = nullptr;
    CPopupBase::OnClose();
}

bool PartyPopup::isOnPartyMachine() const { return party().GetJackpotPartyMachine(m_gameType); }

void PartyPopup::SetJackpotPartyImage(std::span<const Vec2> places, float scale) {
    // A copy, so that the swap below does not reorder the party's shared list.
    auto machines = party().m_PartyMachines;
    // Brings the machine that the player is on to the second place: opened from 13, the list 11,
    // 12, 13 becomes 11, 13, 12. This relies on GetJackpotPartyMachine accepting just those
    // machines that the list holds.
    if (isOnPartyMachine()) std::iter_swap(std::ranges::find(machines, m_gameType), &machines[1]);
    const bool leadsThere = player().m_InLobby && !isOnPartyMachine();
    // The list must have an entry for each place, five for the shared party and three for the
    // personal one; unused entries hold a number below 1.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int type = machines[i];
        if (type < 1) continue;  // a party of fewer machines leaves their places empty, sticker and all
        const Vec2 at = ui::centerOf(m_panel, places[i]);
        Node* thumbnail =
            leadsThere ? static_cast<Node*>(ui::addButton(
                             m_panel, CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(type), at,
                             {this, &PartyPopup::OnClickSlotBtn}, {.zoom = false}))
                       : addThumbnail(m_panel, type, at);
        // OnClickSlotBtn reads the machine back from this tag.
        thumbnail->setTag(type);
        thumbnail->setScale(scale);
        ui::addImage(m_panel, picture("jp_sticker.png"), at + Vec2{54, 40}, kStickerZ)->setScale(0.8f);
    }
}

Label* PartyPopup::addFigure(Vec2 fromCenter) {
    return ui::addText(m_panel, "", ui::centerOf(m_panel, fromCenter),
                       {.font = ui::kBoldFont, .color = {246, 255, 0}});
}

void PartyPopup::OnClickSlotBtn(Node* sender) {
    const int type = sender->tag();
    // Has to come before the click sound, which it would otherwise cut off.
    if (m_silencesEffects) core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(ui::kClickSound);
    // The selection is stored before the machine check is asked for, and the popup closes last.
    player().m_SelectedGameKind = core::kSlotGame;
    player().m_SelectedGameType = type;
    COnGameEnterDelegate::sharedInstance()->callMachinCheck(type);
    ClosePopup();
}

}  // namespace popups

CJackpotPartyPopup::CJackpotPartyPopup(int gameType)
    : PartyPopup(gameType, "jp_common_bg.png", "btn_close_none.png", false) {
    m_panel->setTag(kSharedBackgroundTag);
    SetJackpotPartyImage(kSharedPlaces, 0.7f);
    // Over the thumbnails, which share its depth.
    ui::addImage(m_panel, picture(isOnPartyMachine() ? "jp_text_2.png" : "jp_text_1.png"),
                 ui::centerOf(m_panel, {0, -3}));
    addFigure({85, -230})->setText(format("%d/%d", party().m_JackpotLeft, party().m_MaxJackpot));
    // Without a banner address the built-in background stays.
    if (const std::string& banner = party().m_PartyText; !banner.empty()) {
        HTTPDownloader::sharedInstance()->addRequest({{"url", banner}}, this,
                                                     &CJackpotPartyPopup::imgDownloadCompleted);
    }
}

void CJackpotPartyPopup::imgDownloadCompleted(const net::TextMap& result) {
    constexpr std::uintmax_t kLargestErrorPage = 1000;  // bytes
    const std::string path = net::textOf(result, "localURL");
    std::error_code missing;
    // On failure file_size returns the largest possible number, which passes the size test, so the
    // error code has to be checked as well. It is checked second because the call on the left sets
    // it. A file of 1,000 bytes or fewer is taken for an error page and ignored.
    if (std::filesystem::file_size(path, missing) > kLargestErrorPage && !missing)
        popups::replaceBackdrop(m_panel, path);
}

CPushJackpotPartyPopup::CPushJackpotPartyPopup(int gameType)
    : PartyPopup(gameType, "personal_jp_bg.png", "jp_close_btn_red.png", true),
      m_clock(addFigure({55, -163})) {
    SetJackpotPartyImage(kPersonalPlaces, 0.8f);
    // Fills the clock at once, since its first tick comes only after the popup has opened.
    OnSetRemainTime();
}

// Opened by a notice before the frame's schedules or from within them, its seconds count from the next frame.
void CPushJackpotPartyPopup::OnOpen() {
    PartyPopup::OnOpen();
    popups::startFrameClock(*this, "clock", kFramesPerSecond, [this] { OnSetRemainTime(); });
}

// Reads the remaining time afresh at each tick instead of counting down by itself, so a late tick
// cannot make the clock drift.
void CPushJackpotPartyPopup::OnSetRemainTime() {
    m_clock->setText(CMiscFunc::GetRemainTimeFormat(player().GetPushJackpotPartyRemainTime()));
}

// The winners

struct CJackpotPartyEndPopup::Winner {
    // Reads the fields in the order in which they are sent. Those that are not shown must be read
    // too, or the next entry would start in the wrong place.
    static Winner read(CPacketData& in) {
        Winner winner;
        in.ReadInt();     // rank
        in.ReadBigInt();  // user index
        in.ReadString(winner.socialId, 50);
        in.ReadString(winner.name, 100);
        winner.prize = in.ReadBigInt();
        for (int unused = 0; unused < 3; ++unused) in.ReadInt();
        // One check after all the reads is enough: an entry that was cut short is dropped whole
        // and shown as an empty place.
        if (!in.ok()) return {};
        logInfo("Rank : %s(%s), %s(%s), %lld(%lld)", winner.socialId.c_str(), winner.socialId.c_str(),
                winner.name.c_str(), winner.name.c_str(), static_cast<long long>(winner.prize),
                static_cast<long long>(winner.prize));
        return winner;
    }

    std::string socialId;
    std::string name;
    Money prize = 0;
};

CJackpotPartyEndPopup::CJackpotPartyEndPopup() {
    const Vec2 middle = ui::centerOf(addPanel("renewer/jackpotparty/bg.png"));
    ui::addImage(m_panel, "renewer/jackpotparty/txtimg_jackpot_partyover.png", middle);
    // Its lower left corner stands on the spot, and it takes only the touches on its picture.
    ui::addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel, {85, 105}),
                  {this, &CJackpotPartyEndPopup::close}, {.anchor = {0, 0}, .z = 10});
    ui::addText(m_panel, withCommas(party().m_LastMaxJackpot), middle + Vec2{55, -195},
                {.size = 30, .font = ui::kRoundedFont});
    ui::network().GetJackpotPartyRanking({this, &CJackpotPartyEndPopup::OnReceive_GetJackpotPartyRanking});
}

// Nothing follows the entries, so those below the podium stay unread, however many the reply claims.
void CJackpotPartyEndPopup::OnReceive_GetJackpotPartyRanking(CPacketData& reply) {
    const int entries = reply.ReadInt();
    for (int rank = 0; const Vec2 place : kPodium) {
        // With two entries the third place gets an empty Winner and nothing more is read; a count
        // of zero or less leaves all three places empty.
        SetRankInfo(rank++ < entries ? Winner::read(reply) : Winner{}, ui::centerOf(m_panel, place));
    }
}

void CJackpotPartyEndPopup::SetRankInfo(const Winner& winner, Vec2 at) {
    // An empty place has no picture to fetch, but its name and prize texts are still added, with a
    // prize of 0.
    if (!winner.socialId.empty()) {
        const std::string url = core::settings().socialPicture(urlEncode(winner.socialId));
        logInfo("------------------%s, %s", url.c_str(), winner.name.c_str());
        m_panel->addAt(CVMUrlImage::createWithURL(url), at + Vec2{5, -14})->setDisplaySize({91, 91});
    }
    // A long name shrinks to fit its own card rather than run into the next one's.
    ui::addText(m_panel, winner.name, at + Vec2{6, -73},
                {.size = 18, .font = ui::kRoundedFont, .color = {209, 188, 246}, .box = {170, 26}});
    ui::addText(m_panel, withCommas(winner.prize), at + Vec2{15, -110},
                {.size = 20, .font = ui::kRoundedFont, .color = {255, 211, 0}});
}
