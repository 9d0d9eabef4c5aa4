// Runs a sequence of reads chosen by the input over the input itself, and checks that writing
// what was read measures and writes the same number of bytes.
#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using nolt::XBuffer;

// Reads one item of kind `op` at `offset` and writes it back at `out`.
void roundTrip(std::uint8_t op, std::span<const std::uint8_t> in, std::int32_t& offset, std::span<std::uint8_t> out,
               std::int32_t& at) {
    switch (op % 10) {
    case 0:
        XBuffer::WriteInt(XBuffer::ReadInt(in, offset), out, at);
        break;
    case 1:
        XBuffer::WriteShort(XBuffer::ReadShort(in, offset), out, at);
        break;
    case 2:
        XBuffer::WriteLong(XBuffer::ReadLong(in, offset), out, at);
        break;
    case 3:
        XBuffer::WriteFloat(XBuffer::ReadFloat(in, offset), out, at);
        break;
    case 4:
        XBuffer::WriteDouble(XBuffer::ReadDouble(in, offset), out, at);
        break;
    case 5:
        XBuffer::WriteByte(XBuffer::ReadByte(in, offset), out, at);
        break;
    case 6:
        XBuffer::WriteSByte(XBuffer::ReadSByte(in, offset), out, at);
        break;
    case 7:
        XBuffer::WriteBool(XBuffer::ReadBool(in, offset), out, at);
        break;
    case 8:
        XBuffer::WriteBytes(XBuffer::ReadBytes(in, offset), out, at);
        break;
    default:
        XBuffer::WriteString(XBuffer::ReadString(in, offset), out, at);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t opCount = data[0] % 16;
    if (size < 1 + opCount) {
        return 0;
    }
    const std::span<const std::uint8_t> ops(data + 1, opCount);
    const std::span<const std::uint8_t> in(data + 1 + opCount, size - 1 - opCount);

    std::vector<std::uint8_t> measured;
    std::vector<std::uint8_t> written(in.size());
    std::int32_t readAt = 0;
    std::int32_t measureAt = 0;
    std::int32_t writeAt = 0;
    for (const std::uint8_t op : ops) {
        const std::int32_t before = readAt;
        try {
            std::int32_t replay = readAt;
            roundTrip(op, in, readAt, measured, measureAt);
            roundTrip(op, in, replay, written, writeAt);
        } catch (const nolt::XBufferOutOfIndexException&) {
            if (readAt != before) {
                __builtin_trap();
            }
            break;
        }
    }
    // What was read writes back to the same bytes in the same length, measured or real.
    if (measureAt != readAt || writeAt != readAt) {
        __builtin_trap();
    }
    // Bool reads turn any non-zero byte into 1; every other item is copied exactly.
    bool readsBool = false;
    for (const std::uint8_t op : ops) {
        readsBool = readsBool || op % 10 == 7;
    }
    if (!readsBool && !std::equal(in.begin(), in.begin() + readAt, written.begin())) {
        __builtin_trap();
    }
    return 0;
}
