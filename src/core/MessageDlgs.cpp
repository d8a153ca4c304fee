/*
 * Runs one shared message panel for timed messages, OK dialogs and questions, and turns failed
 * requests into messages on it. The text is set first, then showMsgDlg(), showMsgDlgOK() or
 * showMsgDlgYesNo() arranges the buttons and shows the panel. These calls do not wait: the choice
 * comes back through a callback and Consts::mrResult, which the dialogs with buttons set to mrNono
 * until one is pressed. A new message takes over the same panel, with the text and buttons of one
 * that is still open.
 */
#include "MessageDlgs.h"

#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "RequestFrame.h"

using namespace Qt::Literals::StringLiterals;

// Replaces every "{0}", not just the first. In a right-to-left language the inserted text is two
// characters longer than a non-empty argument, because of the isolates around it.
QString formatText(const QString& text, const QString& argument) {
    QString result = text;
    return result.replace(u"{0}"_s, LanguageTexts::isolated(argument));
}

MessageDlgs::MessageDlgs()
    : MessageDlg(new Panel(this)), TextMsg(new Label(this)), ScrollArea(new Panel(this)),
      ScrollMsg(new ScrollText(this)), BtnYes(new Button(this)), BtnOKNo(new Button(this)),
      BtnCancel(new Button(this)), LoadingTextobj(new Panel(this)), EmptyTextobj(new Panel(this)) {
    TextMsg->setObjectName(u"TxMsg"_s);
    LanguageTexts::follow(LoadingCaption, u"00353"_s);
    LanguageTexts::follow(EmptyCaption, u"00354"_s);
}

void MessageDlgs::showPlainText() {
    // A message that replaces the scrollable form is shown in the plain text area.
    TextMsg->setShown(true);
    ScrollArea->hide();
    showScroll = false;
}

void MessageDlgs::putObjToMsgTxt(const QString& text, int alignment) {
    showPlainText();
    MessageDlg->show();
    TextMsg->setText(text);
    TextMsg->setAlignment(alignment);
}

Scheduler::Handle MessageDlgs::hideAfter(Panel* panel, double seconds) {
    // The guarded pointer turns null when the panel is deleted, so a hide that fires after that
    // does nothing.
    QPointer<Panel> target = panel;
    return Scheduler::instance().after(seconds, [target] {
        if (target)
            target->hide();
    });
}

void MessageDlgs::cancelMessageHides() {
    // Cancelled one by one before the list is cleared, since afterwards nothing here could reach
    // them.
    for (Scheduler::Handle& hide : m_messageHides)
        hide.cancel();
    m_messageHides.clear();
}

void MessageDlgs::showMsgDlg(double seconds) {
    BtnYes->hide();
    BtnOKNo->hide();
    BtnCancel->hide();
    MessageDlg->show();
    // Zero or less starts no timer, and the message stays until something else hides it.
    if (seconds > 0) {
        // Hides that are over are dropped here, so the list does not grow with each timed message.
        m_messageHides.removeIf([](const Scheduler::Handle& hide) { return !hide.active(); });
        m_messageHides.append(hideAfter(MessageDlg, seconds));
    }
}

void MessageDlgs::removeAllButtonActions() {
    BtnYes->removeAllActions();
    BtnOKNo->removeAllActions();
    BtnCancel->removeAllActions();
}

void MessageDlgs::showMsgDlgOK(m_Delegate action) {
    cancelMessageHides();
    BtnYes->hide();
    BtnCancel->hide();
    BtnOKNo->show();
    BtnOKNo->setCaption(u"OK"_s);
    Consts::mrResult = mrresult::mrNono;
    // Without this, the button would also run the callback of an earlier dialog that was replaced
    // before it was answered.
    removeAllButtonActions();
    BtnOKNo->addAction([this, action] {
        // showMessageDlgOK() passes BtnOKClick() as the action, which then changes this to mrok; a
        // caller with an action of its own finds mrNo.
        Consts::mrResult = mrresult::mrNo;
        MessageDlg->hide();
        // Cleared before the action runs, so that the action may open a new dialog.
        removeAllButtonActions();
        if (action)
            action();
    });
    MessageDlg->show();
}

void MessageDlgs::showMsgDlgYesNo(m_Delegate yes, m_Delegate no) {
    cancelMessageHides();
    BtnYes->show();
    BtnOKNo->show();
    BtnCancel->show();
    BtnYes->setCaption(u"Yes"_s);
    BtnOKNo->setCaption(u"No"_s);
    BtnCancel->setCaption(u"Cancel"_s);
    Consts::mrResult = mrresult::mrNono;
    removeAllButtonActions();
    BtnOKNo->addAction([this, no] {
        Consts::mrResult = mrresult::mrNo;
        MessageDlg->hide();
        removeAllButtonActions();
        if (no)
            no();
    });
    BtnYes->addAction([this, yes] {
        Consts::mrResult = mrresult::mrYes;
        MessageDlg->hide();
        removeAllButtonActions();
        if (yes)
            yes();
    });
    // Neither callback runs on a cancel; a caller can tell it only by mrCancel.
    BtnCancel->addAction([this] {
        Consts::mrResult = mrresult::mrCancel;
        MessageDlg->hide();
        removeAllButtonActions();
    });
    MessageDlg->show();
}

