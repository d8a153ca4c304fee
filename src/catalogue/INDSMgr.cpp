/*
 * Loads stock records from the server, keeps them all in INRec and gives the layouts a window of
 * them in mItemDataList. A full load, a search, a band or a promotion each end in
 * DoRefreshDataSource, which parses the reply on a worker thread, swaps INRec and starts the
 * redraw. Load-more requests wait out a short countdown and then extend the window from INRec
 * without asking the server. Product types are kept apart in ProductTypeRec, where callers get
 * pointers into the list that last only until it is replaced or cleared.
 */
#include "INDSMgr.h"

#include "core/Answer.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QThread>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

INDSMgr::INDSMgr() {
    SolkMain& main = SolkMain::Get();
    m_LinePicView = main.m_INLineWithPic;
    m_LineView = main.m_INLineNoPic;
    m_TwoView = main.m_INTwoPic;
    m_ThreeView = main.m_INThreePic;
    m_DetailView = main.m_INDetail;
    TxtLoading->setShown(false);
}

void INDSMgr::resetSalesmanState() {
    LaTelNo->setText(QString());
    ProductTypeRec.clear();
}

FinishedRequest INDSMgr::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::INDSMgr, command, form);
}

ProductInfo INDSMgr::readStockRecord(const QJsonObject& object, const QString& vendor) {
    ProductInfo item;
    item.partno = Answer::text(object.value(u"partno"_s));
    item.partname = Answer::text(object.value(u"partname"_s));
    item.desc1 = Answer::text(object.value(u"desc1"_s));
    item.desc2 = Answer::text(object.value(u"desc2"_s));
    item.band = Answer::text(object.value(u"band"_s));
    item.barcode = Answer::text(object.value(u"barcode"_s));
    item.packing = Answer::text(object.value(u"packing"_s));
    item.unit = Answer::text(object.value(u"unit"_s));
    item.colour = Answer::text(object.value(u"colour"_s));
    item.level = Answer::text(object.value(u"level"_s));
    item.typegroup = Answer::whole(object.value(u"groupid"_s));
    item.type = Answer::text(object.value(u"type"_s));
    // The picture name carries the vendor as a prefix: vendor "A1" and image "x.jpg" give
    // "A1-x.jpg".
    item.image = vendor + u"-"_s + Answer::text(object.value(u"image"_s));
    item.price = Answer::number(object.value(u"price"_s));
    item.onhandqty = Answer::number(object.value(u"onhandqty"_s));
    item.discpercent = Answer::number(object.value(u"discpercent"_s));
    item.dealerdisc = Answer::number(object.value(u"dealerdisc"_s));
    return item;
}

QList<ProductInfo> INDSMgr::readStockDocument(const QString& answer, const QString& vendor) {
    const QJsonArray rows = Answer::array(answer, "stock");
    QList<ProductInfo> items;
    items.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        ProductInfo item = readStockRecord(row.toObject(), vendor);
        item.mId = static_cast<int>(items.size());
        items.append(std::move(item));
    }
    return items;
}

QList<ProductInfo> INDSMgr::readStock(const QString& answer, const QString& vendor) {
    return readStockBytes(answer.toUtf8(), vendor);
}

namespace {

// Stock rows into records, with one text per distinct brand, packing, unit, colour, level and
// type.
class StockReader : public Answer::RowReader {
public:
    explicit StockReader(const QString& vendor) : m_prefix(vendor + u"-"_s) {}
    QList<ProductInfo> items;

