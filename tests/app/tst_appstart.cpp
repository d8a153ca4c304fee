#include "ScriptedServer.h"
#include "TestApp.h"
#include "app/AppStart.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/LanguageTexts.h"
#include "core/MessageDlgs.h"
#include "core/Registry.h"
#include "core/SolkMain.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The classes that src/ declares as shared instances: SOLK_SHARED_INSTANCE(X), or a macro whose
// definition holds SOLK_SHARED_INSTANCE, such as SOLK_CATALOGUE_LAYOUT(X).
QSet<QString> declaredControllers() {
    QStringList texts;
    QDirIterator it(QStringLiteral(SOLK_SOURCE_DIR), {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()).replace(u"\\\n"_s, u" "_s));
    }
    QStringList macros{u"SOLK_SHARED_INSTANCE"_s};
    const QRegularExpression family(uR"(^\s*#define\s+(\w+)\(\w+\)[^\n]*SOLK_SHARED_INSTANCE\()"_s,
                                    QRegularExpression::MultilineOption);
    for (const QString& text : std::as_const(texts)) {
        for (const auto& match : family.globalMatch(text))
            macros.append(match.captured(1));
    }
    QSet<QString> names;
    const QRegularExpression use(
        u"^(?!\\s*#define)[^\\n]*?\\b(%1)\\((\\w+)\\)"_s.arg(macros.join(u'|')),
        QRegularExpression::MultilineOption);
    for (const QString& text : std::as_const(texts)) {
        for (const auto& match : use.globalMatch(text))
            names.insert(match.captured(2));
    }
    return names;
}

// Whether anything is connected to a signal of `sender`.
struct Listeners : QObject {
    static bool any(const QObject* sender, const QMetaMethod& signal) {
        return (sender->*(&Listeners::isSignalConnected))(signal);
    }
};

QSet<QString> builtControllers() {
    QSet<QString> names;
    for (QObject* instance : Registry::instance().instances())
        names.insert(QString::fromLatin1(instance->metaObject()->className()));
    return names;
}

// Announcements for screens still to come: the main screen's entry points, the catalogue's
// moved window, the advertisements for the banner and the chosen logo for the company
// information editor. Nobody listens yet.
const QSet<QString> awaitingScreens = {
    u"INDSMgr::windowChanged"_s,
};

} // namespace

// The composition root builds every controller and connects what each one listens to.
class AppStartTest : public QObject {
    Q_OBJECT
private slots:
    // A controller that the root forgets is never built.
    void buildsEveryDeclaredController() {
        TestApp app;
        app.start();
        const QSet<QString> declared = declaredControllers();
        QVERIFY(declared.contains(u"SolkMain"_s));
        QVERIFY(declared.contains(u"INScrollDetail"_s));
        const QSet<QString> built = builtControllers();
        for (const QString& name : declared)
            QVERIFY2(built.contains(name), qPrintable(name + u" is not built by the root"_s));
        // The scan knows every kind of declaration the root builds.
        for (const QString& name : built)
            QVERIFY2(declared.contains(name), qPrintable(name + u" was not found in src/"_s));
    }

    // Every announcement of a controller reaches a listener, but for the entry points of
    // screens still to come; the notifications of properties are for the screens.
    void connectsEveryAnnouncement() {
        TestApp app;
        app.start();
        QStringList unheard;
        QStringList heard;
        for (QObject* instance : Registry::instance().instances()) {
            const QMetaObject* meta = instance->metaObject();
            QSet<int> notifications;
            for (int i = 0; i < meta->propertyCount(); ++i) {
                if (meta->property(i).hasNotifySignal())
                    notifications.insert(meta->property(i).notifySignalIndex());
            }
            for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() != QMetaMethod::Signal || notifications.contains(i))
                    continue;
                const QString name = QString::fromLatin1(meta->className()) + u"::"_s +
                                     QString::fromLatin1(method.name());
                const bool connected = Listeners::any(instance, method);
                if (!connected && !awaitingScreens.contains(name))
                    unheard.append(name);
                if (connected && awaitingScreens.contains(name))
                    heard.append(name);
            }
        }
        QVERIFY2(unheard.isEmpty(), qPrintable(u"nobody listens to "_s + unheard.join(u", "_s)));
        QVERIFY2(heard.isEmpty(),
                 qPrintable(heard.join(u", "_s) + u" now has a listener: take it off the list"_s));
        // The hooks that are not signals.
        QVERIFY(LanguageTexts::installed());
        QVERIFY(MessageDlgs::instance().noticesRead);
        QVERIFY(PnlStockDetailScript::Get().connected());
    }

    // Started again, the root connects nothing twice; after a reset it connects the new set.
    void connectsEachSetOnce() {
        ScriptedServer server;
        server.answer(u"inputdatacount"_s, u"0:0"_s);
        TestApp app(&server);
        app.start();
        app.start();
        emit INDSMgr::Get().cartCountRequested();
        QCOMPARE(server.count(u"inputdatacount"_s), 1);

        Registry::instance().reset();
        app.start();
        emit INDSMgr::Get().cartCountRequested();
        QCOMPARE(server.count(u"inputdatacount"_s), 2);
    }
};

QTEST_MAIN(AppStartTest)
#include "tst_appstart.moc"
