/*
 * Starts the program in one of three ways: a self-test, a screenshot tour or the normal window.
 * The defaults are set before any of them, and the controllers are started for the last two only.
 */
#include "app/AppStart.h"
#include "app/ScreenTools.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/Registry.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(SolkPlugin)

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[]) {
    // The arguments are scanned by hand because QGuiApplication picks its platform plugin while it
    // is constructed, before the parser can run. The prefix test also catches the
    // "--screenshot-tour=DIR" form.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--self-test" || argument.startsWith("--screenshot-tour")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_QUICK_BACKEND", "software");
        }
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(u"Solk"_s);
    QGuiApplication::setApplicationName(u"solk"_s);
    QQuickStyle::setStyle(u"Material"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Solk, the sales-force application for wholesale vendors"_s);
    parser.addHelpOption();
    const QCommandLineOption selfTest(u"self-test"_s, u"Load every screen offscreen and quit."_s);
    const QCommandLineOption tour(u"screenshot-tour"_s, u"Write a picture of each screen to DIR."_s,
                                  u"DIR"_s);
    parser.addOption(selfTest);
    parser.addOption(tour);
    parser.process(app);

    Consts::resetToDefaults();
    if (parser.isSet(selfTest))
        return ScreenTools::selfTest();

    AppStart::startControllers();
    if (parser.isSet(tour))
        return ScreenTools::screenshotTour(parser.value(tour));

    QQmlApplicationEngine engine;
    AppStart::prepareEngine(engine);
    engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
    // A QML file that fails to load leaves no root object; without this check the event loop would
    // run with no window.
    if (engine.rootObjects().isEmpty())
        return 1;
    const int code = QGuiApplication::exec();
    // The shared instances are reset while the engine, a local of main, still exists.
    Registry::instance().reset();
    return code;
}
