#pragma once

#include "ui/hud/HandlerCalls.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The handlers a widget has run since the test started listening, by name, oldest first. The
// list is shared with the widget's listener, so either may go first.
class HeardCalls {
public:
    explicit HeardCalls(HandlerCalls& widget)
    {
        widget.Listen([calls = m_calls](const std::string& name) { calls->push_back(name); });
    }

    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(m_calls->begin(), m_calls->end(), name));
    }
    void Clear() { m_calls->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> m_calls =
        std::make_shared<std::vector<std::string>>();
};

} // namespace testing_support
