/*
 * Shows how a finished tournament ended for the player, then collects the prize. The constructor
 * builds the frame, puts up the waiting cover and asks for the result; an unusable reply leads to
 * another question a few seconds later, and after too many of them the popup gives up with an
 * error. Once m_outcome is filled, OK either shares first and collects afterwards or collects
 * directly, and either answer to the collection closes the popup.
 */
#include "popups/tournament/spinathon_end.h"

#include "engine/message_box.h"
#include "popups/frame_clock.h"
#include "popups/shop/sure_reply.h"
#include "popups/social/pictures.h"
#include "ui/shell.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr int kRetries = 6;
// A result comes with a reply, handled before the frame's schedules: the wait for the next question counts
// its 3 s in frames from the one after it.
constexpr int kRetryFrames = 3 * kFramesPerSecond;
constexpr const char* kRetryClock = "retry";
constexpr Vec2 kPodium[Result::kPodiumPlaces] = {{4, 157}, {-126, 125}, {162, 117}};
// Each place's stars, from its photo.
constexpr Vec2 kPodiumStars[Result::kPodiumPlaces] = {{9, -64}, {6, -62}, {8, -62}};
constexpr float kNameBelowPhoto = 39;
constexpr float kOutcomeRowY = -172;

const ui::PopupFactory kFactory{{PopupKind::SpinathonEnd}, &CSpinathonEndPopup::create};

}  // namespace

CSpinathonEndPopup::CSpinathonEndPopup() {
    addPoppingPanel(picture("Award/podium_bg.png"));
    ui::addImage(m_panel, picture("title_livespinathon.png"), ui::topOf(m_panel, 25));
    ui::addImage(m_panel, picture("Award/mystatus_table.png"), ui::centerOf(m_panel, {0, -135}));
    ui::addButton(m_panel, picture("Award/btn_ok.png"), ui::centerOf(m_panel, {0, -235}),
                  {this, &CSpinathonEndPopup::OnOkClick}, {.zoom = false});

    Node* checkBox =
        ui::addButton(m_panel, picture("Award/check box_off.png"), ui::centerOf(m_panel, {290, -234}),
                      {this, &CSpinathonEndPopup::OnShareClick}, {.zoom = false});
    m_checkMark =
        ui::addImage(m_panel, picture("Award/img_check.png"), checkBox->position() + Vec2{-70, -15});
    m_checkMark->setAnchorPoint({});
    // Hiding the mark along with its box also settles what OK does, since OnOkClick goes by the
    // mark's visibility: with m_IsSingleLogin set, the prize is collected without sharing.
    for (Node* node : {checkBox, static_cast<Node*>(m_checkMark)})
        node->setVisible(!player().m_IsSingleLogin);

    // The prize does not depend on the share: success and failure both go on to collect it. The
    // flow is given m_outcome while that is still empty, which works because it is held by
    // reference and OnOkClick starts no share before a result has come.
    const Callback<> collectAnyway{this, &CSpinathonEndPopup::CollectSpinathonReward};
    m_share = addChild(makeShareFlow(m_outcome, collectAnyway, collectAnyway));
    ShowAddLoadingLabel(true);
    delayedGetSpinathonResult();
}

void CSpinathonEndPopup::OnClose() {
    m_delegate = nullptr;
    // A question dropped from the queue fails, with nobody left to tell.
    m_closing = true;
    // m_closing has to be set before this, as the dropped question's failure handler checks it;
    // otherwise it would show the error box and close the popup a second time.
    ui::network().CancelRequest(net::Command::SpinathonResult);
    CPopupBase::OnClose();
}

void CSpinathonEndPopup::ShowAddLoadingLabel(bool show) {
    setWaiting(show);
    // setWaiting has to run first, because the cover is looked up by its tag and nothing is
    // dressed when there is none.
    if (show) dressWaitCover(*this);
}

// Asks at once; the delay lies in the retry clock that calls this again.
void CSpinathonEndPopup::delayedGetSpinathonResult() {
    ui::network().GetSpinathonResult(
        player().GetSpinathonIdx(),
        popups::sureReply({this, &CSpinathonEndPopup::OnReceiveSpinathonDataSuccess,
                           &CSpinathonEndPopup::OnReceiveSpinathonDataFail}));
}