    void rows(qsizetype count) override { items.reserve(count); }
    void row() override {
        // emplace_back may move the records, so m_item is taken anew for each row and is used only
        // until the next one.
        m_item = &items.emplace_back();
        m_item->mId = static_cast<int>(items.size() - 1);
        // Set before any field is read, so a row with no image field still gets the bare vendor
        // prefix.
        m_item->image = m_prefix;
    }
    void field(std::string_view key, Answer::Value& value) override {
        ProductInfo& item = *m_item;
        // The key's length narrows the choice before any text is compared: a 7-letter key is
        // checked against three names at most, and a key of another length or name is skipped.
        switch (key.size()) {
        case 4:
            if (key == "band")
                item.band = value.sharedText(m_shared);
            else if (key == "unit")
                item.unit = value.sharedText(m_shared);
            else if (key == "type")
                item.type = value.sharedText(m_shared);
            break;
        case 5:
            if (key == "desc1")
                item.desc1 = value.text();
            else if (key == "desc2")
                item.desc2 = value.text();
            else if (key == "level")
                item.level = value.sharedText(m_shared);
            else if (key == "image")
                item.image = value.textAfter(m_prefix);
            else if (key == "price")
                item.price = value.number();
            break;
        case 6:
            if (key == "partno")
                item.partno = value.text();
            else if (key == "colour")
                item.colour = value.sharedText(m_shared);
            break;
        case 7:
            if (key == "barcode")
                item.barcode = value.text();
            else if (key == "packing")
                item.packing = value.sharedText(m_shared);
            else if (key == "groupid")
                item.typegroup = Answer::whole(value.number());
            break;
        case 8:
            if (key == "partname")
                item.partname = value.text();
            break;
        case 9:
            if (key == "onhandqty")
                item.onhandqty = value.number();
            break;
        case 10:
            if (key == "dealerdisc")
                item.dealerdisc = value.number();
            break;
        case 11:
            if (key == "discpercent")
                item.discpercent = value.number();
            break;
        }
    }

private:
    QString m_prefix;
    Answer::TextPool m_shared;
    ProductInfo* m_item = nullptr;
};

} // namespace

QList<ProductInfo> INDSMgr::readStockBytes(QByteArrayView answer, const QString& vendor) {
    StockReader reader(vendor);
    // When the byte reader gives up, the records it collected are dropped and the whole answer is
    // read again, so a half-read list is never returned.
    if (Answer::forEachRow(answer, "stock", reader))
        return std::move(reader.items);
    return readStockDocument(QString::fromUtf8(answer), vendor);
}

