#include "TestApp.h"

#include "app/AppStart.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/Registry.h"
#include "i18n/TextImporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

TestApp::TestApp(ScriptedServer* server, const QString& language, Data data)
    : TestApp(server ? server->baseAddress() : QString(), language, data, 0) {}

TestApp::TestApp(const QString& base, Data data) : TestApp(base, u"en"_s, data, 0) {}

// The unnamed int only tells this constructor apart from the public ones that delegate to it.
TestApp::TestApp(QString base, const QString& language, Data data, int) {
    // Comes first so that locations asked of QStandardPaths from here on are the test ones.
    QStandardPaths::setTestModeEnabled(true);
    AppStart::provideServices();
    Registry::instance().reset();
    // The settings go even with Data::Kept, which spares only the offline copy.
    QFile::remove(AppConfig::settingsFile());
    if (data == Data::Fresh)
        QFile::remove(OfflineCopy::databaseFile());
    // Without a server, requests go to a closed loopback port and fail at once.
    if (base.isEmpty())
        base = u"http://127.0.0.1:9/"_s;
    qputenv("SOLK_API_URL", (base + u"api/"_s).toUtf8());
    qputenv("SOLK_PICTURE_URL", (base + u"public/"_s).toUtf8());
    auto manual = std::make_unique<ManualScheduler>();
    scheduler = manual.get();
    Registry::instance().setScheduler(std::move(manual));
    Consts::resetToDefaults();
    // An empty language writes nothing, so a test can see the application without a stored choice.
    if (!language.isEmpty())
        AppConfig::setValue(u"CurrentLanguage"_s, language);

    Platform& platform = Platform::Get();
    auto fixed = std::make_unique<FixedReachability>(true);
    reachability = fixed.get();
    platform.setReachability(std::move(fixed));
    auto memory = std::make_unique<MemoryCredentials>();
    credentials = memory.get();
    platform.setCredentials(std::move(memory));
    auto recording = std::make_unique<RecordingBrowser>();
    browser = recording.get();
    platform.setBrowser(std::move(recording));
    // Counts the requests to quit, so the test process keeps running.
    platform.endApplication = [this] { ++endRequests; };
}

TestApp::~TestApp() {
    Registry::instance().reset();
    Registry::instance().setScheduler(std::make_unique<AppScheduler>());
    qunsetenv("SOLK_API_URL");
    qunsetenv("SOLK_PICTURE_URL");
}

void TestApp::start() {
    AppStart::startControllers();
}

// Runs for the whole time even when nothing is pending; waitUntil is quicker where there is a
// condition to test.
void TestApp::settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool TestApp::waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met in the last round before the timeout still counts.
    return done();
}

bool TestApp::messageShows(const char* id) {
    MessageDlgs& dialogs = MessageDlgs::instance();
    return dialogs.MessageDlg->shown() &&
           dialogs.TextMsg->text() == TextImporter::GetLangTextbyId(id);
}
