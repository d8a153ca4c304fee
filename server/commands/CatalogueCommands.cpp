/*
 * Answers questions about the calling vendor's catalogue as JSON, and deletes stock items along
 * with their pictures. The command table leads each name either to a method or to a small lambda
 * that fixes a stock field, so productMatch and getStockValues each serve several commands. Stock
 * lists all take their layout from stockText, and a search without hits gives an empty array, not
 * an error. The type-group writers at namespace level are shared with other code through the
 * header, which is why they take the JSON key as a parameter.
 */
#include "commands/CatalogueCommands.h"

#include "commands/CommandHelpers.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::authError;
using commands::groupNumber;
using commands::statusNone;
using commands::statusOk;

namespace {

// These keys are what clients read, and every stock command sends them through here, so renaming
// or dropping one changes all of those answers at once.
void writeStock(JsonWriter& json, const StockItem& s) {
    json.beginObject();
    json.key("partno").value(s.partno);
    json.key("partname").value(s.partname);
    json.key("desc1").value(s.desc1);
    json.key("desc2").value(s.desc2);
    json.key("band").value(s.band);
    json.key("barcode").value(s.barcode);
    json.key("packing").value(s.packing);
    json.key("unit").value(s.unit);
    json.key("colour").value(s.colour);
    json.key("level").value(s.level);
    json.key("groupid").value(s.groupid);
    json.key("type").value(s.type);
    json.key("image").value(s.image);
    json.key("price").value(s.price);
    json.key("onhandqty").value(s.onhandqty);
    json.key("discpercent").value(s.discpercent);
    json.key("dealerdisc").value(s.dealerdisc);
    json.endObject();
}

// This stays a plain function of the items, with no caller or other context, because getAllStock
// passes its address to the storage layer as a callback.
std::string stockText(const std::vector<StockItem>& items) {
    JsonWriter json;
    // An estimate of the final size, to spare the writer repeated growth: 100 items ask for 16 +
    // 100 * 320 = 32016. Item texts vary in length, so the real size may differ.
    json.reserve(16 + items.size() * 320);
    json.beginObject().key("stock").beginArray();
    for (const StockItem& item : items)
        writeStock(json, item);
    json.endArray().endObject();
    return json.take();
}

Answer stockAnswer(const std::vector<StockItem>& items) {
    return Answer::json(stockText(items));
}

// The picture names of an item's ten slots: "<vendor>-<partno>.JPG", then "-1" to "-9".
std::vector<std::string> stockPictureNames(const std::string& vendor, const std::string& partno) {
    // The first slot has no suffix, so the loop starts at 1. Vendor V1 with part A7 gives
    // V1-A7.JPG, V1-A7-1.JPG and so on to V1-A7-9.JPG. The upper-case extension matters where file
    // names are case-sensitive.
    std::vector<std::string> names{vendor + "-" + partno + ".JPG"};
    for (int slot = 1; slot <= 9; ++slot)
        names.push_back(vendor + "-" + partno + "-" + std::to_string(slot) + ".JPG");
    return names;
}

} // namespace

// `pictures` may be null: deleting stock then leaves picture files alone.
CatalogueCommands::CatalogueCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures) {}

