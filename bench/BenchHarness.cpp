#include "BenchHarness.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "startup/AppFolderRule.h"

namespace {

enum class LineKind { Ratio, Value, Figure };

// Value and Figure lines keep their number in Ours and leave Baseline at 0. A Figure has no use
// for Target, and a Ratio with Target 0 is shown but never judged.
struct TableLine {
    LineKind Kind;
    std::string Operation;
    double Ours;
    double Baseline;
    std::string Unit;
    double Target;
};

// Built on first use, so it is ready whenever the first line is reported.
std::vector<TableLine>& Table() {
    static std::vector<TableLine> lines;
    return lines;
}

// Prepare may be empty and is then skipped, but Work must be set, since calling an empty
// std::function throws. The clock starts only after Prepare has returned, and a steady clock is
// not moved by changes to the system time.
double SecondsOf(const BenchSide& side) {
    if (side.Prepare) side.Prepare();
    const auto start = std::chrono::steady_clock::now();
    side.Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Kilobytes the kernel still has to write (Dirty + Writeback of /proc/meminfo).
long PendingWriteKilobytes() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    long value = 0, pending = 0;
    std::string unit;
    // Each turn reads a name and its number, then drops the rest of the line with the unit. If the
    // file cannot be opened the sum stays 0, and SettleDisk does not wait.
    while (info >> key >> value) {
        // The whole name is compared, colon included, so that longer names beginning with
        // Writeback are not added.
        if (key == "Dirty:" || key == "Writeback:") pending += value;
        std::getline(info, unit);
    }
    return pending;
}

bool Over(const TableLine& line) {
    switch (line.Kind) {
        // Exactly on target still passes: 3 s against 2 s is 1.5, which is not over 1.5. A
        // baseline of 0 or less counts as over before the division is reached.
        case LineKind::Ratio: return line.Target > 0 && (line.Baseline <= 0 || line.Ours / line.Baseline > line.Target);
        case LineKind::Value: return line.Ours < 0 || line.Ours > line.Target;
        case LineKind::Figure: return false;
    }
    return false;
}

std::string Verdict(const TableLine& line) {
    if (line.Kind == LineKind::Figure || (line.Kind == LineKind::Ratio && line.Target <= 0)) return "-";
    // Tested before Over, which is also true for a negative value; the other way round a failed
    // measurement would read as OVER.
    if (line.Kind == LineKind::Value && line.Ours < 0) return "FAILED";
    return Over(line) ? "OVER" : "ok";
}

// Seconds in the unit that shows them best, so small and large lines both read well.
std::string TimeText(double seconds) {
    char text[32];
    // The unit is chosen before rounding: 0.0005 gives "500.0 us" and 0.25 gives "250.00 ms".
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    } else if (seconds < 1) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    }
    return text;
}

