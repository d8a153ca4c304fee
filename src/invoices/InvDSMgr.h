#pragma once

#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "ui/Controls.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

// The invoice store: the saved invoices of the lists and the history as a tree of headers and
// lines, every command that changes an invoice, and the cart (the invoice being entered, kept
// on the server as input data).
//
// Every call is blocking and returns when the server has answered, except the lines of a list:
// the list shows its headers at once and each invoice's lines arrive by themselves (all asked
// for together, linesArrived after each). A call that fails (the
// request frame has shown why, or an unreadable answer was reported with "00069") changes
// nothing: not the tree, not the cart, not the numbers. The bool calls return false then. A
// save command whose "status" is not "1" is the server's answer and is not reported.
// Commands that act on one invoice or line send that record's `customerid` as `custid`; the
// session's Consts::CurrentCustomerid itself is never changed, so nothing that runs while a
// request waits can pick up a record's id. Operations over the checked items stop at the first
// request that fails.
class InvDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvDSMgr)

    // The invoice list's loading label, hidden once a list has been read.
    SOLK_CONTROL(Label, TxtLoading)
    // The invoice list panel; the list and history screens hide it when they close.
    SOLK_CONTROL(Panel, InvoicePanel)

public:
    InvDSMgr();

    // --- Saved invoices --------------------------------------------------------------------

    // The tree: one node per header, in the server's order, each with its lines.
    QList<TreeViewItemData> mItemDataList;
    // The lines of the history invoice that is open.
    QList<InvDetailInfo> HistoryDetailRec;
    QString wwwgetheaderstr = QStringLiteral("invheaderapp");
    QString wwwgetdetailstr = QStringLiteral("invdetail");
    // The lines of many invoices in one request; a server without it answers 404.
    QString manyLinesCommand = QStringLiteral("invdetailsapp");
    // Headers read by the last list load.
    int curItemIndex = 0;
    // The last header and line sent, with their escapes applied.
    InvHeaderInfo CurHeaderData;
    InvDetailInfo CurDetailData;
    // The invoice that HTTPAddInvoiceDetail adds to: the list fills isCustomer, customerid,
    // deleted and settled before it opens the catalogue.
    InvHeaderInfo WkHeaderData;

    // Loads a list: its headers at once, then its lines (in batches of "invdetailsapp", or one
    // "invdetail" per header where the server lacks it); Normal, Deleted or Settled. When a line
    // request fails, the tree goes back to what it was before the load.
    void Init(InvoiceViewState state);
    // Loads the customers' invoices (isCustomer "1").
    void CustomerInit(InvoiceViewState state);
    // Loads a history list (headers only) with the history command `ApiName`.
    void HistoryInit(const QString& ApiName);
    // Lines of the last list load that have not arrived yet.
    bool linesPending() const { return m_linesPending > 0; }
    // The list load behind the three above; false when the tree was kept.
    bool HttpGetInvoiceMain(const QString& url, InvoiceViewState state, bool isCustomer,
                            bool isHistory);
    // Reads a history answer fetched elsewhere into the tree (headers only); false when it
    // could not be read and the tree was kept.
    bool HistoryRefreshDataSource(const QString& json);
    // Replaces HistoryDetailRec with one invoice's lines ("invhistorydetail", or "invdetail"
    // when `isHistory` is false).
    bool HttpInvoiceDetail(const QString& invno, int iscust, const QString& custid, bool isHistory);

    // Saves a header edited in a list ("addinvheader"); nothing when its invno is empty.
    bool HTTPSaveInvoiceHeader(const InvHeaderInfo& head);
    // Saves a line edited in a list ("addinvoicedetail").
    bool HTTPSaveInvoiceDetail(const InvDetailInfo& line);
    // Adds a line to the invoice of WkHeaderData ("custaddnewinvdetail"); nothing when the
    // line's invno is empty. The caller numbers it: GetInvCountAndAmount's count + 1.
    bool HTTPAddInvoiceDetail(const InvDetailInfo& line);
    // A saved invoice's line count and amount ("invoicecount"); also sets Consts::last_itemno
    // to count + 1. 0 and 0 (and last_itemno kept) when it fails.
    bool GetInvCountAndAmount(int& count, double& amount, const QString& invno);

    // Settles the invoice of node `index` and shows "00072" or "00073" for 2 seconds.
    bool HTTPSettleOneInvoice(InvoiceViewState state, int index);
    // Settles every checked invoice; "00096" in an OK dialog when none is checked.
    void HTTPSettleAllSelectedInvoice(InvoiceViewState state);
    // Soft delete ("tempdeleteinvoice"), or restore ("untempdeleteinvoice") in the Deleted list.
    bool HTTPTempDeleteInvoice(InvoiceViewState state, const InvHeaderInfo& head);
    // Deletes for good ("deleteinvoice", or "deletehistoryinvoice").
    bool HTTPDeleteInvoice(InvoiceViewState state, const InvHeaderInfo& head, bool isHistory);
    bool HTTPDeleteInvoiceDetail(InvoiceViewState state, const InvDetailInfo& line, bool isHistory);
    // Lets the server renumber an invoice's lines after deletions.
    bool RearrangeInvoice(const QString& invno);
    // Copies a history invoice; its "NewNum" becomes Consts::bill_no.SaleInvoiceNo.
    bool HTTPCopyHistoryInvoice(const QString& oldno);
    // Stores whether an invoice is shown expanded ("editheaderexpand").
    bool saveExpand(const QString& invno, bool expand);

    // The checked items of a list: checked lines are deleted (not in the Settled list) and
    // their invoices rearranged; checked invoices are then soft-deleted in the Normal list, or
    // sent to "deleteinvoice"/"deletehistoryinvoice" with the list's flags. Stops at the first
    // request that fails.
    void DeleteCheckedInvoice(InvoiceViewState state, bool isHistory);
    // Restores (in the Deleted list) every checked invoice.
    void UnDeleteCheckedInvoice(InvoiceViewState state);
    // Copies every checked history invoice; the number of copies made.
    int CopyCheckedInvoice();

    // --- The tree in memory ----------------------------------------------------------------

    // Nothing outside 0..count-1.
    TreeViewItemData* GetItemDataByIndex(int index);
    int TreeViewItemCount() const { return static_cast<int>(mItemDataList.size()); }
    void SetItemDataExpand(int index, bool isExpand);
    // Saves the state on the server, then sets it on the node; unchanged when the save fails.
    bool ExpandItem(int index, bool isExpand);
    // ExpandItem for every node in tree order (expand or collapse all).
    void ExpandAllItems(bool isExpand);
    void SetHeaderCheckBoxByIndex(int index, bool check);
    void SetHistoryHeaderCheckBoxByIndex(int index, bool check);
    void SetDetailCheckBoxByIndex(int index, int child, bool check);
    // Checks or unchecks every header (select all); lines keep their marks.
    void setTogglecheck(bool isOn);
    // The open history invoice's line whose mId is `id`; nothing when there is none.
    const InvDetailInfo* GetHistoryItemDataByIndex(int id) const;
    int TotalHistoryItemCount() const { return static_cast<int>(HistoryDetailRec.size()); }

    // --- The cart --------------------------------------------------------------------------

    // The cart's item lines from the last read, in answer order, with the entry screen's marks.
    QList<InvDetailInfo> InvEntryRec;

    // Reads the cart ("inputdataapp") into InvEntryRec, SolkMain::CurHeaderData (cleared when
    // the cart has no header line) and Consts::SumofItemAmount, and sets the header's total.
    bool HTTPReadInputData();
    // Saves one cart line; a line with an existing key replaces it.
    bool HTTPAddInputData(const InputDataInfo& ipdata);
    bool HTTPDeleteInputData(const QString& linekey);
    // Empties the cart. True when the server says it did; a refusal shows nothing here.
    bool HTTPClearInputData();
    // Deletes every checked cart line ("DT" + its item number).
    void DeleteCheckedInputData();
    // The cart's line count and amount ("inputdatacount") and the number the next new line
    // takes (Consts::last_itemno): one more than the count, or than the highest item number
    // in the cart when lines were deleted. 0 and 0, last_itemno kept, when the request fails
    // or the answer is not "count:amount".
    bool GetCarCountAndAmount(int& count, double& amount);
    // The catalogue's badge and the customer detail ask for the cart's count.
    void answerCartCount();
    void answerCustomerCartCount();
    // Makes a saved invoice of the cart ("addnewinvoice"); the number answered becomes
    // Consts::bill_no.SaleInvoiceNo. False, number kept, when none was answered.
    bool HTTPAddNewInvoice(double invamt);
    // Makes the invoice of the counted cart (invamt = the counted amount), empties the cart and
    // advances the number (SolkMain::AddInvoiceNo). When the cart could not be emptied the
    // number stays that of the cart and the failure is shown: settling the same cart again
    // answers the invoice already made. True when the invoice was made and the cart emptied.
    bool HTTPSettleCountedCart(double invamt);
    // The same for a cart counted first; false for an empty cart or a failed count.
    bool HTTPSettleInputData();

    // Nothing outside 0..count-1.
    InvDetailInfo* GetEntryDataByIndex(int index);
    int TotalEntryItemCount() const { return static_cast<int>(InvEntryRec.size()); }
    void SetCheckBoxByIndex(int index, bool check);
    // SolkMain::CurHeaderData.invamt by the total rule from the item sum `total`.
    void CalcTotalInvoiceAmount(double total);

    // --- Answers -----------------------------------------------------------------------------

    static InvHeaderInfo readHeader(const QJsonObject& object);
    static InvDetailInfo readLine(const QJsonObject& object);
    static InvDetailInfo readHistoryLine(const QJsonObject& object);
    // The nodes of a list answer ("invoiceheader"), without lines.
    static QList<TreeViewItemData> readHeaders(const QJsonObject& answer);
    // The lines of a line answer ("invoicedetail").
    static QList<InvDetailInfo> readLines(const QJsonObject& answer, bool isHistory);

    // The store's request routine: vendor, custid, api_token appended.
    static Form formFor(const QString& custid, Form form);
    FinishedRequest GetRequest(const QString& command, const Form& form);
    // The same with `custid` naming the given customer instead of the session's.
    FinishedRequest GetRequestFor(const QString& custid, const QString& command, const Form& form);

