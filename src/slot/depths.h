// How the layers of a machine stack, bottom first. A title puts layers of its own between these; popups stand
// over the whole scene (CPopupBase::kZOrder).
#pragma once

namespace slot {

// The machine's own children.
enum MachineDepth {
    kCabinetDepth = 0,  // m_MachineLayer, and all that is on it
    kWinCounterDepth = 9,
    kPanelDepth,  // the bet list and its shade, the jackpot's hint, the free spins' title
    kTopBarDepth,
};

// On the cabinet, m_MachineLayer.
enum CabinetDepth {
    kReelBackDepth = 1,  // bg_back, with the window's clip and the reels in it
    kFrameDepth = 3,     // bg_front, and the console bg_menu
    kReelsDepth,         // over the frame: symbols that leave the window, hits, lines drawn on the reels
    kLineNumberDepth,
    kLineEffectDepth,  // what runs along a winning line
    kTextDepth,        // the jackpot, line bet and total bet
    kWinEffectDepth,   // what plays over a win, and the super free spins' badge
    kWinPlateDepth,
    kOverCabinetDepth = 11,  // lines drawn over the whole cabinet, banners
};

}  // namespace slot
