/*
 * Keeps the list of languages, switches between them and re-labels the screens. A switch parses
 * the new table, stores the chosen code in Consts and the settings, replaces the shared text
 * table, updates the registered labels and buttons, then sets the layout direction and signals the
 * change. StartupLang does this from the stored code, but without re-labelling. Labels take their
 * text from the table as they register, so StartupLang has to fill it first.
 */
#include "showlang.h"

#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/LanguageTexts.h"
#include "ui/Controls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

const QString showlang::localeVal = u"zh-tw"_s;

namespace {
// One row of the fixed language table. The names are UTF-8 and are decoded as such in
// buildLanguageList; the row's index becomes the position that LangBtnclick receives.
struct Entry {
    const char* code;
    const char* english;
    const char* own;
    const char* chinese;
    // The Qt locale of the language's numbers and dates, where the code is not one.
    const char* locale;
};
// In position order.
const Entry languageEntries[showlang::NoofLang] = {
    {"en", "English", "English", "英语", nullptr},
    {"zh-tw", "Taiwan", "繁體中文", "中文(繁體)", "zh_TW"},
    {"zh-cn", "China", "简体中文", "中文(简体)", "zh_CN"},
    {"th", "Thai", "ไทย", "泰语", nullptr},
    {"ar", "Arabic", "العربية", "阿拉伯语", nullptr},
    {"az", "Azerbaijani", "Azərbaycan dili", "阿塞拜疆语", nullptr},
    {"bg", "Bulgarian", "Български", "保加利亚语", nullptr},
    {"bs", "Bosnian", "Bosanski", "波斯尼亚语", nullptr},
    {"ca", "Catalan", "Català", "加泰罗尼亚语", nullptr},
    {"cs", "Czech", "Čeština", "捷克语", nullptr},
    {"da", "Danish", "Dansk", "丹麦语", nullptr},
    {"de", "German", "Deutsch", "德语", nullptr},
    {"el", "Greek", "Ελληνικά", "希腊语", nullptr},
    {"es", "Spanish", "Español", "西班牙语", nullptr},
    {"fa", "Persian", "فارسی", "波斯语", nullptr},
    {"fi", "Finnish", "Suomi", "芬兰语", nullptr},
    {"fr", "French", "Français", "法语", nullptr},
    {"hr", "Croatian", "Hrvatski", "克罗地亚语", nullptr},
    {"he", "Hebrew", "עברית", "希伯来语", nullptr},
    {"hi", "Hindi", "हिन्दी", "印地语", nullptr},
    {"hu", "Hungarian", "Magyar", "匈牙利语", nullptr},
    {"id", "Indonesian", "Bahasa Indonesia", "印度尼西亚语", nullptr},
    {"it", "Italian", "Italiano", "意大利语", nullptr},
    {"ja", "Japanese", "日本語", "日语", nullptr},
    {"jv", "Javanese", "Basa Jawa", "爪哇语", nullptr},
    {"ka", "Georgian", "ქართული", "格鲁吉亚语", nullptr},
    {"km", "Khmer", "ភាសាខ្មែរ", "高棉语", nullptr},
    {"kn", "Kannada", "ಕನ್ನಡ", "卡纳达语", nullptr},
    {"ko", "Korean", "한국어", "韩语", nullptr},
    {"lo", "Lao", "ພາສາລາວ", "老挝语", nullptr},
    {"md", "Moldovan", "Limba moldovenească", "摩尔多瓦语", "ro_MD"},
    {"mk", "Macedonian", "Македонски", "马其顿语", nullptr},
    {"mn", "Mongolian", "Монгол хэл", "蒙古语", nullptr},
    {"mya", "Burmese", "မြန်မာဘာသာ", "缅甸语", "my"},
    {"nl", "Dutch", "Nederlands", "荷兰语", nullptr},
    {"pl", "Polish", "Polski", "波兰语", nullptr},
    {"pt", "Portuguese", "Português", "葡萄牙语", "pt_PT"},
    {"pt-br", "Portuguese (Brazil)", "Português (Brasil)", "葡萄牙语(巴西)", "pt_BR"},
    {"ro", "Romanian", "Română", "罗马尼亚语", nullptr},
    {"ru", "Russian", "Русский", "俄语", nullptr},
    {"sk", "Slovak", "Slovenčina", "斯洛伐克语", nullptr},
    {"sl", "Slovenian", "Slovenščina", "斯洛文尼亚语", nullptr},
    {"sr", "Serbian", "Српски", "塞尔维亚语", nullptr},
    {"sq", "Albanian", "Shqip", "阿尔巴尼亚语", nullptr},
    {"sv", "Swedish", "Svenska", "瑞典语", nullptr},
    {"ta", "Tamil", "தமிழ்", "泰米尔语", nullptr},
    {"te", "Telugu", "తెలుగు", "泰卢固语", nullptr},
    {"tmz", "Tamazight", "ⵜⴰⵎⴰⵣⵉⵖⵜ", "塔马齐格特语", "zgh"},
    {"tr", "Turkish", "Türkçe", "土耳其语", nullptr},
    {"ur", "Urdu", "اردو", "乌尔都语", nullptr},
    {"uk", "Ukrainian", "Українська", "乌克兰语", nullptr},
    {"vi", "Vietnamese", "Tiếng Việt", "越南语", nullptr},
};

// Compares the whole code, case included: "pt-br" finds its row, "PT-BR" does not.
const Entry* entryOf(const QString& code) {
    for (const Entry& entry : languageEntries) {
        if (code == QLatin1StringView(entry.code))
            return &entry;
    }
    return nullptr;
}
} // namespace

