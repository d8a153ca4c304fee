/*
 * Runs an SMTP server as a child process and reads back what it received. The constructor makes a
 * folder, starts the Python script with it and blocks until the child prints its port. A mailer is
 * then pointed at that port, and the messages are read from the JSON files in the folder. Stopping
 * the child keeps the folder, so mails stay readable until the destructor removes it.
 */
#include "MailSink.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Poco/JSON/Parser.h>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solk-mail-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temp dir");
    path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

MailSink::MailSink(const Options& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "solk-sink-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temp dir");
    m_dir = pattern;
    std::vector<std::string> args = {SOLK_SINK_PYTHON, SOLK_SMTP_SINK, m_dir.string()};
    if (!options.certificate.empty())
        args.insert(args.end(), {"--cert", options.certificate, "--key", options.key});
    if (!options.user.empty())
        args.insert(args.end(), {"--user", options.user, "--password", options.password});
    // These pointers lead into args, which must stay unchanged until execv. The list has to end
    // with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], 1);
        // The sink's complaints about refused sessions go to its folder, not the test's output.
        const std::string errors = (std::filesystem::path(args[2]) / "sink.log").string();
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (err >= 0)
            dup2(err, 2);
        // Leaves the test's sockets (the server's too) to the test.
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // With the parent's write end still open, the read below would never see the end of the pipe
    // if the child died.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    if (line.rfind("port ", 0) != 0) {
        // A throwing constructor gets no destructor call, so the child has to be ended here.
        stop();
        throw std::runtime_error("the SMTP sink did not start: " + line);
    }
    // "port 2525" gives 2525.
    m_port = static_cast<std::uint16_t>(std::stoi(line.substr(5)));
}

MailSink::~MailSink() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void MailSink::stop() {
    // Makes a second call harmless, and keeps kill from getting -1, which would signal every
    // process it may reach.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

solk::SmtpSettings MailSink::settings() const {
    solk::SmtpSettings s;
    s.host = "127.0.0.1";
    s.port = m_port;
    s.from = "solk-server@test.example";
    s.timeoutSeconds = 10;
    return s;
}

std::vector<Poco::JSON::Object::Ptr> MailSink::mails() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    // A directory is listed in no particular order; the sorted file names give the order of
    // arrival.
    std::sort(files.begin(), files.end());
    std::vector<Poco::JSON::Object::Ptr> mails;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        Poco::JSON::Parser parser;
        mails.push_back(parser.parse(text).extract<Poco::JSON::Object::Ptr>());
    }
    return mails;
}

std::string codeIn(const std::string& text) {
    // The neighbours must not be digits, so 1234567 holds no code. The code itself is the second
    // group.
    static const std::regex code("(^|[^0-9])([0-9]{6})([^0-9]|$)");
    std::smatch match;
    return std::regex_search(text, match, code) ? match[2].str() : std::string();
}
