/*
 * Builds the sub-type tabs over the catalogue and starts the stock search that belongs to the
 * chosen one. StartupType replaces the tabs from ProductSubTypeRec, which must be filled
 * beforehand, and ends by choosing a tab through TypeBtnclick. That marks the tab, stores its
 * number and hands the search to INDSMgr.
 */
#include "SetupPageControl.h"

#include "INDSMgr.h"
#include "core/AppConfig.h"
#include "core/Consts.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

void PageButton::setLook(bool selected, const QString& picture, const QColor& captionColor) {
    // An unchanged look sends no signal, so marking a tab does not make the screen redraw the
    // others.
    if (selected == m_selected && picture == m_picture && captionColor == m_captionColor)
        return;
    m_selected = selected;
    m_picture = picture;
    m_captionColor = captionColor;
    emit lookChanged();
}

QList<QObject*> SetupPageControl::tabs() const {
    QList<QObject*> objects;
    objects.reserve(m_tabs.size());
    for (PageButton* button : m_tabs)
        objects.append(button);
    return objects;
}

PageButton* SetupPageControl::tab(int index) const {
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr;
}

void SetupPageControl::StartupType(int group) {
    // The screen may still hold the old tabs until its next frame.
    for (int i = 1; i <= NoofType; ++i) {
        // Old tabs are found by name, numbered from 1 up to the old NoofType, so this must run
        // before NoofType takes its new value.
        if (auto* old = findChild<PageButton*>(u"PageButton"_s + QString::number(i),
                                               Qt::FindDirectChildrenOnly))
            old->deleteLater();
    }
    m_tabs.clear();
    TypeText.clear();
    emit tabsChanged();
    if (ProductSubTypeRec.isEmpty())
        return;
    LocalGroupID = group;
    // Keys equal tab positions: "ALL" is 0 and the sub-type at i gets i + 1.
    TypeText.insert(0, u"ALL"_s);
    for (int i = 0; i < ProductSubTypeRec.size(); ++i)
        TypeText.insert(i + 1, ProductSubTypeRec[i].typeName);
    NoofType = static_cast<int>(ProductSubTypeRec.size()) + 1;
    for (int i = 0; i < NoofType; ++i) {
        auto* button = new PageButton(this);
        button->setObjectName(u"PageButton"_s + QString::number(i + 1));
        button->setCaption(TypeText.value(i));
        button->addAction([this, i] { TypeBtnclick(i); });
        // Keeps the QML engine from deleting a button it received through tabs; this object is the
        // parent and owns it.
        QQmlEngine::setObjectOwnership(button, QQmlEngine::CppOwnership);
        m_tabs.append(button);
    }
    emit tabsChanged();
    // With three sub-types NoofType is 4, so a remembered tab 3 is chosen again while 4 falls back
    // to "ALL".
    TypeBtnclick(
        Consts::CurrentTypeid >= 0 && Consts::CurrentTypeid < NoofType ? Consts::CurrentTypeid : 0);
}

void SetupPageControl::markTab(int tab) {
    // Four tabs give 4 * 350 - 3 = 1397 units; three or fewer give 0.
    const int width = NoofType >= ScrollFromTabs ? NoofType * TabUnits - 3 : 0;
    if (width != m_contentWidth) {
        m_contentWidth = width;
        emit contentWidthChanged();
    }
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (i == tab)
            m_tabs[i]->setLook(true, SelectedPicture, SelectedColor);
        else
            m_tabs[i]->setLook(false, OtherPicture, OtherColor);
    }
    AppConfig::setValue(u"CurrentTypeid"_s, tab);
}

void SetupPageControl::TypeBtnclick(int tab) {
    if (tab < 0 || tab >= m_tabs.size())
        return;
    markTab(tab);
    // The stock shown stays until the tab's own stock is in.
    INDSMgr& catalogue = INDSMgr::Get();
    // "ALL" searches by the group's number, any other tab by the sub-type's name.
    if (tab == 0)
        catalogue.InitbyAnySearch(QString::number(LocalGroupID), u"productfind"_s, u"groupid"_s);
    else
        catalogue.InitbyAnySearch(TypeText.value(tab), u"productfind"_s, u"type"_s);
}
