/*
 * Builds a ZIP archive in memory. Zip goes through the files once, growing the archive and its
 * directory side by side, and appends the directory and the closing record at the end. The date is
 * a constant, so equal files give equal bytes.
 */
#include "content/tool/output/archive.h"

#include <array>
#include <cstdint>

namespace Content {

namespace {

// The CRC-32 that ZIP prescribes, one byte at a time through a table made at compile time. The
// bytes "123456789" give 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes) {
    static constexpr auto Table = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < table.size(); ++i) {
            table[i] = i;
            for (int bit = 0; bit < 8; ++bit) table[i] = table[i] >> 1 ^ (table[i] & 1 ? 0xEDB88320 : 0);
        }
        return table;
    }();
    std::uint32_t crc = ~0u;
    for (const unsigned char byte : bytes) crc = Table[(crc ^ byte) & 255] ^ crc >> 8;
    return ~crc;
}

/// The fields that an entry's own header and its line in the directory share.
Kiro::Bytes Description(const NamedFile& file) {
    constexpr std::size_t Version = 10, FirstDayOf1980 = 0x21;
    Kiro::Bytes fields;
    AppendLittleEndian(fields, Version, 2);
    fields.append(6, '\0');  // flags, method, time
    AppendLittleEndian(fields, FirstDayOf1980, 2);
    AppendLittleEndian(fields, Crc32(file.bytes), 4);
    // The compressed and the plain size, which are equal for stored files.
    AppendLittleEndian(fields, file.bytes.size(), 4);
    AppendLittleEndian(fields, file.bytes.size(), 4);
    AppendLittleEndian(fields, file.name.size(), 2);
    fields.append(2, '\0');  // no extra field
    return fields;
}

}  // namespace

void AppendLittleEndian(Kiro::Bytes& bytes, std::size_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += char(value >> 8 * i & 255);
}

Kiro::Bytes Zip(const std::vector<NamedFile>& files) {
    Kiro::Bytes archive, directory;
    for (const auto& file : files) {
        const auto description = Description(file);
        directory += "PK\1\2";
        // A directory line starts with two versions, the one that made the entry and the one
        // needed to read it; the entry's header has only the second.
        directory += description.substr(0, 2) + description;
        directory.append(10, '\0');  // comment, disk, attributes
        // The offset of the entry's header, so it has to be taken before the entry is appended.
        AppendLittleEndian(directory, archive.size(), 4);
        directory += file.name;
        archive += "PK\3\4" + description + file.name + file.bytes;
    }
    const std::size_t directoryStart = archive.size();
    archive += directory + "PK\5\6";
    archive.append(4, '\0');  // disks
    AppendLittleEndian(archive, files.size(), 2);
    AppendLittleEndian(archive, files.size(), 2);
    AppendLittleEndian(archive, directory.size(), 4);
    AppendLittleEndian(archive, directoryStart, 4);
    archive.append(2, '\0');  // no comment
    return archive;
}

}  // namespace Content
