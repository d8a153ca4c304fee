/*
 * Loads saved invoices into a tree in memory, sends the commands that change them, and looks after
 * the cart up to its settlement. A command puts its fields in a form, blocks on the request, has
 * MessageDlgs::NoAnyError check it and reads the JSON answer into records. Invoice lines arrive
 * differently: replaceTree installs the headers, loadLines queues their invoices, and
 * takeLineBatch or takeLines attach the lines as answers come in. m_treeGeneration tells late
 * answers from current ones, and m_treeBefore holds the list to return to on failure. Cart calls
 * share m_cart and Consts::last_itemno, the number for the next line.
 */
#include "InvDSMgr.h"

#include "customers/PnlCustomerDetailScript.h"

#include "catalogue/INDSMgr.h"
#include "core/Answer.h"
#include "core/CartLines.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Yes/no form fields travel as the text 1 or 0.
QString flag(bool on) {
    return on ? u"1"_s : u"0"_s;
}

// A whole number of an answer, kept within [low, high]; 0 when it is not a number.
int wholeNumber(const QJsonValue& value, int low, int high) {
    const double number = Answer::number(value);
    if (!std::isfinite(number))
        return 0;
    // The clamp comes before the cast because casting a double outside the range of int is
    // undefined. Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int>(std::clamp(std::trunc(number), double(low), double(high)));
}

// Flags and item numbers are held to the signed 16-bit range, so 40000 is read as 32767.
int flagNumber(const QJsonValue& value) {
    return wholeNumber(value, -32768, 32767);
}

// A value that is not a finite number counts as 0, which keeps NaN and infinity out of later sums.
double amountOf(const QJsonValue& value) {
    const double number = Answer::number(value);
    return std::isfinite(number) ? number : 0;
}

QString textOf(const QJsonObject& object, const char* key) {
    return Answer::text(object.value(QLatin1String(key)));
}

// An answer that passed the error check but cannot be read: reported like a failed request.
void refuseAnswer(const QString& command, const QString& answer) {
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00069"_s), 5);
    // The log gets at most the first 200 characters, so a long answer does not fill it.
    qCWarning(lcRequest).noquote() << command << "answer unreadable:" << answer.left(200);
}

// Reads an answer that must be a JSON object. A blank answer counts as an empty object, so a list
// load then yields no rows instead of an error. Anything else that is not an object is reported
// through refuseAnswer and gives nullopt, so callers need not show a message of their own.
std::optional<QJsonObject> parseObject(const QString& command, const QString& answer) {
    if (answer.trimmed().isEmpty())
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    // Broken JSON gives a null document, so this one test catches both bad syntax and a top-level
    // array.
    if (!document.isObject()) {
        refuseAnswer(command, answer);
        return std::nullopt;
    }
    return document.object();
}

// The checked headers and lines, copied before any request is sent.
QList<InvHeaderInfo> checkedHeaders(const QList<TreeViewItemData>& nodes) {
    QList<InvHeaderInfo> headers;
    for (const TreeViewItemData& node : nodes) {
        if (node.InvHeaderRec.mChecked)
            headers.append(node.InvHeaderRec);
    }
    return headers;
}

// Takes the nodes by value and walks its own copy, so the result does not depend on the tree while
// the delete requests run. Lines come out grouped by node in tree order, which
// DeleteCheckedInvoice relies on. A line counts by its own check mark, whatever the mark on its
// header.
QList<InvDetailInfo> checkedLines(QList<TreeViewItemData> nodes) {
    QList<InvDetailInfo> lines;
    for (TreeViewItemData& node : nodes) {
        for (int i = 0; i < node.ChildCount(); ++i) {
            if (node.GetChild(i)->mChecked)
                lines.append(*node.GetChild(i));
        }
    }
    return lines;
}

} // namespace

InvDSMgr::InvDSMgr() = default;

// Asks the server for the count and passes it to the customer screen. On failure the screen is not
// updated. As a side effect GetCarCountAndAmount also sets Consts::last_itemno.
void InvDSMgr::answerCustomerCartCount() {
    int count = 0;
    double amount = 0;
    if (GetCarCountAndAmount(count, amount))
        PnlCustomerDetailScript::Get().updateCarCount(count);
}

// Sends the form as given, under this class's routine. Unlike GetRequestFor it does not add
// vendor, customer or token here.
FinishedRequest InvDSMgr::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::InvDSMgr, command, form);
}

// Works on its own copy of the form, so the caller's fields come first and the three session
// fields follow. Callers must not put these three in themselves, or they would be sent twice.
Form InvDSMgr::formFor(const QString& custid, Form form) {
    form.append({u"vendor"_s, Consts::CurrentVendor});
    form.append({u"custid"_s, custid});
    form.append({u"api_token"_s, Consts::user_token});
    return form;
}

// Waits for the answer and names the given customer, which may differ from the one of the session.
// Commands on one invoice pass that invoice's customerid here.
FinishedRequest InvDSMgr::GetRequestFor(const QString& custid, const QString& command,
                                        const Form& form) {
    return RequestFrame::Get().postBlocking(command, formFor(custid, form));
}

std::optional<QJsonObject> InvDSMgr::answerObject(const QString& command, const Form& form) {
    return answerObjectFor(Consts::CurrentCustomerid, command, form);
}

// Gives nullopt both when the request failed and when its answer is unreadable. The caller can
// simply stop, as parseObject has already reported the second case.
std::optional<QJsonObject> InvDSMgr::answerObjectFor(const QString& custid, const QString& command,
                                                     const Form& form) {
    const FinishedRequest request = GetRequestFor(custid, command, form);
    if (!MessageDlgs::NoAnyError(request))
        return std::nullopt;
    return parseObject(command, request.answer);
}

