/*
 * Describes the chess machine to the slot engine, with its art, pay pages, win lines and settings,
 * and runs the reel side of a spin by extending the base machine's steps. RunReel() resets the
 * spin's state and draws two symbols, which UpdateReelArray() writes into the base game's strips.
 * DisplayReel() remembers where the reels stand, so that a scatter's highlight can be laid over
 * its symbol and follow it. StoppedSpin() greets the reels as they come to rest, and
 * CalculatePayout() prices the lines, keeping the multipliers' part apart.
 */
#include "titles/chess/machine.h"

namespace chess {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_chess_jackpot"},
    {Scatter, "icon_chess_scatter"},
    {BlackKnight, "icon_chess_knight_black_circle"},
    {WhiteKnight, "icon_chess_knight_white_circle"},
    {BlackRook, "icon_chess_rook_black_circle"},
    {WhiteRook, "icon_chess_rook_white_circle"},
    {BlackBishop, "icon_chess_bishop_black_circle"},
    {WhiteBishop, "icon_chess_bishop_white_circle"},
    {BlackPawn, "icon_chess_pawn_black_circle"},
    {WhitePawn, "icon_chess_pawn_white_circle"},
    {LetterC, "icon_chess_c"},
    {LetterH, "icon_chess_h"},
    {LetterE, "icon_chess_e"},
    {LetterS, "icon_chess_s"},
    {King, "icon_chess_king"},
    {BigBlackQueen, "icon_chess_queen_black"},
    {BigWhiteQueen, "icon_chess_queen_white"},
    {BigBlackBishop, "icon_chess_bishop_black"},
    {BigWhiteBishop, "icon_chess_bishop_white"},
    {BigBlackRook, "icon_chess_rook_black"},
    {BigWhiteRook, "icon_chess_rook_white"},
    {KingsKnight, "icon_chess_knight_wild"},
    {Wild, "icon_chess_wild"},
    {SquareMarker, "icon_frame"},
};

// The king's knight has a picture here and another in kSymbols, so the table that is searched
// decides which one is shown.
constexpr slot::SymbolArt kWildPictures[]{
    {BigBlackQueen, "icon_chess_queen_black_wild"},   {BigWhiteQueen, "icon_chess_queen_white_wild"},
    {BigBlackBishop, "icon_chess_bishop_black_wild"}, {BigWhiteBishop, "icon_chess_bishop_white_wild"},
    {BigBlackRook, "icon_chess_rook_black_wild"},     {BigWhiteRook, "icon_chess_rook_white_wild"},
    {KingsKnight, "icon_chess_knight_black_wild"},
};

constexpr int kOverlayDepth = slot::kReelsDepth;  // on the reels' back picture, over the reels
constexpr int kJackpotTextSize = 25;
constexpr float kBetTextScale = 0.7f;
constexpr int kCurtainDepth = slot::kTextDepth;  // beneath the win lines

const slot::PayPages kPayPages{
    .count = 5,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, BlackKnight),
              slot::priced(4, BlackRook), slot::priced(5, BlackBishop), slot::priced(6, BlackPawn),
              slot::priced(7, 10, LetterC)},
    .columns = {{2, {1, 2}, 2, 22}, {4, slot::numbers(3, 10), 1, 20}},
};

// The wilds first, then the symbols of the strips.
std::vector<std::string> preloadList() {
    std::vector<std::string> files{"icon_chess_wild.png"};
    // Both bounds are inclusive and compare ids, so what gets loaded depends on the order of the
    // Symbol values, not on the order of the table's rows.
    const auto add = [&](std::span<const slot::SymbolArt> table, int first, int last) {
        for (const slot::SymbolArt& art : table) {
            if (art.id >= first && art.id <= last) files.push_back(std::string(art.name) + ".png");
        }
    };
    add(kWildPictures, BigBlackQueen, BigWhiteRook);
    add(kSymbols, King, BigWhiteRook);
    add(kSymbols, Jackpot, LetterS);
    return files;
}

constexpr int kAutoDelayMs = 500;

// A line runs level from left of the window to the first reel's middle, through each reel at its row, and on
// right of the window from the last.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {110, 185, 340, 485, 630, 775, 850},
                                                std::array<float, kRows>{130, 250, 365, 485});

