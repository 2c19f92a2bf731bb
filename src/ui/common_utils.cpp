#include "ui/common_utils.h"

#include <numeric>
#include <sstream>

#include "engine/director.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "ui/ani_node.h"

using namespace engine;

namespace {

struct AspectRatio {
    int width;
    int height;
    Size design;
};

constexpr AspectRatio kAspectRatios[] = {
    {3, 2, {960, 640}}, {4, 3, {960, 720}}, {71, 40, {1136, 640}}, {71, 45, {1136, 720}}};

constexpr std::string_view kNoToken = "error";

// A window more than twice the design size counts as half its size.
Vec2 windowPerDesign() {
    const Vec2 scale{winSize().width / CommonUtils::kDesignSize.width,
                     winSize().height / CommonUtils::kDesignSize.height};
    return scale.x > 2 || scale.y > 2 ? scale / 2 : scale;
}

Rect anchored(const Node& node, Size size) {
    const Vec2 anchor = node.anchorPoint();
    return {node.position() - Vec2{size.width * anchor.x, size.height * anchor.y}, size};
}

Ref<Action> repeated(Ref<Action> action, int times) {
    return times == CommonUtils::kForever ? repeatForever(action) : repeat(action, times);
}

}  // namespace

// Layout

void CommonUtils::setDesignResolution() {
    Director& director = Director::instance();
    const int width = static_cast<int>(director.frameSize().width);
    const int height = static_cast<int>(director.frameSize().height);
    const int divisor = std::max(std::gcd(width, height), 1);
    bool nearlyKnown = false;
    for (const AspectRatio& ratio : kAspectRatios) {
        if (ratio.width != width / divisor) continue;
        if (ratio.height == height / divisor)
            return director.setDesignResolution(ratio.design, ResolutionPolicy::NoBorder);
        nearlyKnown = true;
    }
    if (!nearlyKnown) director.setDesignResolution(kDesignSize, ResolutionPolicy::ExactFit);
}

float CommonUtils::getConvertScale() {
    const float scale = std::max(windowPerDesign().x, windowPerDesign().y);
    engine::logInfo("m_fscale = %f", scale);
    return scale;
}

Vec2 CommonUtils::convertCenter(Vec2 point) {
    return {point.x * windowPerDesign().x, point.y * windowPerDesign().y};
}

Vec2 CommonUtils::convertForCenter(Vec2 point) {
    if (point.x > kDesignSize.width / 2) point.x += winSize().width - kDesignSize.width;
    engine::logInfo("pos x = %f , posy = %f", point.x, point.y);
    engine::logInfo("CurrentposY = %f", point.y);
    if (point.y > kDesignSize.height / 2) point.y += winSize().height - kDesignSize.height;
    engine::logInfo("retPos = %f %f", point.x, point.y);
    return point;
}

Vec2 CommonUtils::convertGuidePoint(const Node* node, Vec2 point) {
    const Vec2 centre = point + node->contentSize().center();
    return {centre.x, winSize().height - centre.y};
}

Vec2 CommonUtils::convertGuideParentsForPoint(const Node* parent, const Node* child, const Node* node,
                                              Vec2 point) {
    return convertGuidePoint(node, point + parent->contentSize().center() - child->contentSize().center());
}

Vec2 CommonUtils::convertGuideCenterPoint(const Node* node, Vec2 point) {
    return convertForCenter(convertGuidePoint(node, point));
}

// The tree

void CommonUtils::setTouchControl(Node* node, bool on) {
    if (!node) return;
    if (auto* layer = dynamic_cast<Layer*>(node)) layer->setTouchEnabled(on);
    for (Node* child : node->children()) setTouchControl(child, on);
}

Node* CommonUtils::followTags(Node* node, std::initializer_list<int> tags) {
    if (*tags.begin() < 0) return nullptr;
    for (int tag : tags) {
        if (!node || tag < 0) break;
        const auto* holder = dynamic_cast<CCustomAniNode*>(node);
        node = holder ? holder->getChildByTag(tag) : node->childByTag(tag);
    }
    return node;
}

