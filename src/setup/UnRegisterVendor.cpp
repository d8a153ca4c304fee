/*
 * Closes a vendor's account after checking who asks, and saves the vendor's data as a zip on
 * request. onContinueClick goes through local checks, a name and address check and a fresh admin
 * sign-in before it asks the yes/no question. Only a yes reaches toYesDeleteFunction, which sends
 * the deletion with the token from that sign-in and then signs out. The download stands apart from
 * these steps and uses whatever session token is current.
 */
#include "UnRegisterVendor.h"

#include "core/Answer.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(id);
}
} // namespace

UnRegisterVendor::UnRegisterVendor() {
    TxPassword->setPasswordMode(true);
    btnContinue->addAction([this] { onContinueClick(); });
    btnCancel->addAction([this] { onCancelClick(); });
    btnDownload->addAction([this] { onDownloadClick(); });
    connect(TxRegUserName, &InputField::edited, this, &UnRegisterVendor::onUserNameChg);

    auto& labels = changetext::Get();
    labels.registerLabel(TxTitle, u"00207"_s);
    labels.registerLabel(TxWarning, u"00208"_s);
    labels.registerLabel(TxSelect, u"00209"_s);
    labels.registerLabel(m_LaUserName, u"00883"_s);
    labels.registerLabel(m_LaEmail, u"00488"_s);
    labels.registerLabel(m_LaPassword, u"00884"_s);
    labels.registerLabel(m_LaDownload, u"00886"_s);
    labels.registerButton(btnContinue, u"00885"_s);
    labels.registerButton(btnCancel, u"00403"_s);
    labels.registerButton(btnDownload, u"00881"_s);
}

// Hands back the finished request itself, so the checks in onContinueClick can run one after
// another, each relying on the one before.
FinishedRequest UnRegisterVendor::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::UnRegisterVendor, command, form);
}

void UnRegisterVendor::open() {
    // The name is filled in from the session, while address and password start empty, so nothing
    // from an earlier opening remains.
    TxRegUserName->setText(Consts::CurrentVendorName.toUpper());
    TxRegEmail->setText(QString());
    TxPassword->setText(QString());
    SolkMain::Get().PnlConfirmUnRegister->show();
}

void UnRegisterVendor::onUserNameChg(const QString& typed) {
    const QString upper = typed.toUpper();
    // Typing "abC" puts "ABC" in the field. Text that is already in upper case is not written
    // again, so a repeated call with it changes nothing.
    if (upper != TxRegUserName->text())
        TxRegUserName->setText(upper);
}

void UnRegisterVendor::onCancelClick() {
    // The password is dropped as the panel closes; open clears it as well.
    TxPassword->setText(QString());
    SolkMain::Get().PnlConfirmUnRegister->hide();
}

void UnRegisterVendor::refuse(const QString& message, InputField* focus) {
    MessageDlgs::instance().showMessageDlg(message, 2);
    // Focused afresh, also when it already was.
    focus->setFocused(false);
    focus->focus();
}

void UnRegisterVendor::refuse(const char* id, InputField* focus) {
    refuse(text(id), focus);
}

void UnRegisterVendor::onContinueClick() {
    const QString name = TxRegUserName->text().toUpper();
    const QString email = TxRegEmail->text();
    const QString password = TxPassword->text();
    // Compared in upper case, so "varn" is caught too, and refused before any request is sent.
    if (name == u"VARN"_s)
        return refuse("00212", TxRegUserName);
    if (name == u"TOLV"_s)
        return refuse(ReservedAccountText, TxRegUserName);
    if (name.isEmpty())
        return refuse("00057", TxRegUserName);
    if (email.isEmpty())
        return refuse("00126", TxRegEmail);
    if (password.isEmpty())
        return refuse("00061", TxPassword);

    const FinishedRequest belong = GetRequest(u"checkvendornameandemail"_s,
                                              {{u"name"_s, name}, {u"email"_s, email.toLower()}});
    // A failed request has shown why already.
    if (!MessageDlgs::NoAnyError(belong))
        return;
    bool whole = false;
    // Passes only for a whole number above 0. For "0", an empty answer or plain text the address
    // is refused; the conversion runs first, so `whole` is set when it is read.
    if (belong.answer.trimmed().toLongLong(&whole) <= 0 || !whole)
        return refuse("00132", TxRegEmail);

    const FinishedRequest login =
        GetRequest(u"custlogin"_s, {{u"auth_name"_s, name},
                                    {u"custid"_s, Consts::CurrentCustomerid},
                                    {u"auth_sale"_s, u"ADMIN"_s},
                                    {u"auth_password"_s, Common::LockPass(password)}});
    if (!MessageDlgs::NoAnyError(login))
        return;
    // A refused password keeps the session's token.
    const QJsonObject answer = Answer::object(login.answer);
    const QString token = Answer::text(answer.value(u"api_token"_s));
    // An answer that is empty, is no JSON object or has no api_token counts as a refused sign-in.
    if (login.answer.trimmed().isEmpty() || answer.isEmpty() || token.isEmpty())
        return refuse("00065", TxRegUserName);
    // Replaced before the question is asked, because toYesDeleteFunction reads the token from
    // here. The new token stays in use even when the user answers no.
    Consts::user_token = token;

    // The name and address are captured as copies, so the deletion uses the values typed before
    // the question and not later edits of the fields.
    MessageDlgs::instance().showMessageDlgYesNo(
        text("00063"), [this, name, email] { toYesDeleteFunction(name, email); });
}