// The opening strips are also what ShowOpeningPicture() loads at both ends of the bonus;
// UpdateReelArray() copies in other tables.
constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kTriggeringScatters,
    .motion = {.speedDivisor = 3},
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 0, 0, 255},
              .lineColor2 = {255, 0, 0, 255},
              .betList = {.spacing = 13, .normalColor = {0, 0, 0}, .selectedColor = kWhite, .fontSize = 29},
              .betButton = false},
};

}  // namespace

// Built on the first call, preload list included, and kept until the program ends, so the
// reference stays valid for every scene made from it.
const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 46,
        .create = slot::sceneOf<CChess>,
        .machine = kMachine,
        .preload = preloadList(),
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CChess::InitPost() {
    CSlotBaseExt40::InitPost();
    m_JackpotText->SetFontSize(kJackpotTextSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->setScale(kBetTextScale);
    // The scatters' highlights, the squares of a move and the pieces stand over the reels on their back
    // picture, in that order, and the frame covers them.
    const auto onReelBack = [this] {
        // A child's position counts from its parent, so the background's own position is taken off
        // the window's origin. All three layers share one depth, which leaves the order of the
        // calls below to settle what covers what.
        return m_BgBack->addAt(Node::create(), m_Layout.window.origin() - m_BgBack->position(),
                               kOverlayDepth);
    };
    m_ScatterLayer = onReelBack();
    m_SquareLayer = onReelBack();
    m_PieceLayer = onReelBack();
    m_BonusIntro = m_MachineLayer->addAt(CChessBonusIn::create(), m_Layout.window.center(), kCurtainDepth);
    m_BonusOutro = m_MachineLayer->addAt(CChessBonusOver::create(), m_Layout.window.center(), kCurtainDepth);
    // These names must match the ones the curtains' constructors pass on. The bonus waits for the
    // flags that these two handlers set, so without a notice its steps would stop at the curtain.
    Observe("USER_SLOT_CHESS_BONUS_IN_DONE", [this](Object*) { OnBonusInDone(); });
    Observe("USER_SLOT_CHESS_BONUS_OVER_DONE", [this](Object*) { OnBonusOverDone(); });
    PlayBackgroundMusic("bg.mp3");
}

void CChess::makeWinLineDrawer() {
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CChess::UpdateReelArray() {
    if (m_FreeSpinMode) return CopyReelArray(kFreeSpinStrips);
    // The copy has to come first, or it would wipe out the two symbols drawn in RunReel(). Free
    // spins use their strips as they are.
    CopyReelArray(kBaseStrips);
    m_ReelArray.at(kPieceReel, kStripPositionA) = m_StripValueA;
    m_ReelArray.at(kPieceReel, kStripPositionB) = m_StripValueB;
}

bool CChess::RunReel() {
    // When the base refuses the spin, nothing is drawn or cleared, and the last result stays as it
    // stands.
    if (!CSlotBaseExt40::RunReel()) return false;
    m_StoppedReels = 0;
    m_StripValueA = drawBigPiece(Draw);
    m_StripValueB = drawPieceOrLetter(Draw);
    CleanFixedIcon();
    ClearColorTranform(true, BigBlackQueen, BigBlackQueen, BigBlackQueen);
    // Comes last because it dims the reels, which ClearColorTranform() would otherwise brighten
    // again.
    if (m_FreeSpinMode) StartFreeSpin();
    return true;
}

void CChess::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt40::DisplayReel(stops, offsets);
    // Kept for EnableScatterEffect(), which places a new highlight where its reel was last drawn.
    m_ShownOffsets = offsets;
    for (const ScatterHighlight& highlight : m_ScatterHighlights)
        reelIconSetting(*highlight.icon, *m_ScatterLayer, highlight.cell, offsets[highlight.cell.reel]);
}

void CChess::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt40::reelIconSetting(icon, layer, cell, offset);
    // The layer is compared because highlights and pieces are placed through this method too, and
    // they stay bright while the reels are dim.
    if (m_DimReels && &layer == m_IconLayer) icon.setOpacity(kDimmed);
}

void CChess::DecreaseReelSpinCount() {
    // The count is held up to and including the set millisecond: with a hold until 13,000, it
    // resumes at 13,001. In the base game the time is 0 or long past, so the base counts as usual.
    if (m_ReelHoldUntil - slot::nowMs() < 0) return CSlotBaseExt40::DecreaseReelSpinCount();
    m_FramePhase = 0;
}

