#pragma once

#include <QString>
#include <optional>

class Button;
class Label;

// The chosen language's texts as core asks for them. Core sits below the language tables
// (i18n/), so it reaches them only through here; the application shell installs them before any
// controller is built.
class LanguageTexts {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual QString text(const QString& id) const = 0;
        virtual std::optional<QString> currencySymbol(const QString& code) const = 0;
        virtual void follow(Label* label, const QString& id) const = 0;
        virtual void follow(Button* button, const QString& id) const = 0;
        virtual void relabel() const = 0;
    };
    static void install(const Source* source);
    static bool installed() { return s_source != nullptr; }

    // The text of a five-digit id ("00069"); empty when the table has none.
    static QString byId(const QString& id) { return source().text(id); }
    static QString byId(const char* id) { return byId(QString::fromLatin1(id)); }
    // The symbol of a currency code; nothing when the currency table does not have it.
    static std::optional<QString> currencySymbol(const QString& code) {
        return source().currencySymbol(code);
    }
    // The label or button takes the text of `id` now and again whenever the language changes.
    static void follow(Label* label, const QString& id) { source().follow(label, id); }
    static void follow(Button* button, const QString& id) { source().follow(button, id); }
    // Every label and button that follows the language takes its text again.
    static void relabel() { source().relabel(); }

    // Arabic, Persian, Hebrew and Urdu are written from right to left.
    static bool isRightToLeft(const QString& code);
    // A number, code or name put into a text of the chosen language, kept in its own direction
    // there (a stock number stays "A0001-3" inside an Arabic sentence).
    static QString isolated(const QString& value);

private:
    static const Source& source();
    static inline const Source* s_source = nullptr;
};
