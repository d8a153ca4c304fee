/*
 * Stores each vendor's catalogue: stock items, type groups, brand pictures, logos and adverts.
 * Stock lists go through readStock, which uses a reader and does not take the database lock, while
 * the other queries and all writes take it. Changes that touch several tables run in one
 * transaction, so that group numbers, ties and picture names do not point at rows already deleted.
 * The full stock list is also kept as finished text per vendor, and a generation count of stock
 * writes tells when that text is out of date.
 */
#include "storage/CatalogueStore.h"

#include "storage/SqlText.h"

namespace solk {

using mapping::columnList;
using mapping::placeholders;

namespace {

// Column names come from this table only, never from a request.
const char* column(StockField field) {
    switch (field) {
    case StockField::Number:
        return "partno";
    case StockField::Name:
        return "partname";
    case StockField::Type:
        return "type";
    case StockField::Band:
        return "band";
    case StockField::Level:
        return "level";
    case StockField::Colour:
        return "colour";
    case StockField::Packing:
        return "packing";
    case StockField::Unit:
        return "unit";
    case StockField::Barcode:
        return "barcode";
    }
    // Reached just for a value outside the enumerators; the queries still get a real column name
    // then.
    return "partno";
}

} // namespace

// For use with the lock held, as in deleteStock, where the read must belong to the same
// transaction as the deletes. Lists that need no lock go through readStock. The condition is
// pasted into the SQL in both, so it must not contain a caller's text.
std::vector<StockItem> CatalogueStore::stockWhere(const std::string& condition,
                                                  const Database::Values& values) {
    return m_db.select<StockItem>("SELECT " + columnList<StockItem>() + " FROM stock WHERE " +
                                      condition + " ORDER BY partno",
                                  values);
}

std::vector<StockItem> CatalogueStore::readStock(const std::string& condition,
                                                 const Database::Values& values) {
    const std::string sql =
        "SELECT " + columnList<StockItem>() + " FROM stock WHERE " + condition + " ORDER BY partno";
    return m_db.read([&](Reader& reader) {
        std::vector<StockItem> items;
        auto rows = reader.query(sql, values);
        while (rows.next())
            items.push_back(readRecord<StockItem>(rows));
        return items;
    });
}

std::vector<StockItem> CatalogueStore::allStock(const std::string& vendor) {
    return readStock("vendor = ?", {vendor});
}

// The text is kept by vendor alone, not by the function that wrote it, so callers must pass
// functions that give the same text for the same items. The shared pointer keeps a text alive for
// its reader after the entry has been replaced.
std::shared_ptr<const std::string> CatalogueStore::allStockText(const std::string& vendor,
                                                                const StockText& write) {
    {
        std::lock_guard held(m_answerMutex);
        auto it = m_allStockTexts.find(vendor);
        // The count covers the stock of all vendors together, so a write for one vendor also makes
        // the others' texts out of date.
        if (it != m_allStockTexts.end() && it->second.generation == m_db.generation(Watched::Stock))
            return it->second.text;
    }
    // Kept only when no stock was written between this count and the read that follows it.
    const std::uint64_t generation = m_db.generation(Watched::Stock);
    // Reading and writing out the list happen without the mutex, so other vendors' answers are not
    // held up. Two callers may then build the same text at once, which costs time but does no
    // harm.
    auto text = std::make_shared<const std::string>(write(allStock(vendor)));
    std::lock_guard held(m_answerMutex);
    // If the count was 7 before the read and is 8 now, this caller still gets its text, but it is
    // not stored, because it may lack the newer write.
    if (generation == m_db.generation(Watched::Stock))
        m_allStockTexts[vendor] = {generation, text};
    return text;
}

std::optional<StockItem> CatalogueStore::oneStock(const std::string& vendor,
                                                  const std::string& partno) {
    auto items = readStock("vendor = ? AND partno = ?", {vendor, partno});
    if (items.empty())
        return std::nullopt;
    return std::move(items.front());
}

// A column name cannot be bound as a value, so it is joined into the SQL from the fixed table in
// column; the value itself is bound.
std::vector<StockItem> CatalogueStore::stockEqual(const std::string& vendor, StockField field,
                                                  const std::string& value) {
    return readStock(std::string("vendor = ? AND ") + column(field) + " = ?", {vendor, value});
}

std::vector<StockItem> CatalogueStore::stockInGroup(const std::string& vendor,
                                                    std::int64_t groupid) {
    return readStock("vendor = ? AND groupid = ?", {vendor, groupid});
}

std::vector<StockItem> CatalogueStore::stockMatching(const std::string& vendor, StockField field,
                                                     const std::string& text) {
    // The C++ literal yields a single backslash as the SQL escape character. It has to be the one
    // sql::containsPattern puts before wildcards, or a % typed by a user would match anything.
    return readStock(std::string("vendor = ? AND ") + column(field) + " LIKE ? ESCAPE '\\'",
                     {vendor, sql::containsPattern(text)});
}

std::vector<StockItem> CatalogueStore::stockOfBrandPicture(const std::string& vendor,
                                                           const std::string& imagename) {
    // The vendor is bound twice, for the stock and for the subquery, so a brand name tied by
    // another vendor does not count. An empty imagename finds nothing, even if ties with an empty
    // name exist.
    return readStock("vendor = ? AND band IN (SELECT band FROM brand_names"
                     " WHERE vendor = ? AND imagename = ? AND imagename <> '')",
                     {vendor, vendor, imagename});
}

std::vector<StockItem> CatalogueStore::stockOfAdvert(const std::string& vendor,
                                                     const std::string& imagename) {
    // Works like stockOfBrandPicture, but the ties name single items by partno, so other items of
    // the same brand are not included.
    return readStock("vendor = ? AND partno IN (SELECT partno FROM advert_stock"
                     " WHERE vendor = ? AND imagename = ? AND imagename <> '')",
                     {vendor, vendor, imagename});
}

std::size_t CatalogueStore::addStock(const std::string& vendor,
                                     const std::vector<StockItem>& items) {
    auto lock = m_db.lock();
    const std::string sql = "INSERT OR IGNORE INTO stock (vendor, " + columnList<StockItem>() +
                            ") VALUES (?, " + placeholders<StockItem>() + ")";
    return m_db.inTransaction([&] {
        std::size_t added = 0;
        // An ignored insert adds 0, so three items of which one conflicts with a stored row give
        // 2, and that stored row is not changed. One transaction spans the whole list.
        for (const StockItem& item : items)
            added += m_db.write(sql, {vendor}, item);
        return added;
    });
}

SaveResult CatalogueStore::saveStock(const std::string& vendor, const StockItem& item,
                                     SaveMode mode) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        const bool exists =
            m_db.selectOne<std::string>("SELECT partno FROM stock WHERE vendor = ? AND partno = ?",
                                        {vendor, item.partno})
                .has_value();
        // An existing item is refused under InsertOnly and a new one under UpdateOnly; other
        // combinations go on to the write. Nothing has been changed at this point.
        if (exists ? mode == SaveMode::InsertOnly : mode == SaveMode::UpdateOnly)
            return SaveResult::Refused;
        // An update is a delete followed by an insert, so the whole row is replaced, and a column
        // outside StockItem would fall back to its default. The transaction keeps the item from
        // being lost between the two steps. Unlike deleteStock, this leaves the item's advert tie
        // alone.
        if (exists)
            m_db.execute("DELETE FROM stock WHERE vendor = ? AND partno = ?",
                         {vendor, item.partno});
        m_db.write("INSERT INTO stock (vendor, " + columnList<StockItem>() + ") VALUES (?, " +
                       placeholders<StockItem>() + ")",
                   {vendor}, item);
        return exists ? SaveResult::Updated : SaveResult::Inserted;
    });
}

