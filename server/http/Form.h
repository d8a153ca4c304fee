#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace solk {

// A request the server refuses to read; the message is shown to the caller as it is.
class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FormLimits {
    std::size_t maxBody = 1024 * 1024;
    std::size_t maxValue = 64 * 1024;
    int maxFields = 100;
};

// The fields of a form-encoded request body, in the order sent. Names are exact.
class Form {
public:
    static Form parse(const std::string& body, const FormLimits& limits = {});

    const std::string* find(std::string_view name) const;
    // Throws FormError when the field is absent.
    const std::string& get(std::string_view name) const;

    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

bool isValidUtf8(std::string_view text);

// True when valid UTF-8 text holds a control character other than tab, line feed and carriage
// return: U+0000 to U+001F, U+007F and U+0080 to U+009F.
bool hasControlCharacter(std::string_view text);

} // namespace solk
