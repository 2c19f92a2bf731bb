/*
 * Builds the about panel from a table of links, one button a row, and closes it once a button has
 * opened its link. A button's tag carries its table row to the click handler. The app's version is
 * compared with the server's to decide whether the update button is live and which text stands
 * below.
 */
#include "ui/about_popup.h"

#include <cstdlib>

#include "core/settings.h"
#include "ui/ui.h"

using namespace engine;

namespace {

struct Link {
    const char* picture;
    void (*open)();
};

// In the order of the tags.
constexpr Link kLinks[] = {
    {"common/popup/about/btn_help.png", &CIOSModule::OnHelpCenter},
    {"common/popup/about/btn_fanpage.png", [] { CIOSModule::OpenUrl(core::settings().fanPageUrl); }},
    {"common/popup/about/btn_rate.png", &CIOSModule::OnRateView},
    {"common/popup/about/btn_update_on.png", &CIOSModule::ShowUpdate},
};

}  // namespace

CAboutPopup::CAboutPopup() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const Size size = addPoppingPanel("common/popup/about/pop_about_bg.png")->contentSize();
    ui::addText(m_panel, std::to_string(user.m_UserIdx), ui::centerOf(m_panel, {80, 12}), {.size = 30});
    // Tags count up from kHelp, so the table must keep the enum's order: row 3 gets 103, which is
    // kUpdate.
    for (int row = 0; const Link& link : kLinks) {
        ui::addButton(m_panel, link.picture, {size.width - 200, size.height - 361 - 61 * row},
                      ui::clicking({this, &CAboutPopup::OnClickBtn}), {.tag = kHelp + row});
        ++row;
    }

    const bool outdated = CmpVersion(user.m_AppVersion, user.m_ServerAppVersion) < 0;
    auto* update = m_panel->childByTag<ControlButton>(kUpdate);
    update->setBackground(ControlState::Disabled, "common/popup/about/btn_update_off.png");
    update->setEnabled(outdated);
    ui::addText(m_panel, outdated ? "Not Lastest Version." : "The latest version.",
                ui::bottomOf(m_panel, 44, -40),
                {.size = 20, .box = {200, 27}, .align = HAlign::Left, .anchor = kAnchorBottomLeft});
    addCloseButton();
}

void CAboutPopup::OnClickBtn(Node* sender) {
    kLinks[sender->tag() - kHelp].open();
    ClosePopup();
}

// Numbers are compared as integers from the left and the first difference decides: 1.2.10 against
// 1.2.9 gives 1, where comparing text would put 10 first.
int CAboutPopup::CmpVersion(const std::string& a, const std::string& b) {
    const auto first = CommonUtils::stringSplit(a + '.', '.');
    const auto second = CommonUtils::stringSplit(b + '.', '.');
    const std::size_t parts = std::min(first.size(), second.size());
    // A version's last number counts only when it is the third.
    const std::size_t compared = parts >= 3 ? 3 : parts - 1;
    for (std::size_t i = 0; i < compared; ++i) {
        if (const int difference = std::atoi(first[i].c_str()) - std::atoi(second[i].c_str()))
            return difference;
    }
    return 0;
}