// The result tells whether the request passed the error check, not whether the server answered OK:
// a different status still returns true. Callers that depend on the status test
// CartLines::statusOk themselves, as the cart methods do.
bool InvDSMgr::checkResultStatus(const FinishedRequest& request) {
    if (!MessageDlgs::NoAnyError(request))
        return false;
    if (CartLines::statusOk(request.answer))
        qCDebug(lcRequest) << "Status OK !";
    return true;
}

// --- Answers ---------------------------------------------------------------------------------

InvHeaderInfo InvDSMgr::readHeader(const QJsonObject& object) {
    InvHeaderInfo header;
    header.invno = textOf(object, "invno");
    header.invdate = textOf(object, "invdate");
    header.arno = textOf(object, "arno");
    header.arname = CartLines::unescapeName(textOf(object, "arname"));
    header.discount = amountOf(object.value(u"discount"_s));
    header.discpct = amountOf(object.value(u"discpct"_s));
    header.addcharge = amountOf(object.value(u"addcharge"_s));
    header.charpct = amountOf(object.value(u"charpct"_s));
    const QString remark = textOf(object, "remark");
    // An empty remark can arrive as the word null, which must not show up as text.
    header.remark = remark == u"null"_s ? QString() : remark;
    header.currency = textOf(object, "currency");
    header.customerid = textOf(object, "customerid");
    header.isCustomer = flagNumber(object.value(u"isCustomer"_s));
    header.deleted = flagNumber(object.value(u"deleted"_s));
    header.settled = flagNumber(object.value(u"settled"_s));
    header.saleman = textOf(object, "saleman");
    header.invamt = amountOf(object.value(u"invamt"_s));
    // Only the exact text 1 opens the node; a missing field leaves it closed.
    header.misExpand = textOf(object, "isExpand") == u"1"_s;
    return header;
}

// Reads the fields that history and current lines have in common. Customer and state flags are not
// read here, so on a history line they keep their defaults.
InvDetailInfo InvDSMgr::readHistoryLine(const QJsonObject& object) {
    InvDetailInfo line;
    line.invno = textOf(object, "invno");
    line.itemno = flagNumber(object.value(u"itemno"_s));
    line.inno = CartLines::unescapeDots(textOf(object, "inno"));
    line.inname = CartLines::unescapeDots(textOf(object, "inname"));
    line.image = textOf(object, "image");
    line.unit = textOf(object, "unit");
    line.discount = amountOf(object.value(u"discount"_s));
    line.dealerdisc = amountOf(object.value(u"dealerdisc"_s));
    line.qty = amountOf(object.value(u"qty"_s));
    line.price = amountOf(object.value(u"price"_s));
    line.amount = amountOf(object.value(u"amount"_s));
    return line;
}

// Builds on readHistoryLine, then reads inname a second time because current lines are unescaped
// by a different rule. The customer and flags added here are what the save and delete commands
// later send back.
InvDetailInfo InvDSMgr::readLine(const QJsonObject& object) {
    InvDetailInfo line = readHistoryLine(object);
    line.inname = CartLines::unescapeLineName(textOf(object, "inname"));
    line.customerid = textOf(object, "customerid");
    line.isCustomer = flagNumber(object.value(u"isCustomer"_s));
    line.deleted = flagNumber(object.value(u"deleted"_s));
    line.settled = flagNumber(object.value(u"settled"_s));
    return line;
}

// Builds one childless node for each header object and skips rows that are not objects. A missing
// or wrongly typed invoiceheader gives an empty list.
QList<TreeViewItemData> InvDSMgr::readHeaders(const QJsonObject& answer) {
    QList<TreeViewItemData> nodes;
    const QJsonArray rows = answer.value(u"invoiceheader"_s).toArray();
    for (qsizetype position = 0; position < rows.size(); ++position) {
        if (!rows[position].isObject())
            continue;
        TreeViewItemData node;
        node.InvHeaderRec = readHeader(rows[position].toObject());
        // mId and mHeaderIndex count rows of the answer, while mTreeItemIndex counts nodes kept.
        // If the second of three rows is skipped, the third gets mId 2 but mTreeItemIndex 1.
        node.InvHeaderRec.mId = static_cast<int>(position);
        node.mHeaderIndex = static_cast<int>(position);
        node.mDetailIndex = 0;
        node.IsChild = false;
        node.mIsExpand = node.InvHeaderRec.misExpand;
        node.mTreeItemIndex = static_cast<int>(nodes.size());
        nodes.append(std::move(node));
    }
    return nodes;
}

// Also used on each group of a batched answer, since a group carries its lines under the same
// invoicedetail key as a single answer.
QList<InvDetailInfo> InvDSMgr::readLines(const QJsonObject& answer, bool isHistory) {
    QList<InvDetailInfo> lines;
    const QJsonArray rows = answer.value(u"invoicedetail"_s).toArray();
    for (qsizetype position = 0; position < rows.size(); ++position) {
        if (!rows[position].isObject())
            continue;
        const QJsonObject object = rows[position].toObject();
        InvDetailInfo line = isHistory ? readHistoryLine(object) : readLine(object);
        // This is the row's position in the answer, so it can run ahead of the list position when
        // rows are skipped. GetHistoryItemDataByIndex looks lines up by this value.
        line.mId = static_cast<int>(position);
        lines.append(std::move(line));
    }
    return lines;
}

// --- Loading ---------------------------------------------------------------------------------

void InvDSMgr::Init(InvoiceViewState state) {
    HttpGetInvoiceMain(wwwgetheaderstr, state, false, false);
}

void InvDSMgr::CustomerInit(InvoiceViewState state) {
    HttpGetInvoiceMain(wwwgetheaderstr, state, true, false);
}

// History is loaded as settled, and the caller chooses the command. No lines are queued for it;
// HttpInvoiceDetail fetches them for one invoice at a time.
void InvDSMgr::HistoryInit(const QString& ApiName) {
    HttpGetInvoiceMain(ApiName, InvoiceViewState::Settled, false, true);
}

