#include "showlang.h"

#include "core/AppConfig.h"
#include "core/Consts.h"
#include "ui/Controls.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

const QString showlang::localeVal = u"zh-tw"_s;

namespace {
const char* const codes[showlang::NoofLang] = {
    "en", "zh-tw", "zh-cn", "th", "ar", "az", "bg", "bs",  "ca",  "cs", "da", "de",    "el",
    "es", "fa",    "fi",    "fr", "hr", "he", "hi", "hu",  "id",  "it", "ja", "jv",    "ka",
    "km", "kn",    "ko",    "lo", "md", "mk", "mn", "mya", "nl",  "pl", "pt", "pt-br", "ro",
    "ru", "sk",    "sl",    "sr", "sq", "sv", "ta", "te",  "tmz", "tr", "ur", "uk",    "vi"};

struct Names {
    const char* english;
    const char* own;
    const char* chinese;
};
// Names of the three languages offered on the setup page; the others show their code.
const Names named[3] = {{"English", "English", "英语"},
                        {"Taiwan", "繁體中文", "中文(繁體)"},
                        {"China", "简体中文", "中文(简体)"}};
} // namespace

showlang::showlang() {
    buildLanguageList();
}

void showlang::buildLanguageList() {
    languages.clear();
    for (int position = 0; position < NoofLang; ++position) {
        const QString code = QString::fromLatin1(codes[position]);
        if (position < 3) {
            const Names& names = named[position];
            languages.insert(
                position, CountrySet(QString::fromUtf8(names.english), QString::fromUtf8(names.own),
                                     QString::fromUtf8(names.chinese), code, position));
        } else {
            languages.insert(position, CountrySet(code, code, code, code, position));
        }
    }
}

void showlang::StartupLang() {
    Consts::AppCurrentLanguage = AppConfig::text(u"CurrentLanguage"_s, localeVal);
    if (Consts::AppCurrentLanguage.isEmpty())
        Consts::AppCurrentLanguage = localeVal;
    buildLanguageList();
    TextImporter::LVO = TextImporter::parseLangVO();
    ChangeLocaletextTitle(Consts::AppCurrentLanguage);
}

void showlang::ChangeLocaletextTitle(const QString& code) {
    const QString beforeDash = code.section(u'-', 0, 0);
    for (const CountrySet& entry : std::as_const(languages)) {
        if (entry.shortname == code || entry.shortname == beforeDash) {
            Consts::AppCurrentLanguage = entry.shortname;
            AppConfig::setValue(u"CurrentLanguage"_s, entry.shortname);
            return;
        }
    }
}

void showlang::LangBtnclick(int position) {
    if (!languages.contains(position))
        return;
    const QString code = languages.value(position).shortname;
    const QString table = TextImporter::readLanguageResource(code);
    if (table.isEmpty())
        return;
    const QList<LangVO> entries = TextImporter::TranslateAndParseLangVO(table);
    if (entries.isEmpty())
        return;
    ChangeLocaletextTitle(code);
    TextImporter::LVO = entries;
    changetext::Get().ChangeLanguage();
}

void changetext::registerLabel(Label* label, const QString& id) {
    localLabel.append(label);
    LabelId.append(id);
    label->setText(TextImporter::GetLangTextbyId(id));
}

void changetext::registerButton(Button* button, const QString& id) {
    localButton.append(button);
    ButtonId.append(id);
    button->setCaption(TextImporter::GetLangTextbyId(id));
}

void changetext::ChangeLanguage() {
    for (qsizetype i = 0; i < localLabel.size(); ++i) {
        if (localLabel[i])
            localLabel[i]->setText(TextImporter::GetLangTextbyId(LabelId[i]));
    }
    for (qsizetype i = 0; i < localButton.size(); ++i) {
        if (localButton[i])
            localButton[i]->setCaption(TextImporter::GetLangTextbyId(ButtonId[i]));
    }
}
