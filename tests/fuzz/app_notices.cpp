// The notice list of the notice poll, read and shown in the message dialog.
#include "FuzzInput.h"

#include "app/AppStart.h"
#include "core/SaleDSMgr.h"

#include <QCoreApplication>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    AppStart::provideServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::bytes(data, size);
    SaleDSMgr::Get().DoRefreshNotices(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return 0;
}
