#include "Mp3Decoder.h"

#include <algorithm>
#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

Mp3Decoder::Mp3Decoder() {
    int error = MPG123_OK;
    Handle = mpg123_new(nullptr, &error);
    if (Handle == nullptr) return;
    mpg123_param(Handle, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Only 16-bit stereo comes out, at whatever rate the file has, so the samples can be
    // scaled for volume and balance in one simple way.
    mpg123_format_none(Handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t k = 0; k < rateCount; ++k) mpg123_format(Handle, rates[k], MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

Mp3Decoder::~Mp3Decoder() {
    Close();
    if (Handle != nullptr) mpg123_delete(Handle);
}

bool Mp3Decoder::Open(const std::string& path) {
    Close();
    if (Handle == nullptr) return false;
    // Opened without waiting: a FIFO named like a song would otherwise block until someone
    // writes to it. Only a regular file is a song; a FIFO, folder or device is passed over
    // like a file that holds no MP3.
    Descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (Descriptor < 0 || ::fstat(Descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(Descriptor, F_SETFL, O_RDONLY) != 0 || mpg123_open_fd(Handle, Descriptor) != MPG123_OK) {
        Close();
        return false;
    }
    Opened = true;
    int channels = 0;
    int encoding = 0;
    // Scanning reads only the frame headers and gives the true length also for files
    // without a header frame.
    if (mpg123_scan(Handle) != MPG123_OK || mpg123_getformat(Handle, &SampleRate, &channels, &encoding) != MPG123_OK ||
        SampleRate <= 0) {
        Close();
        return false;
    }
    const off_t length = mpg123_length(Handle);
    Length = length < 0 ? -1 : static_cast<long long>(length);
    return true;
}

void Mp3Decoder::Close() {
    if (Opened) mpg123_close(Handle);
    // mpg123 reads through the descriptor but leaves it to its owner.
    if (Descriptor >= 0) ::close(Descriptor);
    Descriptor = -1;
    Opened = false;
    SampleRate = 0;
    Length = -1;
}

std::size_t Mp3Decoder::Read(unsigned char* buffer, std::size_t bytes, bool& ended) {
    ended = false;
    if (!Opened) {
        ended = true;
        return 0;
    }
    std::size_t filled = 0;
    while (filled < bytes) {
        std::size_t done = 0;
        const int result = mpg123_read(Handle, buffer + filled, bytes - filled, &done);
        filled += done;  // the last call at the end of the file can still hand out bytes
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK) {
            ended = true;
            break;
        }
        if (done == 0) break;
    }
    return filled - filled % BytesPerFrame;
}

long long Mp3Decoder::SeekFrame(long long frame) {
    if (!Opened) return 0;
    if (Length >= 0) frame = std::min(frame, Length);
    const off_t reached = mpg123_seek(Handle, static_cast<off_t>(std::max(frame, 0LL)), SEEK_SET);
    return reached < 0 ? 0 : static_cast<long long>(reached);
}
