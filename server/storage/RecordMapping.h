/*
 * Ties each record struct to its columns, so that POCO Data can bind or extract a whole record as
 * one value. A Columns specialisation pairs column names with member pointers, and MemberHandler
 * walks that tuple to bind, extract and prepare the members one position after another.
 * Permissions has a handler of its own, because its flags sit in an array. The TypeHandler
 * specialisations near the end hook these handlers into POCO, and columnList, placeholders and
 * overwrites build SQL text from the same names. Values are matched to columns by position and not
 * by name, so a SELECT has to return the columns in list order.
 */
#pragma once

// How each record meets its table: one list of columns per record, read by into() and written
// by use() through POCO Data's TypeHandler. Statements take their column lists from here.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <Poco/Data/TypeHandler.h>

#include "storage/Records.h"

namespace solk::mapping {

// The name is kept as a bare pointer, so it has to outlive the column; the lists below pass string
// literals, which do. The member pointer says which field of a record to use without holding any
// record, so one constexpr list serves them all.
template <typename Record, typename Member> struct Column {
    const char* name;
    Member Record::*member;
};

// Deduces Record and Member from the member pointer, so a list entry needs only the name and the
// pointer, and a tuple can mix string, number and bool members.
template <typename Record, typename Member>
constexpr Column<Record, Member> column(const char* name, Member Record::*member) {
    return {name, member};
}

// Specialised below for every record: `list`, the columns in table order.
template <typename Record> struct Columns;

// The TypeHandler of a record whose columns are its members, one each.
template <typename Record> class MemberHandler : public Poco::Data::AbstractTypeHandler {
public:
    // std::apply spreads the tuple into a parameter pack and takes the name of each entry in list
    // order. A new vector is built on every call.
    static std::vector<std::string> columnNames() {
        return std::apply([](const auto&... c) { return std::vector<std::string>{c.name...}; },
                          Columns<Record>::list);
    }

    // The number of positions one record takes up. POCO moves on by this much to reach the next
    // value in a statement, so it has to equal the number of steps bind, extract and prepare make.
    static std::size_t size() { return std::tuple_size_v<decltype(Columns<Record>::list)>; }

    // Each member goes to the POCO handler of its own type. The fold over the comma operator runs
    // from left to right, so pos++ hands out positions in list order: a TokenOwner bound from
    // position 0 puts vendor at 0 and saleman at 1. pos is a copy, so the caller's position does
    // not move.
    static void bind(std::size_t pos, const Record& r, Poco::Data::AbstractBinder::Ptr binder,
                     Poco::Data::AbstractBinder::Direction dir) {
        std::apply(
            [&](const auto&... c) {
                (Poco::Data::TypeHandler<MemberType<decltype(c)>>::bind(pos++, r.*(c.member),
                                                                        binder, dir),
                 ...);
            },
            Columns<Record>::list);
    }

    // Walks the columns as bind does, taking the fallback for each member from the same member of
    // defaults. POCO's handlers for plain types store that fallback when the column is null, so a
    // null price becomes defaults.price. Members that are not in the list are not touched.
    static void extract(std::size_t pos, Record& r, const Record& defaults,
                        Poco::Data::AbstractExtractor::Ptr extractor) {
        std::apply(
            [&](const auto&... c) {
                (Poco::Data::TypeHandler<MemberType<decltype(c)>>::extract(
                     pos++, r.*(c.member), defaults.*(c.member), extractor),
                 ...);
            },
            Columns<Record>::list);
    }

    // Lets POCO set up each column by its type before rows are fetched. It has to visit the same
    // columns in the same order as extract, or the types would be set up for the wrong positions.
    static void prepare(std::size_t pos, const Record& r,
                        Poco::Data::AbstractPreparator::Ptr preparator) {
        std::apply(
            [&](const auto&... c) {
                (Poco::Data::TypeHandler<MemberType<decltype(c)>>::prepare(pos++, r.*(c.member),
                                                                           preparator),
                 ...);
            },
            Columns<Record>::list);
    }

private:
    // The plain type of a column's member. The pack element arrives as a const reference, so that
    // is stripped first; applying its member pointer to a Record then gives a reference, which is
    // stripped as well. A price column yields double, so TypeHandler<double> is picked rather than
    // a handler for a reference type.
    template <typename C>
    using MemberType =
        std::remove_cvref_t<decltype(std::declval<Record&>().*
                                     (std::declval<std::remove_cvref_t<C>>().member))>;
};

// The list order decides the position, not the order of the struct: copath is declared before
// discount in VendorRecord but comes last here, at index 18 of 19 columns.
template <> struct Columns<VendorRecord> {
    static constexpr auto list = std::make_tuple(
        column("number", &VendorRecord::number), column("account", &VendorRecord::account),
        column("name", &VendorRecord::name), column("address", &VendorRecord::address),
        column("street", &VendorRecord::street), column("pcode", &VendorRecord::pcode),
        column("attn", &VendorRecord::attn), column("tel1", &VendorRecord::tel1),
        column("fax", &VendorRecord::fax), column("mobile", &VendorRecord::mobile),
        column("email", &VendorRecord::email), column("url", &VendorRecord::url),
        column("currency", &VendorRecord::currency), column("logoname", &VendorRecord::logoname),
        column("discount", &VendorRecord::discount), column("balance", &VendorRecord::balance),
        column("viewstock", &VendorRecord::viewstock), column("viewqty", &VendorRecord::viewqty),
        column("copath", &VendorRecord::copath));
};

// password_hash is the one column here spelled differently from its member, so SQL and the names
// kept in overwrites need the column's spelling. Reading a whole record brings the hash along with
// it.
template <> struct Columns<SalesmanRecord> {
    static constexpr auto list = std::make_tuple(
        column("vendor", &SalesmanRecord::vendor), column("number", &SalesmanRecord::number),
        column("name", &SalesmanRecord::name),
        column("password_hash", &SalesmanRecord::passwordHash),
        column("logined", &SalesmanRecord::logined));
};

template <> struct Columns<TokenOwner> {
    static constexpr auto list = std::make_tuple(column("vendor", &TokenOwner::vendor),
                                                 column("saleman", &TokenOwner::saleman));
};

// The record has no vendor member, so columnList names no vendor either. A statement that needs
// one has to add the column, its placeholder and its value itself.
template <> struct Columns<NumberSeries> {
    static constexpr auto list =
        std::make_tuple(column("saleman", &NumberSeries::saleman),
                        column("saleinvoiceno", &NumberSeries::saleinvoiceno),
                        column("vendorinvoiceno", &NumberSeries::vendorinvoiceno),
                        column("quotationno", &NumberSeries::quotationno),
                        column("saleorderno", &NumberSeries::saleorderno),
                        column("purchaseorderno", &NumberSeries::purchaseorderno));
};

// The text of a notice; its id is the table's own.
template <> struct Columns<Notice> {
    // Since id is not listed, bind never sends it and extract never sets it; a new Notice read
    // through this list still has id 0 until the caller fills it in.
    static constexpr auto list = std::make_tuple(
        column("msg", &Notice::msg), column("number", &Notice::number),
        column("customerid", &Notice::customerid), column("customername", &Notice::customername),
        column("invno", &Notice::invno));
};

// An advertisement with the first stock number tied to it.
template <> struct Columns<Advert> {
    static constexpr auto list =
        std::make_tuple(column("imagename", &Advert::imagename), column("number", &Advert::number));
};

// The members are of mixed types, and each finds its handler by itself: groupid goes through the
// 64-bit integer handler, price through the double one. Moving an entry is harmless as long as
// statements take their columns from columnList.
template <> struct Columns<StockItem> {
    static constexpr auto list = std::make_tuple(
        column("partno", &StockItem::partno), column("partname", &StockItem::partname),
        column("desc1", &StockItem::desc1), column("desc2", &StockItem::desc2),
        column("band", &StockItem::band), column("barcode", &StockItem::barcode),
        column("packing", &StockItem::packing), column("unit", &StockItem::unit),
        column("colour", &StockItem::colour), column("level", &StockItem::level),
        column("groupid", &StockItem::groupid), column("type", &StockItem::type),
        column("image", &StockItem::image), column("price", &StockItem::price),
        column("onhandqty", &StockItem::onhandqty), column("discpercent", &StockItem::discpercent),
        column("dealerdisc", &StockItem::dealerdisc));
};

template <> struct Columns<TypeGroup> {
    static constexpr auto list = std::make_tuple(column("groupid", &TypeGroup::groupid),
                                                 column("groupname", &TypeGroup::groupname));
};

// type comes before groupid here, while TypeGroup starts with groupid. A SELECT written by hand
// has to follow this order, or the text would land in the number.
template <> struct Columns<StockType> {
    static constexpr auto list =
        std::make_tuple(column("type", &StockType::type), column("groupid", &StockType::groupid));
};

// A brand picture with the first brand name tied to it.
template <> struct Columns<Brand> {
    static constexpr auto list =
        std::make_tuple(column("imagename", &Brand::imagename), column("band", &Brand::band));
};

// The order differs from the vendor's list, although many names are the same: mobile stands before
// email there and after currency here. The two column lists cannot be swapped.
template <> struct Columns<Customer> {
    static constexpr auto list = std::make_tuple(
        column("number", &Customer::number), column("name", &Customer::name),
        column("area", &Customer::area), column("address", &Customer::address),
        column("street", &Customer::street), column("pcode", &Customer::pcode),
        column("attn", &Customer::attn), column("tel1", &Customer::tel1),
        column("fax", &Customer::fax), column("email", &Customer::email),
        column("url", &Customer::url), column("currency", &Customer::currency),
        column("mobile", &Customer::mobile), column("remark", &Customer::remark),
        column("picturename", &Customer::picturename), column("customerid", &Customer::customerid),
        column("fixsalemen", &Customer::fixsalemen), column("creditterm", &Customer::creditterm),
        column("creditltd", &Customer::creditltd), column("discount", &Customer::discount),
        column("balance", &Customer::balance), column("isactive", &Customer::isactive));
};

// The columns iscustomer and isexpand are in lower case while their members are not. SQLite
// ignores the case of column names, but overwrites compares them exactly, so a kept column has to
// be written as it is here.
template <> struct Columns<InvoiceHeader> {
    static constexpr auto list = std::make_tuple(
        column("invno", &InvoiceHeader::invno), column("saleman", &InvoiceHeader::saleman),
        column("invdate", &InvoiceHeader::invdate), column("arno", &InvoiceHeader::arno),
        column("arname", &InvoiceHeader::arname), column("address", &InvoiceHeader::address),
        column("remark", &InvoiceHeader::remark), column("currency", &InvoiceHeader::currency),
        column("customerid", &InvoiceHeader::customerid),
        column("discount", &InvoiceHeader::discount), column("discpct", &InvoiceHeader::discpct),
        column("addcharge", &InvoiceHeader::addcharge), column("charpct", &InvoiceHeader::charpct),
        column("invamt", &InvoiceHeader::invamt), column("iscustomer", &InvoiceHeader::isCustomer),
        column("deleted", &InvoiceHeader::deleted), column("settled", &InvoiceHeader::settled),
        column("isexpand", &InvoiceHeader::isExpand));
};

// As with the header, a line knows its invoice number but not its vendor, so a statement that
// tells vendors apart has to handle that column apart from this list.
template <> struct Columns<InvoiceLine> {
    static constexpr auto list = std::make_tuple(
        column("invno", &InvoiceLine::invno), column("itemno", &InvoiceLine::itemno),
        column("inno", &InvoiceLine::inno), column("inname", &InvoiceLine::inname),
        column("image", &InvoiceLine::image), column("unit", &InvoiceLine::unit),
        column("discount", &InvoiceLine::discount), column("dealerdisc", &InvoiceLine::dealerdisc),
        column("qty", &InvoiceLine::qty), column("price", &InvoiceLine::price),
        column("amount", &InvoiceLine::amount));
};

// For this record columnList gives "saleman, invno, linekey, line1, line2, currency, amount".
template <> struct Columns<InputLine> {
    static constexpr auto list = std::make_tuple(
        column("saleman", &InputLine::saleman), column("invno", &InputLine::invno),
        column("linekey", &InputLine::linekey), column("line1", &InputLine::line1),
        column("line2", &InputLine::line2), column("currency", &InputLine::currency),
        column("amount", &InputLine::amount));
};

// The permission flags: the salesman, then one column per name in Permissions::names.
class PermissionsHandler : public Poco::Data::AbstractTypeHandler {
public:
    // The order of Permissions::names fixes the column of each flag, shifted by one for the
    // salesman: seeCost is at index 5 in names and so at index 6 here.
    static std::vector<std::string> columnNames() {
        std::vector<std::string> names{"saleman"};
        for (auto name : Permissions::names)
            names.emplace_back(name);
        return names;
    }
    // With the 15 names this gives 16. Permissions::names and flags need the same length, because
    // the SQL text is made from names while the values are walked through flags.
    static std::size_t size() { return 1 + Permissions::names.size(); }
    // Binds the salesman first and then the flags by index, the order in which columnNames lists
    // them.
    static void bind(std::size_t pos, const Permissions& p, Poco::Data::AbstractBinder::Ptr binder,
                     Poco::Data::AbstractBinder::Direction dir) {
        Poco::Data::TypeHandler<std::string>::bind(pos++, p.saleman, binder, dir);
        for (const bool& flag : p.flags)
            Poco::Data::TypeHandler<bool>::bind(pos++, flag, binder, dir);
    }
    static void extract(std::size_t pos, Permissions& p, const Permissions& defaults,
                        Poco::Data::AbstractExtractor::Ptr extractor) {
        Poco::Data::TypeHandler<std::string>::extract(pos++, p.saleman, defaults.saleman,
                                                      extractor);
        // Goes by index because the flag and its default come from two arrays that have to be read
        // in step.
        for (std::size_t i = 0; i < p.flags.size(); ++i)
            Poco::Data::TypeHandler<bool>::extract(pos++, p.flags[i], defaults.flags[i], extractor);
    }
    static void prepare(std::size_t pos, const Permissions& p,
                        Poco::Data::AbstractPreparator::Ptr preparator) {
        Poco::Data::TypeHandler<std::string>::prepare(pos++, p.saleman, preparator);
        for (const bool& flag : p.flags)
            Poco::Data::TypeHandler<bool>::prepare(pos++, flag, preparator);
    }
};

} // namespace solk::mapping

