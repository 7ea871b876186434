#include "support/ToneMp3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace {

constexpr long ToneRate = 44100;

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::string SineWav(double seconds, double frequency) {
    const auto frames = static_cast<std::uint32_t>(seconds * ToneRate);
    const std::uint32_t dataBytes = frames * 4;
    std::string wav = "RIFF";
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // plain PCM
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, ToneRate, 4);
    PutLittleEndian(wav, ToneRate * 4, 4);
    PutLittleEndian(wav, 4, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    constexpr double Pi = 3.14159265358979323846;
    for (std::uint32_t k = 0; k < frames; ++k) {
        const auto sample =
            static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2 * Pi * frequency * k / ToneRate)));
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

}  // namespace

bool WriteToneMp3(const std::string& path, double seconds, double frequency, std::string& problem) {
    return WriteToneMp3(path, seconds, frequency, problem, {"-b", "128"});
}

bool WriteToneMp3(const std::string& path, double seconds, double frequency, std::string& problem,
                  const std::vector<std::string>& lameOptions) {
    const std::string wav = path + ".wav";
    WriteBytes(wav, SineWav(seconds, frequency));
    std::vector<std::string> command{"lame", "--silent"};
    command.insert(command.end(), lameOptions.begin(), lameOptions.end());
    command.push_back(wav);
    command.push_back(path);
    const int result = RunProgram(command, 30000);
    std::filesystem::remove(wav);
    if (result == 0 && std::filesystem::exists(path)) return true;
    problem = "lame could not make " + path + " (exit " + std::to_string(result) + "; is lame installed?)";
    return false;
}

namespace {

// The frequency of the tone over frames [first, last), from its rising zero crossings that
// come up from below a quarter of the stretch's peak: a smaller swing (the ringing at a
// song's edge) is no cycle. 0 when fewer than two cycles are there.
template <typename Sample>
double FrequencyOver(const Sample& sample, std::size_t first, std::size_t last, long rate) {
    double peak = 0;
    for (std::size_t k = first; k < last; ++k) peak = std::max(peak, std::abs(sample(k)));
    const double band = peak / 4;
    bool low = false;
    double firstCrossing = -1, lastCrossing = -1;
    long cycles = -1;
    for (std::size_t k = first + 1; k < last; ++k) {
        if (sample(k) < -band) low = true;
        if (!low || sample(k - 1) >= 0 || sample(k) < 0) continue;
        low = false;
        // Where the line between the two samples meets zero.
        const double at = static_cast<double>(k - 1) + sample(k - 1) / (sample(k - 1) - sample(k));
        if (firstCrossing < 0) firstCrossing = at;
        lastCrossing = at;
        ++cycles;
    }
    if (cycles < 2) return 0;
    return static_cast<double>(cycles) * static_cast<double>(rate) / (lastCrossing - firstCrossing);
}

}  // namespace

HeardTone MeasureTone(const std::string& samples, long rate) {
    const std::size_t frames = samples.size() / 4;
    const auto left = [&](std::size_t frame) {
        const auto low = static_cast<unsigned char>(samples[frame * 4]);
        const auto high = static_cast<unsigned char>(samples[frame * 4 + 1]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))) / 32768.0;
    };
    const auto block = static_cast<std::size_t>(rate / 100);
    constexpr std::size_t BlocksPerStretch = 5;
    HeardTone heard;
    double squares = 0;
    std::size_t soundFrames = 0, soundBlocksInARow = 0;
    std::vector<double> frequencies;
    for (std::size_t start = 0; start + block <= frames; start += block) {
        double blockSquares = 0;
        for (std::size_t k = start; k < start + block; ++k) blockSquares += left(k) * left(k);
        if (std::sqrt(blockSquares / static_cast<double>(block)) < 0.01) {
            soundBlocksInARow = 0;
            continue;
        }
        squares += blockSquares;
        soundFrames += block;
        if (++soundBlocksInARow % BlocksPerStretch == 0) {
            const double frequency = FrequencyOver(left, start + block - BlocksPerStretch * block, start + block, rate);
            if (frequency > 0) frequencies.push_back(frequency);
        }
    }
    if (soundFrames == 0) return heard;
    heard.Seconds = static_cast<double>(soundFrames) / static_cast<double>(rate);
    heard.Level = std::sqrt(squares / static_cast<double>(soundFrames));
    if (!frequencies.empty()) {
        std::nth_element(frequencies.begin(), frequencies.begin() + frequencies.size() / 2, frequencies.end());
        heard.Frequency = frequencies[frequencies.size() / 2];
    }
    return heard;
}