// Loads the headers while blocking and, except for history, starts the loading of lines in the
// background. True therefore means that the headers are in place, not the lines. On failure the
// present tree stays as it was.
bool InvDSMgr::HttpGetInvoiceMain(const QString& url, InvoiceViewState state, bool isCustomer,
                                  bool isHistory) {
    MessageDlgs::instance().ShowLoadingText();
    using enum InvoiceViewState;
    // At most one of the three flags is set. Customer asks for normal invoices just as Normal
    // does, and history sends settled as 1 whatever the state.
    const bool deleted = !isHistory && state == Deleted;
    const bool settled = isHistory || state == Settled;
    const bool normal = !isHistory && (state == Normal || state == Customer);
    const auto answer = answerObject(url, {{u"sale"_s, Consts::CurrentSaleNo},
                                           {u"deleted"_s, flag(deleted)},
                                           {u"settled"_s, flag(settled)},
                                           {u"normal"_s, flag(normal)},
                                           {u"isCustomer"_s, flag(isCustomer)}});
    if (!answer)
        return false;
    // A load whose lines are still coming has not changed the tree yet.
    QList<TreeViewItemData> before = linesPending() ? m_treeBefore : mItemDataList;
    // replaceTree empties m_treeBefore, so the copy above has to be taken first.
    replaceTree(readHeaders(*answer));
    if (!isHistory)
        loadLines(std::move(before));
    return true;
}

// Queues the invoices whose lines are wanted and sends the first requests. Must run right after
// replaceTree, as it appends to a queue that has to be empty and holds indexes into the new tree.
void InvDSMgr::loadLines(QList<TreeViewItemData> before) {
    m_treeBefore = std::move(before);
    for (int index = 0; index < TreeViewItemCount(); ++index) {
        // A header without a number cannot be asked about, so its node stays without lines and is
        // not counted as pending.
        if (!mItemDataList[index].InvHeaderRec.invno.isEmpty())
            m_linesToAsk.append(index);
    }
    // Counts invoices, not requests: a batch of 20 lowers it by 20 when its answer arrives. It is
    // set before anything is sent so that the answers have something to count down.
    m_linesPending = static_cast<int>(m_linesToAsk.size());
    // With nothing to wait for, the load is already complete and the old tree is no longer needed.
    if (!linesPending())
        m_treeBefore.clear();
    if (m_askManyLines)
        askLinesInBatches();
    // After batching, the queue holds just the numbers with a comma; without batching it holds the
    // whole list.
    askSingleLines();
}

// Starts the first requests only. Each answer accepted by takeLines then asks for the next
// invoice, which keeps the queue moving.
void InvDSMgr::askSingleLines() {
    // The network runs six requests to a server side by side; more would only wait there.
    for (int started = 0; started < 6 && !m_linesToAsk.isEmpty(); ++started)
        askNextLines();
}

void InvDSMgr::askLinesInBatches() {
    // One request for the lines of many invoices of the same isCustomer flag, in tree order;
    // a number with a comma in it is asked for on its own.
    QList<QList<int>> batches;
    // Maps an isCustomer flag to the position of the batch now being filled for it. If
    // linesPerBatch were 2, flags 0, 1, 0, 0 would give the batches {0, 2}, {1} and {3}.
    QHash<int, qsizetype> open;
    QList<int> single;
    for (int index : std::as_const(m_linesToAsk)) {
        const InvHeaderInfo& header = mItemDataList[index].InvHeaderRec;
        if (header.invno.contains(u',')) {
            single.append(index);
            continue;
        }
        const auto it = open.constFind(header.isCustomer);
        if (it != open.constEnd() && batches[*it].size() < linesPerBatch) {
            batches[*it].append(index);
        } else {
            // The size is taken before the append, so it is the position the new batch is about to
            // get. Swapping the two lines would point one past it.
            open.insert(header.isCustomer, batches.size());
            batches.append(QList<int>{index});
        }
    }
    m_linesToAsk = std::move(single);
    for (const QList<int>& batch : std::as_const(batches))
        askLineBatch(batch);
}

// Needs at least one index, as it reads the first. The batch shares one isCustomer flag, so the
// first header's flag holds for the whole request.
void InvDSMgr::askLineBatch(const QList<int>& indexes) {
    QStringList invnos;
    for (int index : indexes)
        invnos.append(mItemDataList[index].InvHeaderRec.invno);
    // The invoices' customers differ: the request names the session's, as list loads do.
    const InvHeaderInfo& first = mItemDataList[indexes.first()].InvHeaderRec;
    const Form form =
        formFor(Consts::CurrentCustomerid, {{u"isCustomer"_s, QString::number(first.isCustomer)},
                                            {u"sale"_s, Consts::CurrentSaleNo},
                                            {u"invnos"_s, invnos.join(u',')}});
    // The generation and the numbers are captured by value. The tree may be replaced before the
    // answer comes, and takeLineBatch needs both to notice that.
    RequestFrame::Get().postThen(
        manyLinesCommand, form, this,
        [this, generation = m_treeGeneration, indexes, invnos](const FinishedRequest& request) {
            takeLineBatch(generation, indexes, invnos, request);
        });
}

