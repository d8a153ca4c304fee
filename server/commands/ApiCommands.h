#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/Answer.h"
#include "http/Form.h"
#include "pictures/PictureStore.h"
#include "printing/PrintTicket.h"
#include "storage/Storage.h"

namespace solk {

// The API commands: authentication, access rights and the answers the application reads.
class ApiCommands {
public:
    static constexpr std::string_view authenticationError = "Authentication error";

    // `pictures` may be null: deleting stock then leaves picture files alone.
    ApiCommands(Storage& storage, const PictureStore* pictures, const PrintTicket& tickets);

    bool knows(std::string_view command) const;
    // Throws FormError for a request it cannot take.
    Answer run(std::string_view command, const Form& form);

private:
    struct Caller {
        std::string vendor;
        std::string saleman;
        bool isAdmin() const { return saleman == "ADMIN"; }
    };
    using Handler = std::function<Answer(const Form&, const Caller&)>;
    struct Command {
        bool needsToken;
        std::vector<std::string_view> fields;
        Handler handler;
    };

    // Thrown by a handler for a request its caller may not make; answered as authentication
    // errors are.
    struct AccessRefused {};

    bool authenticate(const Form& form, Caller& caller);
    // The salesman a `sale` field names, which must be the caller unless he is ADMIN.
    std::string salesmanFor(const Caller& caller, const std::string& sale);
    // One salesman's invoices; ADMIN's reach the whole vendor's.
    static InvoiceScope scopeOf(const Caller& caller, const std::string& saleman);
    void require(const Caller& caller, std::string_view permission);

    Answer getUserId(const Form& form, const Caller& caller);
    Answer custLogin(const Form& form, const Caller& caller);
    Answer getOneVendor(const Form& form, const Caller& caller);
    Answer getSysNumber(const Form& form, const Caller& caller);
    Answer addSysNumber(const Form& form, const Caller& caller);
    Answer getAllowFunction(const Form& form, const Caller& caller);
    Answer setAllowFunction(const Form& form, const Caller& caller);
    Answer getNotice(const Form& form, const Caller& caller);
    Answer deleteNotice(const Form& form, const Caller& caller);
    Answer sendNotice(const Form& form, const Caller& caller);
    Answer getAllAdv(const Form& form, const Caller& caller);

    Answer getAllStock(const Form& form, const Caller& caller);
    Answer getOneStock(const Form& form, const Caller& caller);
    Answer productFindType(const Form& form, const Caller& caller);
    Answer productFindGroupId(const Form& form, const Caller& caller);
    Answer productMatch(StockField field, const std::string& text, const Caller& caller);
    Answer getBandStock(const Form& form, const Caller& caller);
    Answer getAdvStock(const Form& form, const Caller& caller);
    Answer productTypeName(const Form& form, const Caller& caller);
    Answer productSubTypeName(const Form& form, const Caller& caller);
    Answer deleteStock(const Form& form, const Caller& caller);
    Answer getAllBand(const Form& form, const Caller& caller);
    Answer getStockValues(StockField field, std::string_view key, const Caller& caller);
    Answer getStockTypes(const Form& form, const Caller& caller);
    Answer getCustomerArea(const Form& form, const Caller& caller);

    Answer addInputData(const Form& form, const Caller& caller);
    Answer inputDataApp(const Form& form, const Caller& caller);
    Answer deleteInputData(const Form& form, const Caller& caller);
    Answer clearInputData(const Form& form, const Caller& caller);
    Answer inputDataCount(const Form& form, const Caller& caller);
    Answer addNewInvoice(const Form& form, const Caller& caller);

    Answer invHeaderApp(const Form& form, const Caller& caller);
    Answer invHistory(InvoiceMatch match, const Form& form, const Caller& caller);
    Answer invDetail(bool history, const Form& form, const Caller& caller);
    Answer invoiceCount(const Form& form, const Caller& caller);
    Answer addInvHeader(const Form& form, const Caller& caller);
    Answer addInvoiceDetail(bool append, const Form& form, const Caller& caller);
    Answer editHeaderExpand(const Form& form, const Caller& caller);
    Answer settleOneInvoice(const Form& form, const Caller& caller);
    Answer tempDeleteInvoice(bool restore, const Form& form, const Caller& caller);
    Answer deleteInvoice(const Form& form, const Caller& caller);
    Answer deleteInvoiceDetail(const Form& form, const Caller& caller);
    Answer deleteHistoryInvoice(const Form& form, const Caller& caller);
    Answer rearrangeInvoice(const Form& form, const Caller& caller);
    Answer copyHistoryInvoice(const Form& form, const Caller& caller);
    Answer printTicket(const Form& form, const Caller& caller);

    Answer getAllCustomer(bool fixedOnly, const Form& form, const Caller& caller);
    Answer customerSearch(std::optional<CustomerField> kind, const Form& form,
                          const Caller& caller);
    Answer getOneCustomer(const Form& form, const Caller& caller);
    Answer deleteOneCustomer(const Form& form, const Caller& caller);
    Answer getMaxCustomerNo(const Form& form, const Caller& caller);
    Answer addCustomer(const Form& form, const Caller& caller);

    void addOrderCommands();
    void addCustomerCommands();

    bool may(const Caller& caller, std::string_view permission);

    Storage& m_storage;
    const PictureStore* m_pictures;
    const PrintTicket& m_tickets;
    std::map<std::string, Command, std::less<>> m_commands;
};

} // namespace solk
