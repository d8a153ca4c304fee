/*
 * Turns environment variables and command-line arguments into one ServerOptions through a single
 * table, whose rows pair a flag and a variable with a function that checks the text and stores it.
 * parseServerOptions applies the environment first and the arguments second, so that a later value
 * overwrites an earlier one, and then checks the rules that span several options. Both sources go
 * through the same checks, so a message names the flag even when the value came from a variable.
 */
#include "http/ServerOptions.h"

#include <charconv>

#include <Poco/Net/IPAddress.h>

namespace solk {

namespace {

// Accepts the text only if all of it is a decimal number from min to max, both included.
// from_chars skips no blanks and takes no sign for an unsigned type, so " 80" and "-1" fail at the
// first character, while "80x" yields 80 but stops short of the end. A number too large for
// unsigned sets ec instead of wrapping round.
unsigned toNumber(const std::string& name, const std::string& text, unsigned min, unsigned max) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw OptionError(name + " must be a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max));
    return value;
}

// The flag must match exactly, and apply checks a value before storing it, so a refused text
// leaves the options unchanged.
struct Option {
    const char* flag;
    const char* variable;
    std::function<void(ServerOptions&, const std::string&)> apply;
};

// Built on the first call and then shared; being static, it keeps the Option pointer held during
// parsing valid.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table = {
        {"--db", "SOLK_DB", [](ServerOptions& o, const std::string& v) { o.db = v; }},
        {"--host", "SOLK_HOST", [](ServerOptions& o, const std::string& v) { o.host = v; }},
        {"--port", "SOLK_PORT",
         [](ServerOptions& o, const std::string& v) {
             // The upper bound makes the cast to 16 bits lossless. 0 is allowed here, unlike for
             // the SMTP port, because it asks for a free port.
             o.port = static_cast<std::uint16_t>(toNumber("--port", v, 0, 65535));
         }},
        {"--seed", "SOLK_SEED",
         [](ServerOptions& o, const std::string& v) {
             if (v != "demo" && v != "large")
                 throw OptionError("--seed knows only 'demo' and 'large'");
             o.seed = v;
         }},
        {"--lockpass-mask", "SOLK_LOCKPASS_MASK",
         [](ServerOptions& o, const std::string& v) {
             // 0 to 15 covers each combination of four bits; the default 7 sets the lower three.
             o.lockpassMask = toNumber("--lockpass-mask", v, 0, 15);
         }},
        {"--picture-root", "SOLK_PICTURE_ROOT",
         [](ServerOptions& o, const std::string& v) { o.pictureRoot = v; }},
        {"--threads", "SOLK_THREADS",
         [](ServerOptions& o, const std::string& v) {
             // The minimum of 1 leaves 0 to mean that no number was given.
             o.threads = toNumber("--threads", v, 1, 1024);
         }},
        {"--idle-timeout", "SOLK_IDLE_TIMEOUT",
         [](ServerOptions& o, const std::string& v) {
             o.idleSeconds = toNumber("--idle-timeout", v, 1, 300);
         }},
        {"--max-queued", "SOLK_MAX_QUEUED",
         [](ServerOptions& o, const std::string& v) {
             o.maxQueued = toNumber("--max-queued", v, 1, 10000);
         }},
        {"--client-connections", "SOLK_CLIENT_CONNECTIONS",
         [](ServerOptions& o, const std::string& v) {
             o.clientConnections = toNumber("--client-connections", v, 0, 10000);
         }},
        {"--demo-password", "SOLK_DEMO_PASSWORD",
         [](ServerOptions& o, const std::string& v) {
             // Only the command line can bring an empty text here, as in "--demo-password=",
             // because empty variables are skipped before apply runs.
             if (v.empty())
                 throw OptionError("--demo-password must not be empty");
             o.demoPassword = v;
         }},
        {"--print-secret-file", "SOLK_PRINT_SECRET_FILE",
         [](ServerOptions& o, const std::string& v) { o.printSecretFile = v; }},
        {"--token-idle-minutes", "SOLK_TOKEN_IDLE_MINUTES",
         [](ServerOptions& o, const std::string& v) {
             o.tokenIdleMinutes = toNumber("--token-idle-minutes", v, 1, 525600);
         }},
        {"--trusted-proxy", "SOLK_TRUSTED_PROXY",
         [](ServerOptions& o, const std::string& v) {
             Poco::Net::IPAddress address;
             if (!Poco::Net::IPAddress::tryParse(v, address))
                 throw OptionError("--trusted-proxy must be an IP address");
             // Stored as Poco writes it, so that different spellings of one IPv6 address end up as
             // the same text.
             o.trustedProxy = address.toString();
         }},
        {"--smtp-host", "SOLK_SMTP_HOST",
         [](ServerOptions& o, const std::string& v) { o.smtpHost = v; }},
        {"--smtp-port", "SOLK_SMTP_PORT",
         [](ServerOptions& o, const std::string& v) {
             o.smtpPort = static_cast<std::uint16_t>(toNumber("--smtp-port", v, 1, 65535));
         }},
        {"--smtp-user", "SOLK_SMTP_USER",
         [](ServerOptions& o, const std::string& v) { o.smtpUser = v; }},
        {"--smtp-ca-file", "SOLK_SMTP_CA_FILE",
         [](ServerOptions& o, const std::string& v) { o.smtpCaFile = v; }},
        {"--mail-from", "SOLK_MAIL_FROM",
         [](ServerOptions& o, const std::string& v) {
             // The sender goes into a mail header, where a line break would start a new header
             // line.
             if (v.empty() || v.find_first_of("\r\n") != std::string::npos)
                 throw OptionError("--mail-from must be one line");
             o.mailFrom = v;
         }},
        {"--mail-dir", "SOLK_MAIL_DIR",
         [](ServerOptions& o, const std::string& v) { o.mailDir = v; }},
    };
    return table;
}

} // namespace

