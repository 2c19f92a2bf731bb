#include "titles/chess/change_icon.h"

#include "engine/engine.h"

namespace chess {

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.2f;

Ref<Action> GetBounceAction() {
    constexpr Vec2 kJolts[]{{3, 0}, {-3, 0}, {0, 0}, {0, 3}, {0, -3}, {0, 0}};
    Actions moves;
    for (const Vec2 to : kJolts) moves.push_back(moveTo(0.04f, to));
    return repeat(sequence(std::move(moves)), 5);
}

}  // namespace

CChessChangeIcon::CChessChangeIcon(const Ref<CSlotIcon>& oldIcon, const Ref<CSlotIcon>& newIcon) {
    setContentSize(newIcon->contentSize());
    const Vec2 above{0, contentSize().height};
    Node* holder = addChild(Node::create());
    holder->addChild(oldIcon)->runAction(GetBounceAction());
    m_NewIcon = holder->addAt(newIcon, above);
    holder->runAction(sequence(delay(kSlideAt), moveTo(kSlideSeconds, {0, -above.y}),
                               call([this] { m_NewIcon->StartIncreaseAnimation(); })));
}

}  // namespace chess
