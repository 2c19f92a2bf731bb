#include "tools/autoplay/scene_checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <functional>
#include <regex>
#include <span>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/bitmap_label.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/sprite_frame.h"
#include "hud/game_top.h"
#include "hud/jackpot_notice.h"
#include "hud/spinathon_badge.h"
#include "hud/spinathon_layout.h"
#include "slot/free_spin_panel.h"
#include "slot/icons.h"
#include "slot/individual_reels.h"
#include "ui/money_object.h"
#include "ui/popup_manager.h"

namespace autoplay {
namespace {

using engine::Node;
using engine::Rect;

// What a node is, asked of its class once rather than cast at each look: a check walks every node of the
// machine's scene each frame, and a cast that fails compares the names of the classes on its way.
struct Kinds {
    bool label = false;
    bool bitmapLabel = false;
    bool sprite = false;
    bool icon = false;
    bool money = false;
    bool freeSpinPanel = false;
    bool ownReels = false;
    bool spinathon = false;
    bool jackpotNotice = false;
};

Kinds kindsByCasts(const Node& node) {
    return Kinds{
        .label = dynamic_cast<const engine::Label*>(&node) != nullptr,
        .bitmapLabel = dynamic_cast<const engine::BitmapLabel*>(&node) != nullptr,
        .sprite = dynamic_cast<const engine::Sprite*>(&node) != nullptr,
        .icon = dynamic_cast<const CSlotIcon*>(&node) != nullptr,
        .money = dynamic_cast<const CVMMoneyObject*>(&node) != nullptr,
        .freeSpinPanel = dynamic_cast<const CSlotFreeSpin*>(&node) != nullptr,
        .ownReels = dynamic_cast<const CIndividualReels*>(&node) != nullptr,
        .spinathon = dynamic_cast<const CSpinathonSmallLayout*>(&node) != nullptr ||
                     dynamic_cast<const CSpinathonLayout*>(&node) != nullptr,
        .jackpotNotice = dynamic_cast<const hud::JackpotNotice*>(&node) != nullptr,
    };
}

// Found by the address of the class's type in a table that keeps every class met, the way to it short: the
// table is asked several times for each node of every walk.
struct KnownKinds {
    const std::type_info* type = nullptr;
    Kinds kinds;
};
std::array<KnownKinds, 1024> knownKinds;
std::size_t kindsKnown = 0;

// Out of the way of the look-up, which stays short enough to be inlined where it is asked. A table nearly
// full, which no program fills, only answers.
[[gnu::noinline]] Kinds kindsFirstMet(const Node& node, KnownKinds& free) {
    const Kinds kinds = kindsByCasts(node);
    if (kindsKnown < knownKinds.size() / 2) {
        free = {&typeid(node), kinds};
        ++kindsKnown;
    }
    return kinds;
}

inline Kinds kindsOf(const Node& node) {
    const std::type_info* type = &typeid(node);
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) * kSpread) >> 54;
    for (;; at = (at + 1) % knownKinds.size()) {
        KnownKinds& known = knownKinds[at];
        if (known.type == type) return known.kinds;
        if (!known.type) return kindsFirstMet(node, known);
    }
}

const engine::Sprite* asSprite(const Node& node) {
    return kindsOf(node).sprite ? static_cast<const engine::Sprite*>(&node) : nullptr;
}

// Visits every node that is shown, the node itself first: a clear node may still have children in sight.
// Each visit that is wanted says whether it wants the node's children too; one walk serves them all. The
// visits only look, so the children are walked where they stand.
template <class... Visits>
void visitShownFor(Node& node, std::array<bool, sizeof...(Visits)> wanted, const Visits&... visits) {
    if (!node.isVisible()) return;
    std::size_t next = 0;
    ((wanted[next] = wanted[next] && visits(node), ++next), ...);
    if (std::ranges::none_of(wanted, std::identity{})) return;
    for (const engine::Ref<Node>& child : node.childrenView()) visitShownFor(*child, wanted, visits...);
}

