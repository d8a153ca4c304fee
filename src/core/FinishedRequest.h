#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// An ordered list of form fields, sent form-encoded.
using Form = QList<QPair<QString, QString>>;

// What became of a request: the transport reports it, the callers decide what to show.
struct FinishedRequest {
    enum class Result { Success, ConnectionError, ProtocolError };
    Result result = Result::ConnectionError;
    int status = 0;
    QString errorText;
    // A connection error because the server's certificate failed validation.
    bool certificateRefused = false;
    // A connection error that says the server could not be reached at all (refused, timed out,
    // no route), unlike an HTTP answer or a refused certificate.
    bool unreachable = false;
    QString answer;
    QByteArray body;

    bool failed() const { return result != Result::Success; }
};