void INDSMgr::releaseAway(QList<ProductInfo> records) {
    if (records.isEmpty())
        return;
    // The lambda owns the moved list and is mutable so that it can empty it inside the thread.
    // Nothing waits for this worker, so it deletes itself once finished.
    QThread* worker = QThread::create([records = std::move(records)]() mutable { records = {}; });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

QList<ProductInfo> INDSMgr::readStockAway(QByteArray answer, const QString& vendor) {
    QList<ProductInfo> items;
    QEventLoop loop;
    // The worker fills items by reference, so this function must not read it or return before
    // wait() has returned. The reply is moved and the vendor copied into the lambda.
    std::unique_ptr<QThread> worker(QThread::create(
        [&items, answer = std::move(answer), vendor] { items = readStockBytes(answer, vendor); }));
    // A queued quit is held as an event until the loop runs, so a worker that finishes before the
    // loop starts still ends it; a direct quit at that moment would be lost.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    worker->start();
    RequestFrame::runBlocking(loop);
    worker->wait();
    return items;
}

QList<ProductTypeInfo> INDSMgr::readTypes(const QString& answer) {
    QList<ProductTypeInfo> types;
    for (const QJsonValue& row : Answer::array(answer, "producttype")) {
        const QJsonObject object = row.toObject();
        const QString name = Answer::text(object.value(u"GroupName"_s));
        types.append({Answer::whole(object.value(u"GroupID"_s)), name, name, false});
    }
    return types;
}

QList<ProductTypeInfo> INDSMgr::readSubTypes(const QString& answer, int group) {
    QList<ProductTypeInfo> types;
    for (const QJsonValue& row : Answer::array(answer, "producttype")) {
        const QString name = Answer::text(row.toObject().value(u"type"_s));
        types.append({group, name, name, false});
    }
    return types;
}

void INDSMgr::Init() {
    m_LoginUserText->setText(Consts::CurrentSaleNo);
    if (Consts::CurrentLogoName == u"null"_s)
        Consts::CurrentLogoName = u"TOLV-SOLK.JPG"_s;
    LogoImage->showCached(u"logo/"_s, Consts::CurrentLogoName);
    LaTelNo->setText(AppConfig::text(u"CurrentTelNo"_s));
    MessageDlgs::instance().ShowLoadingText();
    // Read from its bytes: the answer is not made into text.
    FinishedRequest request =
        RequestFrame::Get().requestBytes(Routine::INDSMgr, u"getallstock"_s, {});
    if (MessageDlgs::NoAnyError(request))
        DoRefreshDataSource(std::move(request.body));
    else
        SolkMain::Get().EnableHeaderButton(true); // the menu stays reachable, to log out
}

// The field's name serves twice, as the end of the command and as the form key: method "getby" and
// field "barcode" send "getbybarcode" with barcode=value. True means the request passed its check,
// even if it held no records and the old catalogue stayed.
bool INDSMgr::InitbyAnySearch(const QString& value, const QString& method, const QString& field) {
    FinishedRequest request =
        RequestFrame::Get().requestBytes(Routine::INDSMgr, method + field, {{field, value}});
    if (!MessageDlgs::NoAnyError(request))
        return false;
    DoRefreshDataSource(std::move(request.body), true);
    return true;
}

void INDSMgr::InitbyNumberFind(const QString& number) {
    const FinishedRequest request = GetRequest(u"getonestock"_s, {{u"number"_s, number}});
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QJsonArray rows = Answer::array(request.answer, "stock");
    if (rows.isEmpty())
        return;
    const ProductInfo item = readStockRecord(rows.first().toObject(), Consts::CurrentVendor);
    SolkMain::Get().m_PnlStockDetail->show();
    emit stockDetailRequested(item);
}

void INDSMgr::loadInTask(const QString& command, const Form& form, bool emptyAnswerMessage) {
    MessageDlgs::instance().ShowLoadingText();
    RequestFrame::Get().postThen(
        command, RequestFrame::withCommon(form, appendedFields(Routine::INDSMgr)), this,
        [this, emptyAnswerMessage](const FinishedRequest& request) {
            if (!MessageDlgs::NoAnyError(request))
                return;
            // Only the promotion load asks for this check. Without it, a blank answer goes on to
            // DoRefreshDataSource, which shows the same message for an answer without records and
            // also enables the header button.
            if (emptyAnswerMessage && request.answer.trimmed().isEmpty()) {
                MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00070"),
                                                         Qt::AlignCenter);
                return;
            }
            DoRefreshDataSource(request.body, true);
        });
}

void INDSMgr::SearchBandBtnClick(const QString& imageName) {
    SolkMain::Get().onBandSearchBackClick();
    loadInTask(u"getbandstock"_s, {{u"bandimg"_s, imageName}}, false);
}

void INDSMgr::SelectedPromoteStock(int number) {
    if (number < 1 || number > Consts::AdvRec.size())
        return;
    loadInTask(u"getadvstock"_s, {{u"advimg"_s, Consts::AdvRec[number - 1].ImageName}}, true);
}

void INDSMgr::GetTypeArray() {
    const FinishedRequest request = GetRequest(u"producttypename"_s, {});
    if (!MessageDlgs::NoAnyError(request))
        return;
    ProductTypeRec = readTypes(request.answer);
    if (ProductTypeRec.isEmpty())
        return;
    SetItemPageHeight();
    emit typesLoaded();
}

// An empty list and nothing mean different things to the caller: INProductType falls back to the
// full catalogue on the first and leaves the catalogue as it is on the second.
std::optional<QList<ProductTypeInfo>> INDSMgr::SubTypeArray(int group) {
    const FinishedRequest request =
        GetRequest(u"productsubtypename"_s, {{u"groupid"_s, QString::number(group)}});
    if (!MessageDlgs::NoAnyError(request))
        return std::nullopt;
    return readSubTypes(request.answer, group);
}

