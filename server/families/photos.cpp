// Profile photos: the game port issues a key, and the web service takes one upload for it.
#include <limits>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/family.h"
#include "server/secrets.h"

namespace server {
namespace {

std::string address(const Books& books, std::int64_t id) {
    return books.webUrl + "/photo?id=" + std::to_string(id);
}

void issueUploadKey(Call& call) {
    const std::string key = std::to_string(unpredictable(1, std::numeric_limits<std::int64_t>::max()));
    call.db.run("REPLACE INTO upload_keys VALUES (?, ?)", call.player.id, key);
    call.out.string(key);
}

// Answers with the photo's address, which is new each time because the game caches by address.
void upload(WebCall& call) {
    const auto owner = call.db.value("SELECT player FROM upload_keys WHERE player = ? AND key = ?",
                                     call.field("useridx"), call.field("useruid"));
    require(owner && !call.field("userfile").empty());
    call.db.run("DELETE FROM upload_keys WHERE player = ?", *owner);
    const auto id = call.db.insert("REPLACE INTO photos (player, bytes) VALUES (?, CAST(? AS BLOB))", *owner,
                                   call.field("userfile"));
    call.body = call.books.player(*owner).photoUrl = address(call.books, id);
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
        CREATE TABLE IF NOT EXISTS photos (id INTEGER PRIMARY KEY AUTOINCREMENT, player INT UNIQUE, bytes BLOB))",
    .commands = {{2034, issueUploadKey}, {2043, deletePhoto}},
    .pages = {{"/upload_photo_guest.php", upload}, {"/photo", download}},
    .listeners = {renewAddresses},
});

}  // namespace
}  // namespace server
