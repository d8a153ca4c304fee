#include "commands/ApiCommands.h"

#include <algorithm>
#include <array>
#include <string>

#include "commands/CommandHelpers.h"
#include "common/Credentials.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

namespace {

using commands::isInteger;
using commands::statusNone;
using commands::statusOk;
using commands::upper;

Answer authError() {
    return Answer::text(std::string(ApiCommands::authenticationError));
}

std::int64_t groupNumber(const Form& form) {
    const std::string& text = form.get("groupid");
    if (!isInteger(text))
        throw FormError("groupid must be a whole number");
    return std::stoll(text);
}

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

Answer stockAnswer(const std::vector<StockItem>& items) {
    JsonWriter json;
    json.reserve(16 + items.size() * 320);
    json.beginObject().key("stock").beginArray();
    for (const StockItem& item : items)
        writeStock(json, item);
    json.endArray().endObject();
    return Answer::json(json.take());
}

// The picture names of an item's ten slots: "<vendor>-<partno>.JPG", then "-1" to "-9".
std::vector<std::string> stockPictureNames(const std::string& vendor, const std::string& partno) {
    std::vector<std::string> names{vendor + "-" + partno + ".JPG"};
    for (int slot = 1; slot <= 9; ++slot)
        names.push_back(vendor + "-" + partno + "-" + std::to_string(slot) + ".JPG");
    return names;
}

} // namespace

ApiCommands::ApiCommands(Storage& storage, const PictureStore* pictures, const PrintTicket& tickets)
    : m_storage(storage), m_pictures(pictures), m_tickets(tickets) {
    auto member = [this](Answer (ApiCommands::*f)(const Form&, const Caller&)) -> Handler {
        return
            [this, f](const Form& form, const Caller& caller) { return (this->*f)(form, caller); };
    };
    auto match = [this](StockField field, std::string_view formField) -> Handler {
        return [this, field, formField](const Form& form, const Caller& caller) {
            return productMatch(field, form.get(formField), caller);
        };
    };
    auto values = [this](StockField field, std::string_view key) -> Handler {
        return [this, field, key](const Form&, const Caller& caller) {
            return getStockValues(field, key, caller);
        };
    };
    // Fields each command must carry besides the token fields.
    m_commands = {
        {"getuserid", {false, {"name", "appno"}, member(&ApiCommands::getUserId)}},
        {"custlogin",
         {false,
          {"auth_name", "custid", "auth_sale", "auth_password", "vendor"},
          member(&ApiCommands::custLogin)}},
        {"custgetonevendorbyid", {true, {}, member(&ApiCommands::getOneVendor)}},
        {"getsysnumber", {true, {"sale", "custid"}, member(&ApiCommands::getSysNumber)}},
        {"addsysnumber",
         {true,
          {"SaleInvoiceNo", "SaleOrderNo", "PurchaseOrderNo", "QuotationNo", "VendorInvoiceNo",
           "sale", "custid"},
          member(&ApiCommands::addSysNumber)}},
        {"getallowfunction", {true, {"sale"}, member(&ApiCommands::getAllowFunction)}},
        {"setallowfunction", {true, {"sale"}, member(&ApiCommands::setAllowFunction)}},
        {"getnotice", {true, {"msg", "sale"}, member(&ApiCommands::getNotice)}},
        {"deletenotice", {true, {"msg", "sale"}, member(&ApiCommands::deleteNotice)}},
        {"sendnotice", {true, {"msg", "invno", "custid"}, member(&ApiCommands::sendNotice)}},
        {"getalladv", {true, {}, member(&ApiCommands::getAllAdv)}},

        {"getallstock", {true, {}, member(&ApiCommands::getAllStock)}},
        {"getonestock", {true, {"number"}, member(&ApiCommands::getOneStock)}},
        {"productfindtype", {true, {"type"}, member(&ApiCommands::productFindType)}},
        {"productfindgroupid", {true, {"groupid"}, member(&ApiCommands::productFindGroupId)}},
        {"productmatchnumber", {true, {"number"}, match(StockField::Number, "number")}},
        {"productmatchname", {true, {"name"}, match(StockField::Name, "name")}},
        {"productmatchtype", {true, {"type"}, match(StockField::Type, "type")}},
        {"productmatchpacking", {true, {"packing"}, match(StockField::Packing, "packing")}},
        {"productmatchcolour", {true, {"colour"}, match(StockField::Colour, "colour")}},
        {"productmatchlevel", {true, {"level"}, match(StockField::Level, "level")}},
        {"productmatchband", {true, {"band"}, match(StockField::Band, "band")}},
        {"getbandstock", {true, {"bandimg"}, member(&ApiCommands::getBandStock)}},
        {"getadvstock", {true, {"advimg"}, member(&ApiCommands::getAdvStock)}},
        {"producttypename", {true, {}, member(&ApiCommands::productTypeName)}},
        {"productsubtypename", {true, {"groupid"}, member(&ApiCommands::productSubTypeName)}},
        {"deletestock", {true, {"number"}, member(&ApiCommands::deleteStock)}},
        {"getallband", {true, {}, member(&ApiCommands::getAllBand)}},
        {"getstocktype", {true, {}, member(&ApiCommands::getStockTypes)}},
        {"getstockband", {true, {}, values(StockField::Band, "band")}},
        {"getstocklevel", {true, {}, values(StockField::Level, "level")}},
        {"getstockcolour", {true, {}, values(StockField::Colour, "colour")}},
        {"getstockpacking", {true, {}, values(StockField::Packing, "packing")}},
        {"getstockunit", {true, {}, values(StockField::Unit, "unit")}},
        {"getstockpartno", {true, {}, values(StockField::Number, "partno")}},
        {"getcustomerarea", {true, {}, member(&ApiCommands::getCustomerArea)}},
    };
    for (auto name : Permissions::names)
        m_commands["setallowfunction"].fields.push_back(name);
    addOrderCommands();
    addCustomerCommands();
    // Made now, so that the first refused sign-in takes no longer than the others.
    Credentials::dummyHash();
}