template <class Visit>
void visitShown(Node& node, const Visit& visit) {
    visitShownFor(node, {true}, visit);
}

const std::string& textOf(const Node& node, Kinds kinds) {
    static const std::string kNone;
    if (kinds.label) return static_cast<const engine::Label&>(node).text();
    if (kinds.bitmapLabel) return static_cast<const engine::BitmapLabel&>(node).text();
    return kNone;
}

const std::string& textOf(const Node& node) { return textOf(node, kindsOf(node)); }

bool isLabel(Kinds kinds) { return kinds.label || kinds.bitmapLabel; }

// Something that puts pixels on the screen by itself.
bool draws(const Node& node) {
    const Kinds kinds = kindsOf(node);
    const bool hasSomething = kinds.sprite ? static_cast<const engine::Sprite&>(node).texture() != nullptr
                                           : isLabel(kinds) && !textOf(node, kinds).empty();
    // The colour last: it is its parents' too.
    return hasSomething && node.displayedColor().a != 0;
}

// What it shows, for something that draws.
std::string drawing(const Node& node) {
    if (const engine::Sprite* sprite = asSprite(node); sprite && sprite->texture()) {
        if (const engine::SpriteFrame* frame = sprite->frame()) return frame->name();
        return sprite->texture()->path();
    }
    return "\"" + textOf(node) + "\"";
}

Rect overlap(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(a.maxX(), b.maxX()) - x),
            std::max(0.f, std::min(a.maxY(), b.maxY()) - y)};
}

// Which pixels of a picture are in sight, one bit each, the rows from the top.
struct Opacity {
    int width = 0;
    int height = 0;
    std::vector<bool> seen;

    explicit Opacity(const engine::Image& image) : width(image.width()), height(image.height()) {
        seen.reserve(image.pixels().size());
        for (const engine::Color4& pixel : image.pixels()) seen.push_back(pixel.a != 0);
    }
    bool at(int x, int y) const { return seen[static_cast<std::size_t>(y) * width + x]; }
};

// Whether no pixel of a picture file's part is in sight; each file read once, and each answer found once.
bool fileShowsNothing(const std::string& path, const Rect& source) {
    static std::unordered_map<std::string, std::map<std::array<float, 4>, bool>> answers;
    static std::unordered_map<std::string, std::optional<Opacity>> files;
    std::map<std::array<float, 4>, bool>& answersOfFile = answers[path];
    const std::array part{source.x, source.y, source.width, source.height};
    if (const auto known = answersOfFile.find(part); known != answersOfFile.end()) return known->second;
    auto file = files.find(path);
    if (file == files.end()) {
        // Only asked: a picture that can't be read here is the renderer's to report.
        const auto fullPath = engine::Files::instance().find(path);
        const auto bytes = fullPath ? engine::readFile(*fullPath) : std::nullopt;
        const auto image = bytes ? engine::Image::decode(*bytes) : std::nullopt;
        file =
            files.emplace(path, image ? std::optional<Opacity>{std::in_place, *image} : std::nullopt).first;
    }
    bool nothing = false;
    if (const std::optional<Opacity>& opacity = file->second) {
        const int left = std::max(0, static_cast<int>(source.x));
        const int top = std::max(0, static_cast<int>(source.y));
        const int right = std::min(opacity->width, static_cast<int>(source.maxX()));
        const int bottom = std::min(opacity->height, static_cast<int>(source.maxY()));
        nothing = true;
        for (int y = top; nothing && y < bottom; ++y) {
            for (int x = left; nothing && x < right; ++x) nothing = !opacity->at(x, y);
        }
    }
    return answersOfFile[part] = nothing;
}

