// The application's readers of record answers: stock, types, brands, adverts, customers, the
// vendor, permissions, number series, print tickets and pick values.
#include "FuzzInput.h"

#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "content/ResManager.h"
#include "core/Answer.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "core/SysNoReadWrite.h"
#include "customers/ARDSMgr.h"
#include "invoices/InvoicePrint.h"
#include "setup/EditVendorMain.h"

#include <QString>

namespace {

const QString kinds[] = {QStringLiteral("band"),  QStringLiteral("type"), QStringLiteral("unit"),
                         QStringLiteral("level"), QStringLiteral("area"), QString()};

} // namespace

// The first byte picks the reader and its extra arguments, the rest is the answer text. The
// results are not compared with anything: a run passes when the reader comes back without a crash
// or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t selector = data[0];
    const auto text = fuzz::bytes(data + 1, size - 1);
    // Bytes that are not valid UTF-8 become replacement characters, so a reader gets a proper
    // QString whatever the input.
    const QString answer = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    switch (selector % 12) {
    case 0:
        INDSMgr::readStock(answer, QStringLiteral("V001"));
        break;
    case 1:
        INDSMgr::readTypes(answer);
        break;
    case 2:
        // The quotient is free once the remainder has picked the case; for one byte it runs from 0
        // to 21.
        INDSMgr::readSubTypes(answer, selector / 12);
        break;
    case 3:
        BandBtnDSMgr::readBands(answer);
        break;
    case 4:
        ResManager::readAdvertisements(answer);
        break;
    case 5:
        ARDSMgr::readCustomers(answer);
        break;
    case 6: {
        // Both readers fill the same record, so the second one meets fields that the first has
        // already set.
        VendorInfo vendor;
        SolkMain::readVendor(answer, vendor);
        EditVendorMain::readVendor(answer, vendor);
        break;
    }
    case 7: {
        AllowFuncInfo func;
        SaleDSMgr::readPermissions(answer, func);
        break;
    }
    case 8: {
        SysNumberInfo series;
        bool isNull = false;
        SysNoReadWrite::readSeries(answer, series, isNull);
        break;
    }
    case 9:
        InvoicePrint::readTicket(answer);
        break;
    case 10: {
        // Selector 94 shows the split: 94 % 12 = 10 picks this case, 94 / 12 = 7 gives purpose 0,
        // and 94 / 84 = 1 gives the kind "type".
        const auto purpose = static_cast<ProductTypeCheck>((selector / 12) % 7);
        SelectTypeDSMgr::readValues(answer, purpose, kinds[(selector / 84) % std::size(kinds)]);
        break;
    }
    default:
        // Remainder 11 goes to the shared helpers that take answers apart, with each element tried
        // both as text and as a number.
        for (const QJsonValue& value : Answer::array(answer, "data")) {
            Answer::text(value);
            Answer::number(value);
        }
        Answer::firstElement(answer, "data");
        break;
    }
    return 0;
}
