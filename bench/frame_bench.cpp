// The frame benchmark. Each round runs every scene in its steady state and the renderer's floor
// (clear, the backdrop over the whole window, a blended quad over it, swap), alternating in
// slices. It prints frames per second, the ratio to the floor of the same round, CPU time and
// operator new calls per frame, then the start-up to the first presented frame of the game, a
// bare window and the floor, each as the minimum and median over the rounds, and checks them
// against the targets. Usage:
//   krallo_bench [--rounds N] [--seconds S] [--only TEXT]
// It needs an X display (DISPLAY) and reads the game's pictures from the source tree's data/.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "floor_frame.h"
#include "resources/drawing.h"
#include "scenes.h"
#include "screens/director.h"
#include "shell/gl_window.h"
#include "start_up.h"
#include "support/allocation_counter.h"

namespace fs = std::filesystem;

namespace {

// Lower bound for a scene's median ratio over the rounds. At 0.95 a scene's frame may take about 5
// % longer than a floor frame, since 1 / 0.95 is 1.053.
constexpr double floorRatioTarget = 0.95;
// Upper bound for the game's median start-up over the bare window's: a bare window at 100 ms
// allows the game 110 ms.
constexpr double startUpRatioTarget = 1.1;
// Run once per scene and round for both the scene and the floor before any tally starts, so the
// first frames after a screen change are not measured.
constexpr int warmUpFrames = 30;
// A scene's measurement and its floor's alternate in this many slices, so that a change in the
// machine's load falls on both alike.
constexpr int slices = 6;

struct Options {
    int rounds = 3;
    // Wall time per scene and round, spent once on the scene and once more on the floor. With six
    // slices, 1.5 gives 0.25 s a slice and about 3 s for the pair.
    double seconds = 1.5;
    // Matched as a part of the scene's name. Left empty it is found in every name, so all scenes
    // run.
    std::string only;
};

struct Measured {
    double framesPerSecond = 0;
    double cpuMillisecondsPerFrame = 0;
    double allocationsPerFrame = 0;
};

// One row of the printed table. Each vector gains one value per round, so the same index means the
// same round in all of them.
struct SceneFigures {
    std::string name;
    std::vector<double> framesPerSecond;
    std::vector<double> floorFramesPerSecond;
    std::vector<double> ratio;
    std::vector<double> cpuMilliseconds;
    std::vector<double> allocations;
};

// CPU time of the whole process, all threads together, so work that the OpenGL library does on
// threads in this process counts too. Only differences between two calls are used.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double minimum(std::vector<double> values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double maximum(std::vector<double> values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Takes its own copy because sorting reorders it. An even count averages the two middle values: 1,
// 2, 3, 10 gives 2.5. An empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Frames and their costs, added up over slices of a measurement.
struct Tally {
    long frames = 0;
    double wall = 0;
    double cpu = 0;
    std::size_t allocations = 0;

