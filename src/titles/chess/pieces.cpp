// The pieces that stand over the reels, and a big piece's captures.
#include "titles/chess/change_icon.h"
#include "titles/chess/machine.h"

namespace chess {

using namespace engine;

namespace {

constexpr float kBeforeCaptures = 0.1f;
constexpr float kCaptureSeconds = 3.2f;

// A quick turn that slows quarter by quarter, and a slower even one, about the knight's middle.
void twirl(CSlotIcon& knight) {
    constexpr float kQuarters[]{0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.07f, 0.07f, 0.07f};
    knight.setAnchorPoint(kAnchorCenter);
    knight.setPosition(knight.position() + knight.contentSize().center());
    Actions turns;
    for (const float seconds : kQuarters) turns.push_back(rotateBy(seconds, 90));
    turns.push_back(knight.GetAnimate(CSlotIcon::kLoopFrame));
    knight.runAction(sequence(std::move(turns)));
}

}  // namespace

void CChess::ChangeValue() {
    for (const CChessFixedIcon& fixed : m_FixedPieces) m_Window[fixed.piece.cell] = fixed.piece.id;
}

// Makes the captures in the window, and returns what was taken.
std::vector<Piece> CChess::SetIcon(Piece taker) {
    std::vector<Piece> taken;
    for (const Cell cell : capturedCells(m_Window, taker))
        taken.push_back({std::exchange(m_Window[cell], drawCapturedWild(m_FreeSpinMode, Draw)), cell});
    return taken;
}

void CChess::ShowBigPiece(Piece piece, std::vector<Piece> taken) {
    CountFeature(taken.empty() ? "big_piece" : "capture");
    ClearScatterEffect();
    fixIconAt(piece);
    PlayInstanceSound("appearSuper.mp3");
    ClearReelDisplaySprite();
    m_Steps.wait(kBeforeCaptures)
        .runsOn()
        .then([this, piece, taken = std::move(taken)] { CheckWildChange(piece, taken); })
        .runsOn()
        .wait(kCaptureSeconds)
        .runsOn();
}

void CChess::CheckWildChange(Piece taker, const std::vector<Piece>& taken) {
    for (const Cell cell : movePattern(taker))
        PlaceIcon(CreateNewIconById(SquareMarker), *m_SquareLayer, cell)->StartAnimation();
    if (taken.empty()) return;
    for (const Piece& piece : taken) AddChangeIconAt(piece, taker.id);
    scheduleOnce(&CChess::ChangeShakeSound, 0.3f);
    scheduleOnce(&CChess::ChangeSuperSound, 2.1f);
}

// While the taken pieces shake.
void CChess::ChangeShakeSound() { PlayInstanceSound("shakeIcon.mp3"); }

// As the takers slide in.
void CChess::ChangeSuperSound() { PlayInstanceSound("changeSuper.mp3"); }

void CChess::AddChangeIconAt(Piece taken, int takerId) {
    const auto change = CChessChangeIcon::create(*this, taken.id, takerId, taken.cell.reel, taken.cell.row);
    if (!change) return;
    const auto knight = std::ranges::find(m_FixedPieces, taken.cell,
                                          [](const CChessFixedIcon& fixed) { return fixed.piece.cell; });
    // A captured knight's own picture stands under the capture until the result; its wild one never shows.
    if (knight != m_FixedPieces.end() && knight->wild)
        std::exchange(knight->wild, nullptr)->removeFromParent();
    m_PieceLayer->addAt(change, m_Layout.cellInWindow(taken.cell) - change->contentSize().center());
    m_FixedPieces.push_back({.piece = {takerId, taken.cell}, .wild = change->m_NewIcon});
}

bool CChess::IsExistArrayChanged(int reel, int row) const {
    const Cell cell{reel, row};
    return std::ranges::any_of(
        m_FixedPieces, [&](const CChessFixedIcon& fixed) { return !fixed.icon && fixed.piece.cell == cell; });
}

void CChess::fixIconAt(Piece piece) {
    CSlotIcon* icon = PlaceIcon(GetIconObjectByID_Change(piece.id), *m_PieceLayer, piece.cell);
    piece.id == KingsKnight ? twirl(*icon) : icon->StartAnimationOnce(CSlotIcon::kLoopFrame);
    CSlotIcon* wild = PlaceIcon(GetIconObjectByID_Change_Wild(piece.id), *m_PieceLayer, piece.cell);
    wild->setVisible(false);
    m_FixedPieces.push_back({piece, icon, wild});
}

void CChess::CleanFixedIcon() {
    m_FixedPieces.clear();
    m_PieceLayer->removeAllChildren();
}

}  // namespace chess
