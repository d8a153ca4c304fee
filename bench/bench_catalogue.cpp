// Reading a large stock answer into records and filling the catalogue's window.
#include "catalogue/INDSMgr.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {
QString stockAnswer(int count) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
        const QString number = u"A%1"_s.arg(i, 5, 10, QChar(u'0'));
        rows.append(QJsonObject{{u"partno"_s, number},
                                {u"partname"_s, u"Stainless steel wok %1"_s.arg(i)},
                                {u"desc1"_s, u"Heavy gauge, riveted handle"_s},
                                {u"desc2"_s, u"Induction ready"_s},
                                {u"band"_s, u"Acme"_s},
                                {u"barcode"_s, u"489%1"_s.arg(i, 10, 10, QChar(u'0'))},
                                {u"packing"_s, u"12 pcs/box"_s},
                                {u"unit"_s, u"PCS"_s},
                                {u"colour"_s, u"Silver"_s},
                                {u"level"_s, u"A"_s},
                                {u"groupid"_s, i % 5 + 1},
                                {u"type"_s, u"Pots"_s},
                                {u"image"_s, QString(number + u".JPG"_s)},
                                {u"price"_s, 12.5 + i % 100},
                                {u"onhandqty"_s, i % 300},
                                {u"discpercent"_s, 5},
                                {u"dealerdisc"_s, 2.5}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{u"stock"_s, rows}}).toJson(QJsonDocument::Compact));
}

const QString& largeAnswer() {
    static const QString answer = stockAnswer(20000);
    return answer;
}

void ReadStockAnswer(benchmark::State& state) {
    const QString& answer = largeAnswer();
    for (auto _ : state) {
        QList<ProductInfo> items = INDSMgr::readStock(answer, u"10001"_s);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(state.iterations() * answer.toUtf8().size());
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(ReadStockAnswer)->Unit(benchmark::kMillisecond);

void FillWindow(benchmark::State& state) {
    const QList<ProductInfo> records = INDSMgr::readStock(largeAnswer(), u"10001"_s);
    for (auto _ : state) {
        // The window is a copy of the first records, as a redraw makes it.
        QList<ProductInfo> window = records.mid(0, 20000);
        window.detach();
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(FillWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
