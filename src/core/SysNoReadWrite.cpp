/*
 * Fetches the document number series at start, keeps it in Consts::bill_no and sends it back on
 * request. Init asks the server and lets readSeries parse the answer; a null answer makes it begin
 * a series of zeros and store that through SaveSysNumber. After a successful Init the sale invoice
 * number in memory is one step ahead of the one that was read or sent.
 */
#include "SysNoReadWrite.h"

#include "Answer.h"
#include "Common.h"
#include "Consts.h"
#include "Log.h"
#include "MessageDlgs.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

FinishedRequest SysNoReadWrite::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::SysNoReadWrite, command, form);
}

bool SysNoReadWrite::readSeries(const QString& answer, SysNumberInfo& series, bool& isNull) {
    const QByteArray text = answer.trimmed().toUtf8();
    // Tested as text before parsing: further down, null would fail isObject() just like a
    // malformed answer, and Init could not tell a missing series from an unreadable one.
    isNull = text == "null";
    if (isNull)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    auto field = [&](const char* key) { return Answer::text(object.value(QLatin1String(key))); };
    series.saleman = field("saleman");
    series.SaleInvoiceNo = field("saleinvoiceno");
    series.VendorInvoiceNo = field("vendorinvoiceno");
    series.QuotationNo = field("quotationno");
    series.SaleOrderNo = field("saleorderno");
    series.PurchaseOrderNo = field("purchaseorderno");
    return true;
}

void SysNoReadWrite::Init() {
    const FinishedRequest request = GetRequest(u"getsysnumber"_s, {});
    if (!MessageDlgs::NoAnyError(request))
        return;
    SysNumberInfo series;
    bool isNull = false;
    if (readSeries(request.answer, series, isNull)) {
        Consts::bill_no = series;
    } else if (isNull) {
        const QString zeros = u"00000000"_s;
        Consts::bill_no = {Consts::CurrentSaleNo, zeros, zeros, zeros, zeros, zeros};
        // Sent before the increment below, so the server receives 00000000 as the sale invoice
        // number, not its successor.
        SaveSysNumber(u"addsysnumber"_s);
    } else {
        qCWarning(lcSession) << "unreadable number series answer";
        // Leaves before the increment, so an unreadable answer does not advance the number already
        // held.
        return;
    }
    // The cart being built takes the number after the stored one.
    Consts::bill_no.SaleInvoiceNo = Common::IncStrbyone(Consts::bill_no.SaleInvoiceNo, 20, true);
}

void SysNoReadWrite::SaveSysNumber(const QString& command) {
    // Sends whatever Consts::bill_no holds at this moment, so callers set it first. The salesman
    // is not part of the form.
    const SysNumberInfo& series = Consts::bill_no;
    const FinishedRequest request =
        GetRequest(command, {{u"SaleInvoiceNo"_s, series.SaleInvoiceNo},
                             {u"SaleOrderNo"_s, series.SaleOrderNo},
                             {u"PurchaseOrderNo"_s, series.PurchaseOrderNo},
                             {u"QuotationNo"_s, series.QuotationNo},
                             {u"VendorInvoiceNo"_s, series.VendorInvoiceNo}});
    MessageDlgs::NoAnyError(request);
}