// The lambdas capture this, so the object must live as long as the table. A field name given to
// match must also stand in that command's list of required fields, because the list is what
// demands it and the lambda is what reads it.
void CatalogueCommands::addTo(CommandTable& table) {
    // The field name is kept as a string_view inside the stored handler. That works because the
    // callers below pass string literals, which live as long as the program; a view of a temporary
    // string would dangle.
    auto match = [this](StockField field, std::string_view formField) -> Handler {
        return [this, field, formField](const Form& form, const Caller& caller) {
            return productMatch(field, form.get(formField), caller);
        };
    };
    // The key is separate from the field because the two can differ in name: getstockpartno lists
    // StockField::Number under "partno". The key is a view too, so it must also be a literal.
    auto values = [this](StockField field, std::string_view key) -> Handler {
        return [this, field, key](const Form&, const Caller& caller) {
            return getStockValues(field, key, caller);
        };
    };
    table.insert({
        {"getalladv", {true, {}, handler(this, &CatalogueCommands::getAllAdv)}},
        {"getallstock", {true, {}, handler(this, &CatalogueCommands::getAllStock)}},
        {"getonestock", {true, {"number"}, handler(this, &CatalogueCommands::getOneStock)}},
        {"productfindtype", {true, {"type"}, handler(this, &CatalogueCommands::productFindType)}},
        {"productfindgroupid",
         {true, {"groupid"}, handler(this, &CatalogueCommands::productFindGroupId)}},
        {"productmatchnumber", {true, {"number"}, match(StockField::Number, "number")}},
        {"productmatchname", {true, {"name"}, match(StockField::Name, "name")}},
        {"productmatchtype", {true, {"type"}, match(StockField::Type, "type")}},
        {"productmatchpacking", {true, {"packing"}, match(StockField::Packing, "packing")}},
        {"productmatchcolour", {true, {"colour"}, match(StockField::Colour, "colour")}},
        {"productmatchlevel", {true, {"level"}, match(StockField::Level, "level")}},
        {"productmatchband", {true, {"band"}, match(StockField::Band, "band")}},
        // A scanned barcode finds its item.
        {"productmatchbarcode", {true, {"barcode"}, match(StockField::Barcode, "barcode")}},
        {"getbandstock", {true, {"bandimg"}, handler(this, &CatalogueCommands::getBandStock)}},
        {"getadvstock", {true, {"advimg"}, handler(this, &CatalogueCommands::getAdvStock)}},
        {"producttypename", {true, {}, handler(this, &CatalogueCommands::productTypeName)}},
        {"productsubtypename",
         {true, {"groupid"}, handler(this, &CatalogueCommands::productSubTypeName)}},
        {"deletestock", {true, {"number"}, handler(this, &CatalogueCommands::deleteStock)}},
        {"getallband", {true, {}, handler(this, &CatalogueCommands::getAllBand)}},
        {"getstocktype", {true, {}, handler(this, &CatalogueCommands::getStockTypes)}},
        {"getstockband", {true, {}, values(StockField::Band, "band")}},
        {"getstocklevel", {true, {}, values(StockField::Level, "level")}},
        {"getstockcolour", {true, {}, values(StockField::Colour, "colour")}},
        {"getstockpacking", {true, {}, values(StockField::Packing, "packing")}},
        {"getstockunit", {true, {}, values(StockField::Unit, "unit")}},
        {"getstockpartno", {true, {}, values(StockField::Number, "partno")}},
    });
}

