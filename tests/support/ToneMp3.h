#pragma once

#include <string>
#include <vector>

// Real MP3 songs that sound: a sine tone written as a WAV file and encoded by `lame`, and a
// measure of what a recording of it holds.

// A 44.1 kHz stereo MP3 of a sine tone at half of full scale. False, with the reason in
// `problem`, when it could not be made (no `lame`, say).
bool WriteToneMp3(const std::string& path, double seconds, double frequency, std::string& problem);
// The same encoded with these options of `lame` in place of its 128 kbit/s ("-V", "2").
bool WriteToneMp3(const std::string& path, double seconds, double frequency, std::string& problem,
                  const std::vector<std::string>& lameOptions);

// What a recording (16-bit little-endian stereo at `rate`) holds of a tone, from its left
// channel, in blocks of 10 ms: a block whose level is above a hundredth of full scale counts
// as sound.
//
// The frequency is the median of the frequencies measured over each 50 ms of unbroken sound,
// each from the time between its first and last rising zero crossing. A recording of a busy
// machine has its flaws (a stretch dropped, a gap of silence) and every song its edges, where
// the decoder rings about zero with many small crossings; they spoil a few stretches, which
// the median passes over, while a wrong tone or none moves it.
struct HeardTone {
    double Seconds = 0;    // how long sound was heard
    double Level = 0;      // its root mean square over the blocks with sound, 1.0 = full scale
    double Frequency = 0;  // as above; 0 when no 50 ms of sound were heard
};
HeardTone MeasureTone(const std::string& samples, long rate);
