/*
 * Maps the errno of a failed file operation to the error number that the message catalogue is
 * asked for.
 */
#include "shell/velda_error.h"

#include <cerrno>

namespace velda::frontend {

int FileErrorNumber(int errnoValue, bool forOutput)
{
    using namespace error_numbers;
    switch (errnoValue) {
    case ENOENT: return forOutput ? PathNotFound : FileNotFound;
    case ENOTDIR: return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return BadFileMode;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return BadFileName;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case ENXIO:
    case ENODEV:
    case EIO: return DeviceUnavailable;
    // Any code not listed, 0 included, becomes 75, so the caller has a number to show in every
    // case.
    default: return PathFileAccess;
    }
}

}  // namespace velda::frontend
