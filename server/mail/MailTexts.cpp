/*
 * Builds the mail that carries a verification code from fixed texts in three languages for two
 * purposes. verificationMail picks a set through textsFor and joins its pieces around the account
 * name and the code. It only fills in a Mail; sending is left to a Mailer.
 */
#include "mail/MailTexts.h"

namespace solk {

namespace {

// The pieces are joined as they stand, so intro and code must end with their own separator: a
// blank, or the full-width colon of the Chinese reset intro.
struct Texts {
    const char* subject;
    const char* intro; // followed by the account name
    const char* code;  // followed by the code
    const char* validity;
    const char* ignore;
};

// The sets are static, so the returned reference outlives the call. Their "10 minutes" is plain
// text and must be kept equal to codeValidMinutes by hand.
const Texts& textsFor(CodePurpose purpose, const std::string& lang) {
    static const Texts registerEn = {
        "Your Solk registration code", "You asked to register the Solk account ",
        "Your verification code is ", "The code is valid for 10 minutes and can be used once.",
        "If you did not ask for it, ignore this mail."};
    static const Texts registerTw = {"您的 Solk 註冊驗證碼", "您申請註冊 Solk 帳戶 ",
                                     "您的驗證碼是 ", "驗證碼 10 分鐘內有效，只能使用一次。",
                                     "如果您沒有提出申請，請忽略此郵件。"};
    static const Texts registerCn = {"您的 Solk 注册验证码", "您申请注册 Solk 账户 ",
                                     "您的验证码是 ", "验证码 10 分钟内有效，只能使用一次。",
                                     "如果您没有提出申请，请忽略此邮件。"};
    static const Texts resetEn = {
        "Your Solk password reset code", "You asked to set a new password for the Solk account ",
        "Your verification code is ", "The code is valid for 10 minutes and can be used once.",
        "If you did not ask for it, ignore this mail; your password "
        "stays as it is."};
    static const Texts resetTw = {"您的 Solk 重設密碼驗證碼", "您申請重設 Solk 帳戶的密碼：",
                                  "您的驗證碼是 ", "驗證碼 10 分鐘內有效，只能使用一次。",
                                  "如果您沒有提出申請，請忽略此郵件，您的密碼不會改變。"};
    static const Texts resetCn = {"您的 Solk 重设密码验证码", "您申请重设 Solk 账户的密码：",
                                  "您的验证码是 ", "验证码 10 分钟内有效，只能使用一次。",
                                  "如果您没有提出申请，请忽略此邮件，您的密码不会改变。"};
    const bool reg = purpose == CodePurpose::Register;
    if (lang == "tw")
        return reg ? registerTw : resetTw;
    if (lang == "cn")
        return reg ? registerCn : resetCn;
    return reg ? registerEn : resetEn;
}

} // namespace

Mail verificationMail(CodePurpose purpose, const std::string& lang, const std::string& to,
                      const std::string& account, const std::string& code) {
    const Texts& t = textsFor(purpose, lang);
    Mail mail;
    mail.to = to;
    mail.subject = t.subject;
    // With account "shop1" and code "123456", the English registration mail opens with "You asked
    // to register the Solk account shop1", then a blank line and "Your verification code is
    // 123456".
    mail.body = std::string(t.intro) + account + "\r\n\r\n" + t.code + code + "\r\n\r\n" +
                t.validity + "\r\n" + t.ignore + "\r\n";
    return mail;
}

} // namespace solk