std::string CatalogueStore::maxStockNumber(const std::string& vendor) {
    auto lock = m_db.lock();
    // Sorts by length before text, since text order alone would put 999 above 1000. Longer numbers
    // win whatever their characters, and a vendor without stock gives an empty string.
    return m_db
        .selectOne<std::string>("SELECT partno FROM stock WHERE vendor = ?"
                                " ORDER BY LENGTH(partno) DESC, partno DESC LIMIT 1",
                                {vendor})
        .value_or(std::string());
}

bool CatalogueStore::hasStock(const std::string& vendor, const std::string& partno) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<std::string>("SELECT partno FROM stock WHERE vendor = ? AND partno = ?",
                                {vendor, partno})
        .has_value();
}

std::optional<StockItem> CatalogueStore::deleteStock(const std::string& vendor,
                                                     const std::string& partno) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&]() -> std::optional<StockItem> {
        // The item is read before its row goes, so that the caller can be given what was deleted.
        // An unknown partno ends here with nothing changed.
        auto items = stockWhere("vendor = ? AND partno = ?", {vendor, partno});
        if (items.empty())
            return std::nullopt;
        m_db.execute("DELETE FROM stock WHERE vendor = ? AND partno = ?", {vendor, partno});
        // Removes the tie as well; otherwise adverts and advertStock would go on naming an item
        // that is gone.
        m_db.execute("DELETE FROM advert_stock WHERE vendor = ? AND partno = ?", {vendor, partno});
        return std::move(items.front());
    });
}