namespace Poco::Data {

// clang-format off
template <> class TypeHandler<solk::VendorRecord> : public solk::mapping::MemberHandler<solk::VendorRecord> {};
// These classes add nothing of their own; the static functions come from the base. A
// specialisation has to be declared before the first use of its record with into() or use(), since
// POCO's general template would be taken otherwise.
template <> class TypeHandler<solk::SalesmanRecord> : public solk::mapping::MemberHandler<solk::SalesmanRecord> {};
template <> class TypeHandler<solk::TokenOwner> : public solk::mapping::MemberHandler<solk::TokenOwner> {};
// A member pointer cannot name one element of an array, so the flags do not fit a Columns list and
// take the handler written for them.
template <> class TypeHandler<solk::Permissions> : public solk::mapping::PermissionsHandler {};
template <> class TypeHandler<solk::NumberSeries> : public solk::mapping::MemberHandler<solk::NumberSeries> {};
template <> class TypeHandler<solk::Notice> : public solk::mapping::MemberHandler<solk::Notice> {};
template <> class TypeHandler<solk::Advert> : public solk::mapping::MemberHandler<solk::Advert> {};
template <> class TypeHandler<solk::StockItem> : public solk::mapping::MemberHandler<solk::StockItem> {};
template <> class TypeHandler<solk::TypeGroup> : public solk::mapping::MemberHandler<solk::TypeGroup> {};
template <> class TypeHandler<solk::StockType> : public solk::mapping::MemberHandler<solk::StockType> {};
template <> class TypeHandler<solk::Brand> : public solk::mapping::MemberHandler<solk::Brand> {};
template <> class TypeHandler<solk::Customer> : public solk::mapping::MemberHandler<solk::Customer> {};
template <> class TypeHandler<solk::InvoiceHeader> : public solk::mapping::MemberHandler<solk::InvoiceHeader> {};
template <> class TypeHandler<solk::InvoiceLine> : public solk::mapping::MemberHandler<solk::InvoiceLine> {};
// A further record needs both a Columns list above and a line like this one before it can be read,
// written or passed to the functions below.
template <> class TypeHandler<solk::InputLine> : public solk::mapping::MemberHandler<solk::InputLine> {};
// clang-format on

} // namespace Poco::Data

