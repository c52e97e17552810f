// One switch for each service; an errno that a service does not expect
// gives that service's catch-all code.
#include "platform/dos_codes.h"

#include <cerrno>

#include "platform/platform.h"

namespace qz {

uint8_t DosCodeForFileErrno(int error) {
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
      return dos::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBUSY:
    case ENOTEMPTY:
    case EMLINK:
    case EOPNOTSUPP:
      return dos::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EOVERFLOW:
      return dos::kDiskWriteError;
    case EROFS:
      return dos::kWriteProtected;
    case EIO:
      return dos::kDeviceWriteFault;
    case ENXIO:
    case ENODEV:
    case ETIMEDOUT:
    case EAGAIN:
    // A network drive that went away.
    case ESTALE:
    case ENOTCONN:
    case ENOLINK:
    case ECONNABORTED:
    case EHOSTDOWN:
    case EHOSTUNREACH:
      return dos::kDriveNotReady;
    case EBADF:
      return 6;  // DOS: invalid handle
    case EXDEV:
      return 17;  // DOS: not the same device
    case EMFILE:
    case ENFILE:
      return 4;  // DOS: too many open files
    case ENOMEM:
      return dos::kNotEnoughMemory;
    case EINVAL:
      return 12;  // DOS: invalid access code
    default:
      return 162;  // DOS: hardware failure, the catch-all of the critical errors
  }
}

uint8_t DosCodeForPrinterErrno(int error) {
  switch (error) {
    case 0:
      return 0;
    case ENOSPC:
      return dos::kOutOfPaper;
    case EBUSY:
    case ETIMEDOUT:
    case ENXIO:
    case ENODEV:
      return dos::kDriveNotReady;
    default:  // EIO, EPIPE, a device that could not be opened
      return dos::kDeviceWriteFault;
  }
}

int DosCodeForExecErrno(int error) {
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
    case ENOTDIR:
      return 2;
    case ENOMEM:
    case EAGAIN:
      return 8;
    case EACCES:
    case EPERM:
      return 5;
    case E2BIG:
      return 10;  // DOS: bad environment
    case ENOEXEC:
      return 11;  // DOS: bad format
    default:
      return 31;  // DOS: general failure
  }
}

}  // namespace qz
