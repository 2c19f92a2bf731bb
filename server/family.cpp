#include "server/family.h"

namespace server {
namespace {

std::vector<Family>& enrolled() {
    // Never destroyed: an in-process server may outlive the other statics.
    static auto& all = *new std::vector<Family>;
    return all;
}

}  // namespace

Enrolment::Enrolment(Family family) { enrolled().push_back(std::move(family)); }

const std::vector<Family>& families() { return enrolled(); }

std::string WebCall::field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

}  // namespace server
