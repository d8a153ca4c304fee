#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace solk {

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerOptions {
    std::string db;
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    std::string seed; // "", "demo" or "large"
    unsigned lockpassMask = 7;
    std::string pictureRoot;
    unsigned threads = 0; // 0: as many as the machine suits
    unsigned idleSeconds = 5;
    unsigned maxQueued = 64;
    unsigned clientConnections = 64; // 0: no cap
    std::string demoPassword = "solk2026";
    std::string printSecretFile; // key of the print tickets; empty: kept in the database
    unsigned tokenIdleMinutes = 12 * 60;
    // The reverse proxy whose X-Forwarded-For names the client; empty: none is trusted.
    std::string trustedProxy;
    // Mail: an SMTP server, or a folder that receives each mail as an .eml file.
    std::string smtpHost;
    std::uint16_t smtpPort = 587;
    std::string smtpUser;
    std::string smtpPassword; // from SOLK_SMTP_PASSWORD only, never the command line
    std::string smtpCaFile;   // certificates trusted for the SMTP server; empty: the system's
    std::string mailFrom = "solk-server@localhost";
    std::string mailDir;
    bool help = false;
};

// Reads the environment first (SOLK_DB, SOLK_HOST, ...), then the command line over it.
// `environment` returns nullptr for an unset variable. Throws OptionError.
ServerOptions parseServerOptions(const std::vector<std::string>& args,
                                 const std::function<const char*(const char*)>& environment);

std::string serverUsage();

} // namespace solk
