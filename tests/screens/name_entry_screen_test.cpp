#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "highscore_test_folder.h"
#include "match/match.h"
#include "screens/director.h"
#include "screens/key_codes.h"
#include "screens/name_entry_screen.h"
#include "support/allocation_counter.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/test_pictures.h"

namespace {

// Virtual-key codes that must type nothing.
constexpr std::uint8_t shift = 16;
constexpr std::uint8_t numpad0 = 96;  // to numpad 9 at 105; the same codes as 'a' to 'i'
constexpr std::uint8_t multiply = 106;
constexpr std::uint8_t decimalPoint = 110;
constexpr std::uint8_t f1 = 112;  // to F12 at 123; the same codes as 'p' to '{'
constexpr std::uint8_t oemPeriod = 190;

std::uint8_t letter(char c)
{
    return static_cast<std::uint8_t>(KeyCode::letterA + (c - 'A'));
}

std::uint8_t digit(char c)
{
    return static_cast<std::uint8_t>(KeyCode::digit0 + (c - '0'));
}

// Stands in for the match screen: hands over to the name entry when told to, as the match
// screen does after a qualifying match, so that the director enters it.
class HostScreen : public Screen {
public:
    void update(Director&) override
    {
        done = handOver;
        handOver = false;
    }
    void draw() override {}
    bool isDone() override { return done; }
    Screen* next() override { return nameEntry; }
    void enter() override {}
    void leave() override {}

    Screen* nameEntry = nullptr;
    bool handOver = false;

private:
    bool done = false;
};

// Plays games of the match, each with the same fixed order of cells, so that it has a score to
// store. The opponent's random tries follow the generator's fixed sequence, so the games end the
// same way every time.
void playGames(Match& match, int games)
{
    constexpr int order[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 0}, {1, 0}, {1, 2}, {2, 1}, {2, 2}};
    match.newMatch();
    for (int game = 0; game < games && !match.computerWon(); ++game) {
        if (game > 0) {
            match.nextGame();
        }
        bool over = false;
        for (const auto& cell : order) {
            if (!over && match.cell(cell[0], cell[1]) == 0) {
                over = match.play(cell[0], cell[1]);
            }
        }
    }
}

// The twelve cells are drawn from x 200 to 600 and y 210 to 300 (top-left origin). With the
// coded font, each glyph is a block of its own colour, so the text can be read back from the
// middle of every cell. Drawn in white with the colour-keyed blend over black, a texel value v
// shows as v * v / 255.
int glyphOf(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= '0' && c <= '9') {
        return 32 + (c - '0');
    }
    return c == ' ' ? 63 : -1;
}

Rgb shownColour(int glyph)
{
    return keyedOverBlack(glyphColour(glyph));
}

bool near(Rgb a, Rgb b)
{
    return isNear(a, b, 3);
}

// The characters the cells show; '?' for a cell that shows none of the typeable ones.
std::string shownCells(const Pixels& shown)
{
    static const std::string typeable = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    std::string text;
    for (int cell = 0; cell < 12; ++cell) {
        const Rgb seen = shown.at(200 + (400 * cell + 200) / 12, 255);
        char found = '?';
        for (char c : typeable) {
            if (near(seen, shownColour(glyphOf(c)))) {
                found = c;
            }
        }
        text += found;
    }
    return text;
}

// "click to return" stands from x 200 to 600 and y 390 to 420.
bool showsReturnHint(const Pixels& shown)
{
    for (int x = 200; x < 600; ++x) {
        const Rgb seen = shown.at(x, 405);
        if (seen.r > 20 || seen.g > 20) {
            return true;
        }
    }
    return false;
}

std::string padded(const std::string& name)
{
    return name + std::string(12 - name.size(), ' ');
}

