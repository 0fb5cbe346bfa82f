/*
 * Measures the throughput of normalizeArabic on vocalised text of at least 20000 UTF-16 units,
 * built before the timed loop.
 */
#include "core/arabic_norm.h"

#include <benchmark/benchmark.h>

static void BM_normalizeArabic(benchmark::State &state)
{
    QString text;
    const QString sentence =
        QStringLiteral("حَدَّثَنَا الْحُمَيْدِيُّ عَبْدُ اللَّهِ بْنُ الزُّبَيْرِ، قَالَ: حَدَّثَنَا سُفْيَانُ، قَالَ: "
                       "حَدَّثَنَا يَحْيَى بْنُ سَعِيدٍ الْأَنْصَارِيُّ، قَالَ: «إِنَّمَا الْأَعْمَالُ بِالنِّيَّاتِ» ");
    while (text.size() < 20000)
        text += sentence;
    for (auto _ : state)
        benchmark::DoNotOptimize(normalizeArabic(text));
    // A QChar takes two bytes, so 20000 of them count as 40000.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_normalizeArabic);

BENCHMARK_MAIN();