// The first selected type wins; the pointer goes into ProductTypeRec, so copy the type before
// anything can replace the list.
const ProductTypeInfo* INDSMgr::GetProductInfobySelectedRec() const {
    for (const ProductTypeInfo& type : ProductTypeRec) {
        if (type.isSelected)
            return &type;
    }
    return nullptr;
}

// The index starts at 0, unlike GetItemDataByIndex, and the caller may write through the pointer,
// which is how a row's toggle reaches isSelected.
ProductTypeInfo* INDSMgr::GetProductTypeByIndex(int index) {
    if (index < 0 || index >= ProductTypeRec.size())
        return nullptr;
    return &ProductTypeRec[index];
}

void INDSMgr::HTTPDeleteStock(const QString& number) {
    const FinishedRequest request = GetRequest(u"deletestock"_s, {{u"number"_s, number}});
    if (MessageDlgs::NoAnyError(request))
        qCInfo(lcRequest).noquote() << "deletestock answered" << request.answer.left(200);
}

void INDSMgr::DoRefreshDataSource(QByteArray answer, bool clearFirst) {
    // The records are parsed before anything is cleared, so an answer without stock leaves the old
    // catalogue and its window in place.
    QList<ProductInfo> items = readStockAway(std::move(answer), Consts::CurrentVendor);
    SolkMain& main = SolkMain::Get();
    if (items.isEmpty()) {
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00070"),
                                                 Qt::AlignCenter);
        main.EnableHeaderButton(true);
        return;
    }
    if (clearFirst)
        onClearData();
    // The records of the last load are many small pieces: they are let go on a worker.
    releaseAway(std::exchange(INRec, std::move(items)));
    // In a mode other than Wk_idle the load ends with OnShowData, so the header's customer,
    // telephone and bill number are not set again.
    if (Consts::wkMode != WorkStatus::Wk_idle) {
        OnShowData();
        return;
    }
    main.onbtnStockLinePicClick();
    main.EnableHeaderButton(true);
    main.m_TxtCustomerName->setText(AppConfig::text(u"CurrentCustomer"_s));
    LaTelNo->setText(AppConfig::text(u"CurrentTelNo"_s));
    main.m_TxtBillNo->setText(Consts::bill_no.SaleInvoiceNo);
    setCartImageCount();
}

void INDSMgr::refreshWindow() {
    // With 50 records the three-column layout starts with 21, which is 7 full rows, and the other
    // layouts with all 50.
    const qsizetype limit = threeColumnsActive() ? ThreeColumnWindow : mTotalDataCount;
    // A window of every record shares them with INRec instead of copying them.
    if (INRec.size() <= limit)
        mItemDataList = INRec;
    else
        mItemDataList = INRec.mid(0, limit);
    emit windowChanged();
}

void INDSMgr::OnShowData() {
    if (!MainProgram::Get().checkInternet())
        return;
    TxtLoading->setShown(false);
    refreshWindow();
    SetItemPageHeight();
    const QList<std::pair<Panel*, StockStatus>> layouts = {
        {m_LinePicView, StockStatus::Sk_StockLinePic},
        {m_LineView, StockStatus::Sk_StockLine},
        {m_TwoView, StockStatus::Sk_Stock2},
        {m_ThreeView, StockStatus::Sk_Stock3},
        {m_DetailView, StockStatus::Sk_StockOne}};
    for (const auto& [panel, status] : layouts) {
        if (panel->shown()) {
            // The mode is stored before the signal, so a layout that reads it while redrawing sees
            // its own status. The first shown panel ends the search, so one layout is drawn.
            Consts::skMode = status;
            emit showLayout(status);
            return;
        }
    }
}