// Spreads one answer over the nodes of its batch. indexes and invnos run in parallel: invnos[i] is
// the number that stood at indexes[i] when the request was sent.
void InvDSMgr::takeLineBatch(int generation, const QList<int>& indexes, const QStringList& invnos,
                             const FinishedRequest& request) {
    // A newer tree has its own count and queue, so a late answer must not touch either.
    if (generation != m_treeGeneration)
        return;
    // Tested before NoAnyError, because here a 404 is a cue to change method and not an error that
    // should bring the old tree back. m_linesPending stays as it is, since these invoices are
    // still to be answered.
    if (request.status == 404) {
        // A server without the batched command: these and later lists ask invoice by invoice.
        m_askManyLines = false;
        m_linesToAsk.append(indexes);
        askSingleLines();
        return;
    }
    const auto answer = MessageDlgs::NoAnyError(request)
                            ? parseObject(manyLinesCommand, request.answer)
                            : std::nullopt;
    if (!answer) {
        putTreeBack();
        return;
    }
    QHash<QString, QJsonObject> groups;
    for (const QJsonValue& group : answer->value(u"invoicedetails"_s).toArray()) {
        const QJsonObject object = group.toObject();
        // If a number occurs twice in the answer, the later group replaces the earlier one.
        groups.insert(object.value(u"invno"_s).toString(), object);
    }
    // The whole batch is counted off at once, including invoices the answer leaves out. Otherwise
    // one missing group would keep the load pending for good.
    m_linesPending -= static_cast<int>(indexes.size());
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        TreeViewItemData* node = GetItemDataByIndex(indexes[i]);
        const auto group = groups.constFind(invnos[i]);
        // An invoice without a group is no error; its node just stays without lines.
        if (!node || node->InvHeaderRec.invno != invnos[i] || group == groups.constEnd())
            continue;
        for (const InvDetailInfo& line : readLines(*group, false))
            node->AddChild(line);
    }
    if (!linesPending())
        m_treeBefore.clear();
    // Sent after each accepted batch, so listeners must cope with a tree whose lines are only
    // partly there.
    emit linesArrived();
}

// Ends a load that failed halfway. Callers must hold a current generation, since m_treeBefore
// belongs to the load in progress.
void InvDSMgr::putTreeBack() {
    // The whole list or nothing: the tree goes back, the other answers are dropped.
    ++m_treeGeneration;
    m_linesPending = 0;
    m_linesToAsk.clear();
    mItemDataList = std::move(m_treeBefore);
    // A moved-from list has no promised content, so it is emptied explicitly.
    m_treeBefore.clear();
    curItemIndex = TreeViewItemCount();
    emit linesArrived();
}

// Sends one request, for the invoice at the head of the queue. An empty queue is normal here, as
// takeLines calls this after each accepted answer. Unlike a batch, the request names the invoice's
// own customer.
void InvDSMgr::askNextLines() {
    if (m_linesToAsk.isEmpty())
        return;
    const int index = m_linesToAsk.takeFirst();
    const TreeViewItemData* node = GetItemDataByIndex(index);
    if (!node)
        return;
    const InvHeaderInfo& header = node->InvHeaderRec;
    const Form form =
        formFor(header.customerid, {{u"isCustomer"_s, QString::number(header.isCustomer)},
                                    {u"sale"_s, Consts::CurrentSaleNo},
                                    {u"invno"_s, header.invno}});
    // The number is copied into the callback because header points into the tree, which may be
    // gone by the time the answer arrives.
    RequestFrame::Get().postThen(wwwgetdetailstr, form, this,
                                 [this, generation = m_treeGeneration, index,
                                  invno = header.invno](const FinishedRequest& request) {
                                     takeLines(generation, index, invno, request);
                                 });
}

// Takes the lines of a single invoice. One failed answer is enough to give up the whole load and
// return to the former tree.
void InvDSMgr::takeLines(int generation, int index, const QString& invno,
                         const FinishedRequest& request) {
    if (generation != m_treeGeneration)
        return; // the tree was replaced since
    const auto answer = MessageDlgs::NoAnyError(request)
                            ? parseObject(wwwgetdetailstr, request.answer)
                            : std::nullopt;
    if (!answer) {
        putTreeBack();
        return;
    }
    --m_linesPending;
    // Asked before this answer's lines are read, so the free place in the network is used at once.
    askNextLines();
    TreeViewItemData* node = GetItemDataByIndex(index);
    // Index and number must both still fit, or the lines would end up under another invoice.
    if (node && node->InvHeaderRec.invno == invno) {
        for (const InvDetailInfo& line : readLines(*answer, false))
            node->AddChild(line);
    }
    if (!linesPending())
        m_treeBefore.clear();
    emit linesArrived();
}

// Builds the tree from JSON the caller already has, without a request. The word history only
// labels the log entry if the text is unreadable. Lines are not loaded, and an unreadable text
// leaves the tree alone.
bool InvDSMgr::HistoryRefreshDataSource(const QString& json) {
    const auto answer = parseObject(u"history"_s, json);
    if (!answer)
        return false;
    replaceTree(readHeaders(*answer));
    return true;
}

// The one way a new list of headers gets in. Raising the generation makes the outstanding line
// answers stale, and the counter and queue are reset with it because they belong to the old
// indexes. Pointers from GetItemDataByIndex are invalid afterwards.
void InvDSMgr::replaceTree(QList<TreeViewItemData> nodes) {
    ++m_treeGeneration;
    m_linesPending = 0;
    m_linesToAsk.clear();
    m_treeBefore.clear();
    mItemDataList = std::move(nodes);
    // One past the last index, so it points at no node.
    curItemIndex = TreeViewItemCount();
    TxtLoading->setShown(false);
    if (mItemDataList.isEmpty())
        MessageDlgs::instance().ShowEmptyText();
}

// Fetches the lines of one invoice into HistoryDetailRec, for current invoices as well as history.
// The tree is not touched, and on failure the previous lines remain.
bool InvDSMgr::HttpInvoiceDetail(const QString& invno, int iscust, const QString& custid,
                                 bool isHistory) {
    const auto answer = answerObjectFor(custid, isHistory ? u"invhistorydetail"_s : wwwgetdetailstr,
                                        {{u"isCustomer"_s, QString::number(iscust)},
                                         {u"sale"_s, Consts::CurrentSaleNo},
                                         {u"invno"_s, invno}});
    if (!answer)
        return false;
    HistoryDetailRec = readLines(*answer, isHistory);
    return true;
}

