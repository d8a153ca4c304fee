#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"

namespace solk {

// Names handed out to one salesman for a while (stock numbers, picture names), so that two
// devices adding at once never take the same one. Times are seconds since the epoch.
class ReservationStore {
public:
    explicit ReservationStore(Database& db) : m_db(db) {}

    // Reserves `name` of `kind` for the salesman until `until`; false when another salesman
    // holds it and his reservation has not run out. Renews the salesman's own.
    bool reserve(const std::string& vendor, const std::string& kind, const std::string& name,
                 const std::string& saleman, std::int64_t now, std::int64_t until);
    // The salesman who holds `name` at `now`, if anyone.
    std::optional<std::string> holder(const std::string& vendor, const std::string& kind,
                                      const std::string& name, std::int64_t now);
    // Every name of `kind` held at `now`, by anyone.
    std::vector<std::string> held(const std::string& vendor, const std::string& kind,
                                  std::int64_t now);
    void release(const std::string& vendor, const std::string& kind, const std::string& name);

private:
    Database& m_db;
};

} // namespace solk
