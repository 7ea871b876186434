#pragma once

#include <functional>
#include <string>
#include <vector>

// A benchmark measures the program's operation and a baseline doing the same plain work in
// the same run, and judges their ratio against a target, so a result does not depend on how
// fast this particular machine is. One run swings by a third on a busy machine, so a line
// is never one run: the operation and its baseline take turns (ours, baseline, ours, ...)
// at least five times each, and the line compares their medians. Every line goes into one
// table, printed when all suites have run; the program exits with status 1 when a line is
// over its target (or could not be measured).

// One side of a comparison: `Work` is timed, `Prepare` runs before each timing, untimed.
struct BenchSide {
    std::function<void()> Work;
    std::function<void()> Prepare = {};
};

struct BenchComparisonOptions {
    int Rounds = 5;           // timings of each side (at least five)
    bool SettleDisk = false;  // settle the disk before each timing too, not only before the line
};

// Settles the disk, times both sides in turns after one untimed warm-up of each, and adds
// the line to the table: the two medians in seconds, their ratio, and whether it is within `target`.
// A target of 0 makes the line a figure for the reader, never over.
void CompareInterleaved(const std::string& operation, const BenchSide& ours, const BenchSide& baseline, double target,
                        BenchComparisonOptions options = {});

// The median of `repetitions` (at least five) timed runs of `work`, in seconds; `prepare`
// runs before each, untimed. The name is older than the median: lines that time their two
// sides apart still get the steadier figure. Prefer CompareInterleaved.
double BestSeconds(int repetitions, const std::function<void()>& work, const std::function<void()>& prepare = {});

// The median of `values` (0 for none).
double Median(std::vector<double> values);

// Writes out what earlier benchmarks left for the disk and waits until the kernel has no
// more than a little waiting to be written (at most a few seconds), so that pending
// write-back of a previous line does not slow the next one.
void SettleDisk();
// The older name of SettleDisk.
inline void QuietDisk() { SettleDisk(); }

// Gives the memory that the heap holds free back to the system, so that the next timed run
// pays for the memory it touches as a fresh process does. Lines whose sides allocate very
// different amounts call it before each side: otherwise one side runs on memory that the
// other side's run has just left behind.
void ReleaseFreeMemory();

// A folder in memory (tmpfs) for lines that compare a codec with plain reads and writes: a
// flush there costs nothing, so neither side pays for the disk. The system's temporary
// folder when the machine has no /dev/shm.
std::string MemoryFolderBase();

// The folder the program keeps its library in when run from here (its data folder, which for
// a program in a build folder is that folder): the lines "on the disk" save there, since the
// system's temporary folder is a tmpfs on many machines, where a flush costs nothing.
std::string LibraryFolderBase();

// The kind of file system `path` is on ("ext4", "tmpfs", "xfs", ...), for a line's label.
std::string FileSystemNameOf(const std::string& path);

// A fresh folder under `base`, removed with everything in it when the object goes; Path()
// ends with the separator.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& base);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
};

// Plain file work for baselines: one open, write (or read) and close, without a flush.
bool WritePlainFile(const std::string& path, const std::string& bytes);
bool ReadPlainFile(const std::string& path, std::string& bytes);

// Adds lines measured elsewhere to the table: a ratio of two times, a value with its
// unit and target (a negative value says it could not be measured: FAILED), a figure
// without target.
void ReportRatio(const std::string& name, double ours, double baseline, double target);
void ReportValue(const std::string& name, double value, const std::string& unit, double target);
void ReportFigure(const std::string& name, double value, const std::string& unit);

// Prints the table of every line so far; returns the number of lines over target or failed.
int PrintBenchTable();

// Each benchmark file registers its suites with a file-scope BenchSuite object; the
// program runs them in name order, or only those whose name contains the first argument.
struct BenchSuite {
    BenchSuite(std::string name, std::function<void()> run);
};

std::vector<std::pair<std::string, std::function<void()>>>& RegisteredBenchSuites();

// A task that runs in a fresh process of the benchmark program, for figures that the
// earlier suites would spoil (the memory a fresh process needs). It prints one number.
struct BenchTask {
    BenchTask(std::string name, std::function<double()> run);
};

std::vector<std::pair<std::string, std::function<double()>>>& RegisteredBenchTasks();

// Runs a registered task in a new process and returns its number (-1 when it failed).
double RunTaskInFreshProcess(const std::string& name);

// Runs a registered task in a new process with `environment` added, its output passed
// over, and returns the seconds from the start of the process to its end (-1 when it
// failed). For lines that count what a fresh program pays: loading its libraries, making
// its first window.
double SecondsOfTaskInFreshProcess(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& environment = {});

// Prints the scale table (bench/ScaleBench.cpp) for 1,000 songs and ten times as many up to
// `largest`; 1 when a step failed.
int RunScaleTable(long largest);
