/*
 * Keeps time-limited claims on names in the name_reservations table, one row per vendor, kind and
 * name. A row counts as held while its expires value is greater than the caller's now, and that
 * one test is shared by the reserving and the reading methods. Time comes in as an argument, so a
 * caller should use one clock for all of them. The methods take the database lock first, and
 * expired rows may stay in the table until a later reservation of the same vendor sweeps them out.
 */
#include "storage/ReservationStore.h"

namespace solk {

// With now 1000 and until 1600, the name is held up to 1599 and free again at 1600. A second call
// by the same salesman passes the holder check and replaces the end time with the new until,
// whether that is later or earlier.
bool ReservationStore::reserve(const std::string& vendor, const std::string& kind,
                               const std::string& name, const std::string& saleman,
                               std::int64_t now, std::int64_t until) {
    auto guard = m_db.lock();
    // The holder check and the write belong together: if another writer got in between them, two
    // salesmen could both see the name as free and both be told they have it.
    return m_db.inTransaction([&] {
        // An expired row is filtered out here, so a name whose time has run out looks the same as
        // one that was never reserved.
        auto current = m_db.selectOne<std::string>(
            "SELECT saleman FROM name_reservations"
            " WHERE vendor = ? AND kind = ? AND name = ? AND expires > ?",
            {vendor, kind, name, now});
        if (current && *current != saleman)
            return false;
        // The conflict branch serves two cases: the salesman renewing his own row, and a row of
        // another salesman that has expired but still occupies the primary key. A plain INSERT
        // would fail in both.
        m_db.execute("INSERT INTO name_reservations (vendor, kind, name, saleman, expires)"
                     " VALUES (?, ?, ?, ?, ?) ON CONFLICT (vendor, kind, name)"
                     " DO UPDATE SET saleman = excluded.saleman, expires = excluded.expires",
                     {vendor, kind, name, saleman, until});
        // Sweeps the vendor's expired rows of every kind, not just this one, which keeps the table
        // small without a separate cleanup job. The test is the exact opposite of the one for held
        // names, so a live reservation is not touched.
        m_db.execute("DELETE FROM name_reservations WHERE vendor = ? AND expires <= ?",
                     {vendor, now});
        return true;
    });
}

std::optional<std::string> ReservationStore::holder(const std::string& vendor,
                                                    const std::string& kind,
                                                    const std::string& name, std::int64_t now) {
    auto guard = m_db.lock();
    return m_db.selectOne<std::string>(
        "SELECT saleman FROM name_reservations"
        " WHERE vendor = ? AND kind = ? AND name = ? AND expires > ?",
        {vendor, kind, name, now});
}

// The primary key allows a name once per vendor and kind, so the sorted result has no duplicates;
// it is empty when nothing is held.
std::vector<std::string> ReservationStore::held(const std::string& vendor, const std::string& kind,
                                                std::int64_t now) {
    auto guard = m_db.lock();
    return m_db.select<std::string>("SELECT name FROM name_reservations"
                                    " WHERE vendor = ? AND kind = ? AND expires > ? ORDER BY name",
                                    {vendor, kind, now});
}

// Matches on the key alone, whoever the holder is and whether or not the time has run out.
// Releasing a name that has no row changes nothing.
void ReservationStore::release(const std::string& vendor, const std::string& kind,
                               const std::string& name) {
    auto guard = m_db.lock();
    m_db.execute("DELETE FROM name_reservations WHERE vendor = ? AND kind = ? AND name = ?",
                 {vendor, kind, name});
}

} // namespace solk
