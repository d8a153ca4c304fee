/*
 * Delivers a Mail either to an SMTP server or as a file in a folder. Both mailers fill a Poco
 * message through compose, so headers and encoding are the same, and both report a failed delivery
 * with MailError. SmtpMailer opens a new session for each mail and switches to TLS before it sends
 * a password. DirectoryMailer writes under a temporary name and renames at the end, so an .eml
 * file appears only once it is complete.
 */
#include "mail/Mailer.h"

#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <Poco/Net/Context.h>
#include <Poco/Net/IPAddress.h>
#include <Poco/Net/MailMessage.h>
#include <Poco/Net/MailRecipient.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLException.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/Net/SecureSMTPClientSession.h>
#include <Poco/Net/SecureStreamSocket.h>
#include <Poco/Net/X509Certificate.h>
#include <Poco/Timestamp.h>

#include "common/Credentials.h"

namespace solk {

namespace {

using Poco::Net::MailMessage;
using Poco::Net::MailRecipient;

void compose(MailMessage& message, const std::string& from, const Mail& mail) {
    message.setSender(from);
    message.addRecipient(MailRecipient(MailRecipient::PRIMARY_RECIPIENT, mail.to));
    // Headers must be ASCII, so a Chinese subject has to be encoded as a header word;
    // quoted-printable does the like for the body.
    message.setSubject(MailMessage::encodeWord(mail.subject, "UTF-8"));
    message.setDate(Poco::Timestamp());
    message.setContentType("text/plain; charset=UTF-8");
    message.setContent(mail.body, MailMessage::ENCODING_QUOTED_PRINTABLE);
}

// Derives from the Poco session to reach its protected socket, which gives access to the server's
// certificate.
class Session : public Poco::Net::SecureSMTPClientSession {
public:
    using SecureSMTPClientSession::SecureSMTPClientSession;

    // After STARTTLS: whether the server's certificate (already checked against the trusted
    // issuers) is for `host`, by its address or its name.
    bool certificateNames(const std::string& host) {
        Poco::Net::SecureStreamSocket secure(socket());
        // The peer's certificate is known only once the handshake is done, and it may still be
        // pending here.
        secure.completeHandshake();
        if (!secure.havePeerCertificate())
            return false;
        const Poco::Net::X509Certificate certificate = secure.peerCertificate();
        X509* x509 = const_cast<X509*>(certificate.certificate());
        Poco::Net::IPAddress address;
        // Addresses and names are separate kinds of entries in a certificate, so each needs its
        // own check. Both functions return 1 for a match and 0 or a negative number otherwise;
        // comparing with 1 turns an error into a refusal.
        if (Poco::Net::IPAddress::tryParse(host, address))
            return X509_check_ip_asc(x509, host.c_str(), 0) == 1;
        return X509_check_host(x509, host.data(), host.size(), 0, nullptr) == 1;
    }
};

bool isLoopbackHost(const std::string& host) {
    Poco::Net::IPAddress address;
    if (Poco::Net::IPAddress::tryParse(host, address))
        return address.isLoopback();
    return host == "localhost";
}

} // namespace

bool isMailAddress(const std::string& address) {
    const auto at = address.find('@');
    if (address.size() > 254 || at == std::string::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string::npos)
        return false;
    for (char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the blank
        // check; as unsigned values they pass, while control characters, line breaks included, are
        // refused.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' ||
            c == ';' || c == '"' || c == '\\' || c == '[' || c == ']')
            return false;
    }
    return true;
}

SmtpMailer::SmtpMailer(SmtpSettings settings, Log log)
    : m_settings(std::move(settings)), m_log(std::move(log)) {
    // Paired with the call in the destructor; the deleted copy operations keep it to one pair per
    // object.
    Poco::Net::initializeSSL();
}

SmtpMailer::~SmtpMailer() {
    Poco::Net::uninitializeSSL();
}

