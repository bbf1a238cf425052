/*
 * Times one integer write and one integer read on a store file in the temporary folder. Each
 * benchmark works in a folder of its own, named with the process id, and first fills the store
 * with 200 keys. The store lives in an inner scope so that it is closed before its folder is
 * deleted.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/store.h"

namespace {

// One durable write: a transaction with a full sync of the write-ahead log.
void BM_StoreSetInt(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("tv-store-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = tv::Store::open(dir / "store.db");
        for (int i = 0; i < 200; ++i) store->setInt("p" + std::to_string(i) + "_1", i);
        long long v = 0;
        // The value grows with every pass, so no write repeats what is already stored.
        for (auto _ : state) store->setInt("levelNo", ++v);
        benchmark::DoNotOptimize(store->getInt("levelNo", 0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("tv-store-bench-get-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = tv::Store::open(dir / "store.db");
        for (int i = 0; i < 200; ++i) store->setInt("p" + std::to_string(i) + "_1", i);
        // The filling loop stored 100 under this key, so the read is a hit and not the -1 default.
        for (auto _ : state) benchmark::DoNotOptimize(store->getInt("p100_1", -1));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
