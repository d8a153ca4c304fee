/*
 * Fetches the values of one field from the server and keeps them as the rows of the pick list.
 * GetTypeClick empties the list, gets command, title and answer array from sourceFor and posts the
 * request; DoRefreshDataSource checks the answer, reads it through readValues and has
 * SelectTypeScrollMain show the first rows. m_pick numbers the requests, so an answer overtaken by
 * a newer pick or a salesman reset is dropped. Consts::wkProductType must be set before
 * GetTypeClick, which reads it once and carries it along to the answer.
 */
#include "SelectTypeDSMgr.h"

#include "SelectTypeScrollMain.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// The negated range test also catches NaN, for which both comparisons are false; casting such a
// value to int would be undefined. A fraction is cut towards zero, so 7.9 gives 7.
int numberOf(const QJsonValue& value) {
    const double number = Answer::number(value);
    // Out-of-range numbers count as none.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(number);
}
} // namespace

SelectTypeDSMgr::SelectTypeDSMgr() : m_main(new SelectTypeScrollMain(this)) {
    changetext::Get().registerButton(BtnCancel, u"00403"_s);
    BtnCancel->addAction([this] { onbtnCancelClick(); });
}

void SelectTypeDSMgr::resetSalesmanState() {
    // A request still on its way holds the older number and is ignored when it is answered.
    ++m_pick;
    ProductTypeRec.clear();
    mItemDataList.clear();
    m_main->Clear();
}

ScrollList* SelectTypeDSMgr::list() const {
    return m_main->list;
}

// The purpose decides before the kind does. For a stock field, "band" gives the command
// "getstockband", title 00186 and the array "stock"; a kind that is not in the table keeps title
// 00118.
SelectTypeDSMgr::Source SelectTypeDSMgr::sourceFor(ProductTypeCheck purpose, const QString& kind) {
    if (purpose == ProductTypeCheck::StockNumber)
        return {u"getstock"_s + kind, u"00117"_s, u"stock"_s};
    if (purpose == ProductTypeCheck::Customer || purpose == ProductTypeCheck::CustomerSearch)
        return {u"getcustomer"_s + kind, u"00116"_s, u"customer"_s};
    static const QList<std::pair<QString, QString>> titles = {{u"packing"_s, u"00184"_s},
                                                              {u"colour"_s, u"00185"_s},
                                                              {u"band"_s, u"00186"_s},
                                                              {u"level"_s, u"00187"_s},
                                                              {u"unit"_s, u"00188"_s}};
    QString title = u"00118"_s;
    for (const auto& [name, id] : titles) {
        if (kind == name)
            title = id;
    }
    return {u"getstock"_s + kind, title, u"stock"_s};
}

QList<ProductTypeInfo> SelectTypeDSMgr::readValues(const QString& answer, ProductTypeCheck purpose,
                                                   const QString& kind) {
    const bool stockNumbers = purpose == ProductTypeCheck::StockNumber;
    const QString array = sourceFor(purpose, kind).array;
    const QString key = stockNumbers ? u"partno"_s : kind;
    const bool groups = !stockNumbers && kind == u"type"_s;
    const QJsonArray rows = Answer::object(answer).value(array).toArray();
    QList<ProductTypeInfo> values;
    for (qsizetype position = 0; position < rows.size(); ++position) {
        const QJsonObject object = rows[position].toObject();
        const QString value = Answer::text(object.value(key));
        if (value.trimmed().isEmpty())
            continue;
        // For the kind "type" the number is the server's groupid, otherwise the row's position in
        // the answer. Skipped blanks still count: with row 1 of 0 to 2 blank, the values kept are
        // numbered 0 and 2.
        const int typeno =
            groups ? numberOf(object.value(u"groupid"_s)) : static_cast<int>(position);
        values.append({typeno, value, value, false});
    }
    return values;
}

// The pointer leads into mItemDataList and holds only until that list is next changed.
const ProductTypeInfo* SelectTypeDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

void SelectTypeDSMgr::GetTypeClick(const QString& kind) {
    mItemDataList.clear();
    m_main->Clear();
    Consts::CurrentSelectType = kind;
    const ProductTypeCheck purpose = Consts::wkProductType;
    const Source source = sourceFor(purpose, kind);
    TxTitle->setText(TextImporter::GetLangTextbyId(source.titleId));
    const int pick = ++m_pick;
    RequestFrame::Get().postThen(
        source.command, RequestFrame::withCommon({}, {CommonField::Vendor, CommonField::ApiToken}),
        this, [this, pick, purpose, kind, array = source.array](const FinishedRequest& request) {
            if (pick == m_pick)
                DoRefreshDataSource(request, purpose, kind, array);
        });
}

void SelectTypeDSMgr::DoRefreshDataSource(const FinishedRequest& request, ProductTypeCheck purpose,
                                          const QString& kind, const QString& array) {
    if (request.failed()) {
        qCWarning(lcRequest).noquote() << "pick list request failed:" << request.errorText;
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId(u"00069"_s),
                                                 Qt::AlignCenter);
        return;
    }
    // What is left of the check: an answer refused for the sign-in.
    if (!MessageDlgs::NoAnyError(request))
        return;
    if (Answer::object(request.answer).value(array).toArray().isEmpty()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00070"_s), 2);
        return;
    }
    ProductTypeRec = readValues(request.answer, purpose, kind);
    // Without a connection the values stay in ProductTypeRec, while the shown list remains as
    // empty as GetTypeClick left it.
    if (!MainProgram::Get().checkInternet())
        return;
    // Stock numbers may fill up to 20000 rows, other fields mTotalDataCount; mid() takes a shorter
    // list whole.
    const int window =
        purpose == ProductTypeCheck::StockNumber ? StockNumberWindow : mTotalDataCount;
    mItemDataList = ProductTypeRec.mid(0, window);
    m_main->ShowData();
}

void SelectTypeDSMgr::onbtnCancelClick() {
    // A pick leaves through the same call below, so the emptied text is what marks a cancel.
    Consts::ResultTypeStr = QString();
    SolkMain::Get().onSelectTypeQuitClick();
}

void SelectTypeDSMgr::onEscapeKey(bool) {
    if (SolkMain::Get().PanelSelectType->shown() && Consts::wkMode == WorkStatus::Wk_idle)
        onbtnCancelClick();
}
