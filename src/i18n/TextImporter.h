/*
 * Defines the rows of the language and currency tables and the static functions that load and
 * search them, so the tables are shared without an instance.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct LangVO {
    QString id;
    QString text;
};

// Numbers in the JSON, such as the decimal digits or the rate, are turned into text when read.
struct SysCurry {
    QString id;
    QString symbol;
    QString name;
    QString native;
    QString digits;
    QString code;
    QString image;
    QString rate;
};

struct CountrySet {
    QString langname;
    QString language;
    QString shortname;
    QString remark;
    int indRow = 0;

    CountrySet() = default;
    // The Chinese name goes into remark and the code into shortname, so the argument order differs
    // from the field order.
    CountrySet(QString english, QString own, QString chinese, QString code, int position)
        : langname(std::move(english)), language(std::move(own)), shortname(std::move(code)),
          remark(std::move(chinese)), indRow(position) {}
};

// The language and currency tables packaged with the application.
class TextImporter {
public:
    static const QString LanguagePath;
    static const QString CurrencyPath;
    static QList<LangVO> LVO;
    static QList<SysCurry> CNY;

    static QString GetLangTextbyId(const QString& id);
    // For Latin-1 literals; converts the id and hands over to the other overload.
    static QString GetLangTextbyId(const char* id) {
        return GetLangTextbyId(QString::fromLatin1(id));
    }
    // The packaged table text of a language code; empty when there is none.
    static QString readLanguageResource(const QString& code);
    static QList<LangVO> parseLangVO();
    static QList<LangVO> TranslateAndParseLangVO(const QString& text);
    static QList<SysCurry> parseCurrencyVO();
    static QList<SysCurry> parseCurrencyText(const QString& text);
    static std::optional<SysCurry> GetCurryTextbyId(const QString& code);
};
