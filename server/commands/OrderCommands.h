/*
 * Declares a group of request handlers that share three references and answer a form sent by a
 * caller. Callers reach them through addTo, which is given the command table, while the handlers
 * themselves are private. The class has no fields besides those references, so nothing about one
 * request is kept here for the next.
 */
#pragma once

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "printing/PrintTicket.h"
#include "storage/Storage.h"

namespace solk {

// The cart, the invoices, the history and the print tickets.
class OrderCommands {
public:
    OrderCommands(Storage& storage, Access& access, const PrintTicket& tickets);
    void addTo(CommandTable& table);

private:
    Answer addInputData(const Form& form, const Caller& caller);
    Answer inputDataApp(const Form& form, const Caller& caller);
    Answer deleteInputData(const Form& form, const Caller& caller);
    Answer clearInputData(const Form& form, const Caller& caller);
    Answer inputDataCount(const Form& form, const Caller& caller);
    Answer addNewInvoice(const Form& form, const Caller& caller);
    Answer invHeaderApp(const Form& form, const Caller& caller);
    // The match stands ahead of the form and the caller, so it has to be bound before this method
    // has the two-argument shape of the plain handlers. The same goes for the leading bool of the
    // methods below.
    Answer invHistory(InvoiceMatch match, const Form& form, const Caller& caller);
    Answer invDetail(bool history, const Form& form, const Caller& caller);
    // The lines of many invoices at once, grouped by invoice.
    Answer invDetails(const Form& form, const Caller& caller);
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

    // References, not copies: the objects behind these three must outlive this one.
    Storage& m_storage;
    Access& m_access;
    const PrintTicket& m_tickets;
};

} // namespace solk