ServerOptions parseServerOptions(const std::vector<std::string>& args,
                                 const std::function<const char*(const char*)>& environment) {
    ServerOptions options;
    // An empty variable counts as unset: SOLK_PORT set to nothing keeps 8080 instead of failing in
    // toNumber.
    for (const Option& option : optionTable())
        if (const char* value = environment(option.variable); value && *value)
            option.apply(options, value);

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns ahead of the checks below, so that help works without --db. Arguments before it
        // have been applied by then, and a bad one among them has already thrown.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        std::string flag = arg;
        std::string value;
        bool hasValue = false;
        // Splits at the first "=" only: "--db=a=b" gives the flag "--db" and the value "a=b".
        // hasValue tells an empty value, as in "--mail-dir=", from a missing one; the empty value
        // clears what the environment set.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        const Option* match = nullptr;
        for (const Option& option : optionTable())
            if (flag == option.flag)
                match = &option;
        if (!match)
            throw OptionError("unknown option " + flag);
        if (!hasValue) {
            if (i + 1 >= args.size())
                throw OptionError(flag + " needs a value");
            // Takes the next argument whatever it looks like, even one that starts with "--". The
            // increment keeps the loop from reading it again as a flag.
            value = args[++i];
        }
        match->apply(options, value);
    }
    if (options.db.empty())
        throw OptionError("--db FILE (or SOLK_DB) is required");
    // Read outside the table, so no flag exists for it and the password stays out of the process's
    // argument list.
    if (const char* password = environment("SOLK_SMTP_PASSWORD"))
        options.smtpPassword = password;
    // Checked on the merged result, so a variable and a flag can clash as well: SOLK_MAIL_DIR
    // together with --smtp-host is refused.
    if (!options.mailDir.empty() && !options.smtpHost.empty())
        throw OptionError("--mail-dir and --smtp-host exclude each other");
    if (!options.smtpUser.empty() && options.smtpPassword.empty())
        throw OptionError("--smtp-user needs the password in SOLK_SMTP_PASSWORD");
    return options;
}

// The defaults and option names are written out by hand here, so a change to ServerOptions or to
// the table must be repeated in this text.
std::string serverUsage() {
    return "usage: solk-server --db FILE [--host ADDRESS] [--port N] [--seed demo|large]\n"
           "                   [--lockpass-mask N] [--picture-root DIR] [--threads N]\n"
           "                   [--idle-timeout SECONDS] [--max-queued N]\n"
           "                   [--client-connections N] [--demo-password TEXT]\n"
           "                   [--print-secret-file FILE] [--token-idle-minutes N]\n"
           "                   [--trusted-proxy ADDRESS] [--mail-dir DIR]\n"
           "                   [--smtp-host HOST] [--smtp-port 587] [--smtp-user USER]\n"
           "                   [--smtp-ca-file FILE] [--mail-from ADDRESS]\n"
           "Each option can also come from the environment: SOLK_DB, SOLK_HOST, SOLK_PORT,\n"
           "SOLK_SEED, SOLK_LOCKPASS_MASK, SOLK_PICTURE_ROOT, SOLK_THREADS, SOLK_IDLE_TIMEOUT,\n"
           "SOLK_MAX_QUEUED, SOLK_CLIENT_CONNECTIONS, SOLK_DEMO_PASSWORD,\n"
           "SOLK_PRINT_SECRET_FILE, SOLK_TOKEN_IDLE_MINUTES, SOLK_TRUSTED_PROXY,\n"
           "SOLK_MAIL_DIR, SOLK_SMTP_HOST, SOLK_SMTP_PORT, SOLK_SMTP_USER, SOLK_SMTP_CA_FILE,\n"
           "SOLK_MAIL_FROM. The SMTP password is read from SOLK_SMTP_PASSWORD only.\n"
           "Defaults: host 127.0.0.1, port 8080 (0 picks a free port), lockpass mask 7,\n"
           "demo password solk2026. Without --picture-root no pictures are served.\n"
           "--threads: connections served at once (default eight per processor, 32 to 256).\n"
           "--idle-timeout: a connection silent this long is closed (default 5).\n"
           "--max-queued: connections that may wait for a thread; more get 503 (default 64).\n"
           "--client-connections: open connections per client address; more get 429\n"
           "(default 64, 0 for none, as behind a reverse proxy).\n"
           "--seed large adds the demonstration vendor with 20,000 stock items.\n"
           "The key of the printable invoice tickets is read from --print-secret-file (at\n"
           "least 32 bytes); without it one is made at first start and kept in the database.\n"
           "A token unused for --token-idle-minutes (default 720) must sign in again. Sign-ins\n"
           "are throttled by client address; behind a reverse proxy at --trusted-proxy the\n"
           "last address of its X-Forwarded-For header is the client's.\n"
           "Mail (verification codes): --mail-dir writes each mail as an .eml file there;\n"
           "--smtp-host sends it, with STARTTLS whenever --smtp-user is set or the host is not\n"
           "a loopback address. Without either, registration and recovery mails are refused.\n";
}

} // namespace solk
