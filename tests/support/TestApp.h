#pragma once

#include "ScriptedServer.h"
#include "core/Platform.h"
#include "core/Scheduler.h"

#include <QHash>
#include <QUrl>
#include <memory>

// A credential store kept in memory, for tests that are not about the store itself.
class MemoryCredentials : public CredentialStore {
public:
    QHash<QString, QString> entries;
    QString read(const QString& key) override { return entries.value(key); }
    bool write(const QString& key, const QString& value) override {
        if (value.isEmpty())
            entries.remove(key);
        else
            entries.insert(key, value);
        return true;
    }
};

class RecordingBrowser : public Browser {
public:
    QList<QUrl> opened;
    void open(const QUrl& address) override { opened.append(address); }
};

// A fresh application for each test case: nothing leaks from one case into the next.
struct TestApp {
    ManualScheduler* scheduler = nullptr;
    FixedReachability* reachability = nullptr;
    MemoryCredentials* credentials = nullptr;
    RecordingBrowser* browser = nullptr;
    int endRequests = 0;

    // What a new TestApp finds in the data folder: nothing of the last one's offline copy, or
    // all of it (the application started again on the same device).
    enum class Data { Fresh, Kept };

    // Resets every controller, the session state and the settings, installs manual time and the
    // stand-ins above, and points the server addresses at `server` when one is given.
    explicit TestApp(ScriptedServer* server = nullptr,
                     const QString& language = QStringLiteral("en"), Data data = Data::Fresh);
    // The same against any server address ("http://127.0.0.1:PORT/").
    TestApp(const QString& base, Data data);
    ~TestApp();

private:
    TestApp(QString base, const QString& language, Data data, int);

public:
    // Builds and connects the controllers as the application does at start (the composition
    // root, AppStart).
    void start();
    // Lets pending network answers and queued work arrive.
    static void settle(int milliseconds = 50);
    // The message panel is shown with exactly the text of language id `id`.
    static bool messageShows(const char* id);
    // Runs the event loop until `done` holds or the time runs out.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
};
