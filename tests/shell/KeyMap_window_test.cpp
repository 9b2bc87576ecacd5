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

// Holds a key on the test's X display for the life of the object. The X server lets go of a
// fake key press when the client that made it disconnects, so xdotool stays connected (sleeping)
// until it is stopped here.
class HeldKey {
public:
    explicit HeldKey(const std::string& keysym, sf::Keyboard::Key key)
        : m_window(sf::VideoMode(64, 64), "keys")
    {
        // With the focus on a window of ours, xdotool sends the key through the XTEST extension,
        // which changes the keyboard state itself (and not just one window's events).
        std::string args[] = {
            "xdotool", "windowfocus", "--sync", std::to_string(m_window.getSystemHandle()),
            "keydown", keysym,        "sleep",  "60",
            "keyup",   keysym};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        sf::Clock waited;
        while (m_pid > 0 && !m_ok && waited.getElapsedTime() < sf::seconds(10)) {
            m_ok = IsKeyDown(key);
            if (!m_ok)
                sf::sleep(sf::milliseconds(10));
        }
    }
    ~HeldKey()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Ok() const { return m_ok; }

private:
    sf::Window m_window;
    pid_t m_pid = 0;
    bool m_ok = false;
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
        if (!up.Ok())
            GTEST_SKIP() << "xdotool cannot reach the display";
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