void SmtpMailer::send(const Mail& mail) {
    MailMessage message;
    compose(message, m_settings.from, mail);
    // A user forces TLS even on a loopback host, because a password would follow.
    const bool tls = !m_settings.user.empty() || !isLoopbackHost(m_settings.host);
    // Leaves by throwing MailError, which is not a Poco::Exception, so a call inside the try block
    // passes the handlers below and is logged once.
    auto fail = [&](const std::string& why) {
        if (m_log)
            m_log("solk-server: mail not sent: " + why);
        throw MailError(why);
    };
    try {
        Session session(m_settings.host, m_settings.port);
        session.setTimeout(Poco::Timespan(static_cast<long>(m_settings.timeoutSeconds), 0));
        // Without credentials this is only the greeting, which has to come before STARTTLS.
        session.login();
        if (tls) {
            Poco::Net::Context::Params params;
            params.verificationMode = Poco::Net::Context::VERIFY_RELAXED;
            params.caLocation = m_settings.caFile;
            // A given file replaces the system's issuers rather than adding to them.
            params.loadDefaultCAs = m_settings.caFile.empty();
            Poco::Net::Context::Ptr context =
                new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, params);
            context->disableProtocols(
                Poco::Net::Context::PROTO_SSLV2 | Poco::Net::Context::PROTO_SSLV3 |
                Poco::Net::Context::PROTO_TLSV1 | Poco::Net::Context::PROTO_TLSV1_1);
            if (!session.startTLS(context))
                fail("the mail server offers no STARTTLS");
            // The verification mode covers the issuer, not the name, so this check must come
            // before the password is sent.
            if (!session.certificateNames(m_settings.host))
                fail("the mail server's certificate is not for " + m_settings.host);
            // STARTTLS puts the SMTP session back to its start, so the greeting is repeated over
            // TLS, this time with the login if there is a user.
            if (m_settings.user.empty())
                session.login();
            else
                session.login(Poco::Net::SMTPClientSession::AUTH_PLAIN, m_settings.user,
                              m_settings.password);
        }
        session.sendMessage(message);
        session.close();
    } catch (const Poco::Net::SMTPException& e) {
        fail("the mail server refused the mail: " + e.message());
    } catch (const Poco::Net::SSLException& e) {
        fail("no secure connection to the mail server: " + e.displayText());
    } catch (const Poco::Exception& e) {
        // SMTPException and SSLException derive from Poco::Exception, so this general handler has
        // to come last.
        fail("the mail server could not be reached: " + e.displayText());
    }
}

DirectoryMailer::DirectoryMailer(std::string directory, std::string from, Log log)
    : m_directory(std::move(directory)), m_from(std::move(from)), m_log(std::move(log)) {}

void DirectoryMailer::send(const Mail& mail) {
    namespace fs = std::filesystem;
    MailMessage message;
    compose(message, m_from, mail);
    std::ostringstream text;
    message.write(text);

    std::error_code ec;
    // The error is not looked at here: if the folder is missing, the open below fails and reports
    // it.
    fs::create_directories(m_directory, ec);
    const std::string stem =
        std::to_string(Poco::Timestamp().epochTime()) + "-" + Credentials::newToken().substr(0, 16);
    // Lies in the same folder as the target, so the rename stays within one file system and is
    // atomic. The ending keeps readers that look for .eml files away from a half-written one.
    const fs::path temporary = fs::path(m_directory) / ("." + stem + ".tmp");
    const fs::path target = fs::path(m_directory) / (stem + ".eml");
    // Readable by the server's user only: the mail carries a code.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw MailError("the mail could not be written");
    const std::string bytes = text.str();
    std::size_t written = 0;
    // write may take only part of the bytes, so each round goes on where the last one stopped. A
    // failure leaves written short, which makes complete false.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // Flushed to disk before the rename, so that the final name does not appear ahead of its
    // content.
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!complete) {
        fs::remove(temporary, ec);
        throw MailError("the mail could not be written");
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw MailError("the mail could not be written");
    }
    if (m_log)
        m_log("solk-server: mail written to " + target.string());
}

} // namespace solk
