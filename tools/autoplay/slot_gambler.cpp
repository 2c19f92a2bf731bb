#include <memory>
#include <optional>
#include <set>

#include "core/user_info.h"
#include "engine/clock.h"
#include "engine/format.h"
#include "host/desktop/phone/store.h"
#include "slot/pilot.h"
#include "tools/autoplay/feature_ends.h"
#include "tools/autoplay/gambler.h"
#include "tools/autoplay/json_line.h"
#include "tools/autoplay/scene_checks.h"
#include "ui/popup_manager.h"

namespace autoplay {
namespace {

using engine::Director;

std::string describe(const slot::SpinTrace& spin) {
    std::vector<std::vector<int>> reels(spin.window.reels());
    for (int reel = 0; reel < spin.window.reels(); ++reel) {
        for (int row = 0; row < spin.window.rowsOf(reel); ++row)
            reels[reel].push_back(spin.window[reel][row]);
    }
    // Last, so that a comparison of outcomes can leave them out.
    const slot::SpinTimeline& timeline = spin.at;
    JsonLine at;
    at.add("reels", timeline.reels);
    for (const auto& [name, frame] :
         {std::pair{"shown", timeline.shown}, {"credited", timeline.credited}, {"free", timeline.free}}) {
        if (frame) at.add(name, *frame);
    }
    for (const auto& [name, frame] : timeline.moments) at.add(name, frame);
    return JsonLine()
        .add("mode", spin.mode)
        .add("line_bet", spin.lineBet)
        .add("window", reels)
        .add("line_win", spin.lineWin)
        .add("at", at)
        .add("sounds", timeline.sounds)
        .text();
}

class SlotGambler : public Gambler {
public:
    SlotGambler(Session& session, slot::Room& room, std::ostream* trace, bool checksScene)
        : m_session(session), m_room(room), m_pilot(session, room) {
        m_room.m_OnSpinTraced = [this](const slot::SpinTrace& spin) {
            m_hasWon = spin.lineWin > 0;
            m_lastSpin = spin.mode + (m_hasWon ? ", a win" : ", a loss");
        };
        // A spin's row waits for its end, and so for its timeline.
        if (trace)
            m_room.m_OnSpinOver = [trace](const slot::SpinTrace& spin) { *trace << describe(spin) << '\n'; };
        m_pilot.stopAutoPlay();
        // A player who runs out of chips buys more; the stand-in store takes no money.
        m_pilot.buyWhenShort(desktop::Store::kBuyButton);
        m_pilot.onLook = [this] {
            lookForNewSights();
            watchFeatureEnds();
            watchMoments();
            if (m_checks) m_checks->look();
        };
        if (auto* machine = dynamic_cast<CSlotBase*>(&m_room); machine && checksScene) {
            m_checks.emplace(*machine);
            m_checks->onFirstSight = [this](const std::string& check) { m_session.shot("check_" + check); };
        }
        comeToRest();
    }

    ~SlotGambler() override {
        m_room.EndTimeline();
        m_room.m_OnSpinTraced = nullptr;
        m_room.m_OnSpinOver = nullptr;
        // A run that stops early, as --until has it, still keeps what it saw of a moment under way.
        for (Moment& moment : m_moments) {
            moment.forgetAway();
            saveMoment(moment);
        }
        m_ends.finish();
    }

    void playRound() override {
        m_hasWon = false;
        const bool atRest = m_room.IsAtRest();
        // A player short of the bet is offered chips instead, and a lost connection holds every tap: neither
        // says anything of the machine's rest (the checks are off while faults are made).
        const bool canPay = CUserInfo::sharedInstance()->m_Coin >= m_room.TotalBet();
        const std::uint64_t tappedAt = Director::instance().frameCount();
        if (!m_pilot.startSpin()) throw Stuck("the machine does not spin");
        // At rest is where a spin's timeline has the next one free: the first tap there must start it.
        if (m_checks && canPay && atRest && m_pilot.tapsToStart() > 1) {
            int& longest = m_refusedAtRest[m_lastSpin];
            longest = std::max(longest, static_cast<int>(Director::instance().frameCount() - tappedAt));
        }
        comeToRest();
    }

