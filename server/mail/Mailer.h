#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace solk {

// A mail that could not be handed on; the message is short and safe to show to the caller.
class MailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Mail {
    std::string to;
    std::string subject;
    std::string body; // plain text, UTF-8
};

// Where the server's mails go.
class Mailer {
public:
    virtual ~Mailer() = default;
    // Throws MailError when the mail was not accepted.
    virtual void send(const Mail& mail) = 0;
};

struct SmtpSettings {
    std::string host;
    std::uint16_t port = 587;
    // Empty: no login; then only a loopback server may be spoken to without TLS.
    std::string user;
    std::string password;
    std::string from;
    // Certificates trusted for the server's; empty: the system's.
    std::string caFile;
    unsigned timeoutSeconds = 20;
};

// Hands each mail to an SMTP server. With a user set the session always switches to TLS with
// STARTTLS (certificate and host name checked) before it logs in; without one a loopback server
// is spoken to in the clear and any other only after STARTTLS.
class SmtpMailer : public Mailer {
public:
    using Log = std::function<void(const std::string& line)>;
    // `log` hears why a mail failed; it never hears the password.
    explicit SmtpMailer(SmtpSettings settings, Log log = {});
    ~SmtpMailer() override;
    SmtpMailer(const SmtpMailer&) = delete;
    SmtpMailer& operator=(const SmtpMailer&) = delete;
    void send(const Mail& mail) override;

private:
    SmtpSettings m_settings;
    Log m_log;
};

// Writes each mail as an .eml file into a folder (for development and tests) and logs its path.
class DirectoryMailer : public Mailer {
public:
    using Log = std::function<void(const std::string& line)>;
    DirectoryMailer(std::string directory, std::string from, Log log);
    void send(const Mail& mail) override;

private:
    std::string m_directory;
    std::string m_from;
    Log m_log;
};

// Whether `address` is a plain mail address: one "@", no spaces or angle brackets, at most 254
// characters.
bool isMailAddress(const std::string& address);

} // namespace solk
