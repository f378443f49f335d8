// The benchmark: a host window with one control at a time over in-memory cameras of N integer features in
// categories of 50, all expanded, row window 583 x 800, and builds of cameras of N features of every kind
// against the bare creation of the same windows. It prints the medians of several runs, the cost per row and,
// last, the ratios that the goals speak of. Absolute times on shared machines mean little; the ratios of one
// run are the figures that count.
//
//   kdconfig_bench.exe [--sizes 100,1000,10000] [--runs 5] [--large-runs 3] [--samples 15] [--budget SECONDS]
//                      [--no-burst]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "CBenchHost.h"
#include "CBenchRun.h"
#include "CBenchTable.h"

namespace
{
constexpr int kClientWidth = 583;
constexpr int kRowWindowHeight = 800;
constexpr int kPaneHeight = 50;

std::vector<int> ParseSizes(const char* text)
{
    std::vector<int> sizes;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ','))
    {
        const int size = std::atoi(item.c_str());
        if (size > 0)
            sizes.push_back(size);
    }
    return sizes;
}

bool ParseOptions(int argc, char** argv, CBenchOptions& options)
{
    options.sizes = {100, 1000, 10000};
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name == "--no-burst")
            options.burst = false;
        else if (!value)
            return false;
        else if (name == "--sizes")
            options.sizes = ParseSizes(argv[++i]);
        else if (name == "--runs")
            options.runs = std::atoi(argv[++i]);
        else if (name == "--large-runs")
            options.largeRuns = std::atoi(argv[++i]);
        else if (name == "--samples")
            options.samples = std::atoi(argv[++i]);
        else if (name == "--budget")
            options.budgetMilliseconds = std::atof(argv[++i]) * 1000.0;
        else
            return false;
    }
    return !options.sizes.empty() && options.runs > 0 && options.largeRuns > 0 && options.samples > 0;
}
}  // namespace

int main(int argc, char** argv)
{
    CBenchOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: kdconfig_bench [--sizes 100,1000,10000] [--runs N] [--large-runs N] "
                             "[--samples N] [--budget SECONDS] [--no-burst]\n");
        return 2;
    }
    CBenchHost host(kClientWidth, kRowWindowHeight + kPaneHeight);
    CBenchTable table(options.sizes);
    CBenchRun run(host, table, options);
    int previous = 0;
    for (int size : options.sizes)
    {
        run.Run(size, previous);
        previous = size;
    }
    run.RunMixedBuilds(options.sizes);
    table.Print();
    return 0;
}
