// The hunt: three hunters in view set out after every animal there before the spin is scored. The first
// animal is always caught, each other one often; a caught animal becomes a meat wild for this spin, and a big
// meat wild doubles every line that it completes.
#include "engine/log.h"
#include "titles/duderaza/machine.h"

namespace duderaza {

using namespace engine;

namespace {

constexpr float kBeforePrey = 1.5f;
constexpr float kBeforeLeap = 0.3f;
constexpr float kBeforeAttackSound = 1.3f;
constexpr float kBeforeCatch = 1.2f;
constexpr int kCatchQuakes = 3;
constexpr float kBeforeMeat = 1.8f;
constexpr float kBeforeScoring = 1.7f;
constexpr float kQuakeMove = 0.04f;
constexpr float kQuakeDistance = 3;
constexpr Vec2 kX2Offset{80, 50};  // from the catch's corner

// Base name only; tryHunterAttacks appends "_success" or "_fail". Every id without a case gets the
// deer, so a new animal needs its own.
const char* animalSheet(int animal) {
    switch (animal) {
        case Dino: return "icon_duderaza_mid_dino";
        case Tiger: return "icon_duderaza_mid_tiger";
        case Mammoth: return "icon_duderaza_mid_mammmoth";
        default: return "icon_duderaza_mid_deer";
    }
}

// The escape's last picture, which stays.
int escapeStopFrame(int animal) { return animal == Dino || animal == Tiger ? 17 : 19; }

}  // namespace

Ref<CDuderAzaHunterMotion> CDuderAzaHunterMotion::create() {
    auto motion = make<CDuderAzaHunterMotion>();
    motion->init();
    return motion;
}

CDuderAzaHunterMotion::~CDuderAzaHunterMotion() { logInfo("~CDuderAzaHunterMotion()"); }

bool CDuderAza::CalculateHunterSymbol() {
    // Burned cells are wilds now, neither hunters nor animals.
    FixedIconPasteToPlayLines();
    // Emptied even when no hunt follows, because OnScored takes a filled list as the sign that
    // this spin had a catch.
    m_CatchList.clear();
    if (!hunterSymbol_Check()) return false;
    CountFeature("hunt");
    hunterAttacks_Process1();
    return true;
}

bool CDuderAza::hunterSymbol_Check() {
    // The targets are stored here, before the hunter count is known, and tryHunterAttacks later
    // walks this same list.
    reelIcons_Check(kAnimals, m_TargetList);
    return m_Window.count(Hunter) >= kHuntersNeeded && !m_TargetList.empty();
}

void CDuderAza::reelIcon_Check(int id, std::vector<Cell>& cells) const { reelIcons_Check(id, cells); }

void CDuderAza::reelIcons_Check(const slot::SymbolSet& ids, std::vector<Cell>& cells) const {
    cells.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (ids.contains(m_Window[reel][row])) cells.push_back({reel, row});
        }
    }
}

// Only the cells are filled in; icon and sprite stay null.
void CDuderAza::reelIcons_Check(const slot::SymbolSet& ids, std::vector<CHunterIconInfo>& cells) const {
    std::vector<Cell> found;
    reelIcons_Check(ids, found);
    cells.clear();
    for (const Cell cell : found) cells.emplace_back(cell.reel, cell.row);
}

void CDuderAza::hunterAttacks_Process1() {
    StopReel();
    allIconDim();
    reelIcon_Check(Hunter, m_HitList);
    // Must come before the walking hunters are placed, since it empties the layer they stand on.
    clean_SuperSymbol();
    LastDisplayReel(true);
    for (const Cell cell : m_HitList)
        PlaceOnDirected(CSlotIcon::create(m_Folder, "icon_duderaza_man_walk", Hunter), cell);
    PlayInstanceSound("goHunt.mp3");
    m_Steps.timed(kBeforePrey, [this] { hunterAttacks_Process2(); });
}

void CDuderAza::hunterAttacks_Process2() {
    StopReel();
    allIconDim();
    reelIcons_Check(kAnimals, m_HitList);
    // Takes away the walking hunters that the first step placed.
    clean_SuperSymbol();
    LastDisplayReel(true);
    PlayInstanceSound("jumpHunter.mp3");
    after(kBeforeAttackSound, [this] { hunterAttackSound(); });
    m_Steps.timed(kBeforeLeap, [this] { hunterAttacks_Motion(); });
}

void CDuderAza::hunterAttacks_Motion() {
    m_HunterMotion->setVisible(true);
    m_HunterMotion->play([this] { m_HunterMotion->stop(); });
    // The catch runs on its own timer and doesn't wait for the leap's animation to end.
    m_Steps.timed(kBeforeCatch, [this] { tryHunterAttacks(); });
}

