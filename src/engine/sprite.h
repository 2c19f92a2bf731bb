// A node that shows a picture or a frame of a sheet, anchored at its centre, and the action that flips
// through frames.
#pragma once

#include <memory>
#include <string_view>

#include "engine/actions.h"
#include "engine/grid.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite : public Node {
public:
    // None of these returns null: what is missing is logged and counted, and leaves the sprite empty.
    static Ref<Sprite> create();
    static Ref<Sprite> create(std::string_view path);
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
    static Ref<Sprite> createWithFrame(const Ref<SpriteFrame>& frame);
    static Ref<Sprite> createWithFrame(std::string_view name);
    static Ref<Sprite> createWithFrame(std::string_view plist, std::string_view name);

    Sprite();

    // Each also sets the content size. When the picture is missing they empty the sprite, and those that
    // look it up return false.
    bool setImage(std::string_view path);
    void setTexture(const Ref<Texture>& texture);
    bool setFrame(std::string_view name);
    void setFrame(const Ref<SpriteFrame>& frame);
    // Shows this part of the texture, in pixels from its top left corner, or from the corner of the picture
    // file that the sprite shows, where that lies on a sheet. Without a texture the sprite becomes a plain
    // rectangle of its colour.
    void setTextureRect(const Rect& rect);

    Texture* texture() const { return m_texture; }
    // Null unless the picture was set as a frame, or is a file or a part of one that lies on a sheet.
    SpriteFrame* frame() const { return m_frame; }
    // In pixels from the texture's top left corner.
    const Rect& textureRect() const { return m_rect; }
    // Where that part lies in the node; a side is negative when flipped.
    Rect pictureArea() const;

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode blendMode() const { return m_blend; }

    // Draws the picture on the grid's vertices, in perspective, in one draw call; null draws it flat. Grid
    // actions set it.
    void setGrid(std::shared_ptr<Grid> grid) { m_grid = std::move(grid); }
    Grid* grid() const { return m_grid.get(); }

    void draw(Renderer& renderer) override;

private:
    void drawGrid(Renderer& renderer);

    Ref<Texture> m_texture;
    Ref<SpriteFrame> m_frame;
    std::shared_ptr<Grid> m_grid;
    Rect m_rect;
    BlendMode m_blend = BlendMode::Normal;
    bool m_flipX = false;
    bool m_flipY = false;
};

// Shows the frames in turn on a Sprite. The last one stays, unless `restore` brings back the picture that
// was there before. With no frames it ends at once.
Ref<Action> animate(SpriteFrames frames, float secondsPerFrame, bool restore = false);
// Every frame of a sheet, in name order.
Ref<Action> animateSheet(std::string_view plist, float secondsPerFrame, bool restore = false);

}  // namespace engine
