#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// The vendors' customers. Where a `fixsalemen` is given, only the customers fixed to that
// salesman are reached; an empty one reaches all of the vendor's.
class CustomerStore {
public:
    explicit CustomerStore(Database& db) : m_db(db) {}

    // By number.
    std::vector<Customer> all(const std::string& vendor, const std::string& fixsalemen);
    // Customers whose field holds `text` anywhere, ignoring ASCII case; wildcards are plain.
    std::vector<Customer> matching(const std::string& vendor, const std::string& fixsalemen,
                                   CustomerField field, const std::string& text);
    std::optional<Customer> find(const std::string& vendor, const std::string& number,
                                 const std::string& fixsalemen);
    bool remove(const std::string& vendor, const std::string& number,
                const std::string& fixsalemen);
    // The highest customer number of the vendor, longer numbers higher; empty for none.
    std::string maxNumber(const std::string& vendor);
    // Inserts the customer, or updates every field of the one with its number except its id,
    // picture and fixed salesman. Refused when that customer is outside `fixsalemen`'s scope, or
    // when `mode` forbids what the number calls for.
    SaveResult save(const std::string& vendor, const Customer& customer,
                    const std::string& fixsalemen, SaveMode mode = SaveMode::InsertOrUpdate);
    // Adds the customer as it is when its number is free; for the seed.
    bool add(const std::string& vendor, const Customer& customer);
    std::vector<std::string> areas(const std::string& vendor);

    // Setup pages: customer accounts by their `customerid`.
    // The customers that have an account id, by number.
    std::vector<Customer> accounts(const std::string& vendor, const std::string& fixsalemen);
    std::optional<Customer> byAccount(const std::string& vendor, const std::string& customerid,
                                      const std::string& fixsalemen);
    // Fixes the account's customer to `saleman` (empty: to nobody); false for an unknown account.
    bool setFixedSalesman(const std::string& vendor, const std::string& customerid,
                          const std::string& saleman);

private:
    std::vector<Customer> where(const std::string& condition, const Database::Values& values);

    Database& m_db;
};

} // namespace solk
