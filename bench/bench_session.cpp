// The application against a loopback server of its own thread: how long the UI thread is held
// in one piece while the 20,000-item catalogue loads at sign-in, and how long the open-invoice
// list of 200 invoices takes to fill, beside bare round trips to the same server.
#include "RatioReporter.h"
#include "ScriptedServer.h"
#include "StockAnswer.h"
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "core/Consts.h"
#include "core/RequestFrame.h"
#include "invoices/InvDSMgr.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The scripted server, living on a thread of its own so that serving takes nothing from the
// UI thread being measured.
class ServerThread {
public:
    ServerThread() {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        run([this] { m_server = new ScriptedServer; });
    }
    ~ServerThread() {
        run([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }
    ScriptedServer* server() const { return m_server; }
    void answer(const QString& command, const QByteArray& body, int status = 200) {
        run([this, command, body, status] { m_server->answer(command, body, status); });
    }

private:
    void run(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    QObject m_anchor;
    ScriptedServer* m_server = nullptr;
};

// Ticks as often as the UI thread's event loop lets it and keeps the longest gap.
class BlockProbe {
public:
    BlockProbe() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs() {
        tick();
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    void tick() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs `work` from inside the UI thread's event loop with the probe ticking around it; the
// longest gap in milliseconds.
double longestBlock(const std::function<void()>& work) {
    BlockProbe probe;
    QEventLoop loop;
    probe.start();
    QTimer::singleShot(5, [&] {
        work();
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return probe.stopMs();
}

struct Session {
    ServerThread thread;
    std::unique_ptr<TestApp> app;
    Session() {
        thread.answer(u"inputdatacount"_s, "0:0");
        thread.answer(u"ping"_s, "1");
        app = std::make_unique<TestApp>(thread.server());
        app->start();
        Consts::CurrentVendor = u"10001"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
    }
};

// Resident memory in MiB: now, and the highest since the last reset.
double statusMib(const char* field) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    }
    return 0;
}
void resetPeak() {
    malloc_trim(0); // freed memory back to the system, so that the resident figure is fair
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void reportBlocks(benchmark::State& state, const std::vector<double>& blocks) {
    double longest = 0;
    double sum = 0;
    for (double block : blocks) {
        longest = std::max(longest, block);
        sum += block;
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["mean_longest_block_ms"] = blocks.empty() ? 0 : sum / double(blocks.size());
}

// The catalogue's load at sign-in: getallstock, read, handed over, window filled.
void SignInCatalogue20k(benchmark::State& state) {
    Session session;
    session.thread.answer(u"getallstock"_s, stockAnswer(20000));
    std::vector<double> blocks;
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        INDSMgr::Get().INRec.clear(); // as at a first sign-in
        INDSMgr::Get().mItemDataList.clear();
        resetPeak();
        const double before = statusMib("VmRSS:");
        state.ResumeTiming();
        blocks.push_back(longestBlock([] { INDSMgr::Get().Init(); }));
        added = std::max(added, statusMib("VmHWM:") - before);
        if (INDSMgr::Get().INRec.size() != 20000)
            state.SkipWithError("the catalogue did not load");
    }
    reportBlocks(state, blocks);
    state.counters["peak_added_mib"] = added;
}
BENCHMARK(SignInCatalogue20k)->Unit(benchmark::kMillisecond)->Iterations(10);

// The anchor: the same load read as the catalogue read it before, the answer's text by the
// document reader on the UI thread, then the records and the window handed over.
void SignInOldPath(benchmark::State& state) {
    Session session;
    session.thread.answer(u"getallstock"_s, stockAnswer(20000));
    INDSMgr& catalogue = INDSMgr::Get();
    std::vector<double> blocks;
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.INRec.clear();
        catalogue.mItemDataList.clear();
        resetPeak();
        const double before = statusMib("VmRSS:");
        state.ResumeTiming();
        blocks.push_back(longestBlock([&] {
            const FinishedRequest request = catalogue.GetRequest(u"getallstock"_s, {});
            catalogue.INRec = INDSMgr::readStockDocument(request.answer, u"10001"_s);
            catalogue.mItemDataList = catalogue.INRec.mid(0, 20000);
        }));
        added = std::max(added, statusMib("VmHWM:") - before);
        if (catalogue.INRec.size() != 20000)
            state.SkipWithError("the catalogue did not load");
    }
    reportBlocks(state, blocks);
    state.counters["peak_added_mib"] = added;
}
BENCHMARK(SignInOldPath)->Unit(benchmark::kMillisecond)->Iterations(10);

QByteArray invoiceHeaders(int count) {
    QByteArray rows;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            rows += ',';
        rows += R"({"invno":"INV)" + QByteArray::number(100000 + i) +
                R"(","arname":"Customer","invdate":"2026-03-01","customerid":"C)" +
                QByteArray::number(i % 20) + R"(","isCustomer":0,"isExpand":"1","invamt":470})";
    }
    return R"({"invoiceheader":[)" + rows + "]}";
}

constexpr int Invoices = 200;

const char* const InvoiceLines = R"(
    {"invno":"X","itemno":1,"inno":"A1","inname":"Wok","qty":2,"price":10,"amount":20},
    {"invno":"X","itemno":2,"inno":"A2","inname":"Pan","qty":1,"price":5,"amount":5},
    {"invno":"X","itemno":3,"inno":"A3","inname":"Cup","qty":6,"price":1,"amount":6})";

