// A bare Material window that shows for a moment and ends: the memory anchor.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTimer>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow { visible: true; width: 400; height: 780; Label { text: "Solk" } }
    )");
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    return app.exec();
}