// The same, kept by the texture and the part asked about, for the next look: most looks ask about the
// pictures that the one before asked about. An answer is its file's and part's, and is taken only for the
// same ones.
bool textureFileShowsNothing(const engine::Texture& texture, const Rect& source) {
    struct Answer {
        const engine::Texture* texture = nullptr;
        std::array<float, 4> part{};
        std::string path;
        bool nothing = false;
    };
    static std::array<Answer, 1024> recent;
    const std::array part{source.x, source.y, source.width, source.height};
    const auto place =
        reinterpret_cast<std::uintptr_t>(&texture) / alignof(engine::Texture) +
        static_cast<std::uintptr_t>(static_cast<int>(source.x) * 7 + static_cast<int>(source.y));
    Answer& answer = recent[place % recent.size()];
    if (answer.texture == &texture && answer.part == part && answer.path == texture.path())
        return answer.nothing;
    answer = {&texture, part, texture.path(), fileShowsNothing(texture.path(), source)};
    return answer.nothing;
}

// A sprite whose part of its picture has no pixel in sight, such as the last frame of an animation that
// takes a symbol away.
bool showsNothing(const Node& node) {
    const engine::Sprite* sprite = asSprite(node);
    if (!sprite || !sprite->texture()) return false;
    const Rect& source = sprite->textureRect();
    const std::string& path = sprite->texture()->path();
    if (!path.empty()) return textureFileShowsNothing(*sprite->texture(), source);
    // Drawn since it was made: what the upload found.
    const engine::Texture::Areas& areas = sprite->texture()->areasOf(source);
    return overlap(source, areas.visible).isEmpty();
}

// Every text that counts spins says so: most say nothing of them, and need no pattern matched.
bool mentionsSpins(std::string_view text) {
    constexpr std::string_view kSpin = "spin";
    return std::ranges::search(text, kSpin, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }).size() == kSpin.size();
}

enum class ClearFrames { Draw, DrawNothing };

bool drawsAnything(Node& node, ClearFrames clearFrames = ClearFrames::Draw) {
    bool found = false;
    visitShown(node, [&](Node& part) {
        found = found || (draws(part) && (clearFrames == ClearFrames::Draw || !showsNothing(part)));
        return !found;
    });
    return found;
}

// A node's box on the screen, by way of its parent's place there, which the symbols of a layer share: each
// parent's is found once a look, as its own parent's times its own, and kept in a small table of this look's.
// Nothing moves while a look lasts, and each look starts anew.
class ScreenBoxes {
public:
    void forget() {
        m_parent = nullptr;
        ++m_look;
    }
    Rect of(const Node& node) {
        const Node* parent = node.parent();
        if (!parent) return node.worldBoundingBox();
        if (parent != m_parent) {
            m_parent = parent;
            m_world = worldOf(*parent);
        }
        return (m_world * node.toParent()).apply(Rect{{}, node.contentSize()});
    }

private:
    struct Known {
        const Node* node = nullptr;
        std::uint64_t look = 0;  // an entry of an earlier look is free
        engine::Affine world;
    };
    static constexpr std::size_t kProbes = 8;

    engine::Affine worldOf(const Node& node) {
        if (const Known* known = find(node, false)) return known->world;
        const Node* parent = node.parent();
        const engine::Affine world = parent ? worldOf(*parent) * node.toParent() : node.toParent();
        // A crowded table only finds it again.
        if (Known* free = find(node, true)) *free = {&node, m_look, world};
        return world;
    }
    // Where the node is kept, or the first free place on its way there.
    Known* find(const Node& node, bool free) {
        const std::size_t first = reinterpret_cast<std::uintptr_t>(&node) / alignof(Node);
        for (std::size_t probe = 0; probe < kProbes; ++probe) {
            Known& known = m_known[(first + probe) % m_known.size()];
            if (known.look != m_look) return free ? &known : nullptr;
            if (known.node == &node) return free ? nullptr : &known;
        }
        return nullptr;
    }

    const Node* m_parent = nullptr;
    engine::Affine m_world;
    std::uint64_t m_look = 1;
    std::array<Known, 1024> m_known{};
};
ScreenBoxes screenBoxes;

