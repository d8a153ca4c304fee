#pragma once

#include <string>
#include <vector>

#include "storage/Storage.h"

namespace solk {

// Generated catalogue pictures for the demonstration data, as JPEG files.

// 400 × 400: the item's product drawn in its colour; slot 1 to 3 show other views.
std::string stockPicture(const StockItem& item, int slot);
// 430 × 160: the brand's emblem and name.
std::string brandPicture(const std::string& band, int index);
// 1080 × 384: a banner with a title and the products of the given items.
std::string advertPicture(int index, const std::string& title, const std::string& subtitle,
                          const std::vector<StockItem>& items);
// 300 × 300: a round badge with the company's short name.
std::string logoPicture(const std::string& text);

} // namespace solk
