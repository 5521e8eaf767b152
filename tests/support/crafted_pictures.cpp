/*
 * Builds PNG files in memory for tests of picture reading: one put together chunk by chunk, one
 * encoded from noise, and one damaged after encoding.
 */
#include "support/crafted_pictures.h"

#include <array>
#include <random>

#include "engine/graphics/image.h"

namespace Testing {

using namespace Kiro;

namespace {

std::uint32_t Crc(std::string_view bytes) {
    std::uint32_t crc = 0xffffffff;
    for (const char byte : bytes) {
        // A char may be signed; without the cast a byte from 0x80 up would also flip the high
        // bits.
        crc ^= std::uint8_t(byte);
        // The subtraction gives a mask of all ones if the lowest bit is set, else 0, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

Bytes BigEndian(std::uint32_t value) { return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)}; }

Bytes Chunk(std::string_view type, std::string_view contents) {
    // The checksum covers type and contents, but not the length.
    const Bytes typed = Bytes(type) + Bytes(contents);
    return BigEndian(std::uint32_t(contents.size())) + typed + BigEndian(Crc(typed));
}

}  // namespace

Bytes LyingPng(int width, int height) {
    const Bytes header = BigEndian(std::uint32_t(width)) + BigEndian(std::uint32_t(height)) + Bytes{8, 6, 0, 0, 0};
    // The reader stops at the first picture data, so the noise there is found only once the pixels are allocated.
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", Bytes(17, '\x5a'));
}

Bytes NoisyPng(int side) {
    Image image(side, side);
    // The fixed seed makes equal sides give equal pixels.
    std::mt19937 noise(7);
    for (Color32& pixel : image.Pixels()) {
        const std::uint32_t value = noise();
        pixel = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), 255};
    }
    return image.EncodePng();
}

Bytes DamagedPng(int side) {
    Bytes file = NoisyPng(side);
    const std::size_t data = file.find("IDAT");
    // Inverts at most 64 bytes and spares the last 12, which are the closing IEND chunk.
    for (std::size_t i = data + (file.size() - data) / 2, end = std::min(file.size() - 12, i + 64); i < end; ++i) {
        file[i] = char(~file[i]);
    }
    return file;
}

}  // namespace Testing
