// Every test program runs inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#ifdef VARNHOLD_TESTS_READ_ACCESS
#include "access/AccessReaderProcess.h"
#endif

int main(int argc, char** argv) {
#ifdef VARNHOLD_TESTS_READ_ACCESS
    // Imports read Access files through this program run again as their reader: it must then
    // serve the file and run no test.
    if (const std::optional<int> served = varnhold::ServeAccessFileIfAsked(argc, argv)) {
        return *served;
    }
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
