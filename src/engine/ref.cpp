#include "engine/ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref<Object>>& keptObjects() {
    static auto& kept = *new std::vector<Ref<Object>>;
    return kept;
}

}  // namespace

void Object::destroy() const {
    // Destructors may hand `this` around: weak handles must find nothing, and strong ones free nothing.
    m_count = 1;
    if (m_anchor) *m_anchor = nullptr;
    delete this;
}

const std::shared_ptr<Object*>& Object::anchor() const {
    if (!m_anchor) m_anchor = std::make_shared<Object*>(const_cast<Object*>(this));
    return m_anchor;
}

void keepForFrame(Ref<Object> object) { keptObjects().push_back(std::move(object)); }

void releaseKeptObjects() {
    while (!keptObjects().empty()) std::exchange(keptObjects(), {});
}

}  // namespace engine
