// Loaded with LD_PRELOAD, it fails with EIO every open of a path that ends with the text in FAILING_OPEN, as a disk
// that has gone bad does. FAILING_OPEN_AFTER (seconds after the first open) and FAILING_OPEN_FOR (seconds) narrow
// down when. With FAILING_OPEN_HOW=read the open succeeds and each read of what it opened fails instead. Built
// without the sanitizers, so that it can be loaded into any program of the build.

#include <dlfcn.h>
#include <fcntl.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {

double SecondsSinceFirstOpen() {
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

bool Fails(const char* path) {
    const double since = SecondsSinceFirstOpen();
    const char* ending = std::getenv("FAILING_OPEN");
    if (!path || !ending || !*ending || !std::string_view(path).ends_with(ending)) return false;
    const char* after = std::getenv("FAILING_OPEN_AFTER");
    const char* lasting = std::getenv("FAILING_OPEN_FOR");
    const double from = after ? std::atof(after) : 0;
    return since >= from && (!lasting || since < from + std::atof(lasting));
}

template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// The mode that comes after the flags when they make a file.
mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

/// Descriptors whose reads fail, for FAILING_OPEN_HOW=read.
std::array<std::atomic<bool>, 65536> unreadable{};

bool FailsReads() {
    const char* how = std::getenv("FAILING_OPEN_HOW");
    return how && std::string_view(how) == "read";
}

/// The descriptor that a real open gave, marked when its reads are to fail.
int Marked(int file) {
    if (file >= 0 && std::size_t(file) < unreadable.size()) unreadable[std::size_t(file)] = true;
    return file;
}

bool Unreadable(int file) {
    return file >= 0 && std::size_t(file) < unreadable.size() && unreadable[std::size_t(file)];
}

using Open = int(const char*, int, ...);
using OpenAt = int(int, const char*, int, ...);

/// What `open` gives for `path`: its file, one whose reads fail, or a failure of its own.
template <class RealOpen>
int Opened(const char* path, RealOpen open) {
    if (!Fails(path)) return open();
    if (FailsReads()) return Marked(open());
    errno = EIO;
    return -1;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static auto* const real = Real<Open>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Opened(path, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
    static auto* const real = Real<Open>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Opened(path, [&] { return real(path, flags, mode); });
}

int openat(int folder, const char* path, int flags, ...) {
    static auto* const real = Real<OpenAt>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Opened(path, [&] { return real(folder, path, flags, mode); });
}

int openat64(int folder, const char* path, int flags, ...) {
    static auto* const real = Real<OpenAt>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Opened(path, [&] { return real(folder, path, flags, mode); });
}

ssize_t read(int file, void* buffer, size_t size) {
    static auto* const real = Real<ssize_t(int, void*, size_t)>("read");
    if (!Unreadable(file)) return real(file, buffer, size);
    errno = EIO;
    return -1;
}

int close(int file) {
    static auto* const real = Real<int(int)>("close");
    if (file >= 0 && std::size_t(file) < unreadable.size()) unreadable[std::size_t(file)] = false;
    return real(file);
}

}  // extern "C"
