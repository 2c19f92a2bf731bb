// Profile photos: the game port issues a key, and the web service takes one upload for it.
#include <limits>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/family.h"
#include "server/photo.h"
#include "server/secrets.h"

namespace server {
namespace {

// Each upload takes a picture apart, so a player has only a few of them an hour, and all players together,
// new guests among them, only `PhotoLimits::uploadsAnHour`.
constexpr int kUploadsAnHour = 5;

std::string address(const Books& books, std::int64_t id) {
    return books.webUrl + "/photo?id=" + std::to_string(id);
}

void issueUploadKey(Call& call) {
    const std::string key = std::to_string(unpredictable(1, std::numeric_limits<std::int64_t>::max()));
    call.db.run("REPLACE INTO upload_keys VALUES (?, ?)", call.player.id, key);
    call.out.string(key);
}

// Spends the upload's key, for a player who has uploads left.
PlayerId admit(WebCall& call) {
    const auto owner = call.db.value("SELECT player FROM upload_keys WHERE player = ? AND key = ?",
                                     call.field("useridx"), call.field("useruid"));
    require(owner.has_value());
    call.db.run("DELETE FROM photo_uploads WHERE at <= ?", call.books.now() - kHour);
    require(*call.db.value("SELECT count(*) FROM photo_uploads WHERE player = ?", *owner) < kUploadsAnHour);
    require(*call.db.value("SELECT count(*) FROM photo_uploads") < call.books.photos.uploadsAnHour);
    call.db.run("DELETE FROM upload_keys WHERE player = ?", *owner);
    call.db.run("INSERT INTO photo_uploads VALUES (?, ?)", *owner, call.books.now());
    return *owner;
}

// Answers with the photo's address, which is new each time because the game caches by address. What is kept
// is a small picture of our own making, made outside the books' lock.
void upload(WebCall& call) {
    PlayerId owner = 0;
    call.books.transact([&] { owner = admit(call); });
    const std::optional<std::string> photo = shrunkPhoto(call.field("userfile"), call.books.photos);
    require(photo.has_value());
    call.books.transact([&] {
        // The owner's photo that this one replaces is not counted.
        const auto kept =
            call.db.value("SELECT coalesce(sum(length(bytes)), 0) FROM photos WHERE player != ?", owner);
        require(*kept + std::ssize(*photo) <= call.books.photos.keptBytes);
        const auto id =
            call.db.insert("REPLACE INTO photos (player, bytes) VALUES (?, CAST(? AS BLOB))", owner, *photo);
        call.body = call.books.player(owner).photoUrl = address(call.books, id);
    });
}

void download(WebCall& call) {
    const auto bytes = call.db.value<std::string>("SELECT bytes FROM photos WHERE id = ?", call.field("id"));
    require(bytes.has_value());
    call.type = "application/octet-stream";
    call.body = *bytes;
}

// Answers with the stock portrait that takes its place.
void deletePhoto(Call& call) {
    call.db.run("DELETE FROM photos WHERE player = ?", call.player.id);
    call.player.photoUrl.clear();
    call.out.string(pictureOf(call.books, call.player));
}

// The web port may differ from one start to the next.
void renewAddresses(Books& books, Started&) {
    for (const auto& [id, owner] : books.db.rows<std::int64_t, PlayerId>("SELECT id, player FROM photos")) {
        std::string& url = books.player(owner).photoUrl;
        if (!url.empty()) url = address(books, id);
    }
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS upload_keys (player INTEGER PRIMARY KEY, key TEXT);
        CREATE TABLE IF NOT EXISTS photos (id INTEGER PRIMARY KEY AUTOINCREMENT, player INT UNIQUE, bytes BLOB);
        CREATE TABLE IF NOT EXISTS photo_uploads (player INT, at INT))",
    .commands = {{2034, issueUploadKey}, {2043, deletePhoto}},
    .pages = {{"/upload_photo_guest.php", upload, true}, {"/photo", download}},
    .listeners = {renewAddresses},
});

}  // namespace
}  // namespace server
