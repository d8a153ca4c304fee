/*
 * Keeps the loaded customers in ArRec and runs the customer commands against the server. A request
 * goes through GetRequest and readAnswer, which replaces ArRec, and ARScroll then draws its rows
 * from that list by index. The selection is a flag on the records, set from the rows' toggles and
 * read back by the Edit, Select and Delete buttons. Consts::CurrentMember and
 * Consts::CurrentCustomerid tell ongetoneCustomer which customer to load, so they are set before
 * it runs. Replacing ArRec invalidates record pointers handed out earlier.
 */
#include "ARDSMgr.h"

#include "ARScroll.h"
#include "EditMemberMain.h"
#include "PnlCustomerDetailScript.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QJsonArray>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Infinity and NaN become 0, so the record holds finite numbers that can be truncated and shown.
double finiteNumber(const QJsonValue& value) {
    const double number = Answer::number(value);
    return std::isfinite(number) ? number : 0;
}

// Decides which command Init and onbtnSearchClick send; both send the salesman's number in either
// case.
bool isAdmin() {
    return Consts::CurrentSaleNo == u"ADMIN"_s;
}

void say(const char* id, double seconds) {
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(id), seconds);
}
} // namespace

ARDSMgr::ARDSMgr() {
    ScrollView->show();
    ARScroll::Get();
    const QList<std::pair<Button*, void (ARDSMgr::*)()>> actions = {
        {btnSearch, &ARDSMgr::onSearchClick}, {btnAdd, &ARDSMgr::onAddClick},
        {btnEdit, &ARDSMgr::onEditClick},     {btnSelect, &ARDSMgr::onSelectClick},
        {btnDelete, &ARDSMgr::onDeleteClick}, {btnShowAll, &ARDSMgr::onShowAllClick},
        {btnExit, &ARDSMgr::onExitClick},
    };
    // The handler is copied into the lambda because the table is local to the constructor, while
    // the button actions run long after it has returned.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00450"_s);
    labels.registerLabel(TxtLoading, u"00353"_s);
    labels.registerLabel(m_LaCredit, u"00456"_s);
    labels.registerLabel(m_LaSelect, u"00457"_s);
    labels.registerLabel(m_LaChoose, u"00458"_s);
    const QList<std::pair<Button*, const char*>> captions = {
        {btnSearch, "00412"}, {btnAdd, "00451"},     {btnEdit, "00452"}, {btnSelect, "00453"},
        {btnDelete, "00454"}, {btnShowAll, "00455"}, {btnExit, "00402"}};
    for (const auto& [button, id] : captions)
        labels.registerButton(button, QString::fromLatin1(id));
}

ScrollList* ARDSMgr::list() const {
    return ARScroll::Get().mLoopListView;
}

const QStringList& ARDSMgr::searchTypes() {
    static const QStringList types = {u"number"_s, u"name"_s, u"tel"_s,
                                      u"mobile"_s, u"area"_s, u"attn"_s};
    return types;
}

MemberInfo ARDSMgr::readCustomer(const QJsonObject& object, int position) {
    auto textOf = [&](const char* key) { return Answer::text(object.value(QLatin1String(key))); };
    // The text "1" is the one value that counts as set; a missing field or a different text reads
    // as false.
    auto flagOf = [&](const char* key) { return textOf(key) == u"1"_s; };
    MemberInfo customer;
    // The position doubles as id: rows pass it to SetSelectedItemDataById, and GetItemDataByIndex
    // uses the same number as an index into ArRec.
    customer.mId = position;
    customer.number = textOf("number");
    customer.name = textOf("name");
    customer.area = textOf("area");
    customer.address = textOf("address");
    customer.street = textOf("street");
    customer.pcode = textOf("pcode");
    customer.attn = textOf("attn");
    customer.tel1 = textOf("tel1");
    customer.fax = textOf("fax");
    customer.Email = textOf("email");
    customer.URL = textOf("URL");
    customer.currency = textOf("currency");
    customer.mobile = textOf("mobile");
    customer.remark = textOf("remark");
    // Whole days.
    customer.creditterm = std::trunc(finiteNumber(object.value(u"creditterm"_s)));
    customer.creditltd = finiteNumber(object.value(u"creditltd"_s));
    customer.discount = finiteNumber(object.value(u"discount"_s));
    customer.balance = finiteNumber(object.value(u"balance"_s));
    customer.mIsActive = flagOf("isActive");
    customer.mIsChecked = flagOf("isChecked");
    customer.mIsExpand = flagOf("isExpand");
    // A fresh read carries no selection, so a reload drops the one the user had made.
    customer.isSelected = false;
    customer.custid = textOf("customerid");
    return customer;
}

