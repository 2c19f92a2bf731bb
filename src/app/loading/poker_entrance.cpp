/*
 * Admits the player to one of the video poker tables. A row of a constant table gives the scene
 * factory and the story; the entrance asks the server for a room, and the reply handler stores
 * room and jackpot in the shared CUserInfo. makeScene() reads both from there, so it belongs after
 * isAdmitted() has turned true.
 */
#include "app/loading/entrance.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/table.h"

namespace app {
namespace {

struct Offering {
    engine::Ref<engine::Scene> (*scene)(int room, Money jackpot);
    int storyId;
    const char* storyName;
};

constexpr std::array<Offering, poker::kGames> kOfferings{{
    {VideoPokerGame1::scene, 501, "VideoPoker%20Jacks%20or%20Better"},
    {VideoPokerGame2::scene, 502, "VideoPoker%20Deuces%20wild"},
    {VideoPokerGame3::scene, 503, "VideoPoker%20DoubleDouble%20Bonus"},
}};

class PokerEntrance : public Entrance {
public:
    explicit PokerEntrance(const Offering& game) : m_game(game) {
        grayPicture = "common/loading/gameloading/loading_vp_bw.png";
        colorPicture = "common/loading/gameloading/loading_vp.png";
        preload = poker::preloadList();
        storyId = game.storyId;
        storyName = game.storyName;
    }

    void requestRoom() override {
        ui::network().VideoPokerLogin(m_user.m_RoomNo, {this, &PokerEntrance::OnReceive_VideoPokerLogin});
    }
    bool isAdmitted() const override { return m_isAdmitted; }
    engine::Ref<engine::Scene> makeScene() const override {
        return m_game.scene(m_user.m_RoomNo, m_user.m_JackpotAmount);
    }

private:
    void OnReceive_VideoPokerLogin(CPacketData& reply) {
        const int room = reply.ReadInt();
        reply.ReadBigInt();  // of no use to the table
        const Money jackpot = reply.ReadBigInt();
        // Nothing is stored before this check, so an incomplete reply leaves room, jackpot and
        // admission as they were.
        if (!reply.complete()) return;
        // A player who only changes games goes on with the jackpot that the last table showed.
        if (!VideoPokerScene::IsChangeRule() || room != m_user.m_RoomNo) m_user.m_JackpotAmount = jackpot;
        // Stored only now, because the comparison above still needs the earlier room number.
        m_user.m_RoomNo = room;
        m_isAdmitted = true;
        engine::logInfo("Loading Video Login OK");
    }

    const Offering& m_game;
    CUserInfo& m_user = *CUserInfo::sharedInstance();
    bool m_isAdmitted = false;
};

}  // namespace

engine::Ref<Entrance> videoPokerEntrance(int gameType) {
    // The rows are in the order of the game numbers, which count from 1: game 2 takes row 1. at()
    // throws for a number outside the table.
    return engine::make<PokerEntrance>(kOfferings.at(poker::gameOf(gameType) - 1));
}

}  // namespace app
