#include "shell/KeyMap.h"

#include "core/InputTests.h"
#include "support/TempWorkDir.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

namespace {

enum class Xdotool { eDone, eFailed, eTimedOut };

// Runs xdotool on the test's display to its end, killing it after a minute so that a command
// that cannot finish fails the test instead of hanging it.
Xdotool RunXdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return Xdotool::eFailed;
    int status = 0;
    sf::Clock waited;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (waited.getElapsedTime() > sf::seconds(60)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return Xdotool::eTimedOut;
        }
        sf::sleep(sf::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Xdotool::eDone : Xdotool::eFailed;
}

// Whether the key reaches the wanted state; a loaded machine may take its time.
bool KeyBecomes(sf::Keyboard::Key key, bool down)
{
    sf::Clock waited;
    while (IsKeyDown(key) != down) {
        if (waited.getElapsedTime() > sf::seconds(30))
            return false;
        sf::sleep(sf::milliseconds(10));
    }
    return true;
}

// Holds a key on the test's X display for the life of the object. The X server keeps a fake key
// press down even after the client that made it has gone, so the key is let go of explicitly:
// left down, it would stay held for every later test on the shared display.
class HeldKey {
public:
    HeldKey(const std::string& keysym, sf::Keyboard::Key key)
        : m_window(sf::VideoMode(64, 64), "keys"), m_keysym(keysym), m_key(key)
    {
        // The press goes to a window of ours, never to another test's. xdotool sends it through
        // the XTEST extension, which changes the keyboard state itself (not just one window's
        // events).
        m_press = RunXdotool({"windowfocus", "--sync", std::to_string(m_window.getSystemHandle()),
                              "keydown", keysym});
    }
    ~HeldKey()
    {
        // Sent even after a press that timed out: it may have reached the server.
        const Xdotool release = RunXdotool({"keyup", m_keysym});
        if (m_press != Xdotool::eFailed) {
            EXPECT_EQ(release, Xdotool::eDone);
            EXPECT_TRUE(KeyBecomes(m_key, false)) << m_keysym << " stays held";
        }
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    // eFailed when xdotool is missing or cannot reach the display.
    Xdotool Press() const { return m_press; }

private:
    sf::Window m_window;
    std::string m_keysym;
    sf::Keyboard::Key m_key;
    Xdotool m_press = Xdotool::eFailed;
};

} // namespace

TEST(KeyMapHeld, PressedWhileTheBoundKeyIsHeldAndLogged)
{
    testing_support::TempWorkDir dir;
    KeyMap keys;
    keys.SetKey("KMScrollUp", sf::Keyboard::Up);
    keys.SetKey("KMScrollDown", sf::Keyboard::Down);
    EXPECT_FALSE(keys.IsActionPressed("KMScrollUp"));
    {
        HeldKey up("Up", sf::Keyboard::Up);
        if (up.Press() == Xdotool::eFailed)
            GTEST_SKIP() << "xdotool cannot reach the display";
        ASSERT_EQ(up.Press(), Xdotool::eDone) << "xdotool did not finish";
        ASSERT_TRUE(KeyBecomes(sf::Keyboard::Up, true));
        EXPECT_TRUE(keys.IsActionPressed("KMScrollUp"));
        EXPECT_TRUE(keys.IsActionPressed("KMScrollUp"));
        EXPECT_FALSE(keys.IsActionPressed("KMScrollDown"));
        EXPECT_FALSE(keys.IsActionPressed("KMUnbound"));
    }
    const std::string log = dir.ReadFile("log.txt");
    std::size_t n = 0;
    for (std::size_t at = log.find("\nKey pressed tested: Up"); at != std::string::npos;
         at = log.find("\nKey pressed tested: Up", at + 1))
        ++n;
    EXPECT_EQ(n, 2u) << log;
    EXPECT_EQ(log.find("Key pressed tested: Down"), std::string::npos);
}
