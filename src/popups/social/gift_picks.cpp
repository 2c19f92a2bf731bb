#include "popups/social/gift_picks.h"

#include <array>

#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace popups {
namespace {

// Over the pick's background: its pieces and caption, the amounts over them, the button.
enum Depth { kPiecesZ = 1, kAmountZ, kCollectZ };

std::string art(const std::string& name) { return "common/popup/invite&gift/" + name; }

class Pick : public Sprite {
protected:
    Pick(const std::string& background, Money amount, TapHandler onCollect)
        : m_pickAmount(amount), m_onCollect(std::move(onCollect)) {
        setImage(background);
    }

    static void addAmount(Node* parent, Money chips, Vec2 at) {
        ui::addText(parent, "$ " + CMiscFunc::MakePriceString(chips), at,
                    {.size = 36, .font = "Calibri-Bold", .color = {255, 240, 0}, .z = kAmountZ});
    }

    void addCollectButton(float height) {
        ui::addButton(this, "common/bottom/giftbox/02.collect gifts(tab)/btn_collect.png",
                      ui::bottomOf(this, height), m_onCollect, {.z = kCollectZ});
    }

    const Money m_pickAmount;

private:
    TapHandler m_onCollect;
};

class GoldenEgg : public Pick {
public:
    GoldenEgg(Money amount, TapHandler onCollect)
        : Pick(art("goldenegg/bg.png"), amount, std::move(onCollect)) {
        m_caption = ui::addImage(this, art("goldenegg/breakit.png"), ui::bottomOf(this, 350), kPiecesZ);
        m_egg = addPiece("egg_1.png");
        m_egg->setPosition(ui::bottomOf(this, 210));
    }

private:
    struct Opening {
        float spread;
        float height;
        float tilt;
    };
    static constexpr std::array<Opening, 3> kOpenings{{{70, 208, 0}, {90, 205, 10}, {110, 200, 20}}};

    Node* addPiece(const std::string& name) {
        return ui::addButton(this, art("goldenegg/" + name), {},
                             ui::clicking({this, &GoldenEgg::OnClickBreakEggButton}),
                             {.zoom = false, .z = kPiecesZ});
    }

    // The right half answers only to the last tap.
    void OnClickBreakEggButton(Node* piece) {
        if (m_opened == kOpenings.size()) return showPrize();
        if (piece == m_right) return;
        if (m_opened == 0) {
            removeChild(std::exchange(m_egg, nullptr));
            m_left = addPiece("egg_3_1.png");
            m_right = addPiece("egg_3_2.png");
        }
        const Opening& opening = kOpenings[m_opened++];
        for (const auto& [half, side] : {std::pair{m_left, -1.0f}, {m_right, 1.0f}}) {
            half->setPosition(ui::bottomOf(this, opening.height, side * opening.spread));
            half->setRotation(side * opening.tilt);
        }
    }

    void showPrize() {
        removeChild(std::exchange(m_left, nullptr));
        removeChild(std::exchange(m_right, nullptr));
        m_caption->setImage(art("goldenegg/youwon.png"));
        addAmount(this, m_pickAmount, ui::bottomOf(this, 348, 90));
        addCollectButton(75);
    }

    Sprite* m_caption;
    Node* m_egg;
    Node* m_left = nullptr;
    Node* m_right = nullptr;
    std::size_t m_opened = 0;
};

class VipCards : public Pick {
public:
    VipCards(Money amount, TapHandler onCollect)
        : Pick("common/popup/common/cm_bg_pop_720.png", amount, std::move(onCollect)) {
        ui::addImage(this, art("vipcards/box.png"), ui::centerOf(this, {0, -35}));
        ui::addImage(this, art("vipcards/vip_title.png"), ui::bottomOf(this, 436.5f));
        ui::addImage(this, art("vipcards/vip_txt.png"), ui::bottomOf(this, 357.5f));
        m_cards = addChild(Node::create());
        for (const Vec2 at : {Vec2{233.5f, 249}, {486.5f, 249}, {233.5f, 99}, {486.5f, 99}}) {
            ui::addButton(m_cards, art("vipcards/vip_card.png"), at,
                          ui::once({this, &VipCards::OnClickPickCardButton}), {.zoom = false});
        }
    }

private:
    static constexpr int kPicks = 2;
    static constexpr float kBeatSeconds = 1.2f;

    Money drawFirstShare() const {
        static constexpr std::array kTenths{3, 4, 6};
        const int tenths = kTenths[CMiscFunc::GetRandomIntUnder(kTenths.size())];
        return static_cast<Money>(tenths * 0.1 * static_cast<float>(m_pickAmount));
    }

    void OnClickPickCardButton(Node* card) {
        if (m_pickCount == kPicks) return;
        ui::playClick();
        const bool first = ++m_pickCount == 1;
        const Money share = first ? drawFirstShare() : m_secondShare;
        m_secondShare = m_pickAmount - share;
        ui::addImage(m_cards, art("vipcards/card_block.png"), card->position(), kAmountZ);
        addAmount(m_cards, share, card->position());
        if (!first) scheduleOnce(&VipCards::delayShowCoinAnimation, kBeatSeconds);
    }

    void delayShowCoinAnimation() {
        m_cards->setVisible(false);
        addAt(CVMTextNew::createWithImage(art("vipcards/vipcards_num"), "vipcards_num", {600, 100}),
              ui::bottomOf(this, 180), kAmountZ)
            ->StartTweenAnimation(0, m_pickAmount, kBeatSeconds, 0, true, {}, "$ ");
        scheduleOnce(&VipCards::delayShowCollectBtn, kBeatSeconds);
    }

    void delayShowCollectBtn() { addCollectButton(80); }

    Node* m_cards;
    int m_pickCount = 0;
    Money m_secondShare = 0;
};

}  // namespace

Ref<Node> makePick(PickKind kind, Money amount, TapHandler onCollect) {
    if (kind == PickKind::GoldenEgg) return make<GoldenEgg>(amount, std::move(onCollect));
    return make<VipCards>(amount, std::move(onCollect));
}

}  // namespace popups
