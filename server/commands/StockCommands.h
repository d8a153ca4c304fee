#pragma once

#include <cstdint>
#include <string>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "storage/Storage.h"

namespace solk {

// Adding and changing stock items: the next free stock number, held for the salesman who asked
// for it, and the save that never overwrites an item when it means to add one.
class StockCommands {
public:
    // How long a stock number handed out stays held for the salesman who asked.
    static constexpr std::int64_t HoldSeconds = 30 * 60;

    StockCommands(Storage& storage, Access& access);
    void addTo(CommandTable& table);

private:
    Answer getMaxStockNo(const Form&, const Caller& caller);
    Answer saveStock(const Form& form, const Caller& caller);
    bool heldByOther(const Caller& caller, const std::string& number, std::int64_t now);

    Storage& m_storage;
    Access& m_access;
};

} // namespace solk
