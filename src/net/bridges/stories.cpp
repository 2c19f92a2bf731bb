// The facade's Facebook stories.
#include "core/misc_func.h"
#include "core/settings.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

using hostplugin::plugins;
using hostplugin::Text;

namespace {

constexpr const char* kCollectCaption = "Like or leave a comment if you successfully collect the free chips.";
constexpr const char* kPlainCaption = "Experience the Best slots at Velmora Casino!";

// The texts of one feed post. One with all fields empty stands for an unknown kind.
struct Story {
    std::string name;
    std::string caption;
    std::string description;
    std::string link;
    std::string imageUrl;
};

// The kind is matched against the caller's text. The prefix gets "_share.png" or
// "_share_click.png" added, so bigwin_2 without a code shows super_share.png.
struct BigWin {
    std::string_view kind;
    const char* title;
    const char* imagePrefix;
};

constexpr std::array kBigWins{BigWin{"bigwin_1", "Big Win", "bigwin"},
                              BigWin{"bigwin_2", "Super Win", "super"},
                              BigWin{"bigwin_3", "Mega Win", "mega"}};

// The time stamp makes every link a new one to Facebook.
std::string linkTo(Text flag, const std::optional<std::string>& shareCode = std::nullopt) {
    // Flag jackpot with code AB gives "/?adflag=share_jackpot&sharecode=AB&time=", then the local
    // time and the timer run together. Leaving the code out drops its parameter; an empty code
    // that is passed still adds "&sharecode=".
    return core::settings().canvasUrl + "/?adflag=share_" + flag +
           (shareCode ? "&sharecode=" + *shareCode : "") +
           "&time=" + std::to_string(CMiscFunc::GetLocalTime()) +
           std::to_string(static_cast<std::int64_t>(CMiscFunc::GetTimer(false)));
}

// Nothing is put between the two parts, so any separator has to be part of the base address.
std::string image(Text name) { return CUserInfo::sharedInstance()->m_FacebookShareImgUrl + name; }

// A win shared with a code, which pays the first friends who follow the link.
Story giveaway(Text flag, Text imagePrefix, Text amount, Text shareCode, Text description) {
    return {.name = "$" + amount + " Free Chips for the first 5 clickers!!",
            .caption = kCollectCaption,
            .description = description,
            .link = linkTo(flag, shareCode),
            .imageUrl = image(imagePrefix + "_share_click.png")};
}

// A win without a code: the link has no sharecode, and the picture is the plain one instead of the
// "_share_click.png" of a giveaway.
Story boast(Text flag, Text imagePrefix, Text name, Text description) {
    return {name, kPlainCaption, description, linkTo(flag), image(imagePrefix + "_share.png")};
}

Story bigWinStory(const BigWin& win, Text amount, Text machine, Text shareCode) {
    // The brackets build a std::string first, because two C strings cannot be added. Big Win on
    // machine Ruby gives "Big Win on Ruby!".
    const std::string headline = win.title + (" on " + machine + "!");
    const std::string description = "Congratulations! " + headline;
    // An empty code selects the boast, where amount 500 gives the name "500 Chip Big Win on
    // Ruby!". All three sizes of win share the flag bigwin, so the link does not tell them apart.
    if (shareCode.empty()) return boast("bigwin", win.imagePrefix, amount + " Chip " + headline, description);
    return giveaway("bigwin", win.imagePrefix, amount, shareCode, description);
}

Story jackpotStory(Text amount, Text machine, Text shareCode) {
    // Here the flag and the image prefix are the same word, which gives share_jackpot in the link
    // and jackpot_share.png or jackpot_share_click.png as the picture.
    if (shareCode.empty()) {
        return boast("jackpot", "jackpot", "Won the " + amount + " Chip Jackpot on " + machine + "!",
                     "I finally hit the Jackpot!");
    }
    return giveaway("jackpot", "jackpot", amount, shareCode,
                    "Congratulations! Jackpot hit on " + machine + "!");
}

// Has no variant without a code, and takes the whole picture name from the caller instead of
// building it from a prefix.
Story levelUpStory(Text reward, Text level, Text shareCode, Text imageName) {
    return {.name = "$" + reward + " LevelUp Free Chips for the first 10 clickers!!",
            .caption = "Congratulations! Level Up to " + level + "!",
            .description =
                "Click to collect LevelUp Free Chips and send LevelUp Congratulations Chips to your friend.",
            .link = linkTo("levelup", shareCode),
            .imageUrl = image(imageName)};
}

// The place is set before the word "place", so an ordinal such as 1st reads well: "Ann won the 1st
// place in the Live Spinathon!".
Story tournamentStory(Text player, Text machine, Text place) {
    return {.name = player + " won the " + place + " place in the Live Spinathon!",
            .caption = "Entered the tourney on " + machine + ".",
            .description = "Thrilling competition for 6 hours, Velmora Casino Live Spinathon!",
            .link = linkTo("spinathon"),
            .imageUrl = image("spinathon.png")};
}

Story welcomeBackStory(Text player) {
    return {.name = "Welcome Back!",
            .caption = "THE ULTIMATE CASINO EXPERIENCE ON FB & MOBILE!",
            .description = "Congrats! " + player + " claimed the Welcome Back bonus!",
            .link = linkTo("welcomeback"),
            .imageUrl = image("welcomeback_logo.jpg")};
}

// The meaning of text2 and text3 depends on the kind: amount and machine for big wins and
// jackpots, reward and level for levelup, machine and place for spinathon. A welcomeback story
// uses neither, and imageName matters for levelup alone.
Story storyOf(Text kind, Text text2, Text text3, Text shareCode, Text imageName) {
    // Compares the kind member of each row; the end iterator means that this is no big win and the
    // checks below decide.
    const auto bigWin = std::ranges::find(kBigWins, kind, &BigWin::kind);
    if (bigWin != kBigWins.end()) return bigWinStory(*bigWin, text2, text3, shareCode);

    Text player = CUserInfo::sharedInstance()->m_NickName;
    if (kind == "jackpot") return jackpotStory(text2, text3, shareCode);
    if (kind == "levelup") return levelUpStory(text2, text3, shareCode, imageName);
    if (kind == "spinathon") return tournamentStory(player, text2, text3);
    if (kind == "welcomeback") return welcomeBackStory(player);
    // An unknown kind gives empty fields, and OnShareWithoutImage() posts that story all the same.
    return {};
}

// The common way out for feed stories. Both callbacks are moved on to the bridge, so they must not
// be used here afterwards.
void post(const Story& story, hostplugin::Callback onComplete, hostplugin::Callback onFailed) {
    plugins().facebook.postFeedSync({{"name", story.name},
                                     {"caption", story.caption},
                                     {"description", story.description},
                                     {"link", story.link},
                                     {"image_url", story.imageUrl}},
                                    std::move(onComplete), std::move(onFailed));
}

}  // namespace

