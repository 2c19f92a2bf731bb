#include <gmock/gmock.h>

#include "titles/zodedozavovavad/rules.h"

namespace zodedozavovavad {
namespace {

TEST(ZodedOzavovavadRules, Placeholder) { EXPECT_EQ(kLines.size(), 40u); }

}  // namespace
}  // namespace zodedozavovavad