// The lines of every invoice of invoiceHeaders() in one answer, grouped by invoice.
QByteArray invoiceDetails(int count) {
    QByteArray groups;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            groups += ',';
        groups += R"({"invno":"INV)" + QByteArray::number(100000 + i) + R"(","invoicedetail":[)" +
                  InvoiceLines + "]}";
    }
    return R"({"invoicedetails":[)" + groups + "]}";
}

// The open-invoice list of 200 invoices: the headers, then every invoice's lines, in one
// request of many invoices, or (batched false: a server without that command) one request per
// invoice.
void invoiceList(benchmark::State& state, bool batched) {
    Session session;
    session.thread.answer(u"invheaderapp"_s, invoiceHeaders(Invoices));
    session.thread.answer(u"invdetail"_s,
                          QByteArray(R"({"invoicedetail":[)") + InvoiceLines + "]}");
    if (batched)
        session.thread.answer(u"invdetailsapp"_s, invoiceDetails(Invoices));
    else
        session.thread.answer(u"invdetailsapp"_s, "unknown command", 404);
    InvDSMgr& store = InvDSMgr::Get();
    std::vector<double> blocks;
    for (auto _ : state) {
        blocks.push_back(longestBlock([&] {
            store.Init(InvoiceViewState::Normal);
            QEventLoop loop;
            QObject::connect(&store, &InvDSMgr::linesArrived, &loop, [&] {
                if (!store.linesPending())
                    loop.quit();
            });
            if (store.linesPending())
                loop.exec();
        }));
        if (store.TreeViewItemCount() != Invoices || store.GetItemDataByIndex(0)->ChildCount() != 3)
            state.SkipWithError("the list did not load");
    }
    reportBlocks(state, blocks);
}
void InvoiceList200(benchmark::State& state) {
    invoiceList(state, true);
}
void InvoiceList200PerInvoice(benchmark::State& state) {
    invoiceList(state, false);
}
BENCHMARK(InvoiceList200PerInvoice)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(InvoiceList200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A bare POST of a cheap command to the same server, waited for in an event loop.
void bareRoundTrip(QNetworkAccessManager& network, const QUrl& address) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray("vendor=10001")));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    benchmark::DoNotOptimize(reply->readAll());
}

void BareRoundTrip(benchmark::State& state) {
    Session session;
    QNetworkAccessManager network;
    const QUrl address(session.thread.server()->apiAddress() + u"ping"_s);
    for (auto _ : state)
        bareRoundTrip(network, address);
}
BENCHMARK(BareRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BareRoundTrips200(benchmark::State& state) {
    Session session;
    QNetworkAccessManager network;
    const QUrl address(session.thread.server()->apiAddress() + u"ping"_s);
    for (auto _ : state) {
        for (int i = 0; i < Invoices; ++i)
            bareRoundTrip(network, address);
    }
}
BENCHMARK(BareRoundTrips200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"SignInCatalogue20k/iterations:10", "SignInOldPath/iterations:10", "longest_block_ms"},
         {"SignInCatalogue20k/iterations:10", "SignInOldPath/iterations:10", "peak_added_mib"},
         {"InvoiceList200/min_time:1.000", "BareRoundTrips200/min_time:1.000", ""},
         {"InvoiceList200/min_time:1.000", "BareRoundTrip/min_time:1.000", ""},
         {"InvoiceList200PerInvoice/min_time:1.000", "BareRoundTrips200/min_time:1.000", ""},
         {"InvoiceList200PerInvoice/min_time:1.000", "BareRoundTrip/min_time:1.000", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("goal for a block of the UI thread: one frame, 16.7 ms\n");
    return 0;
}
