/*
 * Looks up how a currency's amounts are written, in a table parsed from JSON text on the first
 * call and kept for the rest of the process. A code missing there gets the HKD entry, and if that
 * is missing too, a default MoneyStyle.
 */
#include "printing/CurrencyTable.h"

#include <map>

#include <Poco/Exception.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>

namespace solk {

extern const char* const currencyTableText;

namespace {

std::map<std::string, money::MoneyStyle> readTable() {
    std::map<std::string, money::MoneyStyle> table;
    try {
        const auto root =
            Poco::JSON::Parser().parse(currencyTableText).extract<Poco::JSON::Object::Ptr>();
        for (const auto& [code, value] : *root) {
            const auto entry = value.extract<Poco::JSON::Object::Ptr>();
            money::MoneyStyle style;
            // An entry without a symbol is written with its code, one without decimal_digits with
            // two decimals.
            style.symbol = entry->optValue<std::string>("symbol", code);
            style.digits = entry->optValue<int>("decimal_digits", 2);
            table[code] = style;
        }
    } catch (const Poco::Exception&) {
        // A broken table writes every amount with "$" and two decimals.
    }
    return table;
}

} // namespace

money::MoneyStyle currencyStyle(const std::string& code) {
    static const std::map<std::string, money::MoneyStyle> table = readTable();
    auto found = table.find(code);
    if (found == table.end())
        found = table.find("HKD");
    return found == table.end() ? money::MoneyStyle() : found->second;
}

} // namespace solk
