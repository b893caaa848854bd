// Reading and writing code files of other programs, through files as clipwise-cli will. The
// yardstick is BM_Save/100000 in the same run: saving a media index of as many situations.

#include "AtomicFile.h"
#include "BorisTable.h"
#include "CodeFormat.h"
#include "SportscodeXml.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <filesystem>
#include <fstream>

namespace {

// Both generators cycle through these twelve names with i % 12, so the XML instances and the table
// rows carry the same codes in the same order.
const char* const kCodes[] = {"Attack",   "Defence", "Corner",   "Free kick", "Shot", "Turnover",
                              "Pressing", "Counter", "Throw-in", "Goal kick", "Foul", "Save"};

// Instances shaped like a coded match: a team label, two answers of one group, a flag on
// every third, a note on every fifth.
std::vector<TCodeInstance> Instances(int count) {
    // Sized up front and filled in place, so no reallocation happens inside the loop.
    std::vector<TCodeInstance> instances(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TCodeInstance& instance = instances[static_cast<std::size_t>(i)];
        instance.code = kCodes[i % 12];
        // Starts repeat every 500 instances, within 0.25 to 4990.25 s; for example, i = 3 and i =
        // 503 both start at 30.25.
        instance.start = 10.0 * (i % 500) + 0.25;
        instance.end = instance.start + 7.5;
        // Team alternates by parity; Zone is "Right" when i is a multiple of 3 and "Left"
        // otherwise, always followed by "Centre".
        instance.labels = {{"Team", i % 2 ? "Lions" : "Tigers"},
                           {"Zone", i % 3 ? "Left" : "Right"},
                           {"Zone", "Centre"}};
        if (i % 3 == 0) {
            // This label has an empty group, for i = 0, 3, 6 and so on.
            instance.labels.push_back({"", "Key moment"});
        }
        if (i % 5 == 0) {
            // The '&' is a character that XML text must escape, so escaping is part of the
            // measured write and read.
            instance.note = "Note on instance " + std::to_string(i) + " & more";
        }
    }
    return instances;
}

std::string BorisTable(int count) {
    std::string table = "Observation id\tObservation date\tDescription\tMedia file\tTotal "
                        "length\tFPS\tSubject\tBehavior\tBehavioral category\tModifiers\tBehavior "
                        "type\tStart (s)\tStop (s)\tDuration (s)\tComment start\tComment stop\n";
    for (int i = 0; i < count; ++i) {
        const double start = 10.0 * (i % 500) + 0.25;
        // Every fourth row is a POINT whose stop equals its start and whose duration is NA; for
        // example, i = 4 gives 40.250000 and 40.250000. The other rows are STATE rows lasting 7.5
        // s.
        const bool point = i % 4 == 0;
        table += "match-1\t2024-03-02 15:00:00\t\tmatch.mp4\t5400.000\t25.00\t";
        table += i % 2 ? "Lions\t" : "Tigers\t";
        table += std::string(kCodes[i % 12]) + "\tPlay\tLeft|Fast\t";
        table += point ? "POINT\t" : "STATE\t";
        // std::to_string prints six decimals. A start comment appears on every fifth row, and the
        // stop comment is always empty.
        table += std::to_string(start) + "\t" + std::to_string(point ? start : start + 7.5) + "\t" +
                 (point ? "NA" : "7.500") + "\t" + (i % 5 ? "" : "a comment") + "\t\n";
    }
    return table;
}

std::string TempPath(const char* name) {
    return QDir::temp().filePath(name).toStdString();
}

// Write comes before Commit.
void WriteWhole(const std::string& path, const std::string& bytes) {
    TAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

// This runs after the loop on the file as last written; bytes = iterations × file size, and
// file_MB uses decimal megabytes.
void SetBytes(benchmark::State& state, const std::string& path) {
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_SportscodeWrite(benchmark::State& state) {
    const std::vector<TCodeInstance> instances = Instances(static_cast<int>(state.range(0)));
    const std::string path = TempPath("clipwise-bench-codes-written.xml");
    // The instances are built outside the loop, so each iteration times only serialising and
    // writing.
    for (auto _ : state) {
        WriteWhole(path, WriteSportscodeXml(instances));
    }
    SetBytes(state, path);
    std::filesystem::remove(path);
}

void BM_SportscodeRead(benchmark::State& state) {
    const std::string path = TempPath("clipwise-bench-codes.xml");
    // The file is written once before the loop, so only ReadCodesFile is timed.
    WriteWhole(path, WriteSportscodeXml(Instances(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        // DoNotOptimize keeps the instance count alive, so the read cannot be dropped as unused.
        benchmark::DoNotOptimize(ReadCodesFile(path).instances.size());
    }
    SetBytes(state, path);
    std::filesystem::remove(path);
}

void BM_BorisRead(benchmark::State& state) {
    const std::string path = TempPath("clipwise-bench-codes.tsv");
    WriteWhole(path, BorisTable(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadCodesFile(path).instances.size());
    }
    SetBytes(state, path);
    std::filesystem::remove(path);
}

} // namespace

// Arg sets state.range(0), the number of instances or rows generated.
BENCHMARK(BM_SportscodeWrite)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SportscodeRead)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorisRead)->Arg(100'000)->Unit(benchmark::kMillisecond);