showlang::showlang() {
    buildLanguageList();
}

void showlang::buildLanguageList() {
    // Cleared first because both the constructor and StartupLang build the list.
    languages.clear();
    for (int position = 0; position < NoofLang; ++position) {
        const Entry& entry = languageEntries[position];
        languages.insert(position,
                         CountrySet(QString::fromUtf8(entry.english), QString::fromUtf8(entry.own),
                                    QString::fromUtf8(entry.chinese),
                                    QString::fromLatin1(entry.code), position));
    }
}

void showlang::StartupLang() {
    // The code has to be set before parseLangVO, which reads the table named by
    // Consts::AppCurrentLanguage. An empty stored value is replaced too, since it would give the
    // path "Language/Lang_" with no code.
    Consts::AppCurrentLanguage = AppConfig::text(u"CurrentLanguage"_s, localeVal);
    if (Consts::AppCurrentLanguage.isEmpty())
        Consts::AppCurrentLanguage = localeVal;
    buildLanguageList();
    TextImporter::LVO = TextImporter::parseLangVO();
    ChangeLocaletextTitle(Consts::AppCurrentLanguage);
    followLanguage();
}

// Stores the matching entry's code in Consts and in the settings. For "de-at" the first pass finds
// nothing and the second finds "de". For "zh-hk" neither pass matches, as there is no plain "zh",
// and the current language stays as it was.
void showlang::ChangeLocaletextTitle(const QString& code) {
    // The whole code first, so that "pt-br" is a language of its own; then its base language.
    const QString beforeDash = code.section(u'-', 0, 0);
    for (const QString& wanted : {code, beforeDash}) {
        for (const CountrySet& entry : std::as_const(languages)) {
            if (entry.shortname == wanted) {
                Consts::AppCurrentLanguage = entry.shortname;
                AppConfig::setValue(u"CurrentLanguage"_s, entry.shortname);
                return;
            }
        }
    }
}

void showlang::LangBtnclick(int position) {
    if (!languages.contains(position))
        return;
    // The new table is read and parsed before anything changes, so a language without a usable
    // table leaves the current one in place.
    const QString code = languages.value(position).shortname;
    const QString table = TextImporter::readLanguageResource(code);
    if (table.isEmpty())
        return;
    const QList<LangVO> entries = TextImporter::TranslateAndParseLangVO(table);
    if (entries.isEmpty())
        return;
    ChangeLocaletextTitle(code);
    // The table has to be replaced before ChangeLanguage, which looks the labels' texts up in it.
    TextImporter::LVO = entries;
    changetext::Get().ChangeLanguage();
    followLanguage();
}