// Less would be a moment between two pictures, which no player notices.
constexpr std::uint64_t kNoticedFrames = 30;

}  // namespace

void SceneChecks::look() {
    screenBoxes.forget();
    m_cellsFound = false;
    if (m_cabinetParts == 0) {
        std::vector<Node*> parts;
        visitShown(m_machine, [&](Node& node) {
            parts.push_back(&node);
            return true;
        });
        m_cabinet.assign(std::bit_ceil(std::max<std::size_t>(2 * parts.size(), 16)), {});
        for (Node* part : parts) {
            std::size_t at = cabinetPlace(*part);
            while (m_cabinet[at].node) at = (at + 1) % m_cabinet.size();
            m_cabinet[at] = {part, part};
        }
        m_cabinetParts = parts.size();
    }
    const bool spinning = m_machine.m_SpinState == slot::SpinState::Spinning;
    const bool inFeature = m_machine.CurrentFeature() != slot::Room::kBaseGame;
    std::vector<std::string> emptyLabels;
    const auto lookForEmptyLabels = [&](Node& node) { return lookForEmptyLabel(node, emptyLabels); };
    lookForTheSpinTakenOff();
    if (spinning) {
        // The labels are looked at on the same walk, where there is one.
        const bool reelsRun =
            (m_machine.m_StepsLeft > 0 && m_machine.m_ReelPos != m_reelsBefore) || ownReelsRun();
        if (reelsRun) checkCoveredReels(inFeature ? &emptyLabels : nullptr);
        // What was last seen before the spin started is what a player had before them.
        if (!m_wasSpinning) {
            checkCounterAtStart();
            const std::uint64_t frame = engine::Director::instance().frameCount();
            for (const EmptyCell& cell : m_emptySince) {
                if (frame - cell.since >= kNoticedFrames) fault("empty_cell", cell.name());
            }
        }
        m_emptySince.clear();
        if (inFeature && !reelsRun) visitShown(m_machine, lookForEmptyLabels);
    } else {
        // One walk for all that is looked for in every node at rest.
        std::vector<Rect> symbols;
        std::optional<WrongCounter> counter;
        visitShownFor(
            m_machine, {true, m_machine.m_FreeSpinMode, inFeature},
            [&](Node& node) { return lookForSymbol(node, symbols); },
            [&](Node& node) { return lookForCounter(node, counter); }, lookForEmptyLabels);
        lookForEmptyCells(symbols);
        m_counterBeforeSpin = std::move(counter);
        if (m_counterBeforeSpin) seen("free_spin_counter");
    }
    for (const std::string& label : emptyLabels) fault("empty_label", label);
    m_wasSpinning = spinning;
    m_reelsBefore = m_machine.m_ReelPos;
}

const std::vector<SceneChecks::CellCentre>& SceneChecks::cells() const {
    if (std::exchange(m_cellsFound, true)) return m_cells;
    const slot::Layout& layout = m_machine.m_Layout;
    m_cells.clear();
    for (int reel = 0; reel < layout.reels; ++reel) {
        for (int row = 0; row < layout.rowsOf(reel); ++row)
            m_cells.push_back({reel, row, layout.cellCentre({reel, row})});
    }
    return m_cells;
}

// Another node made later in the same place is not.
bool SceneChecks::isCabinet(const Node& node) const {
    if (m_cabinet.empty()) return false;
    for (std::size_t at = cabinetPlace(node);; at = (at + 1) % m_cabinet.size()) {
        const CabinetPart& part = m_cabinet[at];
        if (!part.node) return false;
        if (part.node == &node) return part.alive.get() == &node;
    }
}

// Where a node's search starts in the table of the cabinet, whose size is a power of two.
std::size_t SceneChecks::cabinetPlace(const Node& node) const {
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(&node) * kSpread) >> 32) &
           (m_cabinet.size() - 1);
}

