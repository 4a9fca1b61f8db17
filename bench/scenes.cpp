#include "scenes.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_clock.h"
#include "match/match.h"
#include "match/play_screen.h"
#include "screens/backdrop.h"
#include "screens/credits_screen.h"
#include "screens/director.h"
#include "screens/highscore_screen.h"
#include "screens/name_entry_screen.h"
#include "screens/title_screen.h"
#include "shell/gl_window.h"

namespace {

constexpr const char* scoreFile = "highscores.krl";
// Game time per frame while a scene is set up.
constexpr std::uint32_t setUpFrameMilliseconds = 16;
// Where the pointer rests in a steady state: off every button and off the board.
constexpr int restingX = 780;
constexpr int restingY = 40;

// The pointer's pixel for window messages (x unsigned, y signed in the high half).
LPARAM pointAt(int x, int y)
{
    const auto ux = static_cast<std::uint32_t>(x) & 0xFFFF;
    const auto uy = static_cast<std::uint32_t>(y) & 0xFFFF;
    return static_cast<LPARAM>(static_cast<std::int32_t>((uy << 16) | ux));
}

struct Driver {
    GlWindow& window;
    Director& director;
    int x = 400;
    int y = 300;

    void frame()
    {
        BenchClock::advance(setUpFrameMilliseconds);
        director.frame();
        window.endFrame();
    }

    void move(int toX, int toY)
    {
        x = toX;
        y = toY;
        window.handleMessage(WM_MOUSEMOVE, 0, pointAt(x, y));
    }

    // Press, a frame, release, a frame: as a person clicks, seen by two frames.
    void click(int atX, int atY)
    {
        move(atX, atY);
        window.handleMessage(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(x, y));
        frame();
        window.handleMessage(WM_LBUTTONUP, 0, pointAt(x, y));
        frame();
    }
};

[[noreturn]] void notReached(const std::string& scene, const char* what)
{
    std::fprintf(stderr, "%s: the game did not reach %s\n", scene.c_str(), what);
    std::exit(2);
}

// The middle of a title menu item's box, from the top of the window in pixels.
int menuItemY(int index)
{
    const double bottom = 0.1 - 0.12 * index;
    return static_cast<int>(std::lround((1.0 - (bottom + 0.03)) * 300.0));
}

// The middle of a cell of the unturned board, in client pixels.
void cellPixel(int column, int row, int& x, int& y)
{
    const auto middle = [](int index) { return (static_cast<float>(index) - 1.0f) * 0.2664f - 0.0004f; };
    x = static_cast<int>(std::lround((middle(column) - 0.3f + 1.0f) * 400.0f));
    y = static_cast<int>(std::lround((1.0f - middle(row) * 1.33f) * 300.0f));
}

// Player's moves that end the current game without the computer's line, searched depth first
// on copies of the match, which carry its random sequence along.
bool movesNotLosing(const Match& match, std::vector<std::pair<int, int>>& moves)
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (match.cell(column, row) != 0) {
                continue;
            }
            Match trial = match;
            moves.emplace_back(column, row);
            if (trial.play(column, row)) {
                if (!trial.computerWon()) {
                    return true;
                }
            } else if (movesNotLosing(trial, moves)) {
                return true;
            }
            moves.pop_back();
        }
    }
    return false;
}

enum class ScoreFile { None, TenEntries, OneMegabyte, TenMegabytes };

void writeScoreFile(ScoreFile kind)
{
    std::remove(scoreFile);
    if (kind == ScoreFile::None) {
        return;
    }
    std::ofstream file(scoreFile, std::ios::binary);
    // Ten entries as the game writes them: names of up to twelve characters.
    const char* names[] = {"ANN", "BOB LEE", "CAT", "DIETER", "EVE", "FRANZISKA", "GUS",
                           "HANNELORE MM", "IVO", "JO"};
    for (int i = 0; i < 10; ++i) {
        file << names[i] << ';' << (10000 - 900 * i) << "\r\n";
    }
    // A larger file is foreign or damaged: lines of long names under those ten, as long as a
    // line is kept, and lines that are no entry at all.
    const std::size_t size = kind == ScoreFile::OneMegabyte    ? (1u << 20)
                             : kind == ScoreFile::TenMegabytes ? (10u << 20)
                                                               : 0;
    std::size_t written = 0;
    for (unsigned n = 0; written < size; ++n) {
        std::string line = n % 3 == 2 ? std::string(40, 'x')
                                      : std::string("A FOREIGN PLAYER NAME ") + std::to_string(n) + ';' +
                                            std::to_string(n % 997);
        line += "\r\n";
        file << line;
        written += line.size();
    }
    file.close();
    // A file written a moment ago is read again in every frame until its time stamp can tell
    // a later change; the steady state is that of a file left alone for a while.
    std::filesystem::last_write_time(scoreFile, std::filesystem::file_time_type::clock::now() -
                                                    std::chrono::minutes(1));
}

class GameScene : public Scene {
public:
    GameScene(std::string sceneName, ScoreFile file, std::function<void(Driver&, const std::string&)> path,
              bool moving)
        : label(std::move(sceneName)), scores(file), walk(std::move(path)), pointerMoves(moving)
    {
    }

    std::string name() const override { return label; }

