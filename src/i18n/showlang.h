#pragma once

#include "TextImporter.h"
#include "core/Registry.h"

#include <QMap>
#include <QObject>
#include <QPointer>

// The language list and the choice of language.
class showlang : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(showlang)
public:
    static constexpr int NoofLang = 52;
    static const QString localeVal;

    showlang();
    QMap<int, CountrySet> languages;

    void StartupLang();
    void LangBtnclick(int position);
    void ChangeLocaletextTitle(const QString& code);

private:
    void buildLanguageList();
};

// Re-labels the texts and buttons that the screens registered.
class Label;
class Button;

class changetext : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(changetext)
public:
    QList<QPointer<Label>> localLabel;
    QList<QString> LabelId;
    QList<QPointer<Button>> localButton;
    QList<QString> ButtonId;

    void registerLabel(Label* label, const QString& id);
    void registerButton(Button* button, const QString& id);
    void ChangeLanguage();
};