// The format must take exactly one double; text beyond 47 characters is cut off.
std::string Formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Takes a copy, so sorting leaves the caller's samples in their order. An even count averages the
// two middle values: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The deadline is set after sync returns, so the two seconds limit only the polling and the time
// of sync itself comes on top.
void SettleDisk() {
    ::sync();
    // Other programs may keep writing: a few megabytes, or two seconds, are enough.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (PendingWriteKilobytes() > 4096 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

BenchFolder::BenchFolder(const std::string& base) {
    std::string pattern = base + "/ovrane-bench-XXXXXX";
    // mkdtemp writes the unique letters over the X's in place, so Folder can be formed only after
    // this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::perror(pattern.c_str());
    Folder = pattern + "/";
}

BenchFolder::~BenchFolder() {
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(Folder, ignored);
}

bool WritePlainFile(const std::string& path, const std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    // One call only: a short write counts as failure and is not continued.
    const bool written = ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // close stands first so that it runs even after a failed write.
    return ::close(descriptor) == 0 && written;
}

bool ReadPlainFile(const std::string& path, std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat info {};
    bool read = ::fstat(descriptor, &info) == 0;
    if (read) {
        // The string takes the file's size before the read, and the cost of filling it belongs to
        // the timed baseline. After a failed read it keeps that size, so callers must look at the
        // result.
        bytes.resize(static_cast<std::size_t>(info.st_size));
        read = ::read(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    ::close(descriptor);
    return read;
}

void ReleaseFreeMemory() { ::malloc_trim(0); }

std::string MemoryFolderBase() { return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp"; }

std::string LibraryFolderBase() {
    const std::string folder = AppFolderRule::ForThisProgram().AppFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::string FileSystemNameOf(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) return "unknown file system";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53: return "ext4";
        case 0x01021994: return "tmpfs";
        case 0x58465342: return "xfs";
        case 0x9123683E: return "btrfs";
        case 0x794C7630: return "overlayfs";
        case 0x6969: return "nfs";
        case 0x65735546: return "fuse";
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "file system 0x%lx", static_cast<unsigned long>(info.f_type));
            return hex;
        }
    }
}

void CompareInterleaved(const std::string& operation, const BenchSide& ours, const BenchSide& baseline, double target,
                        BenchComparisonOptions options) {
    const int rounds = std::max(options.Rounds, 5);
    // Settling comes before SecondsOf and therefore before Prepare, so neither the settling nor
    // Prepare is part of the time.
    const auto timed = [&](const BenchSide& side) {
        if (options.SettleDisk) SettleDisk();
        return SecondsOf(side);
    };
    // Whatever the setup of the line (or the line before) left for the disk is written
    // out first. Then one untimed turn each: the first run of anything pays for cold caches.
    SettleDisk();
    timed(ours);
    timed(baseline);
    std::vector<double> oursSeconds, baselineSeconds;
    // Taking turns spreads a slow spell of the machine over both sides. With five rounds and the
    // warm-up, each side's Work runs six times.
    for (int round = 0; round < rounds; ++round) {
        oursSeconds.push_back(timed(ours));
        baselineSeconds.push_back(timed(baseline));
    }
    ReportRatio(operation, Median(oursSeconds), Median(baselineSeconds), target);
}

double BestSeconds(int repetitions, const std::function<void()>& work, const std::function<void()>& prepare) {
    std::vector<double> seconds;
    // There is no warm-up here, so the cold first run is among the samples; the median keeps one
    // slow run from setting the figure.
    for (int k = 0; k < std::max(repetitions, 5); ++k) seconds.push_back(SecondsOf({work, prepare}));
    return Median(seconds);
}

// Both times must be in seconds, because PrintBenchTable passes them to TimeText and does not
// print the unit of a ratio line.
void ReportRatio(const std::string& name, double ours, double baseline, double target) {
    Table().push_back({LineKind::Ratio, name, ours, baseline, "s", target});
    // A word on the way, so a long run shows that it moves; the table comes at the end.
    std::printf("  measured: %s\n", name.c_str());
    std::fflush(stdout);
}

void ReportValue(const std::string& name, double value, const std::string& unit, double target) {
    Table().push_back({LineKind::Value, name, value, 0, unit, target});
    std::printf("  measured: %s\n", name.c_str());
    std::fflush(stdout);
}

void ReportFigure(const std::string& name, double value, const std::string& unit) {
    Table().push_back({LineKind::Figure, name, value, 0, unit, 0});
}

int PrintBenchTable() {
    // The cells first, then the widths that fit them, so the table reads well as text and
    // as Markdown alike.
    std::vector<std::array<std::string, 6>> rows{{"operation", "ours", "baseline", "ratio", "target", "verdict"}};
    int over = 0;
    for (const TableLine& line : Table()) {
        std::string ours, baseline, ratio, target;
        switch (line.Kind) {
            case LineKind::Ratio:
                ours = TimeText(line.Ours);
                baseline = TimeText(line.Baseline);
                ratio = line.Baseline > 0 ? Formatted("%.2fx", line.Ours / line.Baseline) : "?";
                target = line.Target > 0 ? Formatted("<= %.1fx", line.Target) : "";
                break;
            case LineKind::Value:
                ours = line.Ours < 0 ? "failed" : Formatted("%.2f ", line.Ours) + line.Unit;
                target = Formatted("<= %.1f ", line.Target) + line.Unit;
                break;
            case LineKind::Figure: ours = Formatted("%.4g ", line.Ours) + line.Unit; break;
        }
        over += Over(line);
        rows.push_back({line.Operation, ours, baseline, ratio, target, Verdict(line)});
    }
    std::array<std::size_t, 6> widths{};
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    // The operation and the verdict read from the left, the numbers from the right.
    const auto leftAligned = [](std::size_t column) { return column == 0 || column == 5; };
    std::printf("\n");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string text = "|";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string padding(widths[c] - rows[r][c].size(), ' ');
            text += " " + (leftAligned(c) ? rows[r][c] + padding : padding + rows[r][c]) + " |";
        }
        std::printf("%s\n", text.c_str());
        if (r == 0) {
            std::string rule = "|";
            for (std::size_t c = 0; c < widths.size(); ++c)
                rule += std::string(widths[c] + 1, '-') + (leftAligned(c) ? "-|" : ":|");
            std::printf("%s\n", rule.c_str());
        }
    }
    std::printf("\n%d line(s) over target\n", over);
    std::fflush(stdout);
    return over;
}
