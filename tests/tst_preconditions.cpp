// Broken preconditions stop the program with a message that names them, never a stray
// read: a position beyond the end of the list, a second list for one window.
#include "TestWindow.h"

#include "model/entrylist.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

namespace {

int argc = 1;
char name[] = "tst_preconditions";
char* argv[] = {name, nullptr};

// The preconditions are checked by assertions, which a build with NDEBUG leaves out.
class Preconditions : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "this build checks no assertions (NDEBUG)";
#endif
    }
};

} // namespace

TEST_F(Preconditions, aPositionBeyondTheEndOfTheList) {
    EXPECT_DEATH(
        {
            TApplication application(argc, argv);
            TestWindow window;
            window.build("A,B");
            elementAt(2);
        },
        "elementAt: the position lies beyond the end of the list");
}

TEST_F(Preconditions, aSecondListForOneWindow) {
    EXPECT_DEATH(
        {
            TApplication application(argc, argv);
            TestWindow window;
            window->FormCreate(nullptr);
        },
        "FormCreate: the list has a head already");
}

int main(int argc_, char* argv_[]) {
    ::testing::InitGoogleTest(&argc_, argv_);
    // Each death test starts afresh, so that Qt is never forked half-way through.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
