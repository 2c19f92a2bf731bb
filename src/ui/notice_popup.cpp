/*
 * Lays out the notice on the base's small panel and gives its buttons one shared handler, which
 * reports a result and closes.
 */
#include "ui/notice_popup.h"

using namespace engine;

namespace {

constexpr float kButtonsFromTop = 326;
constexpr float kButtonGap = 38;

}  // namespace

CNoticePopup::CNoticePopup(Text title, Text message, Text okImage, Text noImage, Text exitImage) {
    addNoticeBox(title.empty() ? "common/popup/notice/title_none.png" : title, message);
    m_panel->setTag(kPanel);

    const auto addAnswer = [this](Text picture, Vec2 at, int tag, int result) {
        return ui::addButton(m_panel, picture, at, [=, this] { closeWithResult(result); },
                             {.z = 1, .tag = tag});
    };
    const Vec2 row = ui::topOf(m_panel, kButtonsFromTop);
    Node* ok = addAnswer(okImage, row, kOk, kResultOk);
    if (!noImage.empty()) {
        Node* no = addAnswer(noImage, row, kNo, kResultNo);
        // Both move out from the shared centre by half their own width plus half the gap. Two
        // pictures 200 wide shift by (200 + 38) / 2 = 119 each, which leaves 38 between them.
        no->setPositionX(row.x - (no->contentSize().width + kButtonGap) / 2);
        ok->setPositionX(row.x + (ok->contentSize().width + kButtonGap) / 2);
    }
    if (!exitImage.empty()) addAnswer(exitImage, ui::topRightOf(m_panel, {20, 20}), kExit, kResultNo);
}

void CNoticePopup::SetOkBtnPosition(Vec2 position) { m_panel->childByTag(kOk)->setPosition(position); }

void CNoticePopup::SetNoBtnPosition(Vec2 position) {
    // NO exists only if it was given a picture, so the lookup can return null.
    if (Node* no = m_panel->childByTag(kNo)) no->setPosition(position);
}
