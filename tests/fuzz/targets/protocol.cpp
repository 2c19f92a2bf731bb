// Both directions of the game server's protocol.
#include "app/loading/loading_game.h"
#include "app/lobby/lobby_scene.h"
#include "app/scenes.h"
#include "core/slot_info_manager.h"
#include "engine/temporary_folder.h"
#include "net/reply_buffer.h"
#include "net/server_port.h"
#include "server/dispatcher.h"
#include "slot/login_data.h"
#include "tests/fuzz/targets/targets.h"
#include "tools/autoplay/session.h"
#include "ui/ui.h"

namespace fuzz {
namespace {

using Seeds = std::vector<std::string>;

// Both ends use this one key, so replies and requests made here can be decoded here.
constexpr std::uint8_t kKey = 0x5A;
constexpr int kPopupKinds = 110;

unsigned takeByte(std::string_view& input) {
    // A spent input reads as 0, so an input of any length is a valid script.
    if (input.empty()) return 0;
    const unsigned char first = input.front();
    input.remove_prefix(1);
    return first;
}

// The first byte is the size of the pieces in which the rest arrives.
void receiveFrames(std::string_view input) {
    // The 1 keeps the step above zero, without which the loop below would not end: bytes 0 to 255
    // give pieces of 1 to 256.
    const std::size_t pieceSize = takeByte(input) + 1;
    const net::Bytes wire(input.begin(), input.end());
    net::ReplyBuffer buffer;
    // Two replies are awaited, matching the two frames of the seed.
    buffer.expect(net::Command::SlotLogin, kKey);
    buffer.expect(net::Command::Login, kKey);
    for (std::size_t at = 0; at < wire.size(); at += pieceSize) {
        // Goes round again until a whole reply has gathered; the last piece may be shorter than
        // the others.
        if (!buffer.add(net::ByteView(wire).subspan(at, std::min(pieceSize, wire.size() - at)))) continue;
        CPacketData packet(net::Command::Login);
        packet.ChangePakcetNumber(1, kKey);
        packet.ReceiveData(buffer.take().value());
        while (packet.ok()) packet.ReadString();
        // Replaces the reply just taken, so that later frames in the same input are awaited too.
        buffer.expect(net::Command::Login, kKey);
    }
}

Seeds replyFrames() {
    // Encoded by the server's own code. The "\3" in front of the frames makes them arrive in
    // pieces of 4 bytes, so they are split at odd places.
    const auto reply = [](int command) {
        return server::encodeReply(command, server::Error::None, server::Writer().string("hi").bytes(), kKey);
    };
    return {"\3" + reply(301) + reply(1)};
}

// Serves both as a question and as the way handleReply() restores the login after an input. What
// is left of earlier packets is cleared before the socket is set up again.
void logInAfresh() {
    ui::network().OnClearDataPacket();
    ui::network().m_FreshLogin = true;
    ui::network().InitSocket();
    ui::network().ConnectSocket();
    ui::network().Login();
}

// Each makes the game ask something; opening a popup by its kind adds to them.
const std::function<void()> kQuestions[]{
    logInAfresh,
    [] { ui::network().OnReConnecte(); },
    [] { ui::network().SendHeartBeat(); },
    [] { ui::network().GetUserInfo(); },
    [] { ui::network().GetUserCoinAdd(); },
    [] { ui::network().GetResourceInfo(); },
    [] { ui::network().GetJackpotPartyInfo(); },
    [] { ui::network().GetPushJackpotPartyInfo(); },
    [] { ui::network().CheckEventCode("code"); },
    [] { ui::network().CheckShareCode("code"); },
    [] { ui::network().CheckPushCode("code", 1); },
    [] { ui::network().GetEventCoin(1); },
    [] { ui::network().CheckFanpageLike(true); },
    [] { ui::network().RequestIndividualSlotBoost(); },
    [] { ui::network().SlotLogin(1, 69, net::Reply::ownerless(slot::LoginData::read)); },
    [] {
        net::serverPort().requestPopularOrder(
            [](core::Reply& r) { CSlotInfoManager::sharedInstance()->OnReceivePopularSortOrder(r); });
    },
    [] {
        net::serverPort().requestVipLobby(
            [](core::Reply& r) { CSlotInfoManager::sharedInstance()->OnReceiveVIPLobbySlotTypes(r); });
    },
    [] { ui::popupManager().changeScene(LobbySceneNew::scene(false)); },
};

// The first byte picks what the running app asks, and the rest is the server's answer.
void handleReply(std::string_view input) {
    // One running app serves all inputs, since starting it each time would be slow; the comma
    // expression makes the start happen once, on the first call.
    static autoplay::Session session(1);
    [[maybe_unused]] static const bool started = (session.startInLobby(), true);
    // There are 18 questions and 110 popup kinds, 128 choices in all: byte 2 sends a heartbeat,
    // byte 20 opens popup kind 2, and byte 130 wraps round to 2 again.
    const unsigned choice = takeByte(input) % (std::size(kQuestions) + kPopupKinds);

    server::Writer body;
    for (const unsigned char byte : input) body.tinyInt(byte);
    // The answer is laid ready before the question is asked, and for any command, as the choice
    // alone does not tell which one will be sent.
    session.server().answerNext(server::kAnyCommand, body);
    if (choice < std::size(kQuestions)) {
        kQuestions[choice]();
    } else {
        ui::popupManager().showByKind(static_cast<PopupKind>(choice - std::size(kQuestions)));
    }
    session.step(40);

    // From here on the app is brought back to a logged-in state, so that an input depends little
    // on those before it. The scripts must be forgotten before the new login, or an answer left
    // unused could be given to it.
    ui::popupManager().RemoveOpenPopup();
    ui::popupManager().RemoveAllPopup();
    engine::Director::instance().overlay().removeAllChildren();
    session.server().forgetScripts();
    CUserInfo::sharedInstance()->m_IsSingleLogin = true;
    logInAfresh();
    session.step(10);
}

Seeds replyBodies() {
    Seeds seeds;
    for (std::size_t choice = 0; choice < std::size(kQuestions) + kPopupKinds; ++choice) {
        std::string seed(1, static_cast<char>(choice));
        // One hundred pairs of bytes, the first two pairs 0 1 and the others 0 0: read as two-byte
        // numbers with the high byte first, that is 1, 1 and then zeros.
        for (int field = 0; field < 100; ++field) seed += {'\0', static_cast<char>(field < 2)};
        seeds.push_back(seed);
    }
    return seeds;
}

// As a frame; then, since few frames are whole, as the command and body of a player who is logged in.
void serveRequest(std::string_view input) {
    // The books, the dispatcher and the session are static, so what one request changes is still
    // there for the next.
    static const engine::TemporaryFolder folder;
    static server::Books books({.data = folder.path(), .seed = 1});
    static server::Dispatcher dispatcher(books, kKey);
    static server::Session& session = dispatcher.openSession();

    const auto header = input.size() >= server::kRequestHeaderSize
                            ? server::decodeHeader(input.substr(0, server::kRequestHeaderSize), kKey)
                            : std::nullopt;
    // Answered as a frame only if the input is exactly as long as its header claims; a shorter or
    // longer one goes on to the second way alone.
    if (header && input.size() == server::kRequestHeaderSize + header->bodySize)
        dispatcher.answer(session, *header, server::decodeBody(input));

    // The frame above may have altered the session, so the player and key are set anew before the
    // second request.
    books.transact([] {
        const server::Player& player = books.signUp({"fuzzer"});
        session.player = player.id;
        session.sessionKey = player.sessionKey;
    });
    // Read in a statement of its own because the operands of | have no fixed order of evaluation.
    // Bytes 0x01 and 0x2D make command 301.
    const unsigned high = takeByte(input);
    const int command = static_cast<int>(high << 8 | takeByte(input));
    // The player's own id goes in front, so the input need not guess it to get past the start of
    // the body.
    const std::string body = server::Writer().bigInt(session.player).bytes() + std::string(input);
    dispatcher.answer(session, {kKey, command, body.size()}, body);
}

Seeds requests() {
    constexpr int kLastCommand = 2200;
    Seeds seeds;
    // A seed for each command number spares the search from finding them; the zeros give the
    // handlers fields to read.
    for (int command = 1; command <= kLastCommand; ++command) {
        seeds.push_back(server::Writer().shortInt(command).integer(1).integer(1).bytes() +
                        std::string(80, '\0'));
    }
    // Built by the game's own packet code, as a start for the path that takes the input as a
    // frame.
    const net::Bytes frame = net::makePacket(net::Command::Login, {}, net::String{"guest"})->MakeSendData();
    seeds.emplace_back(frame.begin(), frame.end());
    return seeds;
}

}  // namespace

// The name is what the driver matches on its command line, and the replay test builds the name of
// its case file from it.
const Target kReplyFrame{"reply_frame", receiveFrames, replyFrames};
const Target kReplyHandlers{"reply_handlers", handleReply, replyBodies};
const Target kServerRequests{"server_requests", serveRequest, requests};

}  // namespace fuzz
