#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Scheduler;

// Owns the one shared instance of each controller. Tests reset it between cases.
class Registry {
public:
    static Registry& instance();

    template <typename T> T& get() {
        const std::type_index key(typeid(T));
        auto found = m_index.find(key);
        if (found != m_index.end())
            return *static_cast<T*>(found->second);
        // Construction may itself fetch other controllers.
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        m_index.emplace(key, raw);
        m_owned.push_back(std::move(owned));
        return *raw;
    }
    template <typename T> bool has() const { return m_index.count(std::type_index(typeid(T))); }

    // Deletes every controller (newest first) and puts the session state back to its defaults.
    void reset();
    // Counts the resets: instances of one generation were built (and connected) together.
    int generation() const { return m_generation; }
    // The controllers built so far, oldest first.
    QList<QObject*> instances() const;

    Scheduler& scheduler() { return *m_scheduler; }
    // Replaces the scheduler (tests install a manual one); the registry owns it.
    void setScheduler(std::unique_ptr<Scheduler> scheduler);

private:
    Registry();
    std::unique_ptr<Scheduler> m_scheduler;
    std::unordered_map<std::type_index, QObject*> m_index;
    std::vector<std::unique_ptr<QObject>> m_owned;
    int m_generation = 0;
};

#define SOLK_SHARED_INSTANCE(Class)                                                                \
public:                                                                                            \
    static Class& Get() {                                                                          \
        return Registry::instance().get<Class>();                                                  \
    }
