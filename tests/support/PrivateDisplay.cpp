#include "support/PrivateDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

// The game under ThreadSanitizer runs some 20 to 40 times slower than a plain build: a new
// game's first day of water alone takes 10 to 20 seconds there instead of half a second. Each
// wait for the game is stretched by this factor in such a build only.
#if defined(__SANITIZE_THREAD__)
constexpr double kSlowdown = 8.0;
#else
constexpr double kSlowdown = 1.0;
#endif

} // namespace

std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

bool WaitFor(const std::function<bool()>& condition, double seconds)
{
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * kSlowdown);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

PrivateDisplay::PrivateDisplay()
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // Without -noreset the server resets each time its last client leaves, and drops a
        // client still connecting then: a game started right after the test's last xdotool
        // call would find no display.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections; a loaded machine may
    // take a while to get it there.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        m_name = ":" + number;
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

XdoWindow::XdoWindow(const std::string& display) : m_xdotool("DISPLAY=" + display + " xdotool ")
{
}

bool XdoWindow::Find(const std::string& title, double seconds)
{
    const std::string find = m_xdotool + "search --name '^" + title + "$' 2>/dev/null";
    return WaitFor(
        [&] {
            std::istringstream ids(Shell(find));
            return static_cast<bool>(ids >> m_window);
        },
        seconds);
}

void XdoWindow::Key(const std::string& key) const
{
    Shell(m_xdotool + "windowfocus --sync " + m_window + " 2>/dev/null");
    Shell(m_xdotool + "key --window " + m_window + " " + key);
}

void XdoWindow::Click(int x, int y) const
{
    // The game places a press where its event says, whatever pointer it saw last.
    Shell(m_xdotool + "mousemove --window " + m_window + " " + std::to_string(x) + " " +
          std::to_string(y) + " click --window " + m_window + " 1");
}

void XdoWindow::Geometry(int& width, int& height) const
{
    width = height = 0;
    std::smatch m;
    const std::string out = Shell(m_xdotool + "getwindowgeometry " + m_window);
    if (std::regex_search(out, m, std::regex("Geometry: (\\d+)x(\\d+)"))) {
        width = std::stoi(m[1]);
        height = std::stoi(m[2]);
    }
}

XdoWindow::~XdoWindow()
{
    for (const pid_t run : m_runs) {
        waitpid(run, nullptr, 0);
    }
}

void XdoWindow::Start(const std::vector<std::string>& runs)
{
    ForgetEnded();
    std::string command;
    for (const std::string& arguments : runs) {
        command += (command.empty() ? "" : "; ") + m_xdotool + arguments + " >/dev/null 2>&1";
    }
    const pid_t run = fork();
    if (run == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (run > 0) {
        m_runs.push_back(run);
    }
}

void XdoWindow::ForgetEnded()
{
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [](pid_t run) { return waitpid(run, nullptr, WNOHANG) != 0; }),
                 m_runs.end());
}

} // namespace testing_support