signals:
    // The tree changed after its list load returned: an invoice's lines came in, or a failed
    // line request put the earlier tree back.
    void linesArrived();

private:
    // Sends a command and gives its answer's JSON object; nothing when the request failed or
    // the answer is not an object (both reported). An empty answer is an empty object.
    std::optional<QJsonObject> answerObject(const QString& command, const Form& form);
    std::optional<QJsonObject> answerObjectFor(const QString& custid, const QString& command,
                                               const Form& form);
    // The error check and the "status" check of the save commands.
    static bool checkResultStatus(const FinishedRequest& request);
    void replaceTree(QList<TreeViewItemData> nodes);
    // Asks for the lines of every numbered header of the tree, as many at a time as the
    // network runs side by side, in tree order.
    void loadLines(QList<TreeViewItemData> before);
    void askSingleLines();
    void askNextLines();
    void takeLines(int generation, int index, const QString& invno, const FinishedRequest& request);
    // The lines of many invoices per request (manyLinesCommand), as long as the server has it.
    void askLinesInBatches();
    void askLineBatch(const QList<int>& indexes);
    void takeLineBatch(int generation, const QList<int>& indexes, const QStringList& invnos,
                       const FinishedRequest& request);
    // A line request failed: the tree before the load comes back.
    void putTreeBack();
    static constexpr qsizetype linesPerBatch = 250;
    bool m_askManyLines = true;
    // Each tree replacement starts a generation; lines of an older one are dropped.
    int m_treeGeneration = 0;
    int m_linesPending = 0;
    // The nodes whose lines are still to be asked for, in tree order.
    QList<int> m_linesToAsk;
    // The tree before the load whose lines are coming, put back when one of them fails.
    QList<TreeViewItemData> m_treeBefore;

    // The item numbers in the server's cart as far as the store knows them: learnt by a read,
    // kept up to date by the store's own writes. A count that does not match them (a line was
    // written elsewhere, or the cart is from an earlier sign-in) makes the store look again.
    struct CartKnowledge {
        bool valid = false;
        QSet<int> items;
        bool matches(int count) const { return valid && count == items.size(); }
        int highest() const;
    };
    CartKnowledge m_cart;
    void learnCart(const QList<InvDetailInfo>& lines);
    // Reads the cart's item numbers without touching what the screens show.
    bool refreshCartKnowledge();
};
