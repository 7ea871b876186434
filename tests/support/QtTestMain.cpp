#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Test programs with widgets run without a display: at build time (test discovery) as well
// as under CTest.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
