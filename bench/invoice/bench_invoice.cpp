// Timings of the money core that every line change runs: the capitals text of
// the grand total and the longest reaction chain of a line.
#include "amountincapitals.h"
#include "linevalues.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AmountInCapitals(benchmark::State &state)
{
    long double amount = 1010101.01L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vexa::amountInCapitals(amount));
        amount += 0.01L;
    }
}
BENCHMARK(BM_AmountInCapitals);

// 其它4 -> 单价 -> 金额 -> 税额, the longest chain.
void BM_LineChain(benchmark::State &state)
{
    vexa::LineValues line;
    vexa::setQuantity(line, 3);
    vexa::setTaxRate(line, 13);
    double price = 100;
    for (auto _ : state) {
        vexa::setInclusivePrice(line, price);
        benchmark::DoNotOptimize(line);
        price += 0.01;
    }
}
BENCHMARK(BM_LineChain);

} // namespace

BENCHMARK_MAIN();