void CDuderAza::hunterAttackSound() { PlayInstanceSound("animalAttack.mp3"); }

void CDuderAza::tryHunterAttacks() {
    StopReel();
    bgClipQuake(kCatchQuakes);
    m_CatchList.clear();
    // A roll below this number escapes: with 30, rolls 0 to 29 escape and 30 upwards are caught.
    const int escapeBelow = m_FreeSpinMode ? m_Odds.escapeBelowInFreeSpins : m_Odds.escapeBelow;
    for (const CHunterIconInfo& target : m_TargetList) {
        const Cell cell = target.cell();
        const int animal = m_Window[cell];
        const std::string sheet = animalSheet(animal);
        const Ref<CSlotIcon> caught = CSlotIcon::create(m_Folder, sheet + "_success", animal);
        const Ref<CSlotIcon> escaped = CSlotIcon::create(m_Folder, sheet + "_fail", animal);
        escaped->setStopFrameByIndex(escapeStopFrame(animal));
        // Rolled for the first animal too, though its result is ignored there. The targets run
        // reel by reel and by rising row, so the sure catch is the one on the lowest reel index.
        m_CatchRoll = CMiscFunc::SafeRandom() % kCatchModulus;
        // The first animal never escapes.
        const bool escapes = !m_CatchList.empty() && m_CatchRoll < escapeBelow;
        // The stored icon is the one placed below, so hunterSuccessWilds can read its position for
        // the label.
        if (!escapes) m_CatchList.emplace_back(cell.reel, cell.row, caught);
        // Hides the reel's own symbol, which would otherwise stand beneath the moving picture.
        if (CSlotIcon* shown = IconAt(cell)) shown->setVisible(false);
        PlaceOnDirected(escapes ? escaped : caught, cell);
    }
    m_Steps.timed(kBeforeMeat, [this] { hunterSuccessWilds(); });
}

void CDuderAza::hunterSuccessWilds() {
    // Here high rolls win, unlike the escape roll: with 70, rolls 0 to 69 give small meat and 70
    // upwards big.
    const int bigFrom = m_FreeSpinMode ? m_Odds.bigMeatFromInFreeSpins : m_Odds.bigMeatFrom;
    for (const CHunterIconInfo& caught : m_CatchList) {
        const Cell cell = caught.cell();
        m_MeatRoll = CMiscFunc::SafeRandom() % kMeatModulus;
        const bool big = m_MeatRoll >= bigFrom;
        const Ref<CSlotIcon> meat = CSlotIcon::create(
            m_Folder, big ? "icon_duderaza_big_meat_wild" : "icon_duderaza_small_meat_wild_1",
            big ? BigMeat : SmallMeat);
        FixedLayerAddIcon(meat.get(), cell);
        if (big) {
            auto* label =
                m_X2Layer->addAt(Sprite::create(Path("x2.png")), caught.m_Icon->position() + kX2Offset);
            // Hidden until hunterAttacks_finish, so the doubling isn't shown while the meat is
            // still appearing.
            label->setVisible(false);
            m_X2Labels.emplace_back(cell.reel, cell.row, Ref<Sprite>(label));
        }
        meat->StartAnimationOnce(kOnceFrame);
        // The catch picture goes only after the meat has been put on the fixed layer, so the cell
        // isn't left bare.
        DirectedLayerRemoveClip(cell);
        if (m_FreeSpinMode) m_MeatGauge->plusMeat();
    }
    m_Steps.timed(kBeforeScoring, [this] { hunterAttacks_finish(); });
}

void CDuderAza::hunterAttacks_finish() {
    StopReel();
    allIconBright();
    // Shown before scoring, because OnScored then dims the labels whose cells are on no paying
    // line.
    for (const CHunterIconInfo& label : m_X2Labels) label.m_Sprite->setVisible(true);
    CalculateScore();
}

void CDuderAza::bgClipQuake(int times) {
    // The resting place is read once and each round ends on it, so repeats don't drift. Call this
    // only while the cabinet stands still, or a shifted place becomes the resting one. Three
    // rounds take 0.72 s, well within the wait before the meat.
    const Vec2 at = m_MachineLayer->position();
    const auto to = [](Vec2 point) { return moveTo(kQuakeMove, point); };
    m_MachineLayer->runAction(
        repeat(sequence(to(at + Vec2{kQuakeDistance, 0}), to(at - Vec2{kQuakeDistance, 0}), to(at),
                        to(at + Vec2{0, kQuakeDistance}), to(at - Vec2{0, kQuakeDistance}), to(at)),
               times));
}

}  // namespace duderaza
