#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <Poco/JSON/Object.h>

#include "mail/Mailer.h"

// The SMTP sink of tests/support (smtp_sink.py) on a free loopback port, with a folder of its
// own; stopped when it goes.
class MailSink {
public:
    struct Options {
        // Offers STARTTLS with this certificate and key when set.
        std::string certificate{};
        std::string key{};
        // Requires this login, over TLS only, when set.
        std::string user{};
        std::string password{};
    };

    MailSink() : MailSink(Options{}) {}
    explicit MailSink(const Options& options);
    ~MailSink();
    MailSink(const MailSink&) = delete;
    MailSink& operator=(const MailSink&) = delete;

    std::uint16_t port() const { return m_port; }
    // Settings that send to this sink in the clear, without a login.
    solk::SmtpSettings settings() const;
    // Every message received so far, oldest first: "from", "to" (array), "subject", "body",
    // "tls" (bool), "login".
    std::vector<Poco::JSON::Object::Ptr> mails() const;
    void stop();

private:
    std::filesystem::path m_dir;
    int m_pid = -1;
    std::uint16_t m_port = 0;
};

// The six-digit code in a mail's text; empty when there is none.
std::string codeIn(const std::string& text);

// A folder of its own under the temporary folder, removed with it.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};