// A machine whose reels turn one by one, each on its own.
bool SceneChecks::ownReelsRun() {
    if (!m_ownReels && CIndividualReels::liveCount() > 0) {
        visitShown(m_machine, [&](Node& node) {
            if (kindsOf(node).ownReels) m_ownReels = static_cast<CIndividualReels*>(&node);
            return !m_ownReels;
        });
    }
    return m_ownReels && m_ownReels->isSpinning();
}

void SceneChecks::fault(const std::string& check, const std::string& what) {
    m_faults[check].insert(m_machine.CurrentFeature() + ": " + what);
    seen(check);
}

void SceneChecks::seen(const std::string& check) {
    if (onFirstSight && m_seen.insert(check).second) onFirstSight(check);
}

void SceneChecks::checkCoveredReels(std::vector<std::string>* emptyLabels) {
    Rect window = m_machine.m_Layout.window;
    // The level gauge opens its popup as soon as it notices a new level, and the tournament panel its result
    // five seconds after the tournament's clock runs out, whatever the reels are doing.
    if (const CPopupBase* popup = ui::popupManager().top();
        popup && popup->GetKind() != PopupKind::LevelUp && popup->GetKind() != PopupKind::SpinathonEnd)
        fault("covered_reels", engine::format("popup %d", static_cast<int>(popup->GetKind())));
    checkMachinesOverlays(emptyLabels);
    if (!m_machine.m_TopBar) return;
    // Below the bar's own strip, which may overlap a tall window.
    const float barBottom =
        engine::Director::instance().winSize().height - m_machine.m_TopBar->getTopSize().height;
    window.height = std::min(window.height, barBottom - window.y);
    visitShown(*m_machine.m_TopBar, [&](Node& node) {
        // The tournament's badge after a big win and its panel stand over the reels by design, and so does
        // the news of a jackpot, which hangs below the bar for a few seconds whenever it comes.
        if (kindsOf(node).spinathon || kindsOf(node).jackpotNotice) return false;
        if (!draws(node)) return true;
        const Rect covered = overlap(screenBoxes.of(node), window);
        if (covered.width > 8 && covered.height > 8) fault("covered_reels", drawing(node));
        return true;
    });
}

// Symbols and their animations, wherever they are held or lit over their cells (a scatter's greeting or a
// waiting reel's light may spread over its neighbours), the win lines, the bars and the top bar, which is
// looked at on its own; and the jackpot's share, shown for two seconds from a change of bet under the window,
// where a spin may start. A banner made as a symbol is not seen.
bool SceneChecks::isPartOfTheReels(Node& node) const {
    return &node == m_machine.m_WinLineDrawer || &node == m_machine.m_TopBar ||
           &node == m_machine.m_FreeSpinPanel || &node == m_machine.m_ButtonMenu ||
           &node == m_machine.m_BetList || &node == m_machine.m_JackpotHint || kindsOf(node).icon;
}