// A director that runs the host screen first, in the test window, with the match whose score is
// stored and the name entry screen under test.
struct Session {
    explicit Session(GlTestWindow& testWindow) : window(testWindow)
    {
        host->nameEntry = nameEntry;
        director.setWindow(&window.window());
        director.loadResources();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // The director deletes the host, the first screen it ran; the host does not own the name
    // entry as the match screen does.
    ~Session() { delete nameEntry; }

    // One frame as the game runs it.
    void run()
    {
        director.frame();
        window.window().endFrame();
    }

    // One frame, with what it drew before it was presented.
    Pixels frame()
    {
        director.frame();
        Pixels shown = window.readPixels();
        window.window().endFrame();
        return shown;
    }

    // Hands over from the host, as the match screen does, and runs the name entry's first frame.
    void open()
    {
        host->handOver = true;
        run();
        EXPECT_EQ(director.currentScreen(), nameEntry);
        run();
    }

    // Each key goes down before one frame and up before the next, all of them together.
    void tap(const std::vector<std::uint8_t>& keys)
    {
        for (std::uint8_t key : keys) {
            window.pressKey(key);
        }
        run();
        for (std::uint8_t key : keys) {
            window.releaseKey(key);
        }
        run();
    }

    // One key after the other.
    void type(const std::vector<std::uint8_t>& keys)
    {
        for (std::uint8_t key : keys) {
            tap({key});
        }
    }

    bool onNameEntry() const { return director.currentScreen() == nameEntry; }

    GlTestWindow& window;
    Match match;
    HostScreen* host = new HostScreen;
    NameEntryScreen* nameEntry = new NameEntryScreen(host, match);
    Director director{host};
};

class NameEntryScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ready());
        folder.save("font.bmp", codedFont());
        // The pointer's crosshair stays at the window's edge, away from the text.
        window.moveMouse(0, 0);
    }

    GlTestWindow window;
    PictureFolder folder;
};

TEST_F(NameEntryScreenTest, ShowsExactlyTheNameThatEnterStores)
{
    using Frames = std::vector<std::vector<std::uint8_t>>;  // the keys tapped together, frame by frame
    const auto B = KeyCode::backspace;
    const auto D = KeyCode::del;
    const auto S = KeyCode::space;
    struct Case {
        const char* what;
        Frames frames;
        const char* name;  // shown before Enter, and stored
    };
    const Case cases[] = {
        {"A N N", {{letter('A')}, {letter('N')}, {letter('N')}}, "ANN"},
        {"A N N Backspace", {{letter('A')}, {letter('N')}, {letter('N')}, {B}}, "AN"},
        {"A N N Backspace E", {{letter('A')}, {letter('N')}, {letter('N')}, {B}, {letter('E')}}, "ANE"},
        {"Delete erases like Backspace", {{letter('A')}, {letter('N')}, {D}}, "A"},
        {"Backspace and Delete in one frame erase once", {{letter('A')}, {letter('N')}, {B, D}}, "A"},
        {"Backspace on the empty field, then a letter", {{B}, {B}, {letter('Q')}}, "Q"},
        {"A Space B Space keeps the trailing space", {{letter('A')}, {S}, {letter('B')}, {S}}, "A B "},
        {"digits of the main keyboard", {{digit('0')}, {digit('4')}, {digit('9')}}, "049"},
        {"B and A in one frame type A then B", {{letter('B'), letter('A')}}, "AB"},
        {"in one frame: erase, digits, letters, space, in that order",
         {{letter('Q')}, {S, letter('Z'), digit('5'), B}},
         "5Z "},
        {"fourteen characters: the first eleven",
         {{letter('A')}, {letter('B')}, {letter('C')}, {letter('D')}, {letter('E')}, {letter('F')},
          {letter('G')}, {letter('H')}, {letter('I')}, {letter('J')}, {letter('K')}, {letter('L')},
          {letter('M')}, {letter('N')}},
         "ABCDEFGHIJK"},
        {"a full field, Backspace, then two more",
         {{letter('A')}, {letter('B')}, {letter('C')}, {letter('D')}, {letter('E')}, {letter('F')},
          {letter('G')}, {letter('H')}, {letter('I')}, {letter('J')}, {letter('K')}, {letter('L')},
          {B}, {letter('Y')}, {letter('Z')}},
         "ABCDEFGHIJY"},
        {"keypad digits, function keys and other keys type nothing",
         {{numpad0}, {numpad0 + 1}, {numpad0 + 9}, {multiply}, {decimalPoint}, {f1}, {f1 + 11},
          {oemPeriod}, {shift}, {KeyCode::escape}},
         ""},
        {"Shift does not change the letter", {{shift, letter('K')}}, "K"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::filesystem::remove(highscoreFile);
        Session session(window);
        playGames(session.match, 4);
        ASSERT_GT(session.match.score(), 0u);
        session.open();
        for (const auto& keys : test.frames) {
            session.tap(keys);
        }
        Pixels shown = session.frame();
        EXPECT_EQ(shownCells(shown), padded(test.name));
        EXPECT_FALSE(std::filesystem::exists(highscoreFile)) << "stored before Enter";

        session.tap({KeyCode::enter});
        shown = session.frame();
        EXPECT_EQ(shownCells(shown), padded(test.name)) << "Enter changed the field";
        EXPECT_TRUE(showsReturnHint(shown));
        const std::string stored = *test.name != '\0' ? test.name : "john doe";
        EXPECT_EQ(readBytes(highscoreFile),
                  stored + ";" + std::to_string(session.match.score()) + "\r\n");
    }
}

TEST_F(NameEntryScreenTest, KeysActWhenReleasedAndALetterReleasedWithEnterIsPartOfTheName)
{
    Session session(window);
    playGames(session.match, 2);
    session.open();
    window.pressKey(letter('X'));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shownCells(session.frame()), padded("")) << "typed while held, frame " << i;
    }
    window.pressKey(KeyCode::enter);
    session.run();
    window.releaseKey(letter('X'));
    window.releaseKey(KeyCode::enter);
    const Pixels shown = session.frame();
    EXPECT_EQ(shownCells(shown), padded("X"));
    EXPECT_TRUE(showsReturnHint(shown));
    EXPECT_EQ(readBytes(highscoreFile), "X;" + std::to_string(session.match.score()) + "\r\n");
}