std::vector<std::string> CatalogueStore::stockValues(const std::string& vendor, StockField field) {
    const std::string c = column(field);
    auto lock = m_db.lock();
    // Blank values are skipped by their trimmed form, but the values are returned and compared
    // untrimmed, so two that differ by a leading space are both listed.
    return m_db.select<std::string>("SELECT DISTINCT " + c +
                                        " FROM stock WHERE vendor = ? AND TRIM(" + c +
                                        ") <> '' ORDER BY " + c,
                                    {vendor});
}

std::vector<StockType> CatalogueStore::stockTypes(const std::string& vendor) {
    auto lock = m_db.lock();
    // Gives one row per type even when its items have different group numbers; the lowest is
    // taken, so 3 and 5 give 3.
    return m_db.select<StockType>("SELECT type, MIN(groupid) FROM stock WHERE vendor = ?"
                                  " AND TRIM(type) <> '' GROUP BY type ORDER BY type",
                                  {vendor});
}

std::vector<TypeGroup> CatalogueStore::typeGroups(const std::string& vendor) {
    auto lock = m_db.lock();
    return m_db.select<TypeGroup>("SELECT " + columnList<TypeGroup>() +
                                      " FROM type_groups WHERE vendor = ? ORDER BY groupid",
                                  {vendor});
}

// The caller chooses the groupid here, whereas addNamedTypeGroup picks the next free one. False
// means the insert was ignored and the stored group was kept.
bool CatalogueStore::addTypeGroup(const std::string& vendor, const TypeGroup& g) {
    auto lock = m_db.lock();
    return m_db.write("INSERT OR IGNORE INTO type_groups (vendor, " + columnList<TypeGroup>() +
                          ") VALUES (?, " + placeholders<TypeGroup>() + ")",
                      {vendor}, g) == 1;
}

std::vector<std::string> CatalogueStore::groupTypes(const std::string& vendor,
                                                    std::int64_t groupid) {
    auto lock = m_db.lock();
    // Joins the types listed for the group with those its stock items carry. UNION drops
    // duplicates, so a type found in both places appears once, and ORDER BY 1 sorts the combined
    // list.
    return m_db.select<std::string>("SELECT type FROM group_types WHERE vendor = ? AND groupid = ?"
                                    " UNION SELECT type FROM stock WHERE vendor = ? AND groupid = ?"
                                    " AND TRIM(type) <> '' ORDER BY 1",
                                    {vendor, groupid, vendor, groupid});
}

void CatalogueStore::addGroupType(const std::string& vendor, std::int64_t groupid,
                                  const std::string& type) {
    auto lock = m_db.lock();
    // An existing conflicting row wins here, while putTypeInGroup replaces it. The stock items'
    // own groupid is not touched either.
    m_db.execute("INSERT OR IGNORE INTO group_types (vendor, type, groupid) VALUES (?, ?, ?)",
                 {vendor, type, groupid});
}

std::int64_t CatalogueStore::addNamedTypeGroup(const std::string& vendor,
                                               const std::string& groupname) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // Takes one more than the highest number: groups 1 and 4 give 5, and a vendor without
        // groups gets 1 through COALESCE. The lock and the transaction cover both the choice and
        // the insert, so two callers cannot be given the same number.
        const auto groupid = static_cast<std::int64_t>(
            m_db.selectOne<Poco::Int64>(
                    "SELECT COALESCE(MAX(groupid), 0) + 1 FROM type_groups WHERE vendor = ?",
                    {vendor})
                .value_or(1));
        m_db.execute("INSERT INTO type_groups (vendor, groupid, groupname) VALUES (?, ?, ?)",
                     {vendor, groupid, groupname});
        return groupid;
    });
}