void CIOSModule::OnShareWithoutImage(Text kind, Text text2, Text text3, Text shareCode, Text imageName,
                                     Callback onComplete, Callback onFailed) {
    post(storyOf(kind, text2, text3, shareCode, imageName), std::move(onComplete), std::move(onFailed));
}

// The player's name comes from the caller here, not from the user info as in storyOf().
void CIOSModule::OnFBDailyBonusPost(Text amountText, Text wonText, Text playerName, Text shareCode,
                                    Callback onComplete, Callback onFailed) {
    post({.name = amountText + " Free Chips for the first 5 clickers!",
          .caption = playerName + " won " + wonText + " Free Chips in VMC!",
          .description = "Click to collect free chips & play now!",
          .link = linkTo("x2chance", shareCode),
          .imageUrl = image("x2chance.png")},
         std::move(onComplete), std::move(onFailed));
}

void CIOSModule::OnShare(Text text, Callback onComplete, Callback onFailed) {
    // The picture must already be in the writable folder under this name. The folder's text is
    // joined to it directly, so it has to bring its own separator.
    plugins().facebook.postPhotoSync(text, engine::Files::instance().writableFolder() + "shot.png",
                                     std::move(onComplete), std::move(onFailed));
}

void CIOSModule::OnFBOpenGraphLevelUp(int level) { plugins().facebook.publishLevelUp(level); }

void CIOSModule::OnFBOpenGraphJackpot(Money amount, Text text) {
    std::string escaped;
    // Spaces alone are escaped: "Lucky Seven" becomes "Lucky%20Seven", while other characters,
    // percent signs included, pass unchanged.
    for (const char letter : text) escaped += letter == ' ' ? "%20" : std::string(1, letter);
    plugins().facebook.publishJackpot(amount, escaped);
}

void CIOSModule::OnFBOpenGraphPlay(int gameType, Text name) {
    plugins().facebook.publishPlayGame(gameType, name);
}
