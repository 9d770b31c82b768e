/*
 * Gives format parsers a read-only window on a span of bytes. Every read checks its bounds and
 * gives nothing rather than reading past the end, and slices give smaller views of the same bytes.
 * Integers are built byte by byte, so the host's own byte order never matters.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavilune {

// Bounds-checked little- and big-endian reads from untrusted bytes. Offsets are 64-bit so
// that adding any two 32-bit fields read from a file cannot overflow.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    const std::uint8_t* data() const { return bytes_.data(); }

    // Comparing offset with the size first keeps size - offset from wrapping: with 10 bytes,
    // offset 8 and length 4 give 4 <= 2, which is false, and offset 12 fails before the
    // subtraction is reached.
    bool contains(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    std::optional<ByteView> slice(std::uint64_t offset, std::uint64_t length) const {
        if (!contains(offset, length)) return std::nullopt;
        return ByteView(bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
    }

    std::optional<std::uint8_t> u8(std::uint64_t offset) const {
        if (!contains(offset, 1)) return std::nullopt;
        return bytes_[static_cast<std::size_t>(offset)];
    }

    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!contains(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(at(offset) | at(offset + 1) << 8);
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!contains(offset, 4)) return std::nullopt;
        return at(offset) | at(offset + 1) << 8 | at(offset + 2) << 16 | at(offset + 3) << 24;
    }

    std::optional<std::uint32_t> u32_big_endian(std::uint64_t offset) const {
        if (!contains(offset, 4)) return std::nullopt;
        return at(offset) << 24 | at(offset + 1) << 16 | at(offset + 2) << 8 | at(offset + 3);
    }

private:
    // Widening each byte to 32 bits before the callers shift it keeps at(offset + 3) << 24
    // unsigned.
    std::uint32_t at(std::uint64_t offset) const { return bytes_[static_cast<std::size_t>(offset)]; }

    std::span<const std::uint8_t> bytes_;
};

}  // namespace tavilune
