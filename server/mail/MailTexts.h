#pragma once

#include <string>

#include "mail/Mailer.h"

namespace solk {

enum class CodePurpose { Register, Reset };

// How long a mailed verification code is accepted.
inline constexpr int codeValidMinutes = 10;

// The mail carrying a verification code, in the language `lang` names: "tw" traditional
// Chinese, "cn" simplified Chinese, anything else English.
Mail verificationMail(CodePurpose purpose, const std::string& lang, const std::string& to,
                      const std::string& account, const std::string& code);

} // namespace solk
