// The main screen's two cart writers: they pack the cart header or an item line and save it on
// the server as input data.

#include "CartLines.h"
#include "Consts.h"
#include "Log.h"
#include "MessageDlgs.h"
#include "SolkMain.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The cart's commands carry the invoice store's common fields (vendor, custid, api_token).
bool saveInputData(const InputDataInfo& data) {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::InvDSMgr, u"addinputdata"_s,
                                    CartLines::inputDataForm(data, Consts::CurrentSaleNo));
    if (!MessageDlgs::NoAnyError(request))
        return false;
    if (CartLines::statusOk(request.answer))
        qCDebug(lcRequest) << "Status OK !";
    return true;
}
} // namespace

void SolkMain::SetHeaderData(const InvHeaderInfo& header) {
    const InvHeaderInfo packed =
        CartLines::cartHeaderForSending(CurHeaderData, header, Consts::bill_no.SaleInvoiceNo);
    // A header that did not reach the server leaves the packed one as it was.
    if (saveInputData(CartLines::headerInputData(packed)))
        CurHeaderData = packed;
}

void SolkMain::SetDetailData(const InvDetailInfo& line) {
    const InvDetailInfo packed =
        CartLines::cartLineForSending(CurDetailData, line, Consts::bill_no.SaleInvoiceNo);
    if (saveInputData(CartLines::detailInputData(packed)))
        CurDetailData = packed;
}
