// The count badge, the downloaded picture, and the rectangular window.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/clipping.h"
#include "engine/label.h"
#include "engine/sprite.h"

// A red dot with a number, centred on its position.
class CVMNotiImg : public engine::Sprite {
public:
    static engine::Ref<CVMNotiImg> create() { return createWithCount(0); }
    // More than 99 shows as 99 on a wider dot.
    static engine::Ref<CVMNotiImg> createWithCount(int count, int extra = 0) {
        return engine::make<CVMNotiImg>(count, extra);
    }

    CVMNotiImg(int count, int extra);

    // Any number, on the dot that it has.
    void SetCount(int count);
    int count() const { return m_count; }
    int extra() const { return m_extra; }

private:
    engine::Label* m_label;
    int m_count = 0;
    int m_extra;
};

// Shows a placeholder until its picture has come, and the player's default portrait if none does.
class CVMUrlImage : public engine::Sprite {
public:
    using Path = std::string_view;

    static engine::Ref<CVMUrlImage> create() { return engine::make<CVMUrlImage>(); }
    static engine::Ref<CVMUrlImage> createWithURL(const std::string& url, Path placeholder = {},
                                                  bool useCachedFile = true, bool limitRetries = true);
    // Null when neither file loads.
    static engine::Ref<CVMUrlImage> createWithFilePath(Path path, Path fallback = {});

    // The picture of an earlier address is no longer shown when it comes.
    bool initWithURL(const std::string& url, Path placeholder = {}, bool useCachedFile = true,
                     bool limitRetries = true);
    bool initWithFilePath(Path path, Path fallback = {});
    // What a picture that fails to come shows.
    void showDefaultPortrait();
    // Scales this picture and every later one to the size.
    void setDisplaySize(engine::Size size);
    const std::string& url() const { return m_url; }

private:
    void imageDownloaded(const std::map<std::string, std::string>& info);
    void fit();

    std::string m_url;
    engine::Size m_displaySize;
};

class ClippingRectNode : public engine::ClipRectNode {
public:
    // Clips nothing.
    static engine::Ref<ClippingRectNode> create();
    // The rectangle is centred on the node's origin.
    static engine::Ref<ClippingRectNode> create(engine::Size size);
};
