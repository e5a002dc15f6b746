// Every benchmark program runs inside one QApplication on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "access/AccessReaderProcess.h"

int main(int argc, char** argv) {
    // Imports read Access files through this program run again as their reader.
    if (const std::optional<int> served = varnhold::ServeAccessFileIfAsked(argc, argv)) {
        return *served;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
