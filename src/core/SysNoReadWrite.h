#pragma once

#include "Records.h"
#include "RequestFrame.h"

// The salesman's document number series, read at sign-in.
class SysNoReadWrite : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SysNoReadWrite)
public:
    void Init();
    void SaveSysNumber(const QString& command);
    FinishedRequest GetRequest(const QString& command, const Form& form);

    // Reads a series answer; false when it is the null value (no series yet) or unreadable.
    static bool readSeries(const QString& answer, SysNumberInfo& series, bool& isNull);
};
