#pragma once

#include "Registry.h"
#include "Scheduler.h"
#include "ui/Controls.h"

#include <QObject>

#include <functional>

struct FinishedRequest;

// The one message panel: timed messages, OK dialogs, questions, and two small indicators.
class MessageDlgs : public QObject {
    Q_OBJECT
    Q_PROPERTY(Panel* MessageDlg MEMBER MessageDlg CONSTANT)
    Q_PROPERTY(Label* TextMsg MEMBER TextMsg CONSTANT)
    Q_PROPERTY(Panel* ScrollArea MEMBER ScrollArea CONSTANT)
    Q_PROPERTY(ScrollText* ScrollMsg MEMBER ScrollMsg CONSTANT)
    Q_PROPERTY(Button* BtnYes MEMBER BtnYes CONSTANT)
    Q_PROPERTY(Button* BtnOKNo MEMBER BtnOKNo CONSTANT)
    Q_PROPERTY(Button* BtnCancel MEMBER BtnCancel CONSTANT)
    Q_PROPERTY(Panel* LoadingTextobj MEMBER LoadingTextobj CONSTANT)
    Q_PROPERTY(Panel* EmptyTextobj MEMBER EmptyTextobj CONSTANT)
    SOLK_CONTROL(Label, LoadingCaption)
    SOLK_CONTROL(Label, EmptyCaption)
    SOLK_SHARED_INSTANCE(MessageDlgs)
public:
    using m_Delegate = std::function<void()>;

    MessageDlgs();
    static MessageDlgs& instance() { return Get(); }

    Panel* MessageDlg;
    Label* TextMsg;
    Panel* ScrollArea;
    ScrollText* ScrollMsg;
    Button* BtnYes;
    Button* BtnOKNo;
    Button* BtnCancel;
    Panel* LoadingTextobj;
    Panel* EmptyTextobj;
    bool showScroll = false;

    void putObjToMsgTxt(const QString& text, int alignment);
    void showMsgDlg(double seconds);
    void showMsgDlgOK(m_Delegate action);
    void showMsgDlgYesNo(m_Delegate yes, m_Delegate no);
    void showMessageDlg(const QString& text, double seconds);
    void ShowDlg(const QString& text);
    void ChangeMessageText(const QString& text);
    void showMessageDlgOK(const QString& text, int alignment = Qt::AlignCenter);
    void showMessageDlgScrollOK(const QString& text, int alignment = Qt::AlignCenter);
    void showMessageDlgYesNo(const QString& text, m_Delegate yes, m_Delegate no = {});
    void showDebugDlg(const QString& text, double seconds);
    Q_INVOKABLE void HideMessageDlg();
    void ShowLoadingText();
    void ShowEmptyText();

    // The same with "{0}" in the text replaced by `argument`.
    void showMessageDlg(const QString& text, const QString& argument, double seconds);
    void showMessageDlgOK(const QString& text, const QString& argument, int alignment);
    void showMessageDlgYesNo(const QString& text, const QString& argument, m_Delegate yes,
                             m_Delegate no = {});

    // Classifies a finished request and reports its failure; true when the answer may be read.
    // The loading indicator hides, whatever the result, unless a blocking request is still out.
    static bool NoAnyError(const FinishedRequest& request);
    // The answer text of a finished request, or empty text when the result check fails.
    static QString answerText(const FinishedRequest& request);

    // Hooked by the notice poll: the shown notice list has been read.
    std::function<void()> noticesRead;

private:
    void BtnOKClick();
    void showPlainText();
    void removeAllButtonActions();
    Scheduler::Handle hideAfter(Panel* panel, double seconds);
    // Pending hides of timed messages; a dialog that waits for an answer cancels them.
    QList<Scheduler::Handle> m_messageHides;
    void cancelMessageHides();
};

QString formatText(const QString& text, const QString& argument);
