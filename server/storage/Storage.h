#pragma once

#include <memory>
#include <string>

#include "storage/AccountStore.h"
#include "storage/CatalogueStore.h"
#include "storage/Clock.h"
#include "storage/CustomerStore.h"
#include "storage/Database.h"
#include "storage/OrderStore.h"
#include "storage/Records.h"
#include "storage/RegistrationStore.h"
#include "storage/ReservationStore.h"

namespace solk {

// All persistent data of the server: one database whose schema is brought up to date in code,
// and a store for each kind of data over it. Calls are serialised on one session.
class Storage {
public:
    static std::unique_ptr<Storage> openSqlite(const std::string& path);
    Storage(const std::string& connector, const std::string& connectionString);

    // Applies the migration steps the database has not seen yet, up to schema `target`.
    void migrate(int target = latestSchemaVersion());
    int schemaVersion();
    static int latestSchemaVersion();

    // The time every store and check goes by.
    Clock& clock() { return m_clock; }
    AccountStore& accounts() { return m_accounts; }
    CatalogueStore& catalogue() { return m_catalogue; }
    CustomerStore& customers() { return m_customers; }
    OrderStore& orders() { return m_orders; }
    ReservationStore& reservations() { return m_reservations; }
    RegistrationStore& registrations() { return m_registrations; }

    // The stored value of a server setting; `value` is stored first when there is none.
    std::string keepSetting(const std::string& name, const std::string& value);

private:
    int schemaVersionLocked();

    Database m_db;
    Clock m_clock;
    AccountStore m_accounts{m_db, m_clock};
    CatalogueStore m_catalogue{m_db};
    CustomerStore m_customers{m_db};
    OrderStore m_orders{m_db};
    ReservationStore m_reservations{m_db};
    RegistrationStore m_registrations{m_db, m_clock};
};

} // namespace solk
