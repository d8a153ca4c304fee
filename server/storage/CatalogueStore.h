#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// The vendors' stock, type groups, brand pictures and advertisements.
class CatalogueStore {
public:
    explicit CatalogueStore(Database& db) : m_db(db) {}

    // Stock lists are ordered by stock number.
    std::vector<StockItem> allStock(const std::string& vendor);
    // The text `write` makes of all the vendor's stock, kept until any stock is written.
    using StockText = std::function<std::string(const std::vector<StockItem>&)>;
    std::shared_ptr<const std::string> allStockText(const std::string& vendor,
                                                    const StockText& write);
    std::optional<StockItem> oneStock(const std::string& vendor, const std::string& partno);
    std::vector<StockItem> stockEqual(const std::string& vendor, StockField field,
                                      const std::string& value);
    std::vector<StockItem> stockInGroup(const std::string& vendor, std::int64_t groupid);
    // Items whose field holds `text` anywhere, ignoring ASCII case; wildcards are plain text.
    std::vector<StockItem> stockMatching(const std::string& vendor, StockField field,
                                         const std::string& text);
    std::vector<StockItem> stockOfBrandPicture(const std::string& vendor,
                                               const std::string& imagename);
    std::vector<StockItem> stockOfAdvert(const std::string& vendor, const std::string& imagename);
    // Adds the items whose numbers are not there yet, in one transaction; returns how many.
    std::size_t addStock(const std::string& vendor, const std::vector<StockItem>& items);
    // Adds or changes one item as `mode` allows; Refused when the number is there for an insert
    // only, or missing for an update only.
    SaveResult saveStock(const std::string& vendor, const StockItem& item, SaveMode mode);
    // The highest stock number in use (a longer number is higher); empty when there is none.
    std::string maxStockNumber(const std::string& vendor);
    bool hasStock(const std::string& vendor, const std::string& partno);
    // The deleted item, or none when there was no such item.
    std::optional<StockItem> deleteStock(const std::string& vendor, const std::string& partno);

    // Distinct non-empty values in use, sorted.
    std::vector<std::string> stockValues(const std::string& vendor, StockField field);
    std::vector<StockType> stockTypes(const std::string& vendor);

    std::vector<TypeGroup> typeGroups(const std::string& vendor);
    bool addTypeGroup(const std::string& vendor, const TypeGroup& group);
    // The group's types: those given to it and those its stock uses, sorted.
    std::vector<std::string> groupTypes(const std::string& vendor, std::int64_t groupid);
    void addGroupType(const std::string& vendor, std::int64_t groupid, const std::string& type);
    // A new group numbered one past the highest; returns its number.
    std::int64_t addNamedTypeGroup(const std::string& vendor, const std::string& groupname);
    // Removes the group with its types; the stock that was in it keeps its types and is in no
    // group. False when there was no such group.
    bool deleteTypeGroup(const std::string& vendor, std::int64_t groupid);
    // Puts the type in the group, out of any other, and the stock of that type with it. False
    // when there is no such group.
    bool putTypeInGroup(const std::string& vendor, std::int64_t groupid, const std::string& type);
    // Takes the type out of its group; the stock of that type keeps it and is in no group. False
    // when the type was in none.
    bool removeGroupType(const std::string& vendor, const std::string& type);

    std::vector<Brand> brands(const std::string& vendor);
    bool addBrandPicture(const std::string& vendor, const std::string& imagename);
    // Ties the brand name to the picture (a brand name has at most one).
    void tieBrand(const std::string& vendor, const std::string& imagename, const std::string& band);
    bool hasBrandPicture(const std::string& vendor, const std::string& imagename);
    // The brand names tied to the picture, sorted.
    std::vector<std::string> brandGroup(const std::string& vendor, const std::string& imagename);
    void untieBrand(const std::string& vendor, const std::string& band);
    // Removes the picture and unties its brand names; false when there was no such picture.
    bool deleteBrandPicture(const std::string& vendor, const std::string& imagename);

    std::vector<Advert> adverts(const std::string& vendor);
    bool addAdvert(const std::string& vendor, const std::string& imagename);
    // Ties the stock number to the advertisement (a stock number has at most one).
    void tieAdvertStock(const std::string& vendor, const std::string& imagename,
                        const std::string& partno);
    bool hasAdvert(const std::string& vendor, const std::string& imagename);
    // The stock numbers tied to the advertisement, sorted.
    std::vector<std::string> advertStock(const std::string& vendor, const std::string& imagename);
    void untieAdvertStock(const std::string& vendor, const std::string& partno);
    // Removes the advertisement and unties its stock numbers; false when there was none.
    bool deleteAdvert(const std::string& vendor, const std::string& imagename);

    // The vendor's logo pictures, sorted.
    std::vector<std::string> logos(const std::string& vendor);
    bool addLogo(const std::string& vendor, const std::string& imagename);
    // Makes a logo of the vendor's the logo in use; false when the vendor has no such logo.
    bool useLogo(const std::string& vendor, const std::string& imagename);
    // Removes the logo; a vendor or customer record that showed it is left with no logo (an
    // empty name). False when there was no such logo.
    bool deleteLogo(const std::string& vendor, const std::string& imagename);

private:
    std::vector<StockItem> stockWhere(const std::string& condition, const Database::Values& values);
    // As stockWhere, on a reading connection; the lock must not be held.
    std::vector<StockItem> readStock(const std::string& condition, const Database::Values& values);

    struct KeptText {
        std::uint64_t generation = 0;
        std::shared_ptr<const std::string> text;
    };

    Database& m_db;
    std::mutex m_answerMutex;
    std::map<std::string, KeptText> m_allStockTexts;
};

} // namespace solk