    std::unique_ptr<Director> enter(GlWindow& window) override
    {
        writeScoreFile(scores);
        Backdrop::reset();
        auto director = std::make_unique<Director>();
        director->setWindow(&window);
        director->loadResources();
        Driver driver{window, *director};
        driver.move(400, 520);
        for (int i = 0; i < 3; ++i) {
            driver.frame();
        }
        walk(driver, label);
        // The pointer off every button and off the board for the steady state.
        driver.move(restingX, restingY);
        driver.frame();
        return director;
    }

    void beforeFrame(GlWindow& window, long frame) override
    {
        if (!pointerMoves) {
            return;
        }
        // Round and round over the menu's items, a few pixels a frame.
        const double a = static_cast<double>(frame) * 0.05;
        const int x = 400 + static_cast<int>(std::lround(220.0 * std::cos(a)));
        const int y = 300 + static_cast<int>(std::lround(120.0 * std::sin(a)));
        window.handleMessage(WM_MOUSEMOVE, 0, pointAt(x, y));
    }

private:
    std::string label;
    ScoreFile scores;
    std::function<void(Driver&, const std::string&)> walk;
    bool pointerMoves;
};

template <typename S>
void expectScreen(Driver& driver, const std::string& scene, const char* what)
{
    if (dynamic_cast<S*>(driver.director.currentScreen()) == nullptr) {
        notReached(scene, what);
    }
}

PlayScreen& playScreen(Driver& driver, const std::string& scene)
{
    auto* play = dynamic_cast<PlayScreen*>(driver.director.currentScreen());
    if (play == nullptr) {
        notReached(scene, "the match screen");
    }
    return *play;
}

void toTitle(Driver& driver, const std::string& scene)
{
    expectScreen<TitleScreen>(driver, scene, "the title menu");
}

void toCredits(Driver& driver, const std::string& scene)
{
    driver.click(400, menuItemY(2));
    expectScreen<CreditsScreen>(driver, scene, "the credits");
}

void toHighscores(Driver& driver, const std::string& scene)
{
    driver.click(400, menuItemY(1));
    expectScreen<HighscoreScreen>(driver, scene, "the high-score list");
}

void toReady(Driver& driver, const std::string& scene)
{
    driver.click(400, menuItemY(0));
    if (playScreen(driver, scene).currentMode() != PlayMode::Ready) {
        notReached(scene, "the ready match screen");
    }
}

void toPlaying(Driver& driver, const std::string& scene)
{
    toReady(driver, scene);
    driver.click(660, 468);
    if (playScreen(driver, scene).currentMode() != PlayMode::Playing) {
        notReached(scene, "a running match");
    }
}

void toGameTen(Driver& driver, const std::string& scene)
{
    toPlaying(driver, scene);
    PlayScreen& play = playScreen(driver, scene);
    while (play.currentMatch().gameNumber() < 10) {
        std::vector<std::pair<int, int>> moves;
        if (!movesNotLosing(play.currentMatch(), moves)) {
            notReached(scene, "a game that the player does not lose");
        }
        for (const auto& [column, row] : moves) {
            int x = 0;
            int y = 0;
            cellPixel(column, row, x, y);
            driver.click(x, y);
        }
        if (play.currentMode() != PlayMode::Playing) {
            notReached(scene, "the next game");
        }
    }
    // Past the banner of the last game, so that the steady state is the board turning.
    for (int i = 0; i < 70; ++i) {
        driver.frame();
    }
}

void toLost(Driver& driver, const std::string& scene)
{
    toPlaying(driver, scene);
    // The time runs out.
    BenchClock::advance(20000);
    driver.frame();
    if (playScreen(driver, scene).currentMode() != PlayMode::Lost) {
        notReached(scene, "the lost overlay");
    }
}

void toQuitQuestion(Driver& driver, const std::string& scene)
{
    toPlaying(driver, scene);
    driver.click(660, 522);
    if (playScreen(driver, scene).currentMode() != PlayMode::QuitQuestion) {
        notReached(scene, "the quit question");
    }
}

void toNameEntry(Driver& driver, const std::string& scene)
{
    // No high-score file: every score earns a place.
    toLost(driver, scene);
    driver.click(400, 300);
    expectScreen<NameEntryScreen>(driver, scene, "the name entry");
}

}  // namespace

void Scene::beforeFrame(GlWindow&, long)
{
}

std::vector<std::unique_ptr<Scene>> benchScenes()
{
    std::vector<std::unique_ptr<Scene>> scenes;
    const auto add = [&](const char* label, ScoreFile file, void (*path)(Driver&, const std::string&),
                         bool moving = false) {
        scenes.push_back(std::make_unique<GameScene>(label, file, path, moving));
    };
    add("title, pointer still", ScoreFile::None, toTitle);
    add("title, pointer moving", ScoreFile::None, toTitle, true);
    add("credits", ScoreFile::None, toCredits);
    add("high scores, 10 entries", ScoreFile::TenEntries, toHighscores);
    add("high scores, 1 MB file", ScoreFile::OneMegabyte, toHighscores);
    add("high scores, 10 MB file", ScoreFile::TenMegabytes, toHighscores);
    add("match, Ready", ScoreFile::None, toReady);
    add("match, Playing", ScoreFile::None, toPlaying);
    add("match, Playing at game 10", ScoreFile::None, toGameTen);
    add("match, lost overlay", ScoreFile::None, toLost);
    add("match, quit question", ScoreFile::None, toQuitQuestion);
    add("name entry", ScoreFile::None, toNameEntry);
    return scenes;
}
