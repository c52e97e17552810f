// The forms a text takes in memory and on disk.
#pragma once

#include <cstdint>

namespace qz {

// How a window's text stands on disk. A DOS text is written as it is held,
// with its end mark. A Unix text holds each LF line end as CR LF, and its
// file has LF line ends and no end mark; the Unix form holds each
// character as its code page 437 byte and writes it as UTF-8, the other
// two keep their bytes as they are: UTF-8 with characters that code page
// 437 lacks, or bytes that are not UTF-8 at all.
enum class TextForm : uint8_t { Dos, Unix, UnixUtf8, UnixBytes };

}  // namespace qz
