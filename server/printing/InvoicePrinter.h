#pragma once

#include <optional>
#include <string>
#include <vector>

#include "http/Answer.h"
#include "printing/PrintTicket.h"
#include "storage/Storage.h"

namespace solk {

struct PrintedInvoice {
    VendorRecord vendor;
    InvoiceHeader header;
    std::vector<InvoiceLine> lines;
    std::optional<Customer> customer;
    std::string language;    // "en", "zh-tw" or "zh-cn"
    std::string logoAddress; // empty for none
};

// The printable invoice page: every value escaped, A4 when printed, one column on a phone.
std::string invoicePage(const PrintedInvoice& invoice);

// The language of a page address's last segment: "tw" or "zh-tw", "cn" or "zh-cn"; else "en".
std::string pageLanguage(const std::string& segment);

// GET /api/printinvoice/<invno>/<vendor>/<sale>/<history>/<copath>/<lang>?ticket=…
// A missing, forged or expired ticket, or one for another invoice, gets 403 and an empty page.
class InvoicePrinter {
public:
    static constexpr const char* prefix = "/api/printinvoice/";

    InvoicePrinter(Storage& storage, const PrintTicket& tickets, bool picturesServed);

    Answer handle(const std::string& rawTarget);

private:
    Storage& m_storage;
    const PrintTicket& m_tickets;
    bool m_picturesServed;
};

} // namespace solk
