// Linux errno values turned into the DOS result codes the editor reports.
#pragma once

#include <cstdint>

namespace qz {

// Result code of a failed file operation.
uint8_t DosCodeForFileErrno(int error);
// Result code of a failed printer operation.
uint8_t DosCodeForPrinterErrno(int error);
// DOS error code of a failed program execution.
int DosCodeForExecErrno(int error);

}  // namespace qz
