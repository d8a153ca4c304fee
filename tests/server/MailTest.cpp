/*
 * Follows a mail from the posted form to the delivered message. The delivery tests give a test
 * server a mailer, post a request for a code and look at what arrived in the sink or the mail
 * folder; two of them then register with the mailed code to prove that the server accepts it. The
 * login test varies certificate and password against a sink that demands a login. The last test
 * needs no server and runs the option parser alone. Mailers are declared before the server that is
 * given their address, so they outlive it.
 */
#include <cstdlib>
#include <mutex>

#include <gtest/gtest.h>

#include "MailSink.h"
#include "TestServer.h"
#include "http/ServerOptions.h"
#include "mail/MailTexts.h"

namespace {

namespace fs = std::filesystem;

// The form for both mail commands. It always carries the code 123456, so that a test can tell the
// code the server made from the one the client sent.
Fields mailForm(const std::string& to, const std::string& lang, const std::string& name) {
    return {{"mailto", to}, {"lang", lang}, {"verificode", "123456"}, {"username", name}};
}

TEST(Mail, EachLanguageGetsItsOwnMail) {
    MailSink sink;
    solk::SmtpMailer mailer(sink.settings());
    TestServer server(false, "", &mailer);
    struct Case {
        const char* command;
        const char* lang;
        const char* to;
        const char* subject;
        const char* validity;
    };
    // There are texts for tw, en and cn; fr stands for any other language and gets the English
    // mail. The reset mails go to the existing account TOLV, the registration mails to a new name
    // and address in each row.
    const std::vector<Case> cases = {
        {"sendregistermail", "tw", "tw@co.example", "您的 Solk 註冊驗證碼", "10 分鐘內有效"},
        {"sendregistermail", "en", "en@co.example", "Your Solk registration code",
         "valid for 10 minutes"},
        {"sendregistermail", "cn", "cn@co.example", "您的 Solk 注册验证码", "10 分钟内有效"},
        {"sendregistermail", "fr", "fr@co.example", "Your Solk registration code",
         "valid for 10 minutes"},
        {"sendgetpwdmail", "tw", "sales@tolv.example", "您的 Solk 重設密碼驗證碼", "10 分鐘內有效"},
        {"sendgetpwdmail", "en", "sales@tolv.example", "Your Solk password reset code",
         "valid for 10 minutes"},
        {"sendgetpwdmail", "cn", "sales@tolv.example", "您的 Solk 重设密码验证码", "10 分钟内有效"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Subtracting 32 turns a lower-case ASCII letter into its capital, so tw gives NEWTWCO.
        // Each registration row thus has a name of its own, which the body check below can look
        // for.
        const std::string name = std::string(c.command) == "sendgetpwdmail"
                                     ? "TOLV"
                                     : std::string("NEW") + static_cast<char>(c.lang[0] - 32) +
                                           static_cast<char>(c.lang[1] - 32) + "CO";
        EXPECT_EQ(server.post(c.command, mailForm(c.to, c.lang, name)).body, R"({"status":"1"})");
        // Read anew in every round: after case i there must be i + 1 mails, so a request that
        // sends none or two is noticed. The last one belongs to this case, as the oldest comes
        // first.
        auto mails = sink.mails();
        ASSERT_EQ(mails.size(), i + 1) << c.command << " " << c.lang;
        const auto& mail = mails.back();
        EXPECT_EQ(mail->getValue<std::string>("subject"), c.subject);
        EXPECT_EQ(mail->getArray("to")->getElement<std::string>(0), c.to);
        EXPECT_EQ(mail->getValue<std::string>("from"), "solk-server@test.example");
        const std::string body = mail->getValue<std::string>("body");
        EXPECT_EQ(codeIn(body).size(), 6u) << body;
        EXPECT_NE(codeIn(body), "123456") << "the code sent along is never used";
        EXPECT_NE(body.find(name), std::string::npos) << body;
        EXPECT_NE(body.find(c.validity), std::string::npos) << body;
    }
}

TEST(Mail, AMailFolderGetsEachMailAsAnEmlFile) {
    TempFolder folder;
    // The mailer may report from a server thread, so the callback takes a lock before it adds a
    // line.
    std::mutex logMutex;
    std::vector<std::string> log;
    solk::DirectoryMailer mailer((folder.path / "mail").string(), "solk@test.example",
                                 [&](const std::string& line) {
                                     std::lock_guard lock(logMutex);
                                     log.push_back(line);
                                 });
    TestServer server(false, "", &mailer);
    ASSERT_EQ(server.post("sendregistermail", mailForm("owner@newco.example", "en", "NEWCO")).body,
              R"({"status":"1"})");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path / "mail"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u) << "no temporary file is left behind";
    EXPECT_EQ(files[0].extension(), ".eml");
    // Compared as a whole and not bit by bit, so a right for the group or for others fails the
    // test as well as a missing one for the owner.
    EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the mail carries a code";
    const std::string text = fileText(files[0]);
    EXPECT_NE(text.find("To: <owner@newco.example>"), std::string::npos) << text;
    EXPECT_NE(text.find("From: solk@test.example"), std::string::npos) << text;
    // The headers end at the first empty line. They are cut off because codeIn takes the first six
    // digits standing alone, and a header could hold such a number too.
    const std::string body = text.substr(text.find("\r\n\r\n"));
    const std::string code = codeIn(body);
    ASSERT_EQ(code.size(), 6u) << text;
    // One mail gives one log line. It names the file, so that the mail can be found without the
    // code being in the log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(files[0].string()), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find(code), std::string::npos) << "the code is not logged";

    // Registering with the code shows that the file holds the one the server is waiting for, not
    // just any six digits. Name and address are those the mail was asked for.
    auto answer = parseObject(server
                                  .post("register", {{"number", "1"},
                                                     {"name", "NEWCO"},
                                                     {"email", "owner@newco.example"},
                                                     {"password", TestServer::sentPassword},
                                                     {"verificode", code}})
                                  .body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getValue<std::string>("status"), "1");
}

// A mail that fails is answered 502 and keeps no code: the one mailed before stays good.
TEST(Mail, AFailedMailIsAnErrorAndKeepsNoCode) {
    MailSink sink;
    solk::SmtpMailer mailer(sink.settings());
    TestServer server(false, "", &mailer);
    const Fields form = mailForm("owner@newco.example", "en", "NEWCO");
    ASSERT_EQ(server.post("sendregistermail", form).body, R"({"status":"1"})");
    // Taken before the second request, since this first code is the one that has to survive it.
    const std::string code = codeIn(sink.mails().back()->getValue<std::string>("body"));
    // Nothing listens on the port from here on, so the next mail cannot be delivered.
    sink.stop();
    const Reply failed = server.post("sendregistermail", form);
    EXPECT_EQ(failed.status, 502);
    EXPECT_EQ(failed.body, "the mail could not be sent");
    // Had the failed request replaced or dropped the stored code, this registration with the first
    // one would be refused.
    auto answer = parseObject(server
                                  .post("register", {{"number", "1"},
                                                     {"name", "NEWCO"},
                                                     {"email", "owner@newco.example"},
                                                     {"password", TestServer::sentPassword},
                                                     {"verificode", code}})
                                  .body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getValue<std::string>("status"), "1");

    // A server without a mailer answers 502 too, rather than reporting a mail as sent.
    TestServer unset;
    EXPECT_EQ(unset.post("sendregistermail", form).status, 502) << "no mailer";
}

// Self-signed certificates made for the test: "good" and "stranger" for the sink's address,
// "misnamed" for another host.
struct Certificates {
    // Keys and certificates go with the struct, so it must outlive the sinks and mailers that use
    // the files.
    TempFolder folder;

