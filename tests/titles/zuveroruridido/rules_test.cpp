#include "titles/zuveroruridido/rules.h"

#include <gtest/gtest.h>

namespace zuveroruridido {
namespace {

TEST(ZuveroRurididoRules, Placeholder) { EXPECT_EQ(freeSpinsFor(3), 10); }

}  // namespace
}  // namespace zuveroruridido
