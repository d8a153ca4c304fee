/*
 * Hands lines to the sink one at a time under a mutex.
 */
#include "http/RequestLog.h"

namespace solk {

void RequestLog::write(std::string_view line) {
    std::lock_guard lock(m_mutex);
    m_sink(line);
}

} // namespace solk