    void showPayTable() override {
        constexpr int kMaxPages = 6;
        m_session.tap(m_room.PayTableButton());
        // A machine may show a screen of its own in place of the popup, with the same buttons by name.
        if (engine::Node* own = m_session.findNode("payTable")) {
            m_session.shot("pay_table_1");
            for (int page = 2; page <= kMaxPages && m_session.tap(m_session.findNode("payRight", own));
                 ++page) {
                m_session.wait(1);
                m_session.shot(engine::format("pay_table_%d", page));
            }
            m_session.tap(m_session.findNode("payReturn", own));
            return comeToRest();
        }
        CPopupBase& table = m_session.awaitPopup(PopupKind::PayTable);
        m_session.shot("pay_table_1");
        for (int page = 2; page <= kMaxPages && m_session.tap(m_session.findNode("right.png", &table));
             ++page) {
            m_session.wait(1);
            m_session.shot(engine::format("pay_table_%d", page));
        }
        comeToRest();
    }

    std::map<std::string, int> featureCounts() const override { return m_room.m_FeatureCounts; }
    SceneChecks::Faults sceneFaults() const override {
        SceneChecks::Faults faults = m_checks ? m_checks->faults() : SceneChecks::Faults{};
        for (const auto& [after, frames] : m_refusedAtRest)
            faults["refused_at_rest"].insert(
                engine::format("after %s, spun %d frames on", after.c_str(), frames));
        return faults;
    }

    void comeToRest() override {
        if (!m_pilot.playOut()) throw Stuck("the machine makes no progress in " + m_room.CurrentFeature());
        // The pilot stops at the first frame at rest, before it looks: the game right after a feature is this
        // one.
        watchFeatureEnds();
        lookAtAWinAtRest();
    }

private:
    std::string currentSight() const {
        if (const CPopupBase* popup = ui::popupManager().top())
            return engine::format("popup_%d", static_cast<int>(popup->GetKind()));
        const std::string feature = m_room.CurrentFeature();
        if (feature != slot::Room::kBaseGame) return feature;
        return m_hasWon ? "winning" : "spinning";
    }

    // Each sight is photographed once it has lasted a moment, and twice more if it lasts long.
    static constexpr std::array<std::uint64_t, 3> kFramesIntoSight{30, 240, 600};
    void lookForNewSights() {
        const std::uint64_t frame = Director::instance().frameCount();
        if (const std::string sight = currentSight(); sight != m_sight) {
            m_sight = sight;
            m_sightSince = frame;
        }
        std::size_t& taken = m_shotsTaken[m_sight];
        if (taken == kFramesIntoSight.size() || frame - m_sightSince < kFramesIntoSight[taken]) return;
        ++taken;
        m_session.shot(taken == 1 ? m_sight : engine::format("%s_%zu", m_sight.c_str(), taken));
    }

    // A machine that is at rest as soon as it shows a win would leave no picture of one: the first such win
    // is looked at once it has stood that moment.
    void lookAtAWinAtRest() {
        if (!m_shooting || currentSight() != "winning" || m_shotsTaken["winning"] > 0) return;
        m_session.wait(static_cast<float>(kFramesIntoSight[0]) / engine::kFramesPerSecond);
        m_session.shot("winning");
        m_shotsTaken["winning"] = 1;
    }

    void watchFeatureEnds() {
        m_ends.watch(Director::instance().frameCount(), m_room.ShownFeature(), m_room.IsAtRest());
    }

    // A feature without a sight of its own is counted when it comes, and its show lasts until the next spin
    // starts, the mode changes or the run ends. A mode that it starts (an infection that a landing zombie
    // spreads) is part of its show if play comes back to the moment's mode before the next spin; else the
    // show ended as play left. Its first time is kept in looks spread evenly over that, and saved as FEATURE
    // a third of the way in, FEATURE_2 at two thirds and FEATURE_end at the last look.
    struct Moment {
        std::string name;
        std::string mode;                                         // where it was counted
        std::vector<std::shared_ptr<const engine::Image>> looks;  // every `stride` frames, the last one apart
        std::shared_ptr<const engine::Image> last;
        std::uint64_t stride = 8;
        std::uint64_t nextLook = 0;
        bool sawSpinEnd = false;
        bool sawReelsStand = false;
        // Since play left the moment's mode: what it had seen by then.
        std::optional<std::size_t> looksOnLeaving;
        std::shared_ptr<const engine::Image> lastOnLeaving;

        void leave() {
            if (looksOnLeaving) return;
            looksOnLeaving = looks.size();
            lastOnLeaving = last;
        }
        // Play did not come back: the show is what was seen before it left.
        void forgetAway() {
            if (!looksOnLeaving) return;
            looks.resize(std::min(looks.size(), *looksOnLeaving));
            last = lastOnLeaving;
        }
    };

    // Reels that have moved since the last look; without the framework's reels, a spin under way.
    bool reelsRun() {
        const auto* machine = dynamic_cast<const CSlotBase*>(&m_room);
        if (!machine) return m_room.m_SpinState == slot::SpinState::Spinning;
        const bool moved = machine->m_StepsLeft > 0 && machine->m_ReelPos != m_reelsAtLastLook;
        m_reelsAtLastLook = machine->m_ReelPos;
        return moved;
    }

