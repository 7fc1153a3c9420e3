#pragma once
// While a NoFreeDescriptor lives this process opens no more files: its descriptor
// limit stands at its lowest free descriptor, so that the next open fails for want
// of one (EMFILE), as it does in a program that has as many files open as the
// system lets it. No file is opened to bring it about.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace velda::frontend::testing {

class NoFreeDescriptor {
public:
    NoFreeDescriptor()
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        const int lowest = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        rlimit none = before_;
        none.rlim_cur = static_cast<rlim_t>(lowest);
        ::setrlimit(RLIMIT_NOFILE, &none);
        ::close(lowest);
    }
    ~NoFreeDescriptor() { ::setrlimit(RLIMIT_NOFILE, &before_); }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit before_{};
};

}  // namespace velda::frontend::testing