void CChess::StoppedSpin() {
    // Each stop's sound takes the spin sound's place, so that spin.mp3 plays on to its end, also past a quick
    // stop; nor does the spin's end cut the last stop's sound short.
    for (; m_StoppedReels < m_ReelCount - m_MovingReelCount; ++m_StoppedReels) {
        // Several reels can stop in one frame. With five reels, two still moving and one already
        // greeted, the loop runs for the second and third, passing 2 and 3, since this call counts
        // reels from 1.
        Scatter_CountFunc(m_StoppedReels + 1);
        m_SpinSoundId = PlayInstanceSound("spin_stop.mp3");
    }
    if (m_StepsLeft == 0) m_SpinSoundId = CSoundBase::kNoSound;
    CSlotBaseExt40::StoppedSpin();
}

// Only while there can still be three: they stand on the second, third and fourth reel.
void CChess::EnableScatterEffect(int reel, int count) {
    // Reels count from 0 here, so the third reel is 2 and needs a count of at least 2; with a
    // count of 1 its scatter gets neither highlight nor sound.
    if (count < reel) return;
    for (const Cell cell : m_Window.find(Scatter)) {
        if (cell.reel != reel) continue;
        const Ref<CSlotIcon> highlight = CreateNewIconById(Scatter);
        reelIconSetting(*highlight, *m_ScatterLayer, cell, m_ShownOffsets[reel]);
        highlight->runAction(GetScatterAction());
        // The list holds a bare pointer and the layer keeps the icon alive, so
        // ClearScatterEffect() must empty both together, or DisplayReel() would move an icon that
        // is gone.
        m_ScatterHighlights.push_back({highlight.get(), cell});
        PlaySoundAfter(0.1f, "scatter.mp3");
    }
}

CSlotIcon* CChess::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseExt40::GetIconObjectByID(id, animate, alwaysNew);
    if (icon && animate) icon->StartIncreaseAnimation();
    return icon;
}

void CChess::ClearReelDisplaySprite() {
    StopReel();
    SetReelOpacity(kDimmed);
}

// Pooled icons that are not on the reels' layer keep their opacity. A caller with a single symbol
// to leave out passes it three times, as RunReel() does.
void CChess::ClearColorTranform(bool bright, int a, int b, int c) {
    m_IconPool.forEach([&](CSlotIcon& icon) {
        if (icon.parent() == m_IconLayer && icon.m_Id != a && icon.m_Id != b && icon.m_Id != c)
            icon.setOpacity(bright ? kOpaque : kDimmed);
    });
}

// Ends the swelling that playSpecificIcon() gave the scatters as the bonus began.
void CChess::stopScatter() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.parent() == m_IconLayer && icon.m_Id == Scatter) icon.StopAnimation();
    });
}

// Only the pointer is kept until the sound is due, so the name must outlive the delay, as a string
// literal does.
void CChess::PlaySoundAfter(float seconds, const char* name) {
    after(seconds, [this, name] { PlayInstanceSound(name); });
}

CSlotIcon* CChess::PlaceIcon(const Ref<CSlotIcon>& icon, Node& layer, Cell cell) {
    reelIconSetting(*icon, layer, cell);
    return icon.get();
}

Ref<CSlotIcon> CChess::GetIconObjectByID_Change_Wild(int id) const {
    using Table = std::span<const slot::SymbolArt>;
    // Both arrays become spans before the choice, because in a bare conditional they would decay
    // to pointers and lose their lengths.
    return slot::makeIcon(paysAs(id) == Wild ? Table(kWildPictures) : Table(kSymbols), id, m_Folder,
                          m_Layout.cell);
}

bool CChess::CheckIfHitReel(const Stops& targets) {
    // A big piece in the window at these stops is enough for a hit, and the base's check is then
    // skipped.
    return findBigPiece(WindowAt(targets)) || CSlotBaseExt40::CheckIfHitReel(targets);
}

Money CChess::getPayOut(slot::Line line, int count) const {
    // The run is priced by what the line's first symbol pays as, so the line must not be empty. No
    // multiplier enters here.
    return slot::JackpotPays{kPays}({paysAs(line[0]), count}, line) * m_LineBet;
}

// The line pays before the captured wilds' multipliers, whose part is kept apart in m_MultiplierBonus.
Money CChess::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, slot::JackpotPays{kPays}, checkOnly);
    // A mere check leaves the stored bonus alone. Both parts are in line bets: with a pay of 30,
    // an extra of 60 and a line bet of 5, this stores 300 and the method returns 150.
    if (!checkOnly) m_MultiplierBonus = wins.extra() * m_LineBet;
    return wins.pay() * m_LineBet;
}

}  // namespace chess
