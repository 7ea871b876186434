#pragma once

#include <cstddef>
#include <string>

struct mpg123_handle_struct;

// One MP3 file decoded to interleaved 16-bit stereo at the file's own sample rate.
class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    static constexpr std::size_t BytesPerFrame = 4;  // two 16-bit channels

    // False, and nothing open, when the file cannot be read, is no regular file or holds no
    // MPEG audio. Opening never waits for a writer, as a FIFO would.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return Opened; }

    long Rate() const { return SampleRate; }
    // Sample frames in the whole file; -1 when unknown.
    long long LengthFrames() const { return Length; }

    // Fills up to `bytes` of `buffer` and returns how many it filled; `ended` is set at the
    // end of the file (possibly together with the last bytes) and on a decoding failure.
    std::size_t Read(unsigned char* buffer, std::size_t bytes, bool& ended);

    // Moves to the sample frame (limited to the file); returns where it went.
    long long SeekFrame(long long frame);

private:
    mpg123_handle_struct* Handle = nullptr;
    int Descriptor = -1;
    bool Opened = false;
    long SampleRate = 0;
    long long Length = -1;
};
