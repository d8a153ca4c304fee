/*
 * Starts the server from its options and runs it until SIGINT or SIGTERM arrives. The signals are
 * blocked first; then the options are read, the database is opened, migrated and, if asked for,
 * seeded, and the listen settings are filled in for the server. Storage and mailer are declared
 * before the server that uses them, so they are destroyed after it. The exit status is 2 for bad
 * options, 1 for a failure caught later and 0 for help or a normal stop.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include <pthread.h>

#include "common/Credentials.h"
#include "http/ApiServer.h"
#include "http/ServerOptions.h"
#include "mail/Mailer.h"
#include "pictures/PictureStore.h"
#include "seed/DemoSeed.h"
#include "storage/Storage.h"

int main(int argc, char** argv) {
    // Block the stop signals in every thread; the main thread takes them with sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it must be set before one is started. A thread without it
    // could take SIGTERM with its default action and end the process before server.stop() runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    solk::ServerOptions options;
    try {
        options = solk::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc),
                                           [](const char* name) { return std::getenv(name); });
    } catch (const solk::OptionError& e) {
        std::cerr << "solk-server: " << e.what() << "\n" << solk::serverUsage();
        return 2;
    }
    if (options.help) {
        std::cout << solk::serverUsage();
        return 0;
    }
    if (!solk::Credentials::init()) {
        std::cerr << "solk-server: libsodium could not start\n";
        return 1;
    }

    try {
        auto storage = solk::Storage::openSqlite(options.db);
        // Runs ahead of the seed, which needs the current tables.
        storage->migrate();
        if (!options.seed.empty()) {
            const auto started = std::chrono::steady_clock::now();
            const auto data = solk::demoSeedData(options.seed == "large" ? solk::SeedSize::Large
                                                                         : solk::SeedSize::Demo);
            solk::applySeed(*storage, data, options.demoPassword, options.lockpassMask);
            std::size_t pictures = 0;
            if (!options.pictureRoot.empty())
                pictures = solk::writeSeedPictures(solk::PictureStore(options.pictureRoot), data);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            std::cerr << "solk-server: seed " << options.seed << " ready, " << pictures
                      << " pictures drawn, " << ms.count() << " ms\n";
        }

        solk::ListenSettings listen;
        if (!options.printSecretFile.empty()) {
            std::ifstream in(options.printSecretFile, std::ios::binary);
            std::string secret((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
            // Text files usually end with a line break that is not part of the key. It is cut
            // before the length check, so 31 characters plus a newline are refused although the
            // file holds 32 bytes.
            while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r'))
                secret.pop_back();
            // A file that could not be opened has its fail bit set and is reported as unreadable
            // here, not as too short below.
            if (!in.good() && !in.eof())
                throw std::runtime_error("cannot read " + options.printSecretFile);
            if (secret.size() < 32)
                throw std::runtime_error(options.printSecretFile +
                                         " must hold a key of at least 32 bytes");
            listen.printSecret = std::move(secret);
        }
        listen.host = options.host;
        listen.port = options.port;
        listen.threads = options.threads;
        listen.idleSeconds = options.idleSeconds;
        listen.maxQueued = options.maxQueued;
        listen.perClient = options.clientConnections;
        listen.pictureRoot = options.pictureRoot;
        // Widened to 64 bits before multiplying; the default 720 minutes give 43200 seconds.
        listen.tokenIdleSeconds = std::int64_t{options.tokenIdleMinutes} * 60;
        listen.trustedProxy = options.trustedProxy;
        std::unique_ptr<solk::Mailer> mailer;
        // The option parser refuses a mail folder together with an SMTP host, so the order of the
        // branches does not matter. With neither, the mailer stays null and the server gets a null
        // pointer.
        if (!options.mailDir.empty()) {
            mailer = std::make_unique<solk::DirectoryMailer>(
                options.mailDir, options.mailFrom,
                [](const std::string& line) { std::cerr << line << std::endl; });
            std::cerr << "solk-server: mails are written to " << options.mailDir << "\n";
        } else if (!options.smtpHost.empty()) {
            solk::SmtpSettings smtp;
            smtp.host = options.smtpHost;
            smtp.port = options.smtpPort;
            smtp.user = options.smtpUser;
            smtp.password = options.smtpPassword;
            smtp.from = options.mailFrom;
            smtp.caFile = options.smtpCaFile;
            mailer = std::make_unique<solk::SmtpMailer>(
                std::move(smtp), [](const std::string& line) { std::cerr << line << std::endl; });
            std::cerr << "solk-server: mails are sent through " << options.smtpHost << ":"
                      << options.smtpPort << "\n";
        }
        // The server gets a bare pointer while ownership stays here, so the mailer must live as
        // long as the server does.
        listen.mailer = mailer.get();
        solk::ApiServer server(*storage, listen,
                               [](std::string_view line) { std::cerr << line << std::endl; });
        server.start();
        // Printed after start(), because with port 0 the system picks the port only on binding;
        // endl flushes the line for a program waiting to read it.
        std::cout << "solk-server listening on " << server.url() << std::endl;

        int signal = 0;
        // A blocked signal stays pending, so one that arrived during seeding or startup is taken
        // here at once.
        sigwait(&stopSignals, &signal);
        std::cerr << "solk-server: stopping\n";
        server.stop();
    } catch (const Poco::Exception& e) {
        // Poco's exceptions also derive from std::exception, so they are caught first;
        // displayText() adds the message, while their what() gives only the kind of error.
        std::cerr << "solk-server: " << e.displayText() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "solk-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