QList<MemberInfo> ARDSMgr::readCustomers(const QString& answer) {
    QList<MemberInfo> customers;
    // The position is the number of customers kept so far, not the element's place in the answer.
    // With an object, a number and another object, the two customers get 0 and 1, which keeps mId
    // equal to the index in ArRec.
    for (const QJsonValue& element : Answer::array(answer, "customer")) {
        if (element.isObject())
            customers.append(readCustomer(element.toObject(), static_cast<int>(customers.size())));
    }
    return customers;
}

FinishedRequest ARDSMgr::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::ARDSMgr, command, form);
}

// On failure ArRec keeps its old content, which onbtnSearchClick relies on to restore the view.
bool ARDSMgr::readAnswer(const FinishedRequest& request) {
    if (!MessageDlgs::NoAnyError(request))
        return false;
    ArRec = readCustomers(request.answer);
    return true;
}

void ARDSMgr::showList() {
    // An empty result has to clear the view explicitly, or the rows of the previous list would
    // stay on screen.
    if (ArRec.isEmpty()) {
        onClearData();
        MessageDlgs::instance().ShowEmptyText();
        return;
    }
    ARScroll::Get().ShowData();
}

void ARDSMgr::Init() {
    // No customer is current while the whole list is being loaded, so an earlier choice does not
    // carry over.
    Consts::CurrentMember = QString();
    MessageDlgs::instance().ShowLoadingText();
    const QString command = isAdmin() ? u"getallcustomer"_s : u"getallcustomer80"_s;
    if (!readAnswer(GetRequest(command, {{u"fixsalemen"_s, Consts::CurrentSaleNo}})))
        return;
    TxtLoading->setShown(false);
    showList();
}

void ARDSMgr::onbtnSearchClick(const QString& SearchNo, const QString& SearchType) {
    // The type names the command and a field: only the known ones go out.
    if (SearchNo.isEmpty() || !searchTypes().contains(SearchType))
        return;
    // This empties the view but not ArRec, so the previous customers are still there to be shown
    // again if the request fails.
    onClearData();
    // For the type "tel" the administrator sends "customersearchtel". Other users send the same
    // command for each type, and the server learns the type from the form.
    wwwgettextstr = isAdmin() ? u"customersearch"_s + SearchType : u"customermatch80"_s;
    // The search text travels in a field named after its type: searching "tel" for 5551 sends
    // searchtype=tel and tel=5551.
    const FinishedRequest request =
        GetRequest(wwwgettextstr, {{u"fixsalemen"_s, Consts::CurrentSaleNo},
                                   {u"searchtype"_s, SearchType},
                                   {SearchType, SearchNo}});
    if (!readAnswer(request)) {
        // The list shows what it showed before.
        if (!ArRec.isEmpty())
            ARScroll::Get().ShowData();
        return;
    }
    showList();
}

// Replaces the whole ArRec with the answer, so the list shrinks to the customer read, or to
// nothing, until Init or a search fills it again. True means that the request succeeded, not that
// a customer was found; EditMemberMain::loadCustomer checks that separately.
bool ARDSMgr::ongetoneCustomer() {
    if (!readAnswer(GetRequest(u"getonecustomer"_s, {{u"number"_s, Consts::CurrentMember},
                                                     {u"custid"_s, Consts::CurrentCustomerid}})))
        return false;
    // The list under the editor shows what was read, until it is loaded again.
    if (ArRec.isEmpty())
        onClearData();
    else
        ARScroll::Get().ShowData();
    SolkMain& main = SolkMain::Get();
    // The editor comes first when both panels are open. It counts as open only in its own mode,
    // which EditMemberMain::init() sets before it loads.
    if (Consts::wkMode == WorkStatus::Wk_EditMemberInfo && main.panelEditMember->shown()) {
        // An answer without a customer shows empty fields, never an earlier customer's.
        EditMemberMain::Get().ShowData(ArRec.isEmpty() ? MemberInfo() : ArRec.first());
    } else if (main.m_PnlCustomerDetail->shown() && !ArRec.isEmpty()) {
        PnlCustomerDetailScript::Get().Init(ArRec.first());
    }
    return true;
}

