// The web service's plain pages.
#include "server/family.h"

namespace server {
namespace {

constexpr const char* kHelp = R"(<!doctype html>
<meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Velmora Casino help</title>
<body style="max-width: 36em; margin: 3em auto; font: 18px/1.5 sans-serif; background: #1d0b36; color: #f4ecff">
<h1 style="color: #ffcc33">Velmora Casino help</h1>
<p>Pick a machine in the lobby, choose a room and your bet, and press SPIN. Each machine's pay table explains
its symbols and features. The higher your bet, the larger your share of the jackpot.</p>
<p>Out of chips? The bonuses at the bottom of the lobby fill up again as time passes.</p>
<p>Chips are virtual: they are worth no money and cannot be paid out.</p>
)";

void maintenanceStatus(WebCall& call) {
    call.type = "text/xml";
    call.body = "<?xml version=\"1.0\"?>\n<status><mobile_maintenance>" +
                std::to_string(call.books.maintenance) + "</mobile_maintenance></status>\n";
}

void help(WebCall& call) {
    call.type = "text/html";
    call.body = kHelp;
}

// These posts repeat what the game port has been told, without saying who sends them: they change nothing.
void receipt(WebCall& call) { call.body = "ok"; }

const Enrolment kFamily({
    .pages =
        {
            {"/facebook/xml/maintenance.xml", maintenanceStatus},
            {"/", help},  // stands in for the fan page, and for the page that stories link to
            {"/mobile/support/", help},
            {"/mobile/purchase/purchase_update.php", receipt},
            {"/mobile/friend/friend_insert.php", receipt},
            {"/mobile/friend/friend_update.php", receipt},
            {"/user/user_access_ip.php", receipt},
        },
});

}  // namespace
}  // namespace server
