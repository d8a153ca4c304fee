#pragma once

#include "TextImporter.h"
#include "core/Registry.h"

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>

// The language list and the choice of language.
class showlang : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(showlang)
    Q_PROPERTY(QString current READ current NOTIFY languageChanged)
    Q_PROPERTY(int currentPosition READ currentPosition NOTIFY languageChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    Q_PROPERTY(QString localeName READ localeName NOTIFY languageChanged)
    Q_PROPERTY(QVariantList entries READ entryList CONSTANT)
    Q_PROPERTY(QString currentName READ currentName NOTIFY languageChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY languageChanged)
public:
    static constexpr int NoofLang = 52;
    static const QString localeVal;

    showlang();
    QMap<int, CountrySet> languages;

    void StartupLang();
    Q_INVOKABLE void LangBtnclick(int position);
    void ChangeLocaletextTitle(const QString& code);

    QString current() const;
    int currentPosition() const;
    bool rightToLeft() const;
    // The Qt locale of the chosen language ("zh_TW", "ar_EG").
    QString localeName() const;
    // The chosen language's own name, and the title of the language list in it.
    QString currentName() const;
    QString chooserTitle() const;
    // Each language as the chooser shows it: position, code, english, own, rightToLeft.
    QVariantList entryList() const;

    // Arabic, Persian, Hebrew and Urdu are written from right to left.
    static bool isRightToLeft(const QString& code);
    // The numbers and dates of a language code; English for a code that is not in the list.
    static QLocale localeOf(const QString& code);
    // A date in the chosen language's short form (24/12/2026, 2026/12/24), in Western digits.
    static QString shortDate(const QDate& date);

signals:
    // A language was loaded: its texts, direction and formats apply from now on.
    void languageChanged();

private:
    void buildLanguageList();
    void followLanguage();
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