// The last step of both start and switch. The direction is set before the signal, so that a
// listener already finds it in place. Without a GUI application there is no layout direction to
// set, and the signal alone is sent.
void showlang::followLanguage() {
    // Text without a direction of its own (numbers, empty fields) follows the language.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    emit languageChanged();
}

QString showlang::current() const {
    return Consts::AppCurrentLanguage;
}

// Gives -1 when the current code is not in the list; currentName then gets a default entry and
// returns an empty name.
int showlang::currentPosition() const {
    for (const CountrySet& entry : std::as_const(languages)) {
        if (entry.shortname == Consts::AppCurrentLanguage)
            return entry.indRow;
    }
    return -1;
}

bool showlang::rightToLeft() const {
    return isRightToLeft(Consts::AppCurrentLanguage);
}

// QLocale fills in the territory, so a plain "de" comes out as "de_DE".
QString showlang::localeName() const {
    return localeOf(Consts::AppCurrentLanguage).name();
}

QString showlang::currentName() const {
    return languages.value(currentPosition()).language;
}

QString showlang::chooserTitle() const {
    return TextImporter::GetLangTextbyId(u"00940"_s);
}

// The names are fixed texts, not translations, so the list is the same after a switch and the
// property can be CONSTANT. The rows come in position order because QMap iterates by key.
QVariantList showlang::entryList() const {
    QVariantList list;
    for (const CountrySet& entry : std::as_const(languages)) {
        list.append(QVariantMap{{u"position"_s, entry.indRow},
                                {u"code"_s, entry.shortname},
                                {u"english"_s, entry.langname},
                                {u"own"_s, entry.language},
                                {u"rightToLeft"_s, isRightToLeft(entry.shortname)}});
    }
    return list;
}

bool showlang::isRightToLeft(const QString& code) {
    return LanguageTexts::isRightToLeft(code);
}

// The row's own locale goes before its code: "mya" gives the locale "my", while "de" has none and
// is used directly.
QLocale showlang::localeOf(const QString& code) {
    const Entry* entry = entryOf(code);
    if (!entry)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (entry->locale)
        return QLocale(QString::fromLatin1(entry->locale));
    return QLocale(QString::fromLatin1(entry->code));
}

// The two lists share an index: the id at i belongs to the label at i, so they must grow together.
// The label must not be null, as its text is set at once. If it is registered twice with different
// ids, the later id wins at the next switch.
void changetext::registerLabel(Label* label, const QString& id) {
    localLabel.append(label);
    LabelId.append(id);
    label->setText(TextImporter::GetLangTextbyId(id));
}

// The same pairing as for labels, with the caption in place of the text.
void changetext::registerButton(Button* button, const QString& id) {
    localButton.append(button);
    ButtonId.append(id);
    button->setCaption(TextImporter::GetLangTextbyId(id));
}

void changetext::ChangeLanguage() {
    for (qsizetype i = 0; i < localLabel.size(); ++i) {
        // Entries of destroyed labels stay in the list. Their QPointer turns null and is skipped,
        // which keeps the indexes of labels and ids matched.
        if (localLabel[i])
            localLabel[i]->setText(TextImporter::GetLangTextbyId(LabelId[i]));
    }
    for (qsizetype i = 0; i < localButton.size(); ++i) {
        if (localButton[i])
            localButton[i]->setCaption(TextImporter::GetLangTextbyId(ButtonId[i]));
    }
}

// The order and separators come from the language even when its digits are not used: for Persian,
// whose zero is not "0", the language's own pattern is filled in by the C locale, which writes 0
// to 9.
QString showlang::shortDate(const QDate& date) {
    const QLocale locale = localeOf(Consts::AppCurrentLanguage);
    // In Western digits, as the amounts beside it are written.
    if (locale.zeroDigit() != u"0"_s)
        return QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat));
    return locale.toString(date, QLocale::ShortFormat);
}
