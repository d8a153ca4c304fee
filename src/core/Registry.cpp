/*
 * Builds the registry and tears down its controllers. A reset deletes them newest first, then
 * raises the generation and restores the session defaults; the scheduler stays.
 */
#include "Registry.h"

#include "Consts.h"
#include "Scheduler.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

Registry::Registry() {
    setScheduler(std::make_unique<AppScheduler>());
}

void Registry::reset() {
    // Each controller leaves both containers before its destructor runs, so that destructor can
    // still fetch older ones. The loop tests the list anew, so one built during the teardown is
    // deleted as well.
    while (!m_owned.empty()) {
        auto last = std::move(m_owned.back());
        m_owned.pop_back();
        for (auto it = m_index.begin(); it != m_index.end(); ++it) {
            if (it->second == last.get()) {
                m_index.erase(it);
                break;
            }
        }
        last.reset();
    }
    ++m_generation;
    Consts::resetToDefaults();
}

QList<QObject*> Registry::instances() const {
    QList<QObject*> built;
    for (const auto& owned : m_owned)
        built.append(owned.get());
    return built;
}

void Registry::setScheduler(std::unique_ptr<Scheduler> scheduler) {
    m_scheduler = std::move(scheduler);
    Scheduler::install(m_scheduler.get());
}
