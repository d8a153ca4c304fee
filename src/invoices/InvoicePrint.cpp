/*
 * Opens the printable page of one invoice in the browser. HTTPPrintInvoice takes the first checked
 * node of the shared invoice tree, posts for a ticket and waits for the answer. readTicket pulls
 * the ticket out, ticketAddress appends it to the path built by printAddress, and the browser
 * opens the result. The browser is reached only once a ticket has been read.
 */
#include "InvoicePrint.h"

#include "InvDSMgr.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/Platform.h"
#include "core/RequestFrame.h"
#include "i18n/TextImporter.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

// One path segment: a "/" or ".." in a value cannot reach another page.
QString segment(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Encodes the parts between slashes one by one, so "a b/c" becomes "a%20b/c". Empty parts survive
// the split and join, which keeps a trailing slash; printAddress adds none between this path and
// the language.
QString companyPath(const QString& path) {
    QStringList parts = path.split(u'/');
    for (QString& part : parts)
        part = segment(part);
    return parts.join(u'/');
}

} // namespace

QString InvoicePrint::printAddress(const QString& invno, const QString& isHistory) {
    // "zh-tw" becomes "tw", while "en" has nothing to remove and stays.
    const QString language = QString(Consts::AppCurrentLanguage).remove(u"zh-"_s);
    return Consts::httpurl + u"printinvoice/"_s + segment(invno) + u"/"_s +
           segment(Consts::CurrentVendor) + u"/"_s + segment(Consts::CurrentSaleNo) + u"/"_s +
           segment(isHistory) + u"/"_s + companyPath(Consts::CoPath) + segment(language);
}

QUrl InvoicePrint::ticketAddress(const QString& invno, const QString& isHistory,
                                 const QString& ticket) {
    return QUrl(printAddress(invno, isHistory) + u"?ticket="_s + segment(ticket));
}

std::optional<QString> InvoicePrint::readTicket(const QString& answer) {
    // Text that is not JSON gives a null document, whose object is empty, so it ends in the same
    // "no ticket" result as a missing key. A ticket sent as a number is refused too.
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    const QJsonValue ticket = document.object().value(u"ticket"_s);
    if (!ticket.isString() || ticket.toString().trimmed().isEmpty())
        return std::nullopt;
    return ticket.toString().trimmed();
}

bool InvoicePrint::HTTPPrintInvoice(const QString& isHistory) {
    QString invno;
    // Kept apart from invno, so that a checked invoice with an empty number is not taken for
    // nothing checked.
    bool found = false;
    for (const TreeViewItemData& node : InvDSMgr::Get().mItemDataList) {
        if (node.InvHeaderRec.mChecked) {
            invno = node.InvHeaderRec.invno;
            found = true;
            break;
        }
    }
    MessageDlgs& dialogs = MessageDlgs::instance();
    if (!found) {
        dialogs.showMessageDlgOK(TextImporter::GetLangTextbyId(u"00096"_s));
        return false;
    }
    const Form form = RequestFrame::withCommon({{u"invno"_s, invno}, {u"history"_s, isHistory}},
                                               {CommonField::Vendor, CommonField::ApiToken});
    const FinishedRequest request = RequestFrame::Get().postBlocking(u"printticket"_s, form);
    if (!MessageDlgs::NoAnyError(request))
        return false;
    const auto ticket = readTicket(request.answer);
    if (!ticket) {
        dialogs.showMessageDlg(TextImporter::GetLangTextbyId(u"00565"_s), 3);
        qCWarning(lcRequest) << "printticket answered no ticket";
        return false;
    }
    Platform::Get().browser().open(ticketAddress(invno, isHistory, *ticket));
    return true;
}