// What is drawn over the strips and stands on one reel, such as a held wild or the light of a reel that is
// kept waiting, is part of play, and so is a frame or backdrop as wide as the window or covering most of it;
// a banner or panel across the window is not.
void SceneChecks::checkMachinesOverlays(std::vector<std::string>* emptyLabels) {
    const slot::Layout& layout = m_machine.m_Layout;
    const auto judge = [&](Node& node) {
        if (isCabinet(node)) return;
        if (!draws(node) || standsOverRunningReels(node)) return;
        const Rect box = screenBoxes.of(node);
        const Rect covered = overlap(box, layout.window);
        constexpr float kMostOfIt = 0.9f;
        if (box.width >= layout.window.width || (covered.width >= kMostOfIt * layout.window.width &&
                                                 covered.height >= kMostOfIt * layout.window.height))
            return;
        int reels = 0;
        int lastCounted = -1;
        for (const CellCentre& cell : cells()) {
            if (cell.reel != lastCounted && box.contains(cell.at)) {
                ++reels;
                lastCounted = cell.reel;
            }
        }
        if (reels >= 2) fault("covered_reels", drawing(node));
    };
    // In drawing order, from the strips on; the labels, if asked for, in every node on the way, and in all
    // that is below what is part of the reels.
    const auto lookForEmptyLabels = [&](Node& node) { return lookForEmptyLabel(node, *emptyLabels); };
    bool overStrips = false;
    const auto visit = [&](const auto& self, Node& node) -> void {
        if (!node.isVisible()) return;
        const bool isIconLayer = &node == m_machine.m_IconLayer;
        if (isIconLayer || isPartOfTheReels(node)) {
            overStrips = overStrips || isIconLayer;
            if (emptyLabels) visitShown(node, lookForEmptyLabels);
            return;
        }
        if (emptyLabels) lookForEmptyLabel(node, *emptyLabels);
        const std::span<const engine::Ref<Node>> children = node.childrenView();
        std::size_t next = 0;
        while (next < children.size() && children[next]->zOrder() < 0) self(self, *children[next++]);
        if (overStrips) judge(node);
        while (next < children.size()) self(self, *children[next++]);
    };
    visit(visit, m_machine);
}

bool SceneChecks::standsOverRunningReels(const Node& node) const {
    const auto pictures = kStandsOverRunningReels.find(m_machine.m_Title.gameType);
    if (pictures == kStandsOverRunningReels.end() || !asSprite(node)) return false;
    const std::string shown = drawing(node);
    return std::ranges::any_of(pictures->second, [&](const std::string& start) {
        const std::size_t at = shown.find(start);
        return at != std::string::npos && (at == 0 || shown[at - 1] == '/');
    });
}

// On a title whose rules empty the whole window before a spin, not one of the machine's own symbols is in use
// there; a single one left is a window drawn, and any empty cell beside it counts.
bool SceneChecks::clearedOnPurpose() const {
    if (!kClearsItsWindow.contains(m_machine.m_Title.gameType)) return false;
    const slot::Layout& layout = m_machine.m_Layout;
    for (int reel = 0; reel < layout.reels; ++reel) {
        for (int row = 0; row < layout.rowsOf(reel); ++row) {
            const CSlotIcon* icon = m_machine.IconAt({reel, row});
            if (icon && icon->m_IsInUse && icon->isVisible()) return false;
        }
    }
    return true;
}

void SceneChecks::lookForEmptyCells(const std::vector<Rect>& symbols) {
    const std::uint64_t frame = engine::Director::instance().frameCount();
    if (clearedOnPurpose()) {
        m_emptySince.clear();
        return;
    }
    findEmptyCells(symbols, m_emptyNow);
    for (EmptyCell& cell : m_emptyNow) {
        const auto seenBefore = std::ranges::find(m_emptySince, cell);
        cell.since = seenBefore == m_emptySince.end() ? frame : seenBefore->since;
    }
    std::swap(m_emptySince, m_emptyNow);
    if (std::ranges::any_of(m_emptySince,
                            [&](const EmptyCell& cell) { return frame - cell.since >= kNoticedFrames; }))
        seen("empty_cell");
}

std::string SceneChecks::EmptyCell::name() const {
    return engine::format("reel %d, row %d from the top", reel, rowFromTop);
}

// A symbol that shows something, where it is; the walk goes on below anything else. What it shows matters
// only where it covers the middle of a cell, such as one not beside the rows or over another set of reels.
bool SceneChecks::lookForSymbol(Node& node, std::vector<Rect>& symbols) const {
    if (!kindsOf(node).icon) return true;
    const Rect box = screenBoxes.of(node);
    const bool coversACell =
        std::ranges::any_of(cells(), [&](const CellCentre& cell) { return box.contains(cell.at); });
    if (coversACell && drawsAnything(node, ClearFrames::DrawNothing)) symbols.push_back(box);
    return false;
}

