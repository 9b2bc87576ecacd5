#pragma once

// An X server of a test's own, and the game's window on it driven with xdotool: real pointer and
// key events, as a player sends them.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// The command's standard output.
std::string Shell(const std::string& command);

// Polls the condition every 100 ms until it holds or the time (stretched in a ThreadSanitizer
// build, which runs the game far slower) has passed; its last answer.
bool WaitFor(const std::function<bool()>& condition, double seconds);

// The server lives as long as the object, so that the one window titled "Devav Of Zun" on it is
// the test's: the other window tests share the suite's display.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":<n>", empty when the server did not start.
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// One window of a display, found by its title, and xdotool aimed at it. Coordinates are the
// window's own.
class XdoWindow {
public:
    explicit XdoWindow(const std::string& display);
    XdoWindow(const XdoWindow&) = delete;
    XdoWindow& operator=(const XdoWindow&) = delete;
    // Waits for the runs still going.
    ~XdoWindow();

    // Waits for the window of that exact title.
    bool Find(const std::string& title, double seconds);
    const std::string& Id() const { return m_window; }
    void Key(const std::string& key) const;
    void Click(int x, int y) const;
    // The window's size, from the server.
    void Geometry(int& width, int& height) const;
    // The same xdotool arguments run in the background, so that a caller on the game's own
    // thread keeps its loop going while the events arrive; several, one after another.
    void Start(const std::vector<std::string>& runs);

private:
    void ForgetEnded(); // drops the runs that have ended

    std::string m_xdotool;
    std::string m_window;
    std::vector<pid_t> m_runs; // started in the background, not yet seen to end
};

} // namespace testing_support