void CSpinathonEndPopup::OnReceiveSpinathonDataSuccess(CPacketData& reply) {
    const Result result = Result::read(reply);
    // A reply that was cut short and one without an end date are treated alike, as a result that
    // is not there yet.
    if (!reply.ok() || !result.outcome.isIn()) {
        // The counter is compared before it grows: unusable replies 1 to 6 find it at 0 to 5 and
        // lead to another try, the seventh finds 6 and gives up. That makes seven questions with
        // six pauses of 3 s between them.
        if (m_retries++ == kRetries) return OnReceiveSpinathonDataFail();
        return popups::startFrameClock(*this, kRetryClock, kRetryFrames, [this] {
            // The clock would go on repeating, so it is stopped before the question; another
            // unusable reply starts it anew.
            unschedule(kRetryClock);
            delayedGetSpinathonResult();
        });
    }
    // The question is asked with this index, so it moves on only after a usable result. Set any
    // earlier, it would make a retry ask about the next tournament.
    player().SetSpinathonIdx(result.nextTournament);
    m_outcome = result.outcome;
    showOutcome();
    showPodium(result.podium);
    ShowAddLoadingLabel(false);
}

void CSpinathonEndPopup::OnReceiveSpinathonDataFail() {
    if (m_closing) return;
    logInfo(" CSpinathonEndPopup::OnReceiveSpinathonDataFail() !!");
    MessageBox::show("Please check your connection.", "Error");
    ui::shell().updateUserData();
    ClosePopup();
}

// Each figure keeps to its column of the table: one too long for it wraps and shrinks rather than run on.
void CSpinathonEndPopup::showOutcome() {
    const auto add = [this](const std::string& text, float x) {
        ui::addText(m_panel, text, ui::centerOf(m_panel, {x, kOutcomeRowY}), {.size = 21, .box = {170, 30}});
    };
    add(CMiscFunc::MakePriceString(m_outcome.standing.stars), -308);
    add(CMiscFunc::MakeOrdinalNumber(m_outcome.standing.rank, true), -134);
    add(CMiscFunc::MakePriceString(m_outcome.standing.average), 56);
    add("$" + CMiscFunc::MakePriceString(m_outcome.prize), 273);
}

void CSpinathonEndPopup::showPodium(const std::vector<Competitor>& podium) {
    for (int place = 0; const Competitor& winner : podium) {
        logInfo("BigWin Tournament - nickname : %s", winner.name.c_str());
        logInfo("BigWin Tournament - photourl : %s", winner.photoUrl.c_str());
        logInfo("BigWin Tournament - star : %d", winner.stars);
        logInfo("----------------------------");
        // Result::read keeps at most kPodiumPlaces entries, so `place` stays within both tables.
        // The first winner's photo stands at (4, 157) from the panel's middle, the name 39 below
        // it at (4, 118), and the stars at (13, 93).
        const Vec2 at = ui::centerOf(m_panel, kPodium[place]);
        popups::addPhoto(m_panel, winner.photoUrl, at, 50);
        // A name longer than its plate wraps and shrinks to fit it, rather than run across the other places.
        ui::addText(m_panel, winner.name.empty() ? "Mobile" : winner.name, at - Vec2{0, kNameBelowPhoto},
                    {.size = 18, .font = "Calibri-Bold", .color = kBlack, .box = {112, 24}});
        // `place` moves on here, in its last use; anything added below this line would already see
        // the next place.
        ui::addText(m_panel, std::to_string(winner.stars), at + kPodiumStars[place++], {.size = 18});
    }
}

void CSpinathonEndPopup::OnShareClick() {
    logInfo(" CSpinathonEndPopup::OnShareClick() !!");
    m_checkMark->setVisible(!m_checkMark->isVisible());
}

void CSpinathonEndPopup::OnOkClick() {
    logInfo(" CSpinathonEndPopup::OnOkClick() !!");
    // So that the lobby's clock hears of the next tournament.
    if (player().m_InLobby) ui::shell().updateUserData();
    // Until a result has come m_outcome has no end date and OK collects nothing. While a share is
    // under way, its callbacks see to the collection.
    if (!m_outcome.isIn() || m_share->isUnderWay()) return;
    m_checkMark->isVisible() ? m_share->start() : CollectSpinathonReward();
}

void CSpinathonEndPopup::CollectSpinathonReward() {
    // A second call while the request is out ends here. The flag is not reset, since both answers
    // close the popup.
    if (std::exchange(m_collecting, true)) return;
    ShowAddLoadingLabel(true);
    collect(m_outcome, !player().m_InLobby, {this, &CSpinathonEndPopup::OnReceiveSpinathonCollectSuccess},
            {this, &CSpinathonEndPopup::OnReceiveSpinathonCollectFail});
}