bool CatalogueStore::deleteTypeGroup(const std::string& vendor, std::int64_t groupid) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        m_db.execute("DELETE FROM group_types WHERE vendor = ? AND groupid = ?", {vendor, groupid});
        // Group number 0 means no group. Clearing the items matters because addNamedTypeGroup can
        // hand out a deleted highest number again, and the new group would otherwise take over the
        // old one's items.
        m_db.execute("UPDATE stock SET groupid = 0 WHERE vendor = ? AND groupid = ?",
                     {vendor, groupid});
        return m_db.execute("DELETE FROM type_groups WHERE vendor = ? AND groupid = ?",
                            {vendor, groupid}) > 0;
    });
}

bool CatalogueStore::putTypeInGroup(const std::string& vendor, std::int64_t groupid,
                                    const std::string& type) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // The group must exist first, or stock would be given a number that no group has.
        if (!m_db.selectOne<Poco::Int64>(
                "SELECT groupid FROM type_groups WHERE vendor = ? AND groupid = ?",
                {vendor, groupid}))
            return false;
        m_db.execute("INSERT OR REPLACE INTO group_types (vendor, type, groupid) VALUES (?, ?, ?)",
                     {vendor, type, groupid});
        // Copies the group to every item of the type, since stockInGroup goes by the number in the
        // stock row and not by group_types. Items added later are not covered by this update.
        m_db.execute("UPDATE stock SET groupid = ? WHERE vendor = ? AND type = ?",
                     {groupid, vendor, type});
        return true;
    });
}

bool CatalogueStore::removeGroupType(const std::string& vendor, const std::string& type) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        const std::size_t given =
            m_db.execute("DELETE FROM group_types WHERE vendor = ? AND type = ?", {vendor, type});
        const std::size_t used = m_db.execute(
            "UPDATE stock SET groupid = 0 WHERE vendor = ? AND type = ? AND groupid <> 0",
            {vendor, type});
        // A type may be listed, used by grouped items, or both, and either is enough for true.
        // With no listing but three grouped items the sum is 0 + 3; a repeated call gives 0 + 0
        // and false, because items already at 0 are left out.
        return given + used > 0;
    });
}

std::vector<Brand> CatalogueStore::brands(const std::string& vendor) {
    auto lock = m_db.lock();
    // The subquery keeps pictures without a tied brand in the list, with NULL for the name. When
    // several brands share a picture, the first in sort order is shown; brandGroup gives them all.
    return m_db.select<Brand>("SELECT p.imagename, (SELECT MIN(n.band) FROM brand_names n"
                              " WHERE n.vendor = p.vendor AND n.imagename = p.imagename)"
                              " FROM brand_pictures p WHERE p.vendor = ? ORDER BY p.imagename",
                              {vendor});
}

bool CatalogueStore::addBrandPicture(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.execute("INSERT OR IGNORE INTO brand_pictures (vendor, imagename) VALUES (?, ?)",
                        {vendor, imagename}) == 1;
}

void CatalogueStore::tieBrand(const std::string& vendor, const std::string& imagename,
                              const std::string& band) {
    auto lock = m_db.lock();
    // A brand has one picture per vendor, so tying it again moves it to the new one, while a
    // picture can serve many brands. Whether the picture exists is not checked here;
    // hasBrandPicture answers that.
    m_db.execute("INSERT INTO brand_names (vendor, band, imagename) VALUES (?, ?, ?)"
                 " ON CONFLICT (vendor, band) DO UPDATE SET imagename = excluded.imagename",
                 {vendor, band, imagename});
}

bool CatalogueStore::hasBrandPicture(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<std::string>(
            "SELECT imagename FROM brand_pictures WHERE vendor = ? AND imagename = ?",
            {vendor, imagename})
        .has_value();
}

std::vector<std::string> CatalogueStore::brandGroup(const std::string& vendor,
                                                    const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.select<std::string>(
        "SELECT band FROM brand_names WHERE vendor = ? AND imagename = ? ORDER BY band",
        {vendor, imagename});
}

void CatalogueStore::untieBrand(const std::string& vendor, const std::string& band) {
    auto lock = m_db.lock();
    m_db.execute("DELETE FROM brand_names WHERE vendor = ? AND band = ?", {vendor, band});
}