// --- Commands on saved invoices ----------------------------------------------------------------

bool InvDSMgr::HTTPSaveInvoiceHeader(const InvHeaderInfo& head) {
    if (head.invno.isEmpty())
        return false;
    // The two line fields are built from this prepared copy, while the flags, currency and
    // customer come from the header as passed in.
    CurHeaderData = CartLines::invoiceHeaderForSending(head);
    return checkResultStatus(
        GetRequestFor(head.customerid, u"addinvheader"_s,
                      {{u"sale"_s, Consts::CurrentSaleNo},
                       {u"deleted"_s, QString::number(head.deleted)},
                       {u"isCustomer"_s, QString::number(head.isCustomer)},
                       {u"settled"_s, QString::number(head.settled)},
                       {u"line1"_s, CartLines::invoiceHeaderLine1(CurHeaderData)},
                       {u"line2"_s, CartLines::invoiceHeaderLine2(CurHeaderData)},
                       {u"currency"_s, head.currency}}));
}

// Customer and flags come from the line itself, so it should be one read by readLine, which fills
// them.
bool InvDSMgr::HTTPSaveInvoiceDetail(const InvDetailInfo& line) {
    CurDetailData = CartLines::invoiceLineForSending(line);
    return checkResultStatus(
        GetRequestFor(line.customerid, u"addinvoicedetail"_s,
                      {{u"sale"_s, Consts::CurrentSaleNo},
                       {u"deleted"_s, QString::number(line.deleted)},
                       {u"isCustomer"_s, QString::number(line.isCustomer)},
                       {u"settled"_s, QString::number(line.settled)},
                       {u"line1"_s, CartLines::invoiceDetailLine1(CurDetailData)},
                       {u"line2"_s, CartLines::invoiceDetailLine2(CurDetailData)}}));
}

// The invoice's customer and flags come from WkHeaderData, not from the line. WkHeaderData must
// therefore hold the target invoice before the call.
bool InvDSMgr::HTTPAddInvoiceDetail(const InvDetailInfo& line) {
    if (line.invno.isEmpty())
        return false;
    CurDetailData = CartLines::invoiceLineForSending(line);
    const InvHeaderInfo& target = WkHeaderData;
    return checkResultStatus(
        GetRequestFor(target.customerid, u"custaddnewinvdetail"_s,
                      {{u"sale"_s, Consts::CurrentSaleNo},
                       {u"deleted"_s, QString::number(target.deleted)},
                       {u"isCustomer"_s, QString::number(target.isCustomer)},
                       {u"settled"_s, QString::number(target.settled)},
                       {u"line1"_s, CartLines::invoiceDetailLine1(CurDetailData)},
                       {u"line2"_s, CartLines::invoiceDetailLine2(CurDetailData)}}));
}

// Also moves Consts::last_itemno to the line after the last: 7 lines give 8. On failure both
// results are 0 and last_itemno keeps its value.
bool InvDSMgr::GetInvCountAndAmount(int& count, double& amount, const QString& invno) {
    count = 0;
    amount = 0;
    const auto answer =
        answerObject(u"invoicecount"_s, {{u"sale"_s, Consts::CurrentSaleNo}, {u"invno"_s, invno}});
    if (!answer)
        return false;
    // An empty array gives an undefined value here, which the isObject test then turns away.
    const QJsonValue first = answer->value(u"result"_s).toArray().first();
    if (!first.isObject()) {
        qCWarning(lcRequest) << "invoicecount answered no result";
        return false;
    }
    const QJsonObject result = first.toObject();
    // The limit keeps the next line number within five digits: a count of 99998 or more gives
    // 99999.
    count = wholeNumber(result.value(u"count"_s), 0, 99998);
    if (count != 0)
        amount = amountOf(result.value(u"amount"_s));
    Consts::last_itemno = count + 1;
    return true;
}

// Settles when state is Settled and sends 0 for other states. The user sees a message for either
// outcome. A status that is not OK still returns true; only a bad index or a failed request
// returns false.
bool InvDSMgr::HTTPSettleOneInvoice(InvoiceViewState state, int index) {
    const TreeViewItemData* node = GetItemDataByIndex(index);
    if (!node)
        return false;
    // Copied, so that the values do not hang on a pointer into the tree while the request runs.
    const InvHeaderInfo head = node->InvHeaderRec;
    const FinishedRequest request =
        GetRequestFor(head.customerid, u"settleoneinvoice"_s,
                      {{u"settled"_s, flag(state == InvoiceViewState::Settled)},
                       {u"isCustomer"_s, QString::number(head.isCustomer)},
                       {u"sale"_s, Consts::CurrentSaleNo},
                       {u"invno"_s, head.invno}});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const bool settled = CartLines::statusOk(request.answer);
    MessageDlgs::instance().showMessageDlg(
        TextImporter::GetLangTextbyId(settled ? u"00072"_s : u"00073"_s), 2);
    return true;
}

// Goes on past an invoice the server did not confirm, because HTTPSettleOneInvoice returns true
// for it, but stops at the first failed request. Invoices handled before that stay as they are.
void InvDSMgr::HTTPSettleAllSelectedInvoice(InvoiceViewState state) {
    QList<int> checked;
    for (int i = 0; i < TreeViewItemCount(); ++i) {
        if (mItemDataList[i].InvHeaderRec.mChecked)
            checked.append(i);
    }
    if (checked.isEmpty()) {
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId(u"00096"_s));
        return;
    }
    for (int index : checked) {
        if (!HTTPSettleOneInvoice(state, index))
            return;
    }
}

