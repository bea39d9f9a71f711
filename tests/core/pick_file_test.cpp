/*
 * Checks that pickFile passes the current name and the platform's own filter list to the dialog,
 * and leaves the name unchanged without a prepared pick.
 */
#include "core/pick_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

TEST(PickFileTest, UsesTheConventionsFilterList) {
    FakeHost host(linuxConventions());
    std::string name = "pellomar";
    pickFile(name, ProgramFilter, host);
    EXPECT_EQ(host.dialogs.at(0), (FakeHost::Dialog{"pellomar", linuxConventions().filterList, 2}));
    EXPECT_EQ(name, "pellomar");
}

}  // namespace
}  // namespace pellomar