// The pointer refers into ArRec and is valid only until that list is next replaced. An index
// outside the list gives nullptr.
const MemberInfo* ARDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= ArRec.size())
        return nullptr;
    return &ArRec[index];
}

const MemberInfo* ARDSMgr::GetMemberInfobySelectedRec() const {
    for (const MemberInfo& customer : ArRec) {
        if (customer.isSelected)
            return &customer;
    }
    return nullptr;
}

// One pass sets the match and clears the others, so at most one customer is selected. An id that
// matches none clears the selection.
void ARDSMgr::SetSelectedItemDataById(int id) {
    for (MemberInfo& customer : ArRec)
        customer.isSelected = customer.mId == id;
}

void ARDSMgr::onClearData() {
    ARScroll::Get().clearView();
}

const MemberInfo* ARDSMgr::selectedOrSay() const {
    const MemberInfo* selected = GetMemberInfobySelectedRec();
    // A selected customer without a number counts as no selection, since the commands address
    // customers by number.
    if (!selected || selected->number.isEmpty()) {
        say("00096", 1.5);
        return nullptr;
    }
    return selected;
}

void ARDSMgr::onSearchClick() {
    SolkMain::Get().onCustomerSearch();
}

void ARDSMgr::onAddClick() {
    // Read before the editor opens, because EditMemberMain::init() overwrites the mode and resets
    // the one to return to. For the same reason returnTo() comes after the opening.
    const WorkStatus mode = Consts::wkMode;
    SolkMain& main = SolkMain::Get();
    main.onbtnAddMemberClick();
    if (main.panelEditMember->shown())
        EditMemberMain::Get().returnTo(mode);
}

void ARDSMgr::onEditClick() {
    // The permission is checked ahead of the selection, so a user without it gets that message
    // whether or not a customer is selected.
    if (!Consts::FuncAllow.modCust) {
        say("00163", 2);
        return;
    }
    if (ArRec.isEmpty())
        return;
    const MemberInfo* selected = selectedOrSay();
    if (!selected)
        return;
    // Both values go into the request that loads the customer, so they are set before the editor
    // opens. That load replaces ArRec, so selected must not be used after the opening.
    Consts::CurrentMember = selected->number;
    Consts::CurrentCustomerid = selected->custid;
    const WorkStatus mode = Consts::wkMode;
    SolkMain::Get().onbtnEditMemberClick();
    EditMemberMain::Get().returnTo(mode);
    // The id is put back to its neutral value so later requests do not carry it. The editor keeps
    // its own copy in MemberRec.custid and restores it when saving.
    Consts::CurrentCustomerid = u"0000000"_s;
}

void ARDSMgr::onSelectClick() {
    if (ArRec.isEmpty())
        return;
    const MemberInfo* selected = selectedOrSay();
    if (!selected)
        return;
    // A copy, so the record stays valid even if ArRec is replaced while the detail panel is being
    // opened.
    const MemberInfo customer = *selected;
    Consts::CurrentMember = customer.number;
    SolkMain& main = SolkMain::Get();
    main.m_PnlCustomerDetail->show();
    PnlCustomerDetailScript::Get().Init(customer);
    main.panelCustomer->hide();
}

void ARDSMgr::onDeleteClick() {
    if (!Consts::FuncAllow.delCust) {
        say("00163", 2);
        return;
    }
    if (ArRec.isEmpty())
        return;
    const MemberInfo* selected = selectedOrSay();
    if (!selected)
        return;
    // The number is copied because the question is answered later, when ArRec may have been
    // reloaded; the confirmed delete still concerns the customer named in the question.
    const QString number = selected->number;
    Consts::CurrentMember = number;
    MessageDlgs::instance().showMessageDlgYesNo(number + u"\r\n"_s +
                                                    TextImporter::GetLangTextbyId("00063"),
                                                [this, number] { HttpDeleteCustomer(number); });
}

void ARDSMgr::HttpDeleteCustomer(const QString& number) {
    if (!MessageDlgs::NoAnyError(GetRequest(u"deleteonecustomer"_s, {{u"number"_s, number}})))
        return;
    say("00072", 1.5);
    // Reloads from the server instead of removing the record here, so positions and ids are
    // assigned anew.
    Init();
}

void ARDSMgr::onShowAllClick() {
    Init();
}

void ARDSMgr::onExitClick() {
    SolkMain::Get().onbtnCustomerQuitClick();
}
