#pragma once

#include <string_view>

#include "commands/Access.h"
#include "commands/AccountCommands.h"
#include "commands/AdvertCommands.h"
#include "commands/BrandCommands.h"
#include "commands/CatalogueCommands.h"
#include "commands/CommandTable.h"
#include "commands/CustomerCommands.h"
#include "commands/LogoCommands.h"
#include "commands/OrderCommands.h"
#include "commands/RegistrationCommands.h"
#include "commands/StockCommands.h"
#include "commands/TypeGroupCommands.h"
#include "http/Answer.h"
#include "http/Form.h"
#include "mail/Mailer.h"
#include "pictures/PictureStore.h"
#include "printing/PrintTicket.h"
#include "storage/Storage.h"

namespace solk {

// The API commands by name: the token check, the fields each must carry, and the handlers of
// each concern that answer them.
class ApiCommands {
public:
    // `pictures` may be null: deleting stock then leaves picture files alone. `mailer` may be
    // null: no mail is sent and the mail requests are refused.
    ApiCommands(Storage& storage, const PictureStore* pictures, const PrintTicket& tickets,
                Mailer* mailer = nullptr);
    ApiCommands(const ApiCommands&) = delete;
    ApiCommands& operator=(const ApiCommands&) = delete;

    bool knows(std::string_view command) const;
    // Throws FormError for a request it cannot take. `clientAddress` is the address the request
    // came from, empty when unknown.
    Answer run(std::string_view command, const Form& form, const std::string& clientAddress = {});

private:
    bool authenticate(const Form& form, Caller& caller);

    Storage& m_storage;
    Access m_access;
    AccountCommands m_accounts;
    CatalogueCommands m_catalogue;
    BrandCommands m_brands;
    AdvertCommands m_adverts;
    LogoCommands m_logos;
    CustomerCommands m_customers;
    OrderCommands m_orders;
    StockCommands m_stock;
    TypeGroupCommands m_typeGroups;
    RegistrationCommands m_registration;
    CommandTable m_commands;
};

} // namespace solk