    Certificates() {
        for (const char* name : {"good", "stranger", "misnamed"}) {
            const std::string subject = std::string(name) == "misnamed"
                                            ? "/CN=mail.elsewhere.example -addext "
                                              "subjectAltName=DNS:mail.elsewhere.example"
                                            : "/CN=localhost -addext "
                                              "subjectAltName=DNS:localhost,IP:127.0.0.1";
            // The subject stands unquoted because it also brings the -addext option, which the
            // shell has to split off. With -nodes the key is written without a passphrase, so the
            // sink can load it unattended.
            const std::string command =
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                " -subj " +
                subject + " -keyout '" + key(name) + "' -out '" + certificate(name) +
                "' >/dev/null 2>&1";
            // Fails for a missing openssl as well as for a refused command. Throwing here ends the
            // test before it runs with files that do not exist.
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error("openssl could not make a certificate");
        }
    }
    // The name good gives good.pem, and its key is good-key.pem.
    std::string certificate(const std::string& name) const {
        return (folder.path / (name + ".pem")).string();
    }
    std::string key(const std::string& name) const {
        return (folder.path / (name + "-key.pem")).string();
    }
};

TEST(Mail, ALoginIsOnlyEverSentOverStartTls) {
    Certificates certs;
    struct Case {
        const char* what;
        // The sink's certificate; empty: it offers no STARTTLS.
        std::string certificate;
        // The certificate the mailer accepts as its authority. Being self-signed, each one can
        // vouch for itself.
        std::string trusted;
        std::string password;
        bool delivered;
        // What the log says, for a mail not delivered.
        const char* why;
    };
    // Each failing row has one thing wrong. In the third the sink shows stranger while the mailer
    // trusts good, so verification fails. In the fourth the mailer trusts the very certificate it
    // is shown, so only the host name is left to object to.
    const std::vector<Case> cases = {
        {"TLS with a trusted certificate", "good", "good", "s3cret-pass", true, ""},
        {"no STARTTLS offered", "", "good", "s3cret-pass", false, "offers no STARTTLS"},
        {"a certificate nobody vouches for", "stranger", "good", "s3cret-pass", false,
         "certificate verify failed"},
        {"a certificate for another host", "misnamed", "misnamed", "s3cret-pass", false,
         "certificate is not for 127.0.0.1"},
        {"a wrong password", "good", "good", "wrong-pass", false, "Authentication credentials"},
    };
    for (const Case& c : cases) {
        MailSink::Options options;
        if (!c.certificate.empty()) {
            options.certificate = certs.certificate(c.certificate);
            options.key = certs.key(c.certificate);
        }
        options.user = "mailer";
        // The sink's password is the same in every row; the mailer's comes from the row, which
        // makes wrong-pass a refused login.
        options.password = "s3cret-pass";
        MailSink sink(options);
        solk::SmtpSettings settings = sink.settings();
        settings.user = "mailer";
        settings.password = c.password;
        settings.caFile = certs.certificate(c.trusted);
        // Lock and text come before the mailer, whose callback refers to both, so they are still
        // there when it goes.
        std::mutex logMutex;
        std::string failures;
        solk::SmtpMailer mailer(settings, [&](const std::string& line) {
            std::lock_guard lock(logMutex);
            failures += line + "\n";
        });
        TestServer server(false, "", &mailer);
        const Reply reply =
            server.post("sendregistermail", mailForm("owner@newco.example", "en", "NEWCO"));
        EXPECT_EQ(reply.status, c.delivered ? 200 : 502) << c.what << ": " << failures;
        const auto mails = sink.mails();
        // An undelivered mail must leave nothing in the sink, not even a message sent without the
        // login.
        ASSERT_EQ(mails.size(), c.delivered ? 1u : 0u) << c.what;
        if (c.delivered) {
            EXPECT_TRUE(mails[0]->getValue<bool>("tls"));
            EXPECT_EQ(mails[0]->getValue<std::string>("login"), "mailer");
        }
        EXPECT_NE(failures.find(c.why), std::string::npos) << c.what << ": " << failures;
        // The password is looked for in the server's log, in the reply and in the mailer's own
        // lines. The refused rows matter most here, since an error text could quote what was sent.
        EXPECT_EQ(server.logText().find(c.password), std::string::npos) << c.what;
        EXPECT_EQ(reply.body.find(c.password), std::string::npos) << c.what;
        EXPECT_EQ(failures.find(c.password), std::string::npos) << c.what;
    }
}

TEST(Mail, TheSmtpPasswordComesFromTheEnvironmentOnly) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string error; // empty: accepted
    };
    // The rejected rows are a user without a password, a password given as an option, and two ways
    // of delivery at once. The last row gives only the database on the command line and takes
    // host, port, user, password and sender from the environment.
    const std::vector<Case> cases = {
        {{"--db", "x", "--smtp-host", "mail.example", "--smtp-user", "u"},
         {{"SOLK_SMTP_PASSWORD", "pw"}},
         ""},
        {{"--db", "x", "--smtp-host", "mail.example", "--smtp-user", "u"},
         {},
         "--smtp-user needs the password in SOLK_SMTP_PASSWORD"},
        {{"--db", "x", "--smtp-password", "pw"}, {}, "unknown option --smtp-password"},
        {{"--db", "x", "--mail-dir", "m", "--smtp-host", "h"},
         {},
         "--mail-dir and --smtp-host exclude each other"},
        {{"--db", "x"},
         {{"SOLK_SMTP_HOST", "mail.example"},
          {"SOLK_SMTP_PORT", "2525"},
          {"SOLK_SMTP_USER", "u"},
          {"SOLK_SMTP_PASSWORD", "pw"},
          {"SOLK_MAIL_FROM", "Solk <no-reply@co.example>"}},
         ""},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment and answers null for a name that is not set, as
        // getenv does. The pointers lead into the case's map, which outlives the parsing.
        auto environment = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        // Both ways out are checked: options accepted against expectation fail at the first
        // comparison, and an unexpected or differently worded error fails in the handler.
        try {
            const solk::ServerOptions options = solk::parseServerOptions(c.args, environment);
            EXPECT_EQ(c.error, "") << c.args.back();
            EXPECT_EQ(options.smtpHost, "mail.example");
            EXPECT_EQ(options.smtpUser, "u");
            EXPECT_EQ(options.smtpPassword, "pw");
            // Only the row that sets the port also sets the sender, so both are compared just
            // there.
            if (c.environment.count("SOLK_SMTP_PORT")) {
                EXPECT_EQ(options.smtpPort, 2525);
                EXPECT_EQ(options.mailFrom, "Solk <no-reply@co.example>");
            }
        } catch (const solk::OptionError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

} // namespace
