#pragma once

#include <functional>
#include <string>
#include <utility>

// Where the widgets whose drawing and inner working are not built yet report, by name, each
// handler they run, so that the routing that reaches them can be seen. The game sets no
// listener and keeps nothing; a test sets one. Main thread.
class HandlerCalls {
public:
    using Listener = std::function<void(const std::string&)>;

    void Record(const std::string& name) const
    {
        if (m_listener)
            m_listener(name);
    }
    void Listen(Listener listener) { m_listener = std::move(listener); }

private:
    Listener m_listener;
};