// Only the view is emptied: INRec and mItemDataList stay, so a later OnShowData can bring the
// records back.
void INDSMgr::onClearData() {
    const QList<std::pair<Panel*, StockStatus>> layouts = {
        {m_LinePicView, StockStatus::Sk_StockLinePic},
        {m_LineView, StockStatus::Sk_StockLine},
        {m_TwoView, StockStatus::Sk_Stock2},
        {m_ThreeView, StockStatus::Sk_Stock3},
        {m_DetailView, StockStatus::Sk_StockOne}};
    for (const auto& [panel, status] : layouts) {
        if (panel->shown()) {
            emit clearLayout(status);
            return;
        }
    }
}

const ProductInfo* INDSMgr::GetItemDataByIndex(int index) const {
    if (index < 1 || index > mItemDataList.size())
        return nullptr;
    return &mItemDataList[index - 1];
}

// A request made during the wait replaces the callback and the count and restarts the wait; the
// old frame handler is cancelled first so that only one counts down.
void INDSMgr::RequestLoadMoreDataList(int count, std::function<void()> finished) {
    mOnLoadMoreFinished = std::move(finished);
    mLoadMoreCount = count;
    mDataLoadLeftTime = 1;
    mIsWaitLoadingMoreData = true;
    m_frame.cancel();
    m_frame = Scheduler::instance().onFrame([this](double dt) { countDown(dt); });
}

// Frame times are taken off until the wait is used up: with frames of 0.25 the fourth one loads.
// The flag and the frame handler are cleared before runLoadMore, because its callback may ask for
// more and the new wait must survive.
void INDSMgr::countDown(double dt) {
    if (!mIsWaitLoadingMoreData) {
        m_frame.cancel();
        return;
    }
    mDataLoadLeftTime -= dt;
    if (mDataLoadLeftTime > 0)
        return;
    mIsWaitLoadingMoreData = false;
    m_frame.cancel();
    runLoadMore();
}

void INDSMgr::runLoadMore() {
    const qsizetype shown = mItemDataList.size();
    const qsizetype count = threeColumnsActive() ? ThreeColumnWindow : mLoadMoreCount;
    // With 50 records and a window of 21, the three-column layout grows to 42 and then to 50;
    // after that nothing is appended.
    if (shown < INRec.size())
        mItemDataList.append(INRec.mid(shown, std::min<qsizetype>(count, INRec.size() - shown)));
    emit windowChanged();
    // The callback runs even when nothing was added, so the list's waiting tip can close. It is
    // copied first, since it may start another request, which overwrites mOnLoadMoreFinished while
    // it runs.
    if (mOnLoadMoreFinished) {
        const auto finished = mOnLoadMoreFinished;
        finished();
    }
}

void INDSMgr::setCartImageCount() {
    emit cartCountRequested();
}

void INDSMgr::updateCarCount(int count) {
    mImgCarText->setText(QString::number(count));
}

// Without the page bar the content starts at 90 times the screen's ratio of height to width: 400
// by 780 gives 175.5. A width of 0 gives 0, and an unchanged value sends no signal.
void INDSMgr::SetItemPageHeight() {
    double top = 0;
    if (!SolkMain::Get().m_PageControlPnl->shown()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSizeF size = screen ? screen->size() : QSizeF(400, 780);
        top = size.width() > 0 ? size.height() / size.width() * 90 : 0;
    }
    if (top != m_contentTop) {
        m_contentTop = top;
        emit contentTopChanged();
    }
}

void INDSMgr::onEscapeKey(bool catalogueShown) {
    // A press that closed a panel over the catalogue is spent.
    if (!catalogueShown || !Consts::bDoKeyEscape)
        return;
    SolkMain& main = SolkMain::Get();
    if (Consts::wkMode == WorkStatus::Wk_InvEntryAddItem)
        main.onbtnCartClick();
    else if (Consts::wkMode == WorkStatus::Wk_InvInvoiceAddItem)
        main.reopenInvoiceList();
    else
        main.onbtnQuitClick();
}