void SceneChecks::findEmptyCells(const std::vector<Rect>& symbols, std::vector<EmptyCell>& empty) const {
    empty.clear();
    const slot::Layout& layout = m_machine.m_Layout;
    for (const CellCentre& cell : cells()) {
        if (!showsSymbol({cell.reel, cell.row})) continue;
        if (std::ranges::none_of(symbols, [&](const Rect& box) { return box.contains(cell.at); }))
            empty.push_back({cell.reel + 1, layout.rowsOf(cell.reel) - cell.row});
    }
}

bool SceneChecks::lookForEmptyLabel(Node& node, std::vector<std::string>& found) const {
    // An amount drawn in digit pictures is a label too.
    const Kinds kinds = kindsOf(node);
    const bool empty = isLabel(kinds) ? textOf(node, kinds).empty() : kinds.money && !drawsAnything(node);
    if (!empty) return true;
    const Rect& window = m_machine.m_Layout.window;
    const Rect box = screenBoxes.of(node);
    if (box.y >= window.y && box.maxY() <= window.maxY()) return true;  // not in a bar
    found.push_back(node.name().empty() ? engine::format("at %.0f,%.0f", box.x, box.y) : node.name());
    return true;
}

// A blank stop shows nothing by design.
bool SceneChecks::showsSymbol(slot::Cell cell) const {
    const slot::Window& window = m_machine.m_Window;
    if (!window.shows(cell)) return true;
    const int symbol = window[cell];
    return std::ranges::any_of(m_machine.m_Symbols, [&](const slot::SymbolArt& art) {
        return art.id == symbol && *art.name != '\0';
    });
}

// A counter one short as a spin starts may have taken that spin off already: what is left once it has paid
// shows that, and a spin started again before then, such as a respin, is the same one.
void SceneChecks::checkCounterAtStart() {
    if (!m_counterBeforeSpin) return;
    if (m_counterBeforeSpin->shown == m_machine.m_FreeSpinLeft - 1)
        m_spinTakenOff = m_counterBeforeSpin;
    else
        fault("free_spin_counter", m_counterBeforeSpin->what);
}

void SceneChecks::lookForTheSpinTakenOff() {
    if (!m_spinTakenOff) return;
    const int left = m_machine.m_FreeSpinLeft;
    if (left == m_spinTakenOff->shown) {
        m_spinTakenOff.reset();
    } else if (left != m_spinTakenOff->shown + 1 || !m_machine.m_FreeSpinMode) {
        fault("free_spin_counter", m_spinTakenOff->what);
        m_spinTakenOff.reset();
    }
}

// The first counter that shows other than the free spins left; none is looked for below the framework's
// panel where a title's own counter stands in its place.
bool SceneChecks::lookForCounter(Node& node, std::optional<WrongCounter>& wrong) const {
    static const std::regex kCounts(R"((\d+) (?:FREE )?SPINS?(?: LEFT)?|(?:FREE )?SPINS? LEFT:? ?(\d+))",
                                    std::regex::icase);
    const int left = m_machine.m_FreeSpinLeft;
    std::smatch counts;
    const std::string& text = textOf(node);
    int shown = -1;
    if (kindsOf(node).freeSpinPanel) {
        const auto* panel = static_cast<const CSlotFreeSpin*>(&node);
        if (!panel->m_Number || !drawsAnything(*panel->m_Number)) return false;  // a title's own in its place
        shown = panel->m_FreeSpinCount;
    } else if (mentionsSpins(text) && draws(node) && std::regex_match(text, counts, kCounts)) {
        shown = std::stoi(counts[counts[1].matched ? 1 : 2].str());
    }
    if (shown >= 0 && shown != left && !wrong)
        wrong = WrongCounter{shown, engine::format("%d shown, %d left", shown, left) +
                                        (text.empty() ? "" : " (\"" + text + "\")")};
    return true;
}

}  // namespace autoplay
