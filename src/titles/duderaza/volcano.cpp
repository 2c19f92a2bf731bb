// The eruption: in some spins a volcano rises on a middle reel while the reels turn on, the cells around it
// that its lava may reach glow red, and three or four bombs burn some of them into wilds. Only then do the
// reels stop, and the volcano and the burned cells play as wilds.
#include "titles/duderaza/machine.h"

namespace duderaza {

using namespace engine;

namespace {

constexpr float kBeforeSound = 1;
constexpr float kBeforeVolcano = 1.5f;
constexpr int kVolcanoQuakes = 19;
constexpr float kBeforeArea = 2.5f;
constexpr float kBeforeBombs = 1;
constexpr float kBetweenBombs = 0.25f;
constexpr float kBeforeResume = 1.5f;

}  // namespace

Ref<CVolcanoPrediction> CVolcanoPrediction::create() {
    auto prediction = make<CVolcanoPrediction>();
    prediction->init();
    return prediction;
}

bool CVolcanoPrediction::init() {
    m_Centre = {0, 0};
    m_Area.clear();
    m_Cursor = 0;
    clearPredictionArea();
    return true;
}

void CVolcanoPrediction::setCenterPos(int reel, int row) {
    m_Centre = {reel, row};
    m_Cursor = 0;
    m_Area = predictionArea(m_Centre);
    const auto n = static_cast<int>(m_Area.size());
    for (int i = 0; i < n; ++i) std::swap(m_Area[i], m_Area[CMiscFunc::SafeRandom() % n]);
}

slot::Cell CVolcanoPrediction::getDrawAreaPosition() {
    if (m_Cursor >= m_Area.size()) m_Cursor = 0;
    return m_Area.at(m_Cursor++);
}

// The whole area, not only the cells that the bombs will hit: each cell its box, every corner a point past
// the grid's.
std::vector<Vertex> CVolcanoPrediction::paintedTriangles() const {
    std::vector<Vertex> triangles;
    if (!m_Painting) return triangles;
    triangles.reserve(6 * m_Area.size());
    for (const slot::Cell cell : m_Area) {
        const auto corner = [&](int reel, int row) {
            return Vertex{{static_cast<float>(reel) * kBox.width + kDrawOffset.x,
                           static_cast<float>(row) * kBox.height + kDrawOffset.y},
                          kColor};
        };
        const Vertex a = corner(cell.reel, cell.row), b = corner(cell.reel + 1, cell.row),
                     c = corner(cell.reel + 1, cell.row + 1), d = corner(cell.reel, cell.row + 1);
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    return triangles;
}

void CVolcanoPrediction::draw(Renderer& renderer) {
    if (!m_Painting) return;
    renderer.drawTriangles(paintedTriangles(), nullptr, BlendMode::Normal, displayedColor());
}

// Each step is scheduled from the one before it, so that every time counts from the spin's own frame, whether
// the spin was tapped or started by the frame loop; and none waits for a popup.
void CDuderAza::volcanism_Process1() {
    CountFeature("volcano");
    m_IsEruptionRunning = true;
    after(kBeforeSound, [this] { volcanism_sound(); });
    after(kBeforeVolcano, [this] { volcanism_Process2(); });
}

void CDuderAza::volcanism_sound() { PlayInstanceSound("volcano_appear.mp3"); }

void CDuderAza::volcanism_Process2() {
    bgClipQuake(kVolcanoQuakes);
    PlaceOnDirected(CSlotIcon::create(m_Folder, "icon_duderaza_volcano_1", Volcano),
                    m_Prediction->getVolcanoPosition());
    after(kBeforeArea, [this] { volcanism_Process3(); });
}

void CDuderAza::volcanism_Process3() {
    m_Prediction->drawPredictionArea();
    after(kBeforeBombs, [this] { volcanism_Process4(); });
}

// The first bomb falls at once, the others a quarter of a second apart.
void CDuderAza::volcanism_Process4() {
    createVolcanicBomb();
    for (int bomb = 1; bomb < m_BombCount; ++bomb)
        after(static_cast<float>(bomb) * kBetweenBombs, [this] { createVolcanicBomb(); });
    after(kBeforeResume, [this] { volcanism_Process5(); });
}

void CDuderAza::createVolcanicBomb() {
    if (!m_Prediction) return;
    PlaceOnDirected(CSlotIcon::create(m_Folder, "icon_duderaza_burn_wild_1", BurnWild),
                    m_Prediction->getDrawAreaPosition());
    PlayInstanceSound("volcano_bomb.mp3");
}

// The volcano and the burned cells rest on the fixed layer, from which they join the window; their clips
// stay over them until the window is shown.
void CDuderAza::volcanism_Process5() {
    m_Prediction->clearPredictionArea();
    const Cell centre = m_Prediction->getVolcanoPosition();
    for (const Cell cell : m_DirectedCells) {
        const bool volcano = cell == centre;
        const Ref<CSlotIcon> resting =
            CSlotIcon::create(m_Folder, volcano ? "icon_duderaza_volcano_2" : "icon_duderaza_burn_wild_2",
                              volcano ? Volcano : BurnWild);
        FixedLayerAddIcon(resting.get(), cell);
    }
    m_IsEruptionRunning = false;
}

}  // namespace duderaza
