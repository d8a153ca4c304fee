// Reading a 20,000-item stock answer: the document reader, the byte reader the catalogue uses,
// and a bare simdjson on-demand walk over the same bytes as the anchor.
#include "RatioReporter.h"
#include "StockAnswer.h"
#include "catalogue/INDSMgr.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <simdjson.h>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int Items = 20000;

const QByteArray& largeAnswer() {
    static const QByteArray answer = stockAnswer(Items);
    return answer;
}

// Freeing the records is not reading them (the catalogue frees the old ones on a worker).
void freeUntimed(benchmark::State& state, QList<ProductInfo>& items) {
    state.PauseTiming();
    items = {};
    state.ResumeTiming();
}

// The frame hands the old reader the answer as text.
void ParseOldReader(benchmark::State& state) {
    const QString text = QString::fromUtf8(largeAnswer());
    for (auto _ : state) {
        QList<ProductInfo> items = INDSMgr::readStockDocument(text, u"10001"_s);
        benchmark::DoNotOptimize(items.data());
        freeUntimed(state, items);
    }
    state.SetBytesProcessed(state.iterations() * largeAnswer().size());
    state.SetItemsProcessed(state.iterations() * Items);
}
BENCHMARK(ParseOldReader)->Unit(benchmark::kMillisecond);

void ParseNewReader(benchmark::State& state) {
    const QByteArray& bytes = largeAnswer();
    for (auto _ : state) {
        QList<ProductInfo> items = INDSMgr::readStockBytes(bytes, u"10001"_s);
        benchmark::DoNotOptimize(items.data());
        freeUntimed(state, items);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * Items);
}
BENCHMARK(ParseNewReader)->Unit(benchmark::kMillisecond);

// Every value of every row read as simdjson gives it: strings as views, numbers as doubles.
void ParseBareOnDemand(benchmark::State& state) {
    const simdjson::padded_string padded(largeAnswer().constData(), size_t(largeAnswer().size()));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        size_t textBytes = 0;
        double numbers = 0;
        simdjson::ondemand::document document = parser.iterate(padded);
        for (auto row : document["stock"].get_array()) {
            for (auto field : row.get_object()) {
                simdjson::ondemand::value value = field.value();
                if (value.type() == simdjson::ondemand::json_type::string)
                    textBytes += std::string_view(value.get_string()).size();
                else
                    numbers += double(value.get_double());
            }
        }
        benchmark::DoNotOptimize(textBytes);
        benchmark::DoNotOptimize(numbers);
    }
    state.SetBytesProcessed(state.iterations() * largeAnswer().size());
    state.SetItemsProcessed(state.iterations() * Items);
}
BENCHMARK(ParseBareOnDemand)->Unit(benchmark::kMillisecond);

// A window of every record shares them; one of the first 20,000 of more records is a copy.
void FillWindow(benchmark::State& state) {
    const QList<ProductInfo> records =
        INDSMgr::readStockBytes(stockAnswer(Items + 1), u"10001"_s);
    for (auto _ : state) {
        QList<ProductInfo> window = records.mid(0, Items);
        window.detach();
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * Items);
}
BENCHMARK(FillWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("20,000-item answer: %.1f MB\n", largeAnswer().size() / 1e6);
    RatioReporter reporter({{"ParseOldReader", "ParseBareOnDemand", ""},
                            {"ParseNewReader", "ParseBareOnDemand", ""},
                            {"FillWindow", "ParseBareOnDemand", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
