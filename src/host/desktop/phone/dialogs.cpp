/*
 * Stands in for the dialogs a phone would show over the game. Alerts and the quit question are
 * posted to the main thread and appear when posted tasks next run; the busy indicator is applied
 * at once if the call is already on that thread. A picked photo goes back through the helper
 * bridge before the request returns, and is either the content set in `photo` or a portrait drawn
 * here.
 */
#include "host/desktop/phone/dialogs.h"

#include <climits>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/worker.h"
#include "net/bridges/answers.h"
#include "net/bridges/helper.h"
#include "ui/build.h"

namespace desktop {
namespace {

using engine::Color4;

constexpr const char* kAppName = "Velmora Casino";

// Keeps only the pointer, so `what` must be a string literal or live as long as the handler.
auto unavailable(const char* what) {
    return [what] { alert(kAppName, std::string("The desktop version has no ") + what + "."); };
}

// Drawn as the game's own questions are, over everything and taking every touch, as a phone's dialog would.
class QuitQuestion final : public engine::TouchShield {
public:
    static constexpr int kTag = 4700;

    QuitQuestion() : TouchShield(kPriority) {
        addChild(engine::ColorLayer::create({0, 0, 0, 150}));
        engine::Sprite* panel = ui::addImage(this, ui::kSmallPanel, engine::winSize().center());
        ui::addImage(panel, "common/popup/quit/title_quit.png", ui::topOf(panel, 51));
        ui::addText(panel, "Do you want to quit Velmora Casino?", ui::centerOf(panel, {0, 10}),
                    {.size = 30, .font = ui::kBoldFont, .box = {560, 120}});
        const auto answer = [this](bool quit) {
            return ui::clicking([this, quit] {
                removeFromParent();
                if (quit) engine::Director::instance().end();
            });
        };
        ui::addButton(panel, "common/popup/quit/btn_keep_playing.png", ui::centerOf(panel, {-125, -125}),
                      answer(false), {.priority = kPriority});
        ui::addButton(panel, "common/popup/quit/btn_quit.png", ui::centerOf(panel, {125, -125}), answer(true),
                      {.priority = kPriority});
        // Springs open in a quarter of a second: from 0.8 up to 1.1, then back to 1.
        panel->setScale(0.8f);
        panel->runAction(engine::sequence(engine::scaleTo(0.15f, 1.1f), engine::scaleTo(0.1f, 1)));
    }

private:
    // With the system's alerts, before anything of the game's.
    static constexpr int kPriority = INT_MIN;
};

void askQuit() {
    engine::postToMain([] {
        engine::Node& overlay = engine::Director::instance().overlay();
        // Checked when the task runs, not when it is posted, so two presses before the same frame
        // still give one question.
        if (overlay.childByTag(QuitQuestion::kTag)) return;  // the key may be held down
        overlay.addChild(engine::make<QuitQuestion>(), 1, QuitQuestion::kTag);
    });
}

// Share 0 gives `from` and 1 gives `to`; values beyond are clamped, which drawPortrait() relies
// on. Channels of 10 and 20 with share 0.5 give 15. The result is opaque whatever the inputs'
// alpha.
Color4 mix(Color4 from, Color4 to, float share) {
    const auto channel = [t = std::clamp(share, 0.0f, 1.0f)](float a, float b) {
        return static_cast<std::uint8_t>(std::lerp(a, b, t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), 255};
}

// A golden head and shoulders on a gradient.
std::string drawPortrait(int number) {
    constexpr int kSide = 160;
    constexpr std::array<Color4, 4> kBackdrops{
        {{142, 45, 226, 255}, {0, 150, 170, 255}, {214, 48, 72, 255}, {36, 160, 80, 255}}};
    constexpr Color4 kShadow{18, 10, 40, 255};
    constexpr Color4 kLightGold{255, 236, 160, 255};
    constexpr Color4 kDarkGold{214, 140, 30, 255};

    engine::Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto depthIn = [&](float centreY, float radius) {
                return radius - std::hypot(x - kSide / 2.0f, y - centreY * kSide);
            };
            // The larger depth joins the two circles. The head is centred at y 60.8 with radius
            // 32; the shoulders' centre, at 163.2, lies below the image, so only the top of that
            // circle shows, from about y 99.
            const float figure = std::max(depthIn(0.38f, 0.2f * kSide), depthIn(1.02f, 0.4f * kSide));
            // Runs from 0 at the top left to 477 / 480 at the bottom right, and twice as fast
            // downwards as across.
            const float shade = (x + 2.0f * y) / (3 * kSide);
            const Color4 backdrop = mix(kBackdrops[number % kBackdrops.size()], kShadow, shade);
            // The depth is in pixels and mix() clamps it, so the figure is solid from one pixel
            // inside its edge, and the pixel between is blended to a smooth outline.
            image.at(x, y) = mix(backdrop, mix(kLightGold, kDarkGold, shade), figure);
        }
    }
    return image.encodePng();
}

}  // namespace

void alert(Text title, Text message) {
    engine::postToMain([title, message] { engine::MessageBox::show(message, title); });
}

// Must run on the main thread, since m_mainThread records the constructing one. The handlers hold
// `this`, so the object must outlive their use.
Dialogs::Dialogs(MethodTable& table) {
    const JavaClass helper{table, hostplugin::HelperPlugin::kJavaClass};
    helper("showAlert", alert);
    helper("askQuit", askQuit);
    helper("showIndicator", [this] { setBusy(true); });
    helper("hideIndicator", [this] { setBusy(false); });
    helper("openUrl", [this](Text url) { openUrl(url); });
    helper("GetImageInPhotoAlbum", [this] { pickPhoto(); });
    helper("GetImageInCamera", [this] { pickPhoto(); });
    helper("openGooglePlay", unavailable("store page"));
    helper("SendSms", unavailable("text messages"));
    helper("SendMail", unavailable("mail composer"));
}

void Dialogs::setBusy(bool busy) {
    m_busy = busy;
    // Reads m_busy when it runs instead of carrying the value: if another thread shows and hides
    // the indicator within one frame, both posted calls hide it.
    const auto apply = [this] { m_busy ? engine::showBusyIndicator() : engine::hideBusyIndicator(); };
    // At once where possible, or a second tap could slip in before the next frame.
    if (std::this_thread::get_id() == m_mainThread) {
        apply();
    } else {
        engine::postToMain(apply);
    }
}

void Dialogs::openUrl(Text url) const {
    // Addresses come from the server, and a desktop's opener would also start files and programs.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        engine::logWarning("Not opening \"%s\": it is not a web address", url.c_str());
    } else if (browser) {
        browser(url);
    } else {
        alert("Open in your browser", url);
    }
}

void Dialogs::pickPhoto() {
    // An outcome other than Succeed or Fail gives the game no answer. The portrait number moves on
    // only when one is drawn.
    if (photoPicker == Outcome::Succeed) {
        hostplugin::HelperBridgeExport::OnReceivedImage(photo.empty() ? drawPortrait(m_portraitsDrawn++)
                                                                      : photo);
    } else if (photoPicker == Outcome::Fail) {
        hostplugin::HelperBridgeExport::OnReceivedImage({});
    }
}

}  // namespace desktop