void CommonUtils::removeAllchildren(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->unscheduleAll();
    node->removeAllChildren();
    // Removed nodes hold their textures until the end of the frame.
    Director::instance().overlay().scheduleOnce("free textures", 2 * kFrameSeconds,
                                                [] { TextureCache::instance().purge(); });
}

// Hit tests

Rect CommonUtils::rect(const Node* node) { return anchored(*node, node->contentSize()); }

bool CommonUtils::hitTestPoint(Node* node, Vec2 world, bool move) {
    if (!node || !node->containsWorldPoint(world)) return false;
    if (move)
        node->setPosition(node->position() + node->convertToNodeSpace(world) - node->contentSize().center());
    return true;
}

bool CommonUtils::hitTestObjects(const Node* a, const Node* b) {
    const Vec2 origin = a->convertToNodeSpace(b->convertToWorldSpace({}));
    return Rect{{}, a->contentSize()}.intersects({origin, b->contentSize()});
}

bool CommonUtils::containRect(const Node* node, Vec2 point, float band) {
    if (!node) return false;
    const float sine = std::sin(toRadians(node->rotation()));
    const float cosine = std::cos(toRadians(node->rotation()));
    const Vec2 turned =
        node->position() + Affine{cosine, sine, -sine, cosine}.apply(point - node->position());
    const Rect box = node->boundingBox();
    return anchored(*node, {box.width + band, box.height + band}).contains(turned);
}

bool CommonUtils::containPointWithBand(Vec2 centre, Vec2 point, float band) {
    return Rect{centre, {}}.grown(band / 2).contains(point);
}

// Strings

std::string CommonUtils::MakeStringSpace(int count) { return std::string(std::max(count, 0), ' '); }

std::string CommonUtils::getStringMerge(std::string_view a, std::string_view b) {
    return std::string(a).append(b);
}

std::string CommonUtils::getStringMerge(std::string_view a, int number, std::string_view b) {
    return getStringMerge(a, std::to_string(number)).append(b);
}

std::string CommonUtils::getStringFormatInteger(const char* format, int number) {
    return engine::format(format, number);
}

std::string CommonUtils::getStringFormatString(const char* format, const std::string& text) {
    return engine::format(format, text.c_str());
}

std::string CommonUtils::stringTokenizer(std::string_view text, std::string_view delimiters, bool first) {
    if (first) return stringTokenizer(text, delimiters, 1);
    const std::string_view last = text.substr(text.find_last_of(delimiters) + 1);
    return std::string(last.empty() ? kNoToken : last);
}

std::string CommonUtils::stringTokenizer(std::string_view text, std::string_view delimiters, int n) {
    for (std::size_t end = 0; n > 0; --n) {
        const std::size_t start = text.find_first_not_of(delimiters, end);
        if (start == text.npos) break;
        end = text.find_first_of(delimiters, start);
        if (n == 1) return std::string(text.substr(start, end - start));
    }
    return std::string(kNoToken);
}

std::vector<std::string> CommonUtils::stringSplit(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
    return pieces;
}

// Animations

Ref<Action> CommonUtils::getAnimation(float delayPerFrame, const std::vector<std::string>& files) {
    SpriteFrames frames;
    for (const std::string& file : files) frames.push_back(SpriteFrame::create(file));
    return animate(std::move(frames), delayPerFrame);
}

Ref<Action> CommonUtils::getSeqAction(int repeat, float delayPerFrame, const std::vector<std::string>& files,
                                      Callback<Node*> done) {
    const Action rounds = repeated(getAnimation(delayPerFrame, files), repeat);
    return repeat == kForever ? rounds : sequence(rounds, call(std::move(done)));
}

Ref<Action> CommonUtils::getAnimations(int repeat, float delay, const Actions& animations,
                                       Callback<Node*> done) {
    Actions round;
    for (const Action& animation : animations) round.push_back(sequence(animation, engine::delay(delay)));
    if (repeat != kForever) round.push_back(call(std::move(done)));
    return repeated(sequence(std::move(round)), repeat);
}