// The state picks the direction: Deleted brings the invoice back, other states mark it as deleted.
bool InvDSMgr::HTTPTempDeleteInvoice(InvoiceViewState state, const InvHeaderInfo& head) {
    const QString command =
        state == InvoiceViewState::Deleted ? u"untempdeleteinvoice"_s : u"tempdeleteinvoice"_s;
    return checkResultStatus(
        GetRequestFor(head.customerid, command,
                      {{u"settled"_s, flag(state == InvoiceViewState::Settled)},
                       {u"sale"_s, Consts::CurrentSaleNo},
                       {u"invno"_s, head.invno}}));
}

bool InvDSMgr::HTTPDeleteInvoice(InvoiceViewState state, const InvHeaderInfo& head,
                                 bool isHistory) {
    return checkResultStatus(
        GetRequestFor(head.customerid, isHistory ? u"deletehistoryinvoice"_s : u"deleteinvoice"_s,
                      {{u"settled"_s, flag(state == InvoiceViewState::Settled)},
                       {u"deleted"_s, flag(state == InvoiceViewState::Deleted)},
                       {u"isCustomer"_s, QString::number(head.isCustomer)},
                       {u"sale"_s, Consts::CurrentSaleNo},
                       {u"invno"_s, head.invno}}));
}

// For history the command is the same one HTTPDeleteInvoice sends; the itemno field is what tells
// a line request from one for the invoice.
bool InvDSMgr::HTTPDeleteInvoiceDetail(InvoiceViewState state, const InvDetailInfo& line,
                                       bool isHistory) {
    return checkResultStatus(GetRequestFor(
        line.customerid, isHistory ? u"deletehistoryinvoice"_s : u"deleteinvoicedetail"_s,
        {{u"deleted"_s, flag(state == InvoiceViewState::Deleted)},
         {u"settled"_s, flag(state == InvoiceViewState::Settled)},
         {u"isCustomer"_s, QString::number(line.isCustomer)},
         {u"sale"_s, Consts::CurrentSaleNo},
         {u"invno"_s, line.invno},
         {u"itemno"_s, QString::number(line.itemno)}}));
}

bool InvDSMgr::RearrangeInvoice(const QString& invno) {
    return MessageDlgs::NoAnyError(GetRequest(
        u"rearrangeinvoice"_s, {{u"sale"_s, Consts::CurrentSaleNo}, {u"invno"_s, invno}}));
}

// The new number becomes the current sale invoice number. It is stored only if readInvoiceNo
// accepts it, so an unreadable answer leaves the old number in place.
bool InvDSMgr::HTTPCopyHistoryInvoice(const QString& oldno) {
    const auto answer = answerObject(
        u"copyhistoryinvoice"_s,
        {{u"isCustomer"_s, u"0"_s}, {u"sale"_s, Consts::CurrentSaleNo}, {u"oldno"_s, oldno}});
    if (!answer)
        return false;
    const QString newNum = Answer::text(answer->value(u"NewNum"_s));
    const auto number = CartLines::readInvoiceNo(newNum);
    if (!number) {
        refuseAnswer(u"copyhistoryinvoice"_s, newNum);
        return false;
    }
    Consts::bill_no.SaleInvoiceNo = *number;
    return true;
}

bool InvDSMgr::saveExpand(const QString& invno, bool expand) {
    return MessageDlgs::NoAnyError(
        GetRequest(u"editheaderexpand"_s, {{u"invno"_s, invno}, {u"expand"_s, flag(expand)}}));
}

// Deletes checked lines first, then rearranges their invoices, then handles the checked headers.
// Settled invoices skip the line steps. The first failure ends the run without undoing what was
// done. The tree in memory is not changed, so it needs a reload to show the result.
void InvDSMgr::DeleteCheckedInvoice(InvoiceViewState state, bool isHistory) {
    const QList<InvHeaderInfo> headers = checkedHeaders(mItemDataList);
    if (state != InvoiceViewState::Settled) {
        const QList<InvDetailInfo> lines = checkedLines(mItemDataList);
        for (const InvDetailInfo& line : lines) {
            if (!HTTPDeleteInvoiceDetail(state, line, isHistory))
                return;
        }
        // Lines of one invoice stand next to each other, so comparing with the last number is
        // enough: A, A, B rearranges A once and B once. This waits until the deletions are done,
        // as it might otherwise change item numbers still to be sent.
        QString rearranged;
        for (const InvDetailInfo& line : lines) {
            if (line.invno == rearranged)
                continue;
            if (!RearrangeInvoice(line.invno))
                return;
            rearranged = line.invno;
        }
        // Current normal invoices are only marked as deleted and can be brought back by
        // UnDeleteCheckedInvoice. History and the remaining states go on to HTTPDeleteInvoice
        // below.
        if (state == InvoiceViewState::Normal && !isHistory) {
            for (const InvHeaderInfo& head : headers) {
                if (!HTTPTempDeleteInvoice(state, head))
                    return;
            }
            return;
        }
    }
    for (const InvHeaderInfo& head : headers) {
        if (!HTTPDeleteInvoice(state, head, isHistory))
            return;
    }
}

// Must be called with Deleted, since HTTPTempDeleteInvoice would otherwise send the command that
// marks the invoices as deleted.
void InvDSMgr::UnDeleteCheckedInvoice(InvoiceViewState state) {
    for (const InvHeaderInfo& head : checkedHeaders(mItemDataList)) {
        if (!HTTPTempDeleteInvoice(state, head))
            return;
    }
}

// Returns how many copies were made before the first failure: if the second of three fails, the
// result is 1. The current invoice number is then that of the last copy made.
int InvDSMgr::CopyCheckedInvoice() {
    int copies = 0;
    for (const InvHeaderInfo& head : checkedHeaders(mItemDataList)) {
        if (!HTTPCopyHistoryInvoice(head.invno))
            break;
        ++copies;
    }
    return copies;
}

