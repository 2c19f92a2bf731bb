// The upper half of the cabinet. On the left it shows the machine's name or the bonus's counters, on the
// right the five jackpots; win titles and the bonus's banners take their place for a while.
#pragma once

#include "slot/slot_base.h"
#include "titles/rizuvivu/banners.h"

namespace rizuvivu {

class Marquee : public engine::Node {
public:
    enum class Show {
        Nothing,
        Lights,   // around the usual panels
        Jackpot,  // its title on the left
        BigWin,   // its title across both
        Banner,   // an animation across both
    };

    explicit Marquee(const CSlotBase& machine);

    const std::vector<CVMMoneyObject*>& tierCounters() const { return m_TierCounters; }
    CObjectSlot* partyBanner() const { return m_PartyBanner; }
    Show showing() const { return m_Show; }
    bool showsWinTitle() const { return m_Show == Show::Jackpot || m_Show == Show::BigWin; }

    // Each of these replaces the show before it. This returns the winner's sign, over the tier.
    engine::Node& playTitleJackPot(int tier);
    void playTitleBigWin();
    // The title that came in keeps shining.
    void playTitleJackpot2() { LoopTitle(); }
    void playTitleBigWin2() { LoopTitle(); }
    // A win's title shines with lights of its own.
    void playLights() {
        if (!showsWinTitle()) Begin(Show::Lights);
    }
    void playBanner(const engine::Ref<engine::Animation>& banner);
    // A banner that goes by itself, a moment after its end, even where the next show has begun.
    void playIntro(const engine::Ref<CRizuvivuDereIntro>& intro);
    void stopShow() { Begin(Show::Nothing); }
    // The lights go as a bonus's intro ends, and the show with them unless it is a win's title.
    void stopIntro();
    // On the banner.
    CVMMoneyObject& displayEndBonusMoney(Money amount);

    void setBonus(bool bonus);
    // A bonus's banner plays over the panels; the jackpot frame, beneath the jackpots, goes and comes back as
    // the bonus's steps say, even under a big win's title, which takes away the jackpots too.
    void showJackpotFrame(bool shown);

    const Node& namePanel() const { return *m_NamePanel; }
    const Node& bonusPanel() const { return *m_BonusPanel; }
    // The jackpots and the party's banner, over the frame.
    const Node& jackpotPanel() const { return *m_JackpotPanel; }
    const Node& jackpotFrame() const { return *m_JackpotFrame; }

    CVMMoneyObject* m_SpinsPlayed = nullptr;
    CVMMoneyObject* m_SpinsLeft = nullptr;
    CVMMoneyObject* m_BonusPot = nullptr;
    Node* m_Intros = nullptr;  // above the shows
    Node* m_Lights = nullptr;  // above the shows and the intros

private:
    // A show other than none comes with the lights, unless not `lit`.
    void Begin(Show show, bool lit = true);
    void Refresh();
    engine::Sprite* AddPicture(Node& parent, const char* file, const char* box) const;
    CVMMoneyObject* AddCounter(Node& parent, const std::string& sheet, engine::Vec2 middle,
                               CVMMoneyObject::Align align = CVMMoneyObject::kCenter) const;
    // A counter of the bonus's panel, laid from its own point, as the bet's digits are on the console.
    CVMMoneyObject* AddBonusCounter(const char* point) const;
    CObjectSlot* AddOrnament(const std::string& sheet, engine::Vec2 centre);
    // SHEETS_01 brings it in, and SHEETS_02 keeps it shining.
    void AddTitle(const std::string& sheets, engine::Vec2 centre);
    void LoopTitle();
    engine::Rect TierRow(int tier) const;

    const CSlotBase& m_Machine;
    Node* m_NamePanel = nullptr;
    Node* m_BonusPanel = nullptr;
    Node* m_JackpotFrame = nullptr;
    Node* m_JackpotPanel = nullptr;
    Node* m_ShowLayer = nullptr;
    std::vector<CVMMoneyObject*> m_TierCounters;
    CObjectSlot* m_PartyBanner = nullptr;
    CObjectSlot* m_Title = nullptr;  // of the show, if it has one
    std::string m_TitleSheets;
    Show m_Show = Show::Nothing;
    bool m_IsBonus = false;
    bool m_ShowsJackpotFrame = true;
};

}  // namespace rizuvivu