    // Divides the sums once at the end, so longer slices weigh more than short ones. 300 frames in
    // 1.5 s of wall time with 0.6 s of CPU time give 200 frames per second and 2 ms per frame. The
    // lower limit of one frame keeps the per-frame divisions defined.
    Measured result() const
    {
        const auto n = static_cast<double>(std::max(frames, 1L));
        return {static_cast<double>(frames) / wall, cpu * 1000.0 / n,
                static_cast<double>(allocations) / n};
    }
};

// Runs `frame` for `seconds` of wall time, adding to `tally`.
template <typename Frame>
void runFor(double seconds, Tally& tally, Frame frame)
{
    // The counters are global to the process, so they start from zero here and what was allocated
    // between slices stays out of the tally.
    resetAllocationCounts();
    const double wallStart = wallSeconds();
    const double cpuStart = cpuSeconds();
    double wall = 0;
    // Runs at least one frame, however short the slice. The last frame may overshoot `seconds`;
    // the time really taken is what goes into the tally, so the rate stays right.
    do {
        // The number runs on from slice to slice, so a moving pointer continues its path where the
        // last slice left it.
        frame(tally.frames);
        ++tally.frames;
        wall = wallSeconds() - wallStart;
    } while (wall < seconds);
    tally.wall += wall;
    tally.cpu += cpuSeconds() - cpuStart;
    tally.allocations += allocationCounts().allocations;
}

// The floor: what any program that shows the backdrop with something blended over it must do.
void floorFrame(Director& director, HDC deviceContext)
{
    // Bound anew in each floor frame, because scene frames run in between and drawFloorFrame draws
    // with whatever texture is bound.
    director.bindTexture(Drawing::backdropTexture);
    drawFloorFrame(deviceContext);
}

// A folder of its own as the working directory, with the game's pictures, for the game's files.
fs::path enterWorkFolder()
{
    std::random_device seed;
    fs::path folder;
    // create_directory returns false when the folder already exists, so another number is drawn
    // until the folder is new. Other failures throw.
    do {
        folder = fs::temp_directory_path() / ("krallo-bench-" + std::to_string(seed()));
    } while (!fs::create_directory(folder));
    for (const auto& entry : fs::directory_iterator(KRALLO_DATA_DIR)) {
        if (entry.path().extension() == ".bmp") {
            fs::copy_file(entry.path(), folder / entry.path().filename());
        }
    }
    // From here on relative paths lead into this folder, including the high-score file that the
    // scenes write and remove.
    fs::current_path(folder);
    return folder;
}

// Returns false after printing the usage for an unknown word or an option without its value.
// Numbers are raised to their lower limits: "--rounds abc" reads as 0 and becomes 1.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--rounds" && hasValue) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--seconds" && hasValue) {
            options.seconds = std::max(0.1, std::atof(argv[++i]));
        } else if (argument == "--only" && hasValue) {
            options.only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--seconds S] [--only TEXT]\n", argv[0]);
            return false;
        }
    }
    return true;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv)
{
    // The same program serves as the start-up child. This comes before parse, which would reject
    // the child's argument, and before the benchmark makes a folder or window of its own.
    for (const StartUp kind : {StartUp::Game, StartUp::BareWindow, StartUp::Floor, StartUp::GamePhases}) {
        if (argc == 2 && std::strcmp(argv[1], startUpArgument(kind)) == 0) {
            return startUpChild(kind);
        }
    }
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    // Made absolute before the working directory changes; a relative path such as ./krallo_bench
    // would no longer lead to the program when the children are started.
    const std::string program = fs::absolute(argv[0]).string();
    const fs::path folder = enterWorkFolder();

    // The game's time is taken over before a window or director exists, so neither sees another
    // tick source first.
    BenchClock::install(1000);
    GlWindow window;
    if (!window.create("Krallo bench", WS_CAPTION | WS_SYSMENU, Size{800, 600}, nullptr, nullptr) ||
        !window.initGl() || !window.setupViewport() || !window.setupGl()) {
        std::fprintf(stderr, "no window with an OpenGL context (is DISPLAY set?)\n");
        return 2;
    }
    window.show(SW_SHOW);
    HDC deviceContext = GetDC(window.windowHandle());

    std::vector<std::unique_ptr<Scene>> scenes = benchScenes();
    std::vector<SceneFigures> figures;
    for (const auto& scene : scenes) {
        // The same test in the same order picks the scenes in the rounds below, which is what lets
        // the index f find a scene's row.
        if (scene->name().find(options.only) != std::string::npos) {
            figures.push_back({scene->name(), {}, {}, {}, {}, {}});
        }
    }

    for (int round = 1; round <= options.rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round, options.rounds);
        std::size_t f = 0;
        for (const auto& scene : scenes) {
            if (scene->name().find(options.only) == std::string::npos) {
                continue;
            }
            // The previous scene left the clock following real time. Setting up on held time makes
            // the way to the screen take the same game time in each round.
            BenchClock::hold();
            std::unique_ptr<Director> director = scene->enter(window);
            BenchClock::followRealTime();
            // Captures the director by reference, so it must not outlive this pass of the loop.
            // The floor below runs on the same window and context.
            const auto sceneFrame = [&](long frame) {
                scene->beforeFrame(window, frame);
                director->frame();
                window.endFrame();
            };
            const auto floorOnly = [&](long) { floorFrame(*director, deviceContext); };
            for (long i = 0; i < warmUpFrames; ++i) {
                sceneFrame(i);
                floorOnly(i);
            }
            Tally sceneTally;
            Tally floorTally;
            for (int slice = 0; slice < slices; ++slice) {
                runFor(options.seconds / slices, sceneTally, sceneFrame);
                runFor(options.seconds / slices, floorTally, floorOnly);
            }
            const Measured shown = sceneTally.result();
            const Measured floor = floorTally.result();
            SceneFigures& row = figures[f++];
            row.framesPerSecond.push_back(shown.framesPerSecond);
            row.floorFramesPerSecond.push_back(floor.framesPerSecond);
            // The ratio is taken within the round, where both sides saw the same load. Its median
            // is therefore not the same as the ratio of the two median rates.
            row.ratio.push_back(shown.framesPerSecond / floor.framesPerSecond);
            row.cpuMilliseconds.push_back(shown.cpuMillisecondsPerFrame);
            row.allocations.push_back(shown.allocationsPerFrame);
            director.reset();
        }
    }

    // Start-up, alternating the two kinds; one of each first, unmeasured, to fill the caches.
    std::vector<double> gameStart;
    std::vector<double> bareStart;
    std::vector<double> floorStart;
    std::vector<double> windowPhase;
    std::vector<double> picturesPhase;
    std::vector<double> firstFramePhase;
    std::vector<double> secondFramePhase;
    measureStartUp(program, StartUp::BareWindow);
    measureStartUp(program, StartUp::Floor);
    measureStartUp(program, StartUp::Game);
    // At least five rounds, even when fewer are asked for the scenes.
    for (int round = 0; round < std::max(options.rounds, 5); ++round) {
        // A failed start is stored as a negative number, which the check on the minimum finds
        // later.
        bareStart.push_back(measureStartUp(program, StartUp::BareWindow));
        floorStart.push_back(measureStartUp(program, StartUp::Floor));
        gameStart.push_back(measureStartUp(program, StartUp::Game));
        StartUpPhases phases;
        // The steps are kept only from a run that succeeded, so these lists can be shorter than
        // the others.
        if (measureStartUp(program, StartUp::GamePhases, &phases) > 0.0) {
            windowPhase.push_back(phases.window);
            picturesPhase.push_back(phases.pictures);
            firstFramePhase.push_back(phases.firstFrame);
            secondFramePhase.push_back(phases.secondFrame);
        }
    }

    std::printf("\n%d rounds of %.1f s per scene, floor run right after each; min / median\n\n",
                options.rounds, options.seconds);
    std::printf("%-28s %17s %17s %13s %15s %11s\n", "scene", "frames/s", "floor frames/s",
                "ratio", "CPU ms/frame", "allocs/frame");
    bool ratiosMet = true;
    bool allocationsMet = true;
    for (const SceneFigures& row : figures) {
        std::printf("%-28s %8.1f %8.1f %8.1f %8.1f %6.3f %6.3f %7.2f %7.2f %11.2f\n", row.name.c_str(),
                    minimum(row.framesPerSecond), median(row.framesPerSecond),
                    minimum(row.floorFramesPerSecond), median(row.floorFramesPerSecond),
                    minimum(row.ratio), median(row.ratio), minimum(row.cpuMilliseconds),
                    median(row.cpuMilliseconds), maximum(row.allocations));
        ratiosMet = ratiosMet && median(row.ratio) >= floorRatioTarget;
        // Judged by the worst round, not the median. One allocation in 400 frames is 0.0025 per
        // frame, printed as 0.00, and still misses the target.
        allocationsMet = allocationsMet && maximum(row.allocations) == 0.0;
    }
    // A minimum above zero shows that no start of either kind failed. It also keeps the division
    // below from a zero or negative median.
    const bool startUpMeasured = minimum(gameStart) > 0.0 && minimum(bareStart) > 0.0;
    const double startUpRatio = startUpMeasured ? median(gameStart) / median(bareStart) : 0.0;
    std::printf("\nstart-up to the first presented frame, ms (min / median):\n");
    std::printf("  game %.1f / %.1f, bare window %.1f / %.1f, floor %.1f / %.1f\n", minimum(gameStart),
                median(gameStart), minimum(bareStart), median(bareStart), minimum(floorStart),
                median(floorStart));
    std::printf("  game / bare window %.3f (medians), game / floor %.3f\n", startUpRatio,
                median(floorStart) > 0.0 ? median(gameStart) / median(floorStart) : 0.0);
    std::printf("  the game's steps (medians): window and OpenGL %.1f, pictures %.1f, first frame %.1f "
                "(the second %.1f)\n",
                median(windowPhase), median(picturesPhase), median(firstFramePhase), median(secondFramePhase));

    // The ratio is 0 when nothing valid was measured and would pass the comparison by itself, so
    // the measurement is asked for first.
    const bool startUpMet = startUpMeasured && startUpRatio <= startUpRatioTarget;
    std::printf("\ntargets:\n");
    std::printf("  every scene at %.2f of the floor or better (median of rounds): %s\n", floorRatioTarget,
                verdict(ratiosMet));
    std::printf("  no operator new call in any frame: %s\n", verdict(allocationsMet));
    std::printf("  start-up within %.1f x the bare window: %s\n", startUpRatioTarget, verdict(startUpMet));

    // Steps out of the work folder before removing it. The error code keeps a failed removal from
    // throwing and so from changing the result.
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    // 0 when the targets are met, 1 when one is missed; 2 is used above for bad arguments or no
    // window.
    return ratiosMet && allocationsMet && startUpMet ? 0 : 1;
}