bool ApiCommands::knows(std::string_view command) const {
    return m_commands.find(command) != m_commands.end();
}

bool ApiCommands::authenticate(const Form& form, Caller& caller) {
    const std::string* token = form.find("api_token");
    const std::string* vendor = form.find("vendor");
    if (!token || !vendor || token->empty())
        return false;
    auto owner = m_storage.accounts().tokenOwner(Credentials::tokenDigest(*token));
    if (!owner || owner->vendor != *vendor)
        return false;
    caller.vendor = owner->vendor;
    caller.saleman = owner->saleman;
    return true;
}

Answer ApiCommands::run(std::string_view command, const Form& form) {
    auto it = m_commands.find(command);
    if (it == m_commands.end())
        return Answer::text("unknown command", 404);
    const Command& cmd = it->second;
    Caller caller;
    if (cmd.needsToken && !authenticate(form, caller))
        return authError();
    for (auto field : cmd.fields)
        form.get(field);
    try {
        return cmd.handler(form, caller);
    } catch (const AccessRefused&) {
        return authError();
    }
}

std::string ApiCommands::salesmanFor(const Caller& caller, const std::string& sale) {
    const std::string saleman = upper(sale);
    if (saleman == caller.saleman)
        return saleman;
    if (!caller.isAdmin())
        throw AccessRefused{};
    if (!m_storage.accounts().salesman(caller.vendor, saleman))
        throw FormError("unknown salesman");
    return saleman;
}

InvoiceScope ApiCommands::scopeOf(const Caller& caller, const std::string& saleman) {
    return {caller.vendor, saleman == "ADMIN" ? std::string() : saleman};
}

void ApiCommands::require(const Caller& caller, std::string_view permission) {
    if (!may(caller, permission))
        throw AccessRefused{};
}

bool ApiCommands::may(const Caller& caller, std::string_view permission) {
    if (caller.isAdmin())
        return true;
    auto p = m_storage.accounts().permissions(caller.vendor, caller.saleman);
    return p && p->has(permission);
}

