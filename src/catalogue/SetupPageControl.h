#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>

// A tab of the sub-type bar: a button that also shows whether it is the chosen one.
class PageButton : public Button {
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY lookChanged)
    Q_PROPERTY(QColor captionColor READ captionColor NOTIFY lookChanged)
public:
    using Button::Button;
    bool selected() const { return m_selected; }
    // A packaged picture by name, without its extension.
    QString picture() const { return m_picture; }
    QColor captionColor() const { return m_captionColor; }
    void setLook(bool selected, const QString& picture, const QColor& captionColor);
signals:
    void lookChanged();

private:
    bool m_selected = false;
    QString m_picture;
    QColor m_captionColor;
};

// The sub-type bar above the catalogue: "ALL" and one tab per sub-type of the chosen group.
class SetupPageControl : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SetupPageControl)
    Q_PROPERTY(QList<QObject*> tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(int NoofType READ noofType NOTIFY tabsChanged)
    // In tab units (350 per tab); 0 when the tabs share the bar's own width.
    Q_PROPERTY(int contentWidth READ contentWidth NOTIFY contentWidthChanged)
public:
    static constexpr int TabUnits = 350;
    static constexpr int ScrollFromTabs = 4;
    static inline const QString SelectedPicture = QStringLiteral("Images/RedPageControll-H");
    static inline const QString OtherPicture = QStringLiteral("Images/littlebluePageControll-H");
    static inline const QColor SelectedColor = QColor(30, 244, 217, 255);
    static inline const QColor OtherColor = QColor(62, 62, 62, 255);

    SetupPageControl() = default;

    QList<ProductTypeInfo> ProductSubTypeRec;
    QMap<int, QString> TypeText;
    int NoofType = 0;
    int LocalGroupID = 0;

    void StartupType(int group);
    void TypeBtnclick(int tab);

    QList<QObject*> tabs() const;
    PageButton* tab(int index) const;
    int noofType() const { return NoofType; }
    int contentWidth() const { return m_contentWidth; }

signals:
    void tabsChanged();
    void contentWidthChanged();

private:
    void markTab(int tab);
    QList<PageButton*> m_tabs;
    int m_contentWidth = 0;
};