void UnRegisterVendor::toYesDeleteFunction(const QString& name, const QString& email) {
    const FinishedRequest request = RequestFrame::Get().postBlocking(
        u"deletevendorinfo"_s, {{u"name"_s, name},
                                {u"email"_s, email},
                                {u"api_token"_s, Consts::user_token},
                                {u"vendor"_s, Consts::CurrentVendor}});
    if (!MessageDlgs::NoAnyError(request))
        return;
    const QJsonObject answer = Answer::object(request.answer);
    // Only a status of "1" counts as deleted. Otherwise the panel and password stay as they are,
    // and an error of "signin" gets its own text, "00889" instead of "00890".
    if (Answer::text(answer.value(u"status"_s)) != u"1"_s) {
        qCWarning(lcRequest).noquote() << "deletevendorinfo answered:" << request.answer;
        const bool late = Answer::text(answer.value(u"error"_s)) == u"signin"_s;
        MessageDlgs::instance().showMessageDlgOK(text(late ? "00889" : "00890"));
        return;
    }
    TxPassword->setText(QString());
    // Signed out: the closing panel, the company panel and the catalogue go, the login shows.
    SolkMain::Get().signOut();
}

// Builds a name that is still free in the folder. Account "ABC" gives "ABC-data-" with eight date
// digits and ".zip"; if that exists, " (2)" is put before the ending, then " (3)" and so on. An
// empty account becomes "solk".
QString UnRegisterVendor::downloadPath(const QString& folder, const QString& account) {
    const QString stem = (account.isEmpty() ? u"solk"_s : account) + u"-data-"_s +
                         Scheduler::instance().currentDateTime().date().toString(u"yyyyMMdd"_s);
    QString path = QDir(folder).filePath(stem + u".zip"_s);
    for (int copy = 2; QFile::exists(path); ++copy)
        path = QDir(folder).filePath(u"%1 (%2).zip"_s.arg(stem).arg(copy));
    return path;
}

void UnRegisterVendor::onDownloadClick() {
    const FinishedRequest request = RequestFrame::Get().postBlocking(
        u"exportvendordata"_s,
        {{u"vendor"_s, Consts::CurrentVendor}, {u"api_token"_s, Consts::user_token}});
    if (!MessageDlgs::NoAnyError(request))
        return;
    MessageDlgs& dialogs = MessageDlgs::instance();
    // Zip files begin with the letters "PK". Without this test, an error text sent as a normal
    // answer would be saved under a zip name.
    if (!request.body.startsWith("PK")) {
        qCWarning(lcRequest) << "exportvendordata answered no zip";
        dialogs.showMessageDlgOK(text("00888"));
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString path = downloadPath(folder, Consts::CurrentVendorName.toUpper());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no half-finished zip under the final name.
    QSaveFile file(path);
    // The order matters: the folder must exist before the file can be opened in it, and commit
    // comes only after the full size was written. The first step that fails skips the rest.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(request.body) != request.body.size() || !file.commit()) {
        qCWarning(lcRequest).noquote() << "the data could not be saved to" << path;
        dialogs.showMessageDlgOK(text("00888"));
        return;
    }
    // The path is shown because the name may carry a copy number; native separators turn "/" into
    // "\" on Windows.
    dialogs.showMessageDlgOK(text("00887"), QDir::toNativeSeparators(path), Qt::AlignCenter);
}