// --- The tree in memory ------------------------------------------------------------------------

TreeViewItemData* InvDSMgr::GetItemDataByIndex(int index) {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

void InvDSMgr::SetItemDataExpand(int index, bool isExpand) {
    if (TreeViewItemData* node = GetItemDataByIndex(index))
        node->mIsExpand = isExpand;
}

// The server is told first and the node changes only if that worked, so a reload shows the same
// state.
bool InvDSMgr::ExpandItem(int index, bool isExpand) {
    const TreeViewItemData* node = GetItemDataByIndex(index);
    if (!node || !saveExpand(node->InvHeaderRec.invno, isExpand))
        return false;
    SetItemDataExpand(index, isExpand);
    return true;
}

// Sends one blocking request for each node. After a failure the earlier nodes keep their new state
// and the rest keep the old one.
void InvDSMgr::ExpandAllItems(bool isExpand) {
    for (int i = 0; i < TreeViewItemCount(); ++i) {
        if (!ExpandItem(i, isExpand))
            return;
    }
}

void InvDSMgr::SetHeaderCheckBoxByIndex(int index, bool check) {
    if (TreeViewItemData* node = GetItemDataByIndex(index)) {
        // Both marks must change together: the settle, delete and copy commands read the one in
        // the header record, not the one on the node.
        node->InvHeaderRec.mChecked = check;
        node->mIsChecked = check;
    }
}

void InvDSMgr::SetHistoryHeaderCheckBoxByIndex(int index, bool check) {
    SetHeaderCheckBoxByIndex(index, check);
}

void InvDSMgr::SetDetailCheckBoxByIndex(int index, int child, bool check) {
    if (TreeViewItemData* node = GetItemDataByIndex(index)) {
        if (InvDetailInfo* line = node->GetChild(child))
            line->mChecked = check;
    }
}

// Sets the header marks only. Checked lines keep their own marks, so DeleteCheckedInvoice still
// finds them.
void InvDSMgr::setTogglecheck(bool isOn) {
    for (TreeViewItemData& node : mItemDataList) {
        node.InvHeaderRec.mChecked = isOn;
        node.mIsChecked = isOn;
    }
}

// Searches by mId instead of indexing, because skipped rows can make the two differ. The pointer
// holds until HistoryDetailRec is filled again.
const InvDetailInfo* InvDSMgr::GetHistoryItemDataByIndex(int id) const {
    for (const InvDetailInfo& line : HistoryDetailRec) {
        if (line.mId == id)
            return &line;
    }
    return nullptr;
}

// --- The cart ------------------------------------------------------------------------------------

int InvDSMgr::CartKnowledge::highest() const {
    int highest = 0;
    for (int item : items)
        highest = std::max(highest, item);
    return highest;
}

// Replaces what was known instead of adding to it, so numbers of deleted lines drop out. An empty
// list is valid knowledge too: it says the cart is empty.
void InvDSMgr::learnCart(const QList<InvDetailInfo>& lines) {
    m_cart.valid = true;
    m_cart.items.clear();
    for (const InvDetailInfo& line : lines)
        m_cart.items.insert(line.itemno);
}

// Loads the whole cart: the lines, their sum, the header in SolkMain and the next line number. An
// unreadable answer changes none of them.
bool InvDSMgr::HTTPReadInputData() {
    const FinishedRequest request =
        GetRequest(u"inputdataapp"_s, {{u"sale"_s, Consts::CurrentSaleNo}});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const auto cart = CartLines::readCart(request.answer);
    if (!cart) {
        refuseAnswer(u"inputdataapp"_s, request.answer);
        return false;
    }
    InvEntryRec = cart->lines;
    Consts::SumofItemAmount = cart->itemSum;
    SolkMain::Get().CurHeaderData = cart->header;
    learnCart(cart->lines);
    // The larger of count and highest number decides: three lines numbered 1, 2 and 7 give 8.
    Consts::last_itemno = std::max(static_cast<int>(cart->lines.size()), cart->highestItemNo) + 1;
    // Comes after the header is stored, because the total is worked out from that header.
    CalcTotalInvoiceAmount(Consts::SumofItemAmount);
    return true;
}

// Reads the same answer as HTTPReadInputData but takes only the item numbers, so lines and header
// on screen stay untouched. On failure m_cart keeps its former content.
bool InvDSMgr::refreshCartKnowledge() {
    const FinishedRequest request =
        GetRequest(u"inputdataapp"_s, {{u"sale"_s, Consts::CurrentSaleNo}});
    // Only a look at the item numbers: a failure here is logged, not shown.
    if (request.failed() || request.answer.contains(u"Authentication error"_s)) {
        qCWarning(lcRequest).noquote() << "cart numbers not read:" << request.errorText;
        return false;
    }
    const auto cart = CartLines::readCart(request.answer);
    if (!cart) {
        qCWarning(lcRequest) << "cart numbers unreadable";
        return false;
    }
    learnCart(cart->lines);
    return true;
}

// The number is remembered only when the server confirms the line. True alone says just that the
// request went through.
bool InvDSMgr::HTTPAddInputData(const InputDataInfo& ipdata) {
    const FinishedRequest request =
        GetRequest(u"addinputdata"_s, CartLines::inputDataForm(ipdata, Consts::CurrentSaleNo));
    if (!checkResultStatus(request))
        return false;
    if (CartLines::statusOk(request.answer)) {
        if (const auto item = CartLines::itemNoOfKey(ipdata.linekey))
            m_cart.items.insert(*item);
    }
    return true;
}

bool InvDSMgr::HTTPDeleteInputData(const QString& linekey) {
    const FinishedRequest request = GetRequest(
        u"deleteinputdata"_s, {{u"sale"_s, Consts::CurrentSaleNo}, {u"linekey"_s, linekey}});
    if (!checkResultStatus(request))
        return false;
    if (CartLines::statusOk(request.answer)) {
        if (const auto item = CartLines::itemNoOfKey(linekey))
            m_cart.items.remove(*item);
    }
    return true;
}

// Stricter than adding or deleting a line: without a confirmed status it returns false, because
// HTTPSettleCountedCart must know that the cart is really empty.
bool InvDSMgr::HTTPClearInputData() {
    const FinishedRequest request =
        GetRequest(u"clearinputdata"_s, {{u"sale"_s, Consts::CurrentSaleNo}});
    if (!checkResultStatus(request))
        return false;
    if (!CartLines::statusOk(request.answer)) {
        // It is unknown what is left in the cart, so the remembered numbers must not be used for
        // the next line.
        m_cart.valid = false;
        return false;
    }
    learnCart({});
    Consts::last_itemno = 1;
    return true;
}

// Item numbers are collected before the first request. InvEntryRec keeps the deleted lines until
// the cart is read again.
void InvDSMgr::DeleteCheckedInputData() {
    QList<int> checked;
    for (const InvDetailInfo& line : std::as_const(InvEntryRec)) {
        if (line.mChecked)
            checked.append(line.itemno);
    }
    for (int itemno : checked) {
        if (!HTTPDeleteInputData(CartLines::itemKey(itemno)))
            return;
    }
}

// Besides the two results it sets Consts::last_itemno, so it also serves to prepare the next line.
// On failure the results are 0 and last_itemno is unchanged.
bool InvDSMgr::GetCarCountAndAmount(int& count, double& amount) {
    count = 0;
    amount = 0;
    const FinishedRequest request =
        GetRequest(u"inputdatacount"_s, {{u"sale"_s, Consts::CurrentSaleNo}});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const auto counted = CartLines::readCount(request.answer);
    if (!counted) {
        qCWarning(lcRequest).noquote()
            << "inputdatacount answer unreadable:" << request.answer.left(100);
        return false;
    }
    count = counted->count;
    amount = counted->amount;
    // The next line takes one more than the highest item number in the cart, so that a line
    // deleted in the middle does not hand its number out again.
    if (count == 0)
        learnCart({});
    else if (!m_cart.matches(count))
        refreshCartKnowledge();
    const int highest = m_cart.valid ? m_cart.highest() : 0;
    Consts::last_itemno = std::max(count, highest) + 1;
    return true;
}

// On success the answered number overwrites Consts::bill_no.SaleInvoiceNo, so a caller that may
// need the old one has to save it first.
bool InvDSMgr::HTTPAddNewInvoice(double invamt) {
    const FinishedRequest request = GetRequest(
        u"addnewinvoice"_s, {{u"isCustomer"_s, u"0"_s},
                             {u"invamt"_s, CartLines::numberText(invamt)},
                             {u"sale"_s, Consts::CurrentSaleNo},
                             {u"invdate"_s, Consts::SystemDate.date().toString(Qt::ISODate)},
                             // Sent again (kept while out of reach), it answers the same invoice.
                             {u"settlekey"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const auto number = CartLines::readInvoiceNo(request.answer);
    if (!number) {
        refuseAnswer(u"addnewinvoice"_s, request.answer);
        return false;
    }
    Consts::bill_no.SaleInvoiceNo = *number;
    return true;
}

// Settles with the amount the server has just counted. An empty cart returns false and makes no
// invoice.
bool InvDSMgr::HTTPSettleInputData() {
    int count = 0;
    double amount = 0;
    if (!GetCarCountAndAmount(count, amount) || count <= 0)
        return false;
    return HTTPSettleCountedCart(amount);
}

// Makes the invoice, empties the cart and then moves the number on, in that order. It does not
// check for an empty cart itself; the caller must have counted it.
bool InvDSMgr::HTTPSettleCountedCart(double invamt) {
    // Saved now because HTTPAddNewInvoice overwrites it.
    const QString entered = Consts::bill_no.SaleInvoiceNo;
    // Without a saved invoice the cart stays, so that nothing ordered is lost.
    if (!HTTPAddNewInvoice(invamt))
        return false;
    if (!HTTPClearInputData()) {
        // The lines still carry the number under entry; the same cart settled again gets the
        // invoice just made, so the number moves on only once the cart is empty.
        const QString made = Consts::bill_no.SaleInvoiceNo;
        Consts::bill_no.SaleInvoiceNo = entered;
        qCWarning(lcRequest).noquote() << "invoice" << made << "made, the cart was not emptied";
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId(u"00660"_s), made,
                                                 Qt::AlignCenter);
        return false;
    }
    // Reached only when the invoice exists and the cart is confirmed empty, so the next cart
    // starts under a new number.
    SolkMain::Get().AddInvoiceNo();
    return true;
}

// The pointer holds until InvEntryRec is read again; an index out of range gives null.
InvDetailInfo* InvDSMgr::GetEntryDataByIndex(int index) {
    if (index < 0 || index >= InvEntryRec.size())
        return nullptr;
    return &InvEntryRec[index];
}

void InvDSMgr::SetCheckBoxByIndex(int index, bool check) {
    if (InvDetailInfo* line = GetEntryDataByIndex(index))
        line->mChecked = check;
}

// Writes the total into the header held by SolkMain, not into this class's own CurHeaderData.
void InvDSMgr::CalcTotalInvoiceAmount(double total) {
    InvHeaderInfo& header = SolkMain::Get().CurHeaderData;
    header.invamt = CartLines::invoiceTotal(total, header);
}

// Same query as answerCustomerCartCount, but the count goes to the catalogue side. On failure the
// number shown there is not updated.
void InvDSMgr::answerCartCount() {
    int count = 0;
    double amount = 0;
    if (GetCarCountAndAmount(count, amount))
        INDSMgr::Get().updateCarCount(count);
}
