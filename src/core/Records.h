/*
 * Defines the value types for products, business partners, users, rights and invoices. Many of
 * them clear themselves by assigning a fresh object, so changing a member's initial value also
 * changes what a clear yields. ProductInfo, SaleInfo and InvHeaderInfo have their own clearing
 * code, because they keep some fields or need the working date. An invoice is a TreeViewItemData,
 * which holds one header and a list of detail lines by value.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

// Plain records filled from the server's answers and sent back in forms.

struct ProductInfo {
    int mId = 0;
    QString partno;
    int typegroup = 0;
    QString type;
    QString partname;
    QString desc1;
    QString desc2;
    QString barcode;
    // Binary floating point, like the other amounts: 0.1 is not held exactly, so compare sums with
    // a tolerance.
    double price = 0;
    double onhandqty = 0;
    QString unit;
    QString packing;
    QString colour;
    QString band;
    QString level;
    double discount = 0;
    double discpercent = 0;
    double dealerdisc = 0;
    QString image;
    QString vendor;
    bool mChecked = false;
    bool mIsExpand = false;

    // A field added to this record is reset without further work, unless it is saved and put back
    // as mId is.
    void clear();
};

struct ProductTypeInfo {
    int typeno = 0;
    QString typeName;
    QString etypename;
    bool isSelected = false;

    // Needed by Clear(): the constructor below would otherwise suppress the default one.
    ProductTypeInfo() = default;
    ProductTypeInfo(int no, QString name, QString ename, bool selected)
        : typeno(no), typeName(std::move(name)), etypename(std::move(ename)), isSelected(selected) {
    }
    void Clear() { *this = ProductTypeInfo(); }
};

struct MemberInfo {
    int mId = 0;
    QString number;
    QString name;
    QString area;
    QString address;
    QString street;
    QString pcode;
    QString attn;
    QString tel1;
    QString fax;
    QString picturename;
    QString Email;
    double discount = 0;
    double creditterm = 0;
    double creditltd = 0;
    double balance = 0;
    QString URL;
    QString currency;
    QString mobile;
    QString remark;
    // Starts true, unlike the flags below it, so a cleared member counts as active.
    bool mIsActive = true;
    bool mIsChecked = false;
    bool mIsExpand = false;
    bool isSelected = false;
    QString custid;

    void Clear() { *this = MemberInfo(); }
};

struct VendorInfo {
    int mId = 0;
    QString number;
    QString name;
    QString address;
    QString street;
    QString pcode;
    QString attn;
    QString tel1;
    QString fax;
    QString picturename;
    QString Email;
    double discount = 0;
    double balance = 0;
    QString URL;
    QString currency;
    QString mobile;
    bool mIsRegistered = false;
    bool mIsChecked = false;
    bool mIsExpand = false;
    bool isSelected = false;
    // Starts at 1 like viewqty, and Clear() puts both back to 1, not to 0.
    int viewstock = 1;
    int viewqty = 1;

    void Clear() { *this = VendorInfo(); }
};

struct SaleInfo {
    int mId = 0;
    QString number;
    QString password;
    QString name;
    // Single precision, unlike the doubles elsewhere: whole numbers are exact only up to 16777216.
    float MTDSale = 0;
    int Logined = 0;

    // The password is not touched: no answer fills it.
    void Clear();
};

struct UserInfo {
    int mId = 0;
    QString number;
    QString name;
    QString customerid;
    QString email;
    QString currency;
    QString logoname;

    void Clear() { *this = UserInfo(); }
};

struct AllowFuncInfo {
    // Not part of flags(), so setAll() leaves it alone while Clear() empties it.
    QString saleman;
    // This and the flags below start false, so a record that was never filled grants nothing.
    bool chgpwd = false;
    bool modCust = false;
    bool delCust = false;
    bool addCust = false;
    bool delInv = false;
    bool seeCost = false;
    bool modStock = false;
    bool addStock = false;
    bool delStock = false;
    bool chgLogo = false;
    bool chgAdv = false;
    bool chgBand = false;
    bool chgTypeGroup = false;
    bool chgCompInfo = false;
    bool chgSysSetting = false;

    void Clear() { *this = AllowFuncInfo(); }
    // The fifteen flags with the names the server uses, in their fixed order.
    struct Flag {
        // Points to a string literal in the table, so a Flag owns nothing and can be copied
        // freely.
        const char* name;
        // A pointer to member, applied as record.*flag.field, so that one table serves every
        // AllowFuncInfo object.
        bool AllowFuncInfo::*field;
    };
    static const QList<Flag>& flags();
    void setAll(bool on);
};

// The numbers are held as text, which keeps leading zeros and letters.
struct SysNumberInfo {
    QString saleman;
    QString SaleInvoiceNo;
    QString VendorInvoiceNo;
    QString QuotationNo;
    QString SaleOrderNo;
    QString PurchaseOrderNo;
};

struct InvHeaderInfo {
    int mId = 0;
    QString saleman;
    QString invno;
    // Text in the locale's short form when set by Clear(), so comparing these strings does not
    // give date order.
    QString invdate;
    QString arno;
    QString arname;
    QString address;
    double discount = 0;
    double discpct = 0;
    double addcharge = 0;
    double charpct = 0;
    QString currency;
    QString remark;
    double invamt = 0;
    QString customerid;
    int isCustomer = 0;
    int deleted = 0;
    int settled = 0;
    bool mChecked = false;
    bool misExpand = true;

    // Clear() must not assign a fresh InvHeaderInfo as other records do: this constructor calls
    // it, and the two would recurse without end. It therefore resets field by field, and a new
    // field has to be added there.
    InvHeaderInfo() { Clear(); }
    // Dates the header with today's working date.
    void Clear();
};

struct InvDetailInfo {
    int mId = 0;
    QString saleman;
    QString invno;
    int itemno = 0;
    QString inno;
    QString inname;
    double discount = 0;
    double dealerdisc = 0;
    double qty = 0;
    double price = 0;
    QString unit;
    // Stored, not worked out here: changing qty or price does not update it.
    double amount = 0;
    QString image;
    QString customerid;
    int isCustomer = 0;
    int deleted = 0;
    int settled = 0;
    // Marks the lines that DeleteALLChecked() removes.
    bool mChecked = false;
    bool mIsExpand = false;
};

struct InputDataInfo {
    int mId = 0;
    QString saleman;
    QString linekey;
    QString line1;
    QString line2;
    QString currency;
    double amount = 0;

    void Clear() { *this = InputDataInfo(); }
};

struct NoticeInfo {
    int mId = 0;
    QString msg;
    QString vendorid;
    QString customername;
    QString customerid;
    QString invno;
    QString number;
    QString saleman;

    void Clear() { *this = NoticeInfo(); }
};

struct AdvInfo {
    int mId = 0;
    QString ImageName;
    QString Number;
    QString VendorId;

    void Clear() { *this = AdvInfo(); }
};

struct BandInfo {
    int mId = 0;
    QString ImageName;
    QString Band;
    QString VendorId;

    void Clear() { *this = BandInfo(); }
};

struct LogoInfo {
    int mId = 0;
    QString ImageName;
    QString VendorId;

    void Clear() { *this = LogoInfo(); }
};

// One invoice of the invoice list: its header and its lines.
class TreeViewItemData {
public:
    int mTreeItemIndex = 0;
    bool mIsExpand = true;
    bool mIsChecked = false;
    int mHeaderIndex = 0;
    int mDetailIndex = 0;
    bool IsChild = false;
    // Its constructor runs Clear(), so a new item already carries the working date.
    InvHeaderInfo InvHeaderRec;

    int ChildCount() const { return static_cast<int>(m_lines.size()); }
    // Stores a copy, so later changes to the argument do not reach the list. Appending can move
    // the lines: pointers from GetChild() must be fetched again.
    void AddChild(const InvDetailInfo& line) { m_lines.append(line); }
    // Nothing when the index is outside the lines.
    InvDetailInfo* GetChild(int index);
    void DeleteALLChecked();

private:
    QList<InvDetailInfo> m_lines;
};
