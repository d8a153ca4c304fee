#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "common/OrderRules.h"
#include "http/Answer.h"
#include "http/Form.h"

namespace solk {

// Small pieces the command handlers share.
namespace commands {

inline constexpr std::string_view authenticationError = "Authentication error";

// The answer to a bad token, and to a request its caller may not make.
inline Answer authError() {
    return Answer::text(std::string(authenticationError));
}

inline std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

inline bool isInteger(const std::string& text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.size() - start <= 9 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A number field read by parseNumber; `what` names it in the refusal.
inline double number(const std::string& text, std::string_view what) {
    const auto value = parseNumber(text);
    if (!value)
        throw FormError(std::string(what) + " must be a number smaller than 1e15 in size");
    return *value;
}

// A number the server worked out from the fields, refused when it left the bound.
inline double bounded(double value, std::string_view what) {
    if (!withinBound(value))
        throw FormError(std::string(what) + " comes to 1e15 or more in size");
    return value;
}

inline Answer statusOk() {
    return Answer::json(R"({"status":"1"})");
}

inline Answer statusNone() {
    return Answer::json(R"({"status":"0"})");
}

inline Answer status(bool done) {
    return done ? statusOk() : statusNone();
}

// A field that must be "1" or "0".
// The form's `groupid`, which must be a whole number.
inline std::int64_t groupNumber(const Form& form) {
    const std::string& text = form.get("groupid");
    if (!isInteger(text))
        throw FormError("groupid must be a whole number");
    return std::stoll(text);
}

inline int flag(const Form& form, std::string_view name) {
    const std::string& value = form.get(name);
    if (value != "1" && value != "0")
        throw FormError(std::string(name) + " must be 1 or 0");
    return value == "1" ? 1 : 0;
}

} // namespace commands

} // namespace solk
