#include <gmock/gmock.h>

#include "tests/support/machine/machine.h"
#include "titles/daziv/machine.h"

namespace daziv {
namespace {

class Daziv : public test::Machine<CDaziv, title> {};

TEST_F(Daziv, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[3], testing::Contains("5 - JackPot"));
}

}  // namespace
}  // namespace daziv
