// Loaded into the save helper with LD_PRELOAD: counts the calls that write a save to the
// disk (write, fsync, close, rename) from the moment the helper arms it, and makes one of
// them fail, or kills the helper there.
//
//   OVRANE_FAULT_AT     the number of the call that fails (1 = the first); 0 or unset: none
//   OVRANE_FAULT_ERRNO  the error it fails with (ENOSPC, EIO, ... as a number)
//   OVRANE_KILL_AT      the number of the call at which the helper is killed (SIGKILL), as a
//                       crash or a power cut would end it: before the call is made, or just
//                       after it when OVRANE_KILL_AFTER is 1
//   OVRANE_FAULT_LOG    a file that receives one line per counted call:
//                       "<number> <call> <path>", ending with " failed" for the failing one;
//                       the path is the file written to, "folder <path>" for a folder,
//                       the new name for a rename
//
// The log is written by raw system calls, which the shim does not see.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Armed = false;
long Calls = 0;

long Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

std::string DescriptorPath(int descriptor) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    std::string path = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "?";
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) path = "folder " + path;
    return path;
}

void Log(const std::string& line) {
    const char* path = std::getenv("OVRANE_FAULT_LOG");
    if (path == nullptr) return;
    const long log = ::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (log < 0) return;
    ::syscall(SYS_write, log, line.data(), line.size());
    ::syscall(SYS_close, log);
}

// Counts and logs the call, and says whether it is the one to fail (errno is then set).
// Killed here when this is the call to be killed before.
bool Fails(const char* call, const std::string& path) {
    if (!Armed) return false;
    const long number = ++Calls;
    const bool fails = number == Setting("OVRANE_FAULT_AT");
    Log(std::to_string(number) + " " + call + " " + path + (fails ? " failed" : "") + "\n");
    if (number == Setting("OVRANE_KILL_AT") && Setting("OVRANE_KILL_AFTER") == 0)
        ::syscall(SYS_kill, ::getpid(), SIGKILL);
    if (fails) errno = static_cast<int>(Setting("OVRANE_FAULT_ERRNO"));
    return fails;
}

// After a counted call has been made: killed here when it is the call to be killed after.
template <typename Result>
Result Made(Result result) {
    if (Armed && Calls == Setting("OVRANE_KILL_AT") && Setting("OVRANE_KILL_AFTER") == 1) {
        const int error = errno;
        ::syscall(SYS_kill, ::getpid(), SIGKILL);
        errno = error;
    }
    return result;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void OvraneFaultArm() { Armed = true; }

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (Armed && Fails("write", DescriptorPath(descriptor))) return -1;
    return Made(real(descriptor, data, size));
}

int fsync(int descriptor) {
    static const auto real = Real<int (*)(int)>("fsync");
    if (Armed && Fails("fsync", DescriptorPath(descriptor))) return -1;
    return Made(real(descriptor));
}

// The descriptor is gone even when close reports an error, as on Linux.
int close(int descriptor) {
    static const auto real = Real<int (*)(int)>("close");
    if (!Armed) return real(descriptor);
    const bool fails = Fails("close", DescriptorPath(descriptor));
    const int error = errno;
    const int result = Made(real(descriptor));
    if (!fails) return result;
    errno = error;
    return -1;
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (Armed && Fails("rename", to)) return -1;
    return Made(real(from, to));
}

}  // extern "C"