TEST_F(NameEntryScreenTest, OnlyAClickOrEscapeAfterTheConfirmingFrameLeaves)
{
    struct Case {
        const char* what;
        bool byEscape;
    };
    const Case cases[] = {{"leaving with a click", false}, {"leaving with Escape", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::filesystem::remove(highscoreFile);
        Session session(window);
        session.open();
        session.type({letter('A')});

        // Before Enter, clicks and Escape do nothing.
        window.pressLeft();
        session.run();
        window.releaseLeft();
        session.tap({KeyCode::escape});
        ASSERT_TRUE(session.onNameEntry());
        EXPECT_FALSE(showsReturnHint(session.frame()));
        EXPECT_FALSE(std::filesystem::exists(highscoreFile));

        // Enter goes up in the frame in which the button goes down: the click is not taken.
        window.pressKey(KeyCode::enter);
        session.run();
        window.releaseKey(KeyCode::enter);
        window.pressLeft();
        session.run();
        EXPECT_FALSE(session.nameEntry->isDone());
        EXPECT_TRUE(session.onNameEntry());
        window.releaseLeft();
        session.run();
        ASSERT_TRUE(session.onNameEntry());
        const std::string stored = readBytes(highscoreFile);
        EXPECT_EQ(stored, "A;0\r\n");

        // Typing after the name is stored changes nothing.
        session.type({letter('B'), KeyCode::backspace, KeyCode::enter});
        const Pixels shown = session.frame();
        EXPECT_EQ(shownCells(shown), padded("A"));
        EXPECT_EQ(readBytes(highscoreFile), stored);
        ASSERT_TRUE(session.onNameEntry());

        if (test.byEscape) {
            window.pressKey(KeyCode::escape);
            session.run();
            EXPECT_TRUE(session.onNameEntry()) << "Escape left while held";
            window.releaseKey(KeyCode::escape);
        } else {
            window.pressLeft();
        }
        session.run();
        EXPECT_EQ(session.director.currentScreen(), session.host);
        window.releaseLeft();
    }
}

TEST_F(NameEntryScreenTest, EveryVisitStartsWithABlankField)
{
    Session session(window);
    playGames(session.match, 1);
    const std::string firstScore = std::to_string(session.match.score());
    session.open();
    session.type({letter('A'), letter('N'), letter('N'), KeyCode::enter});
    window.pressLeft();
    session.run();
    window.releaseLeft();
    ASSERT_EQ(session.director.currentScreen(), session.host);

    playGames(session.match, 3);
    session.open();
    const Pixels shown = session.frame();
    EXPECT_EQ(shownCells(shown), padded(""));
    EXPECT_FALSE(showsReturnHint(shown));
    session.type({letter('B'), letter('O'), KeyCode::enter});
    EXPECT_EQ(readBytes(highscoreFile), "BO;" + std::to_string(session.match.score()) + "\r\nANN;" +
                                            firstScore + "\r\n");
}

// Every frame of typing runs without taking memory from the heap; only Enter, which loads and
// writes the table, may.
TEST_F(NameEntryScreenTest, TypingAllocatesNothing)
{
    Session session(window);
    session.open();
    session.type({letter('A')});
    resetAllocationCounts();
    for (std::uint8_t key : {letter('B'), digit('7'), KeyCode::space, KeyCode::backspace, letter('Z')}) {
        window.pressKey(key);
        session.run();
        window.releaseKey(key);
        session.run();
    }
    EXPECT_EQ(allocationCounts().allocations, 0u);
    EXPECT_EQ(shownCells(session.frame()), padded("AB7Z"));
}

}  // namespace
