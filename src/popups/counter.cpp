#include "popups/counter.h"

using namespace engine;

namespace popups {

CVMMoneyObject* addCounter(Node* parent, const std::string& sheet, Vec2 at, CVMMoneyObject::Mode mode,
                           CVMMoneyObject::Align align, std::string prefix) {
    const std::string plist = sheet + ".plist";
    if (prefix.empty()) prefix = sheet.substr(sheet.rfind('/') + 1);
    const Ref<Node> sample = Node::create();
    const Sprite* zero = ui::GlyphSheet(plist, prefix).place(*sample, "0", 0);
    const Size digit = zero ? zero->contentSize() : Size{};

    // The widget stands on its position, and aligns itself as if it were one digit wider.
    const float share = align == CVMMoneyObject::kRight ? 1 : align == CVMMoneyObject::kLeft ? 0 : 0.5f;
    CVMMoneyObject* counter =
        parent->addAt(CVMMoneyObject::create(), at + Vec2{digit.width * share, -digit.height / 2});
    counter->SetAlign(align);
    counter->SetFrameWithFile(plist, prefix, mode, false);
    return counter;
}

}  // namespace popups