Answer ApiCommands::getUserId(const Form& form, const Caller&) {
    if (!isInteger(form.get("appno")))
        throw FormError("appno must be a whole number");
    auto vendor = m_storage.accounts().vendorByAccount(upper(form.get("name")));
    if (!vendor)
        return Answer::text("");
    JsonWriter json;
    json.beginObject().key("userid").beginArray().beginObject();
    json.key("number").value(vendor->number);
    json.key("logoname").value(vendor->logoname);
    json.key("currency").value(vendor->currency);
    json.endObject().endArray().endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::custLogin(const Form& form, const Caller&) {
    const std::string saleman = upper(form.get("auth_sale"));
    const std::string& password = form.get("auth_password");

    // Every refusal costs one password verification, so timing tells nothing.
    std::optional<SalesmanRecord> salesman;
    if (auto vendor = m_storage.accounts().vendorByAccount(upper(form.get("auth_name")));
        vendor && vendor->number == form.get("vendor"))
        salesman = m_storage.accounts().salesman(vendor->number, saleman);
    const bool verified =
        Credentials::verifyPassword(salesman ? salesman->passwordHash : Credentials::dummyHash(),
                                    password) &&
        salesman;
    if (!verified)
        return Answer::json("{}");

    const std::string token = Credentials::newToken();
    m_storage.accounts().recordSignIn(salesman->vendor, salesman->number,
                                      Credentials::tokenDigest(token));
    JsonWriter json;
    json.beginObject();
    json.key("number").value(salesman->number);
    json.key("name").value(salesman->name);
    json.key("MTDSale").value(m_storage.orders().monthSales(salesman->vendor, salesman->number,
                                                            localDate(0).substr(0, 7)));
    json.key("api_token").value(token);
    json.key("Logined").value(1);
    json.endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::getOneVendor(const Form&, const Caller& caller) {
    auto v = m_storage.accounts().vendorByNumber(caller.vendor);
    if (!v)
        return Answer::text("");
    JsonWriter json;
    json.beginObject();
    json.key("number").value(v->number);
    json.key("name").value(v->name);
    json.key("address").value(v->address);
    json.key("street").value(v->street);
    json.key("pcode").value(v->pcode);
    json.key("attn").value(v->attn);
    json.key("tel1").value(v->tel1);
    json.key("fax").value(v->fax);
    json.key("mobile").value(v->mobile);
    json.key("email").value(v->email);
    json.key("URL").value(v->url);
    json.key("discount").value(v->discount);
    json.key("balance").value(v->balance);
    json.key("viewstock").value(v->viewstock);
    json.key("viewqty").value(v->viewqty);
    json.key("currency").value(v->currency);
    json.key("picturename").value(v->logoname);
    json.endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::getSysNumber(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    auto s = m_storage.accounts().numberSeries(caller.vendor, caller.saleman);
    if (!s)
        return Answer::json("null");
    JsonWriter json;
    json.beginObject();
    json.key("saleman").value(s->saleman);
    json.key("saleinvoiceno").value(s->saleinvoiceno);
    json.key("vendorinvoiceno").value(s->vendorinvoiceno);
    json.key("quotationno").value(s->quotationno);
    json.key("saleorderno").value(s->saleorderno);
    json.key("purchaseorderno").value(s->purchaseorderno);
    json.endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::addSysNumber(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    NumberSeries s;
    s.saleman = caller.saleman;
    s.saleinvoiceno = form.get("SaleInvoiceNo");
    s.saleorderno = form.get("SaleOrderNo");
    s.purchaseorderno = form.get("PurchaseOrderNo");
    s.quotationno = form.get("QuotationNo");
    s.vendorinvoiceno = form.get("VendorInvoiceNo");
    m_storage.accounts().putNumberSeries(caller.vendor, s);
    return statusOk();
}

Answer ApiCommands::getAllowFunction(const Form& form, const Caller& caller) {
    const std::string saleman = upper(form.get("sale"));
    if (saleman != caller.saleman && !caller.isAdmin())
        return authError();
    auto p = m_storage.accounts().permissions(caller.vendor, saleman);
    if (!p)
        return Answer::text("");
    JsonWriter json;
    json.beginObject().key("allow").beginArray().beginObject();
    json.key("saleman").value(p->saleman);
    for (std::size_t i = 0; i < p->flags.size(); ++i)
        json.key(Permissions::names[i]).value(p->flags[i] ? 1 : 0);
    json.endObject().endArray().endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::setAllowFunction(const Form& form, const Caller& caller) {
    if (!caller.isAdmin())
        return authError();
    Permissions p;
    p.saleman = upper(form.get("sale"));
    for (std::size_t i = 0; i < p.flags.size(); ++i) {
        const std::string& flag = form.get(Permissions::names[i]);
        if (flag != "1" && flag != "0")
            throw FormError(std::string(Permissions::names[i]) + " must be 1 or 0");
        p.flags[i] = flag == "1";
    }
    if (!m_storage.accounts().salesman(caller.vendor, p.saleman))
        throw FormError("unknown salesman");
    m_storage.accounts().putPermissions(caller.vendor, p);
    return statusOk();
}

Answer ApiCommands::getNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    JsonWriter json;
    json.beginObject().key("notice").beginArray();
    for (const Notice& n : m_storage.accounts().notices(caller.vendor, caller.saleman)) {
        json.beginObject();
        json.key("id").value(n.id);
        json.key("msg").value(n.msg);
        json.key("number").value(n.number);
        json.key("customerid").value(n.customerid);
        json.key("customername").value(n.customername);
        json.key("invno").value(n.invno);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::deleteNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    m_storage.accounts().deleteNotices(caller.vendor, caller.saleman);
    return statusOk();
}

Answer ApiCommands::sendNotice(const Form& form, const Caller& caller) {
    if (form.get("msg") != "Reload")
        throw FormError("msg must be Reload");
    const std::string& kind = form.get("invno");
    if (!isPictureKind(kind))
        throw FormError("invno must be a picture kind");
    Notice n;
    n.msg = "Reload";
    n.number = "ALL";
    n.invno = kind;
    m_storage.accounts().addNoticeForOthers(caller.vendor, caller.saleman, n);
    return statusOk();
}

Answer ApiCommands::getAllAdv(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("promote").beginArray();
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

Answer ApiCommands::getAllStock(const Form&, const Caller& caller) {
    return stockAnswer(m_storage.catalogue().allStock(caller.vendor));
}

Answer ApiCommands::getOneStock(const Form& form, const Caller& caller) {
    std::vector<StockItem> items;
    if (auto item = m_storage.catalogue().oneStock(caller.vendor, form.get("number")))
        items.push_back(std::move(*item));
    return stockAnswer(items);
}

Answer ApiCommands::productFindType(const Form& form, const Caller& caller) {
    return stockAnswer(
        m_storage.catalogue().stockEqual(caller.vendor, StockField::Type, form.get("type")));
}

Answer ApiCommands::productFindGroupId(const Form& form, const Caller& caller) {
    return stockAnswer(m_storage.catalogue().stockInGroup(caller.vendor, groupNumber(form)));
}

Answer ApiCommands::productMatch(StockField field, const std::string& text, const Caller& caller) {
    return stockAnswer(m_storage.catalogue().stockMatching(caller.vendor, field, text));
}

Answer ApiCommands::getBandStock(const Form& form, const Caller& caller) {
    return stockAnswer(
        m_storage.catalogue().stockOfBrandPicture(caller.vendor, form.get("bandimg")));
}

Answer ApiCommands::getAdvStock(const Form& form, const Caller& caller) {
    return stockAnswer(m_storage.catalogue().stockOfAdvert(caller.vendor, form.get("advimg")));
}

Answer ApiCommands::productTypeName(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("producttype").beginArray();
    for (const TypeGroup& g : m_storage.catalogue().typeGroups(caller.vendor)) {
        json.beginObject();
        json.key("GroupID").value(g.groupid);
        json.key("GroupName").value(g.groupname);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer ApiCommands::productSubTypeName(const Form& form, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("producttype").beginArray();
    for (const std::string& type :
         m_storage.catalogue().groupTypes(caller.vendor, groupNumber(form)))
        json.beginObject().key("type").value(type).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer ApiCommands::deleteStock(const Form& form, const Caller& caller) {
    if (!may(caller, "delStock"))
        return authError();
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

Answer ApiCommands::getAllBand(const Form&, const Caller& caller) {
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

Answer ApiCommands::getStockValues(StockField field, std::string_view key, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("stock").beginArray();
    for (const std::string& value : m_storage.catalogue().stockValues(caller.vendor, field))
        json.beginObject().key(key).value(value).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer ApiCommands::getStockTypes(const Form&, const Caller& caller) {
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

Answer ApiCommands::getCustomerArea(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("customer").beginArray();
    for (const std::string& area : m_storage.customers().areas(caller.vendor))
        json.beginObject().key("area").value(area).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

} // namespace solk