    void watchMoments() {
        if (!m_shooting) return;
        const std::uint64_t frame = Director::instance().frameCount();
        const std::string feature = m_room.CurrentFeature();
        const bool spinning = m_room.m_SpinState == slot::SpinState::Spinning;
        const bool running = reelsRun();
        std::erase_if(m_moments, [&](Moment& moment) {
            if (moment.name == feature) return true;  // a mode after all: its sights show it
            // A spin's end between two looks may go unseen, its reels standing still for the show may not.
            const bool nextSpin = (spinning && moment.sawSpinEnd) || (running && moment.sawReelsStand);
            moment.sawSpinEnd = moment.sawSpinEnd || !spinning;
            moment.sawReelsStand = moment.sawReelsStand || !running;
            const bool leaves = feature != moment.mode && !moment.looksOnLeaving;
            if (leaves) moment.leave();
            // Back where it was counted: what it started was part of it.
            if (feature == moment.mode) moment.looksOnLeaving.reset();
            // Left for a second mode, or for the base game: it does not come back before the next spin.
            const bool gone = !leaves && feature != m_momentFeature && feature != moment.mode;
            if (gone || nextSpin) {
                moment.forgetAway();
                saveMoment(moment);
                return true;
            }
            return false;
        });
        m_momentFeature = feature;

        for (const auto& [name, count] : m_room.m_FeatureCounts) {
            int& seen = m_countsSeen[name];
            if (count == seen) continue;
            seen = count;
            if (name == feature || m_shotsTaken.contains(name) || !m_momentsTaken.insert(name).second)
                continue;
            m_moments.push_back({.name = name, .mode = feature, .nextLook = frame});
        }
        if (m_moments.empty()) return;

        std::shared_ptr<const engine::Image> look;
        for (Moment& moment : m_moments) {
            if (frame < moment.nextLook && moment.last) continue;
            if (!look) look = std::make_shared<const engine::Image>(m_session.look());
            moment.last = look;
            if (frame < moment.nextLook) continue;
            moment.looks.push_back(look);
            moment.nextLook = frame + moment.stride;
            constexpr std::size_t kMostLooks = 24;
            if (moment.looks.size() < kMostLooks) continue;
            for (std::size_t kept = 0; kept < kMostLooks / 2; ++kept)
                moment.looks[kept] = moment.looks[2 * kept];
            moment.looks.resize(kMostLooks / 2);
            moment.stride *= 2;
            if (moment.looksOnLeaving) *moment.looksOnLeaving = (*moment.looksOnLeaving + 1) / 2;
        }
    }

    void saveMoment(const Moment& moment) {
        if (!moment.last) return;
        const std::size_t looks = moment.looks.size();
        if (looks > 0) m_session.shot(moment.name, *moment.looks[looks / 3]);
        if (looks > 2) m_session.shot(moment.name + "_2", *moment.looks[2 * looks / 3]);
        m_session.shot(moment.name + "_end", *moment.last);
    }

    Session& m_session;
    const engine::Ref<engine::Scene> m_scene = Director::instance().runningScene();  // keeps the room
    slot::Room& m_room;
    slot::Pilot m_pilot;
    std::optional<SceneChecks> m_checks;  // not while random taps play along
    bool m_hasWon = false;
    std::string m_lastSpin = "no spin";  // its mode, and whether it won
    // The spins after which the machine was at rest but took more than a tap to spin, by the frames that it
    // took at most.
    std::map<std::string, int> m_refusedAtRest;
    std::string m_sight;
    std::uint64_t m_sightSince = 0;
    std::map<std::string, std::size_t> m_shotsTaken;
    FeatureEnds m_ends{
        slot::Room::kBaseGame, [this] { return m_session.look(); },
        [this](const std::string& name, const engine::Image& look) { m_session.shot(name, look); }};
    const bool m_shooting = !m_session.look().empty();
    std::vector<Moment> m_moments;
    std::map<std::string, int> m_countsSeen;
    std::set<std::string> m_momentsTaken;
    std::string m_momentFeature = slot::Room::kBaseGame;
    slot::Stops m_reelsAtLastLook{};
};

}  // namespace

std::unique_ptr<Gambler> slotGambler(Session& session, std::ostream* trace, bool checksScene) {
    session.await(
        "the machine's room", [] { return slot::Room::current() != nullptr; }, 0);
    return std::make_unique<SlotGambler>(session, *slot::Room::current(), trace, checksScene);
}

}  // namespace autoplay
