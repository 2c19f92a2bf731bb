#include "titles/diduroro/carts.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/engine.h"
#include "slot/room.h"

namespace diduroro {

using namespace engine;

namespace {

constexpr Vec2 kBadgePlace{77, 92};  // on the cart, over its load
constexpr float kRailFrame = 0.04f;
constexpr float kRailStretch = 1.025f;   // the rail's picture, a little taller than the window
constexpr std::int64_t kLayingMs = 900;  // the carts come on the first frame after it
constexpr int kUnseenFrames = 10;        // of the train's run, before its carts show
constexpr int kLit = 255;
constexpr int kIdle = 80;

// A rail's cart rides on its picture, which stands in the rail's holder.
const Node& RailOf(const Node& cart) { return *cart.parent()->parent()->parent(); }

}  // namespace

Ref<CDiduRoroMultiIcon> CDiduRoroMultiIcon::create(const std::string& folder, std::string name, int id,
                                                   bool inRail, Node& effectLayer) {
    auto icon = make<CDiduRoroMultiIcon>(folder, std::move(name), id, inRail, effectLayer);
    return icon->init() ? icon : nullptr;
}

CDiduRoroMultiIcon::CDiduRoroMultiIcon(const std::string& folder, std::string name, int id, bool inRail,
                                       Node& effectLayer)
    : CSlotIcon(folder, std::move(name), id), m_InRail(inRail), m_EffectLayer(effectLayer) {}

bool CDiduRoroMultiIcon::init() {
    ShowFirstFrame(1);
    m_Badge = addAt(MakeBadge(), kBadgePlace);
    return true;
}

Ref<Sprite> CDiduRoroMultiIcon::MakeBadge() const {
    return Sprite::create(format("%s/x%d.png", m_Folder.c_str(), slot::wildFactor(m_Id)));
}

void CDiduRoroMultiIcon::setOpacity(int opacity) {
    CSlotIcon::setOpacity(opacity);
    m_Badge->setOpacity(opacity);
}

void CDiduRoroMultiIcon::StartIncreaseAnimation() {
    StartAnimationOnce();
    runAction(sequence(delay(0.75f), call(this, &CDiduRoroMultiIcon::ShowMultiEffect), delay(0.54f),
                       call(this, &CDiduRoroMultiIcon::HideMultiEffect)));
}

void CDiduRoroMultiIcon::StopAnimation() {
    CSlotIcon::StopAnimation();
    HideMultiEffect();
}

// A cart on a rail flies its badge over the rail's x and its own height on the rail's picture, the rail's own
// height and the picture's stretch left out; any other from where the badge stands.
void CDiduRoroMultiIcon::ShowMultiEffect() {
    m_Badge->setVisible(false);
    const Vec2 place = m_InRail ? Vec2{RailOf(*this).position().x, position().y} + kBadgePlace
                                : m_EffectLayer.convertToNodeSpace(convertToWorldSpace(m_Badge->position()));
    m_FlyingBadge = m_EffectLayer.addAt(MakeBadge(), place);
    m_FlyingBadge->runAction(sequence(scaleTo(0.19f, 2.7f), delay(0.2f), scaleTo(0.15f, 1)));
}

void CDiduRoroMultiIcon::HideMultiEffect() {
    m_Badge->setVisible(true);
    if (m_FlyingBadge) std::exchange(m_FlyingBadge, nullptr)->removeFromParent();
}

Ref<CDiduRoroRail> CDiduRoroRail::create(std::string folder, float rowPitch) {
    auto rail = make<CDiduRoroRail>(std::move(folder), rowPitch);
    return rail->init() ? rail : nullptr;
}

CDiduRoroRail::CDiduRoroRail(std::string folder, float rowPitch)
    : m_Folder(std::move(folder)), m_RowPitch(rowPitch) {}

bool CDiduRoroRail::init() {
    m_RailHolder = addChild(Sprite::create());
    m_RailPicture = m_RailHolder->addChild(CSlotIcon::create(m_Folder, "icon_diduroro_rail", 0));
    m_RailPicture->setScaleY(kRailStretch);
    setVisible(false);
    return true;
}

void CDiduRoroRail::PlayRail(const CartIds& ids) {
    m_CartIds = ids;
    setVisible(true);
    m_RailPicture->StartAnimationOnce(kRailFrame);
    m_LaidAt = slot::nowMs();
    schedule(&CDiduRoroRail::OnEnterFrame);
}

// The last two carts only ever pass by.
void CDiduRoroRail::StartCarts() {
    for (const int id : m_CartIds) AddCart(id);
    while (m_Carts.size() < CartRun::kCarts) AddCart(CMiscFunc::GetRandomIntUnder(2) ? CartX2 : CartX4);
    m_Run = {};
    core::post(kShownNotice);
}

Ref<CSlotIcon> CDiduRoroRail::GetIconObjectByID(int id) {
    if (id == RailCart) return CSlotIcon::create(m_Folder, "icon_diduroro_cart", id);
    return CDiduRoroMultiIcon::create(m_Folder, "icon_diduroro_cart_2", id, true, *m_EffectLayer);
}

void CDiduRoroRail::AddCart(int id) {
    const Ref<CSlotIcon> cart = GetIconObjectByID(id);
    cart->setVisible(false);
    m_Carts.push_back(m_RailPicture->addChild(cart));
}

// The rail is laid, then its train runs from the same frame on.
void CDiduRoroRail::OnEnterFrame() {
    if (m_Carts.empty()) {
        if (slot::nowMs() - m_LaidAt <= kLayingMs) return;
        StartCarts();
    }
    if (m_Run.frames() == kUnseenFrames) {
        for (CSlotIcon* cart : m_Carts) cart->setVisible(true);
    }
    const bool stands = m_Run.tick();
    for (int index = 0; CSlotIcon * cart : m_Carts) cart->setPositionY(m_Run.height(index++) * m_RowPitch);
    if (!stands) return;
    // The carts that only passed by leave the rail; the first three stand on the rows.
    for (std::size_t cart = kRows; cart < m_Carts.size(); ++cart) m_Carts[cart]->setVisible(false);
    unschedule(&CDiduRoroRail::OnEnterFrame);
    core::post(kStoppedNotice);
}

void CDiduRoroRail::PlayHit(int row, bool on) {
    CSlotIcon& cart = *m_Carts.at(row);
    on ? cart.StartIncreaseAnimation() : cart.StopAnimation();
    cart.setOpacity(on ? kLit : kIdle);
}

void CDiduRoroRail::RunStop() {
    unschedule(&CDiduRoroRail::OnEnterFrame);
    m_RailPicture->StopAnimation();
    setVisible(false);
    for (CSlotIcon* cart : std::exchange(m_Carts, {})) {
        cart->StopAnimation();
        cart->removeFromParent();
    }
}

}  // namespace diduroro
