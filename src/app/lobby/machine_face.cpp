/*
 * Draws a machine as a grey picture with a coloured copy over it, which a progress timer uncovers
 * as the package downloads. showPackage turns a package's status into the fill and the marks, and
 * is meant to be called again whenever that status may have changed. MachineItem wraps such a
 * picture, or any other node, for use in a menu.
 */
#include "app/lobby/machine_face.h"

#include "app/lobby/common.h"

namespace app {

using namespace engine;
using namespace lobby;

namespace {

// Progress runs from 0 to 1, and the test is strict: 0.995 shows the install mark, 0.99 does not.
constexpr double kInstallingFrom = 0.99;
constexpr float kPressedScale = 0.95f;

}  // namespace

MachineFace::MachineFace(int gameType)
    : MachineFace(catalogue().GetSlotGrayThumbImgPathByType(gameType),
                  catalogue().GetSlotThumbImgPathByType(gameType)) {}

MachineFace::MachineFace(std::string_view gray, std::string_view color) {
    // Comes first, since the centre and the corner below are taken from the picture's size.
    setImage(gray);
    m_fill = addAt(ProgressTimer::create(Sprite::create(color)), ui::centerOf(this));
    // Fully coloured until a package says otherwise.
    m_fill->setPercentage(100);

    const auto addMark = [this](const std::string& path, Vec2 at, Vec2 anchor) {
        Sprite* mark = ui::addImage(this, path, at);
        mark->setAnchorPoint(anchor);
        mark->setVisible(false);
        return mark;
    };
    const Vec2 corner{20, contentSize().height - 16};
    m_downloadTag = addMark(picture("tag_download.png"), corner, {0, 1});
    m_updateTag = addMark(picture("tag_update.png"), corner, {0, 1});
    m_installMark = addMark(picture("install.png"), ui::centerOf(this), kAnchorCenter);
    m_sticker = addMark("common/popup/jackpotparty/jp_sticker.png", {197, 164}, kAnchorCenter);
}

void MachineFace::showPackage(const std::optional<core::Package>& package) {
    // With no package on record, the fill and the other marks stay as they were.
    if (!package) return m_downloadTag->setVisible(false);

    using enum core::Package::Status;
    const auto status = package->status;
    // A Partial package at 0.4 is coloured to 40 percent and keeps its download tag; one in
    // Download at 0.4 has the same fill without the tag.
    const bool incomplete = status == Download || status == Partial;
    m_fill->setPercentage(incomplete ? static_cast<float>(package->progress * 100) : 100);
    m_downloadTag->setVisible(status == None || status == Partial);
    m_installMark->setVisible(status == Download && package->progress > kInstallingFrom);
    m_updateTag->setVisible(status == Update);
}

MachineItem::MachineItem(const Ref<Node>& look) {
    setAnchorPoint({});
    setContentSize(look->contentSize());
    m_look = addAt(look, ui::centerOf(this));
}

void MachineItem::selected() {
    MenuItem::selected();
    // The look shrinks about its own anchor while the item keeps its size, so the area that takes
    // the touch does not change under the finger.
    m_look->setScale(kPressedScale);
}

void MachineItem::unselected() {
    MenuItem::unselected();
    m_look->setScale(1);
}

}  // namespace app