Answer CatalogueCommands::getAllAdv(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("promote").beginArray();
    // VendorID is filled from the caller, not from the advert, so it has the same value in each
    // entry.
    for (const Advert& a : m_storage.catalogue().adverts(caller.vendor)) {
        json.beginObject();
        json.key("ImageName").value(a.imagename);
        json.key("number").value(a.number);
        json.key("VendorID").value(caller.vendor);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

// Storage is given the function that builds the text instead of returning the items, so the layout
// is the same as in the other stock answers. The result is dereferenced unchecked and must
// therefore never be null.
Answer CatalogueCommands::getAllStock(const Form&, const Caller& caller) {
    return Answer::json(*m_storage.catalogue().allStockText(caller.vendor, &stockText));
}

Answer CatalogueCommands::getOneStock(const Form& form, const Caller& caller) {
    // An unknown number leaves the list empty and answers {"stock":[]}. Clients thus read one item
    // the same way as a full list.
    std::vector<StockItem> items;
    if (auto item = m_storage.catalogue().oneStock(caller.vendor, form.get("number")))
        items.push_back(std::move(*item));
    return stockAnswer(items);
}

// Asks for stockEqual, while productmatchtype reaches the same field through stockMatching; the
// two commands are not interchangeable.
Answer CatalogueCommands::productFindType(const Form& form, const Caller& caller) {
    return stockAnswer(
        m_storage.catalogue().stockEqual(caller.vendor, StockField::Type, form.get("type")));
}

Answer CatalogueCommands::productFindGroupId(const Form& form, const Caller& caller) {
    // groupNumber throws FormError before storage is asked unless groupid is an optional minus
    // sign and one to nine digits: "12" and "-5" pass, while an empty text or ten digits do not.
    return stockAnswer(m_storage.catalogue().stockInGroup(caller.vendor, groupNumber(form)));
}

// Serves the productmatch commands; the field was fixed at registration and the text goes to
// storage just as the client sent it.
Answer CatalogueCommands::productMatch(StockField field, const std::string& text,
                                       const Caller& caller) {
    return stockAnswer(m_storage.catalogue().stockMatching(caller.vendor, field, text));
}

Answer CatalogueCommands::getBandStock(const Form& form, const Caller& caller) {
    return stockAnswer(
        m_storage.catalogue().stockOfBrandPicture(caller.vendor, form.get("bandimg")));
}

Answer CatalogueCommands::getAdvStock(const Form& form, const Caller& caller) {
    return stockAnswer(m_storage.catalogue().stockOfAdvert(caller.vendor, form.get("advimg")));
}

// GroupID and GroupName are spelled with capitals here, unlike the groupid key of a stock item,
// and clients depend on the exact spelling.
Answer typeGroupsAnswer(const std::vector<TypeGroup>& groups, std::string_view key) {
    JsonWriter json;
    json.beginObject().key(key).beginArray();
    for (const TypeGroup& g : groups) {
        json.beginObject();
        json.key("GroupID").value(g.groupid);
        json.key("GroupName").value(g.groupname);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

// Wraps each type in an object of its own: the types A and B under "producttype" give
// {"producttype":[{"type":"A"},{"type":"B"}]}.
Answer groupTypesAnswer(const std::vector<std::string>& types, std::string_view key) {
    JsonWriter json;
    json.beginObject().key(key).beginArray();
    for (const std::string& type : types)
        json.beginObject().key("type").value(type).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer CatalogueCommands::productTypeName(const Form&, const Caller& caller) {
    return typeGroupsAnswer(m_storage.catalogue().typeGroups(caller.vendor), "producttype");
}

// Uses the same outer key as productTypeName although the entries differ: types here, groups
// there. A client has to tell them apart by the command it sent.
Answer CatalogueCommands::productSubTypeName(const Form& form, const Caller& caller) {
    return groupTypesAnswer(m_storage.catalogue().groupTypes(caller.vendor, groupNumber(form)),
                            "producttype");
}

Answer CatalogueCommands::deleteStock(const Form& form, const Caller& caller) {
    // A caller without the right gets the plain text of authError, not a JSON status, and nothing
    // is deleted.
    if (!m_access.may(caller, "delStock"))
        return authError();
    // The deleted item comes back, so the picture names are built from its stored part number and
    // not from the form's text. Files are removed only if there is a picture store and the vendor
    // has a copath. All ten names are then tried, whether or not the item had that many pictures,
    // and the outcome does not change the answer.
    auto item = m_storage.catalogue().deleteStock(caller.vendor, form.get("number"));
    if (!item)
        return statusNone();
    // The item is gone whatever becomes of its pictures.
    if (m_pictures)
        if (auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
            vendor && !vendor->copath.empty())
            for (const std::string& name : stockPictureNames(caller.vendor, item->partno))
                m_pictures->remove(vendor->copath, "stock", name);
    return statusOk();
}

Answer CatalogueCommands::getAllBand(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("band").beginArray();
    for (const Brand& b : m_storage.catalogue().brands(caller.vendor)) {
        json.beginObject();
        json.key("ImageName").value(b.imagename);
        json.key("band").value(b.band);
        json.key("VendorID").value(caller.vendor);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

// Each value becomes an object with the single given key, so a colour list reads
// {"stock":[{"colour":"RED"}]}.
Answer CatalogueCommands::getStockValues(StockField field, std::string_view key,
                                         const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("stock").beginArray();
    for (const std::string& value : m_storage.catalogue().stockValues(caller.vendor, field))
        json.beginObject().key(key).value(value).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

// Kept apart from getStockValues because an entry here pairs the type with its group, which the
// one-key layout cannot hold.
Answer CatalogueCommands::getStockTypes(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("stock").beginArray();
    for (const StockType& t : m_storage.catalogue().stockTypes(caller.vendor)) {
        json.beginObject();
        json.key("type").value(t.type);
        json.key("groupid").value(t.groupid);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

} // namespace solk
