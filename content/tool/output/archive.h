#pragma once

#include <string>
#include <vector>

#include "engine/io/files.h"

namespace Content {

struct NamedFile {
    std::string name;
    Kiro::Bytes bytes;
};

/// A ZIP archive of the files in their order, without compression and without a trace of when it was made.
Kiro::Bytes Zip(const std::vector<NamedFile>& files);

/// Appends the lowest `size` bytes of the value, least significant first.
void AppendLittleEndian(Kiro::Bytes& bytes, std::size_t value, int size);

}  // namespace Content
