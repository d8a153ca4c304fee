#pragma once

#include <functional>
#include <mutex>
#include <string_view>

namespace solk {

// One line per request: method, route, status and time taken. Never field values.
class RequestLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    explicit RequestLog(Sink sink) : m_sink(std::move(sink)) {}

    void write(std::string_view line);

private:
    std::mutex m_mutex;
    Sink m_sink;
};

} // namespace solk
