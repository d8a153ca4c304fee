#include "commands/StockCommands.h"

#include <ctime>
#include <optional>
#include <vector>

#include "commands/CommandHelpers.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::isInteger;
using commands::number;

namespace {

constexpr std::string_view Kind = "stock";

Answer refused(const std::string& why) {
    JsonWriter json;
    json.beginObject().key("status").value("0").key("error").value(why).endObject();
    return Answer::json(json.take());
}

// The number before `text` at the same width ("A0301" gives "A0300"); none when its digits are
// all zeros or there are none.
std::optional<std::string> previousNumber(std::string text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it < '0' || *it > '9')
            continue;
        if (*it != '0') {
            --*it;
            return text;
        }
        *it = '9';
    }
    return std::nullopt;
}

} // namespace

StockCommands::StockCommands(Storage& storage, Access& access)
    : m_storage(storage), m_access(access) {}

void StockCommands::addTo(CommandTable& table) {
    table.insert({
        {"getmaxstockno", {true, {}, handler(this, &StockCommands::getMaxStockNo)}},
        // The application asks for the last number with the same meaning: the one before the
        // next free number.
        {"getlaststockno", {true, {}, handler(this, &StockCommands::getMaxStockNo)}},
        {"savestock",
         {true,
          {"number", "name", "type", "description1", "description2", "onhandqty", "unit", "barcode",
           "price", "band", "groupid", "packing", "colour", "discpercent", "dealerdiscpercent",
           "level", "picturename"},
          handler(this, &StockCommands::saveStock)}},
    });
}

bool StockCommands::heldByOther(const Caller& caller, const std::string& number, std::int64_t now) {
    auto holder = m_storage.reservations().holder(caller.vendor, std::string(Kind), number, now);
    return holder && *holder != caller.saleman;
}

// The answer is the number before the next free one: the application adds one to it. That next
// number is held for the caller, so a second salesman asking meanwhile is answered past it.
Answer StockCommands::getMaxStockNo(const Form&, const Caller& caller) {
    // Numbers are handed out for adding only.
    m_access.require(caller, "addStock");
    const std::int64_t now = std::time(nullptr);
    const std::vector<std::string> held =
        m_storage.reservations().held(caller.vendor, std::string(Kind), now);
    // A salesman asking again keeps the number he holds while it is still free.
    for (const std::string& number : held) {
        if (heldByOther(caller, number, now) ||
            m_storage.catalogue().hasStock(caller.vendor, number))
            continue;
        if (auto before = previousNumber(number); before && nextNumber(*before) == number) {
            m_storage.reservations().reserve(caller.vendor, std::string(Kind), number,
                                             caller.saleman, now, now + HoldSeconds);
            return Answer::text(*before);
        }
    }
    std::string highest = m_storage.catalogue().maxStockNumber(caller.vendor);
    for (const std::string& number : held)
        if (heldByOther(caller, number, now) && (highest.empty() || numberAbove(number, highest)))
            highest = number;
    std::string next = highest.empty() ? std::string("0000001") : nextNumber(highest);
    // A number without digits has no next one; it is answered as it is.
    for (int tries = 0; tries < 1000 && next != highest; ++tries) {
        if (!m_storage.catalogue().hasStock(caller.vendor, next) &&
            m_storage.reservations().reserve(caller.vendor, std::string(Kind), next, caller.saleman,
                                             now, now + HoldSeconds))
            break;
        highest = next;
        next = nextNumber(next);
    }
    return Answer::text(highest);
}

Answer StockCommands::saveStock(const Form& form, const Caller& caller) {
    StockItem item;
    item.partno = form.get("number");
    if (item.partno.empty())
        throw FormError("number must not be empty");
    item.partname = form.get("name");
    item.type = form.get("type");
    item.desc1 = form.get("description1");
    item.desc2 = form.get("description2");
    item.unit = form.get("unit");
    item.barcode = form.get("barcode");
    item.band = form.get("band");
    item.packing = form.get("packing");
    item.colour = form.get("colour");
    item.level = form.get("level");
    item.image = form.get("picturename");
    const std::string& group = form.get("groupid");
    if (!isInteger(group))
        throw FormError("groupid must be a whole number");
    item.groupid = std::stoll(group);
    item.onhandqty = number(form.get("onhandqty"), "onhandqty");
    item.price = number(form.get("price"), "price");
    item.discpercent = number(form.get("discpercent"), "discpercent");
    item.dealerdisc = number(form.get("dealerdiscpercent"), "dealerdiscpercent");

    // "adding=1" never overwrites an item; without it the item must be there already.
    const std::string* adding = form.find("adding");
    const bool add = adding && *adding == "1";
    m_access.require(caller, add ? "addStock" : "modStock");
    const std::int64_t now = std::time(nullptr);
    if (add && heldByOther(caller, item.partno, now))
        return refused("stock number " + item.partno + " is held by another salesman");
    const SaveResult saved = m_storage.catalogue().saveStock(
        caller.vendor, item, add ? SaveMode::InsertOnly : SaveMode::UpdateOnly);
    if (saved == SaveResult::Refused)
        return refused(add ? "stock number " + item.partno + " is already in use"
                           : "there is no stock number " + item.partno);
    if (add)
        m_storage.reservations().release(caller.vendor, std::string(Kind), item.partno);
    return commands::statusOk();
}

} // namespace solk
