// Finds what lies at the bottom of a frame and has not changed for a while, so that it can be drawn once into
// a texture and shown from there, in one quad, for as long as it stays the same.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/detail/batch_queue.h"

namespace engine::detail {

class StillLayer {
public:
    // Frames that a quad must be drawn unchanged, in the same place of the order and over nothing that
    // changed, to count as still: two seconds, longer than what a button's idle animation holds a look.
    static constexpr unsigned kStillFrames = 120;
    // Frames between two redrawings of the layer: drawn more often, it would cost more than it saves.
    static constexpr unsigned kFramesBetweenDrawings = 30;
    // The layer pays for the quad that shows it once what it holds covers this many frames.
    static constexpr double kWorthShowing = 1.25;

    // `frame` is the part of the target that the frame shows.
    void beginFrame(const Box& frame);
    // Until the frame's first flush, what is drawn may join the layer; after it, nothing.
    bool isOpen() const { return m_open; }
    void close() { m_open = false; }

    // Says whether an upright quad in pixels, drawn straight into the frame, lies in the layer. Those that
    // don't keep whatever comes later where they lie out of it.
    bool admit(const Vertex* corners, const Texture* texture, BlendMode blend, const Box& scissor,
               const Box& bounds);
    // Anything else that the frame draws, over `bounds`.
    void keepOut(const Box& bounds);

    // True when the quads admitted this frame are worth showing from the layer.
    bool isWorthShowing() const;
    // True when the texture holds what the quads admitted this frame draw, in the same order, drawn with the
    // same pixels of their textures, within this GL context.
    bool isDrawn(unsigned context) const;
    // True when the layer may be drawn again now.
    bool mayDraw() const { return m_frame - m_drawnAt >= kFramesBetweenDrawings || m_drawnAt == 0; }
    // Once the texture holds what this frame's quads draw.
    void drawn(unsigned context);

private:
    // Where and how a quad lies, bit for bit: its corners, scissor, colour and blend.
    using Look = std::array<std::uint32_t, 14>;
    struct Seen {
        std::uint64_t quad = 0;  // what the quad shows, and how many showed it before in the frame; 0: none
        Look look{};
        unsigned changed = 0;  // the frame in which it, or what it lay over, last changed
        unsigned frame = 0;    // in which it was last drawn
    };
    struct Shown {
        std::uint64_t part = 0;  // of a picture
        unsigned count = 0;      // of quads that showed it in the frame
        unsigned frame = 0;
    };
    // What is out of the layer is also marked, with when it last changed, on a coarse grid of the frame,
    // so that a quad that lies apart from all of it needs no look at each, and one that lies near some of it
    // looks only at what shares its cells, as long as no cell holds more than a few.
    static constexpr int kGridSide = 16;
    static constexpr std::size_t kCellHolds = 8;
    struct Cell {
        unsigned latest = 0;     // change of what touches it
        std::uint8_t count = 0;  // of what touches it; more than it holds: too many to list
        std::array<std::uint16_t, kCellHolds> kept{};  // places in m_kept
    };

    // Both are open tables, searched from the slot that the key's low bits name: quads are looked up by the
    // hundred every frame.
    Seen& seenOf(std::uint64_t quad);
    void relay(std::size_t slots);
    Shown& shownOf(std::uint64_t part);
    // The cells of the grid that a box in pixels touches, as first and last column and row.
    std::array<int, 4> cellsOf(const Box& pixels) const;
    void keep(const Box& pixels, unsigned changed);
    // The latest change of what is out of the layer and overlaps the box, if later than `since`.
    unsigned latestUnder(const Box& bounds, unsigned since) const;

    std::vector<Seen> m_seen{std::size_t{1} << 10};
    std::size_t m_seenCount = 0;
    std::vector<Shown> m_shown{std::size_t{1} << 10};
    std::size_t m_shownCount = 0;                  // this frame
    std::vector<std::pair<Box, unsigned>> m_kept;  // out of the layer this frame, with when they last changed
    std::array<Cell, kGridSide * kGridSide> m_grid{};
    std::vector<std::uint64_t> m_quads, m_drawnQuads;  // in the layer, this frame and in the texture
    std::vector<std::pair<const Texture*, std::uint64_t>> m_textures;  // of those quads, with their pixels
    unsigned m_latest = 0;                                             // the latest change of those quads
    double m_area = 0;                                                 // of those quads
    Box m_frameBox;
    double m_frameArea = 0;
    float m_cellsAcross = 0, m_cellsUp = 0;  // a pixel's width and height, in cells
    unsigned m_frame = 0;
    unsigned m_drawnAt = 0;
    unsigned m_context = 0;
    bool m_open = false;
};

}  // namespace engine::detail
