/*
 * Checks the wire format without a network: how CPacketData writes a request and reads a reply,
 * how ReplyBuffer cuts whole replies out of a stream, and the base64 helpers. Expected bytes are
 * written out by hand or built by replyFrame(), whose last argument must equal the key of the
 * packet that reads the frame.
 */
#include "net/packet.h"

#include <gmock/gmock.h>

#include "net/base64.h"
#include "net/reply_buffer.h"
#include "tests/net/scripted_server.h"

using namespace net;
using test::bytes;
using test::hex;
using test::replyFrame;

// In these bytes each one sent is the plain byte plus the one sent before it, and through the
// 15-byte header 0x10 is added too, all modulo 256: 0x15 + 0x6f + 0x10 = 0x94. In the body the
// 0x10 is left out: 0x61 + 0x22 = 0x83. The length 0x15 = 21 counts the whole frame.
TEST(Packet, RequestMatchesBytesWorkedByHand) {
    const PacketPtr packet = makePacket(Command::HeartBeat, {}, ShortInt{0x0102}, String{"a"});
    packet->ChangePakcetNumber(5, 0x10);
    // Plain:                                         ff ff 01 00 00 00 15 01 00 03 00 00 00 00 05  01 02 00
    // 02 61 00
    EXPECT_EQ(hex(packet->MakeSendData()),
              hex(bytes("1f 2e 3f 4f 5f 6f 94 a5 b5 c8 d8 e8 f8 08 1d  1e 20 20 22 83 83")));
}

TEST(Packet, ReplyMatchesBytesWorkedByHand) {
    CPacketData packet(Command::HeartBeat);
    packet.ChangePakcetNumber(1, 0x10);
    // Plain:                             ff ff 01 00 00 00 12 01 00 03 00  80 ff fe ff ff ff fe
    ASSERT_TRUE(packet.ReceiveData(bytes("1f 2e 3f 4f 5f 6f 91 a2 b2 c5 d5  65 74 82 91 a0 af bd")));
    EXPECT_EQ(packet.errorCode(), 0);
    EXPECT_EQ(packet.ReadTinyInt(), 128);
    EXPECT_EQ(packet.ReadShortInt(), 65534);
    EXPECT_EQ(packet.ReadInt(), -2);
    EXPECT_TRUE(packet.ok());
    int untouched = 7;
    EXPECT_FALSE(packet.ReadTinyInt(untouched));
    EXPECT_EQ(untouched, 7);
}

TEST(Packet, ReadsDoublesAndGuardsTexts) {
    CPacketData packet(Command::PurchaseList);
    // The double comes lowest byte first. "long" takes 5 bytes with its zero and is refused for a
    // size of 4, but the reader still moves past it to "ok". The last text claims 0x0400 = 1024
    // bytes where one is left.
    packet.ReceiveData(
        replyFrame(2066, 0, "000000000000f83f" + test::text("long") + test::text("ok") + "0400 61", 0));
    EXPECT_EQ(packet.ReadDouble(), 1.5);
    std::string value;
    EXPECT_FALSE(packet.ReadString(value, 4));
    EXPECT_EQ(packet.ReadString(), "ok");
    EXPECT_EQ(packet.ReadString(), "");  // claims more bytes than there are
    EXPECT_EQ(packet.ReadTinyInt(), 0) << "a field behind a missing one is missing too";
    EXPECT_FALSE(packet.ok());
}

TEST(Packet, TextFitsAFieldWithTwoZeroBytesToSpare) {
    // "abc" comes as 4 bytes with the sender's zero, and the field keeps one more zero behind them.
    for (const auto& [size, fits] : {std::pair{4, false}, {5, true}, {6, true}}) {
        CPacketData packet(Command::UserProfile);
        packet.ReceiveData(replyFrame(2054, 0, test::text("abc") + "07", 0));
        std::string value = "kept";
        EXPECT_EQ(packet.ReadString(value, size), fits) << size;
        EXPECT_EQ(value, fits ? "abc" : "kept") << size;
        EXPECT_EQ(packet.ReadTinyInt(), 7) << "the text is passed over either way";
    }
}

TEST(Packet, RefusesFieldsThatOverflowTheFrame) {
    CPacketData packet(Command::ShareChips);
    // A request's header takes 15 bytes and a text 3 more, for its length and its zero: 15 + 3 +
    // 10222 = 10240, the largest frame. A refused field leaves the packet as it was.
    EXPECT_FALSE(packet.WriteString(std::string(10223, 'x')));
    EXPECT_TRUE(packet.WriteString(std::string(10222, 'x')));
    EXPECT_FALSE(packet.WriteTinyInt(0));
    EXPECT_EQ(packet.MakeSendData().size(), 10240u);
}

TEST(Packet, FailsOnlyWhenItGoesUnanswered) {
    Bytes truncated = replyFrame(38, 0, "0102", 0);
    truncated.pop_back();
    // A reply's header takes 11 bytes, so a body of 10229 just fills the frame and 10230 is too
    // long. An error code or another command's reply runs neither handler here.
    const std::pair<Bytes, const char*> cases[] = {
        {replyFrame(38, 0, "", 0), "ok"},
        {replyFrame(38, 0, std::string(2 * 10229, '0'), 0), "ok"},
        {replyFrame(38, 7, "", 0), ""},
        {replyFrame(36, 0, "", 0), ""},
        {replyFrame(38, 0, std::string(2 * 10230, '0'), 0), "failed"},
        {replyFrame(38, 0, "", 9), "failed"},
        {truncated, "failed"},
        {{}, "failed"},
    };
    for (const auto& [frame, expected] : cases) {
        std::string heard;
        CPacketData(Command::JackpotPartyInfo,
                    Reply::ownerless([&] { heard += "ok"; }, [&] { heard += "failed"; }))
            .ReceiveData(frame);
        EXPECT_EQ(heard, expected) << hex(frame).substr(0, 30);
    }
}

TEST(ReplyBuffer, IsReadyOnlyWithTheLastByte) {
    ReplyBuffer buffer;
    buffer.expect(Command::HeartBeat, 9);
    const Bytes frame = replyFrame(3, 0, "010203", 9);
    for (size_t i = 0; i < frame.size(); ++i)
        EXPECT_EQ(buffer.add({&frame[i], 1}), i + 1 == frame.size()) << i;
    EXPECT_EQ(buffer.take(), frame);
    EXPECT_EQ(buffer.take(), std::nullopt);
}

TEST(ReplyBuffer, DropsWhatDoesNotAnswerTheLatestRequest) {
    ReplyBuffer buffer;
    EXPECT_FALSE(buffer.add(replyFrame(3, 0, "00", 1))) << "nobody asked";

    buffer.expect(Command::MachineList, 1);  // never answered
    buffer.expect(Command::UserProfile, 1);  // answered late
    // The late answer to the first profile request carries key 1, so only the frame with key 2 may
    // come out, although all three arrive in one piece.
    buffer.expect(Command::UserProfile, 2);
    const Bytes wanted = replyFrame(2054, 0, "02", 2);
    EXPECT_TRUE(
        buffer.add(bytes(hex(replyFrame(2054, 0, "01", 1)) + hex(wanted) + hex(replyFrame(3, 0, "", 2)))));
    EXPECT_EQ(buffer.take(), wanted);
}

TEST(Base64, FollowsTheStandardsVectors) {
    for (const auto& [plain, coded] : std::map<std::string, std::string>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}}) {
        EXPECT_EQ(base64_encode(plain), coded);
        EXPECT_EQ(base64_decode(coded), plain);
    }
    EXPECT_EQ(base64_decode("Zm9v\n Ym Fy"), "foobar");
}