namespace solk::mapping {

// "a, b, c": the record's columns in order, for SELECT and INSERT.
template <typename Record> std::string columnList() {
    // For a TokenOwner this gives "vendor, saleman". The separator goes in front of each name but
    // the first, so none is left at the end.
    std::string list;
    for (const std::string& name : Poco::Data::TypeHandler<Record>::columnNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// "?, ?, ?": one placeholder per column.
template <typename Record> std::string placeholders() {
    // The count comes from size(), which is also the number of values bind sends, so the two
    // agree. A TokenOwner gives "?, ?"; columns a statement adds by hand need their own
    // placeholders.
    std::string list;
    for (std::size_t i = 0; i < Poco::Data::TypeHandler<Record>::size(); ++i)
        list += i == 0 ? "?" : ", ?";
    return list;
}

// "b = excluded.b, ...": the columns an upsert writes over, all but those kept.
template <typename Record> std::string overwrites(std::initializer_list<std::string_view> kept) {
    // For a TokenOwner with "vendor" kept this gives "saleman = excluded.saleman", where excluded
    // is SQLite's name for the row that could not be inserted. If every column is kept the result
    // is empty, which is no valid SET list, so the caller has to leave at least one.
    std::string list;
    for (const std::string& name : Poco::Data::TypeHandler<Record>::columnNames()) {
        bool keep = false;
        // The match is exact, including case. A kept name that matches no column is passed over
        // silently, and the column it was meant for is then overwritten.
        for (std::string_view k : kept)
            keep = keep || k == name;
        if (!keep)
            list += (list.empty() ? "" : ", ") + name + " = excluded." + name;
    }
    return list;
}

} // namespace solk::mapping