bool CatalogueStore::deleteBrandPicture(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // The ties go together with the picture, so no brand keeps the name of a deleted one. The
        // answer depends on the picture row alone, not on whether ties were found.
        m_db.execute("DELETE FROM brand_names WHERE vendor = ? AND imagename = ?",
                     {vendor, imagename});
        return m_db.execute("DELETE FROM brand_pictures WHERE vendor = ? AND imagename = ?",
                            {vendor, imagename}) == 1;
    });
}

std::vector<std::string> CatalogueStore::logos(const std::string& vendor) {
    auto lock = m_db.lock();
    return m_db.select<std::string>(
        "SELECT imagename FROM logos WHERE vendor = ? ORDER BY imagename", {vendor});
}

bool CatalogueStore::addLogo(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.execute("INSERT OR IGNORE INTO logos (vendor, imagename) VALUES (?, ?)",
                        {vendor, imagename}) == 1;
}

bool CatalogueStore::useLogo(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    // The EXISTS test makes check and change one statement, so a vendor cannot be given a logo
    // missing from its own list. False means that either the logo or the vendor was not found.
    return m_db.execute("UPDATE vendors SET logoname = ? WHERE number = ? AND EXISTS"
                        " (SELECT 1 FROM logos WHERE vendor = ? AND imagename = ?)",
                        {imagename, vendor, vendor, imagename}) == 1;
}

bool CatalogueStore::deleteLogo(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (m_db.execute("DELETE FROM logos WHERE vendor = ? AND imagename = ?",
                         {vendor, imagename}) != 1)
            return false;
        // Clears the name wherever it is still used: as the vendor's current logo, and as the
        // picture of its customers. Rows that use another picture are not matched.
        m_db.execute("UPDATE vendors SET logoname = '' WHERE number = ? AND logoname = ?",
                     {vendor, imagename});
        m_db.execute("UPDATE customers SET picturename = '' WHERE vendor = ? AND picturename = ?",
                     {vendor, imagename});
        return true;
    });
}

std::vector<Advert> CatalogueStore::adverts(const std::string& vendor) {
    auto lock = m_db.lock();
    // As in brands, an advert without items stays in the list, with NULL in place of a partno;
    // with several items, the first partno in sort order stands for them.
    return m_db.select<Advert>("SELECT a.imagename, (SELECT MIN(s.partno) FROM advert_stock s"
                               " WHERE s.vendor = a.vendor AND s.imagename = a.imagename)"
                               " FROM adverts a WHERE a.vendor = ? ORDER BY a.imagename",
                               {vendor});
}

bool CatalogueStore::addAdvert(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.execute("INSERT OR IGNORE INTO adverts (vendor, imagename) VALUES (?, ?)",
                        {vendor, imagename}) == 1;
}

void CatalogueStore::tieAdvertStock(const std::string& vendor, const std::string& imagename,
                                    const std::string& partno) {
    auto lock = m_db.lock();
    // An item belongs to one advert per vendor at most: tying it to a second one moves it there.
    // The advert's existence is not checked; hasAdvert does that.
    m_db.execute("INSERT INTO advert_stock (vendor, partno, imagename) VALUES (?, ?, ?)"
                 " ON CONFLICT (vendor, partno) DO UPDATE SET imagename = excluded.imagename",
                 {vendor, partno, imagename});
}

bool CatalogueStore::hasAdvert(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<std::string>("SELECT imagename FROM adverts WHERE vendor = ? AND imagename = ?",
                                {vendor, imagename})
        .has_value();
}

std::vector<std::string> CatalogueStore::advertStock(const std::string& vendor,
                                                     const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.select<std::string>(
        "SELECT partno FROM advert_stock WHERE vendor = ? AND imagename = ? ORDER BY partno",
        {vendor, imagename});
}

// Needs no imagename, since an item has a single tie. The advert itself stays, even when this was
// its last item.
void CatalogueStore::untieAdvertStock(const std::string& vendor, const std::string& partno) {
    auto lock = m_db.lock();
    m_db.execute("DELETE FROM advert_stock WHERE vendor = ? AND partno = ?", {vendor, partno});
}

bool CatalogueStore::deleteAdvert(const std::string& vendor, const std::string& imagename) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // Drops the ties with the advert; the stock items they name are kept.
        m_db.execute("DELETE FROM advert_stock WHERE vendor = ? AND imagename = ?",
                     {vendor, imagename});
        return m_db.execute("DELETE FROM adverts WHERE vendor = ? AND imagename = ?",
                            {vendor, imagename}) == 1;
    });
}

} // namespace solk
