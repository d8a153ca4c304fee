#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Counts the taps on a list row: one, two within 1.5 seconds, or more.
class ClickCountDetecter {
public:
    static constexpr double DoubleTapSeconds = 1.5;
    int clicked = 0;
    double clicktime = 0;

    void press();
    // The press completed as a click that the platform counted `clickCount` times.
    void click(int clickCount);
};

// A grid that sizes its cells so that they fill its area.
class MyAutoGridLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isColumn MEMBER m_IsColumn NOTIFY layoutChanged)
    Q_PROPERTY(int column MEMBER m_Column NOTIFY layoutChanged)
    Q_PROPERTY(int row MEMBER m_Row NOTIFY layoutChanged)
    Q_PROPERTY(int childCount MEMBER m_childCount NOTIFY layoutChanged)
    Q_PROPERTY(double width MEMBER m_width NOTIFY layoutChanged)
    Q_PROPERTY(double height MEMBER m_height NOTIFY layoutChanged)
    Q_PROPERTY(double spacing MEMBER m_spacing NOTIFY layoutChanged)
    Q_PROPERTY(double margins MEMBER m_margins NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY layoutChanged)
public:
    explicit MyAutoGridLayout(QObject* parent = nullptr) : QObject(parent) {}

    bool m_IsColumn = true;
    int m_Column = 1;
    int m_Row = 1;
    int m_childCount = 0;
    double m_width = 0;
    double m_height = 0;
    double m_spacing = 0;
    double m_margins = 0;

    int columns() const;
    int rows() const;
    double cellWidth() const;
    double cellHeight() const;

signals:
    void layoutChanged();
};
