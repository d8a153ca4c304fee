#pragma once

#include <string>

#include "money/MoneyRules.h"

namespace solk {

// How amounts of a currency are written: its symbol and decimals from the application's
// currency table. A code that is not in the table (or none) is written as HKD, the currency
// the application falls back to at sign-in.
money::MoneyStyle currencyStyle(const std::string& code);

} // namespace solk