void MessageDlgs::showMessageDlg(const QString& text, double seconds) {
    putObjToMsgTxt(text, Qt::AlignCenter);
    showMsgDlg(seconds);
}

void MessageDlgs::showMessageDlg(const QString& text, const QString& argument, double seconds) {
    showMessageDlg(formatText(text, argument), seconds);
}

// Starts no timer and offers no button, so it suits a text that ChangeMessageText() updates and
// HideMessageDlg() ends. The alignment stays that of the message before.
void MessageDlgs::ShowDlg(const QString& text) {
    showPlainText();
    BtnYes->hide();
    BtnOKNo->hide();
    BtnCancel->hide();
    putObjToMsgTxt(text, TextMsg->alignment());
}

void MessageDlgs::ChangeMessageText(const QString& text) {
    TextMsg->setText(text);
}

void MessageDlgs::showMessageDlgOK(const QString& text, int alignment) {
    putObjToMsgTxt(text, alignment);
    showMsgDlgOK([this] { BtnOKClick(); });
}

void MessageDlgs::showMessageDlgOK(const QString& text, const QString& argument, int alignment) {
    showMessageDlgOK(formatText(text, argument), alignment);
}

void MessageDlgs::showMessageDlgScrollOK(const QString& text, int alignment) {
    // Tells BtnOKClick() to bring the plain text area back and to report the notices as read.
    // putObjToMsgTxt() is not used here because it would switch the scroll form off again.
    showScroll = true;
    TextMsg->setShown(false);
    ScrollArea->show();
    ScrollMsg->setText(text);
    ScrollMsg->setAlignment(alignment);
    showMsgDlgOK([this] { BtnOKClick(); });
}

void MessageDlgs::showMessageDlgYesNo(const QString& text, m_Delegate yes, m_Delegate no) {
    putObjToMsgTxt(text, Qt::AlignCenter);
    showMsgDlgYesNo(std::move(yes), std::move(no));
}

void MessageDlgs::showMessageDlgYesNo(const QString& text, const QString& argument, m_Delegate yes,
                                      m_Delegate no) {
    showMessageDlgYesNo(formatText(text, argument), std::move(yes), std::move(no));
}

void MessageDlgs::showDebugDlg(const QString& text, double seconds) {
    showPlainText();
    MessageDlg->show();
    TextMsg->setText(text);
    showMsgDlg(seconds);
}

void MessageDlgs::HideMessageDlg() {
    MessageDlg->hide();
}

void MessageDlgs::BtnOKClick() {
    Consts::mrResult = mrresult::mrok;
    MessageDlg->hide();
    BtnOKNo->removeAllActions();
    if (showScroll) {
        TextMsg->setShown(true);
        ScrollArea->hide();
        // Reset before the hook runs, so a hook that opens the next list can set it again.
        showScroll = false;
        if (noticesRead)
            noticesRead();
    }
}

void MessageDlgs::ShowLoadingText() {
    LoadingTextobj->show();
    hideAfter(LoadingTextobj, 3);
}

void MessageDlgs::ShowEmptyText() {
    EmptyTextobj->show();
    hideAfter(EmptyTextobj, 3);
}

bool MessageDlgs::NoAnyError(const FinishedRequest& request) {
    // The answer that the loading indicator announced is in; it does not wait for its timer. A
    // waiting task that finishes while a blocking request is still out leaves it shown.
    if (!RequestFrame::blockingWaitRunning())
        instance().LoadingTextobj->hide();
    if (request.failed()) {
        auto& dialogs = instance();
        // A refused certificate is no passing fault: it says so rather than "try again later".
        dialogs.putObjToMsgTxt(
            LanguageTexts::byId(request.certificateRefused ? u"00780"_s : u"00069"_s),
            Qt::AlignCenter);
        dialogs.showMsgDlg(5);
        qCWarning(lcRequest).noquote() << "request failed:" << request.errorText;
        return false;
    }
    // An answer that counts as a success can still carry this text, so the result alone does not
    // settle whether it may be read.
    if (request.answer.contains(u"Authentication error"_s)) {
        instance().showDebugDlg(LanguageTexts::byId(u"00090"_s), 5);
        return false;
    }
    return true;
}

// A successful but empty answer also gives empty text; a caller that must tell the two apart calls
// NoAnyError() instead. Calling both would report one failure twice.
QString MessageDlgs::answerText(const FinishedRequest& request) {
    return NoAnyError(request) ? request.answer : QString();
}
