#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The handlers a widget has run, by name, oldest first. The widgets whose drawing and inner
// working are not built yet keep it, so the routing that reaches them can be seen. Main thread.
class HandlerCalls {
public:
    void Record(const std::string& name) { m_calls.push_back(name); }
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), name));
    }
    const std::vector<std::string>& GetAll() const { return m_calls; }
    void Clear() { m_calls.clear(); }

private:
    std::vector<std::string> m_calls;
};
