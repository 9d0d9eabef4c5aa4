#pragma once
// A file kept open for appending, the way a log keeps its day file. Each Append adds all of its
// bytes or none (a part the disk took is cut off again), through a descriptor opened for
// appending, so callers that serialise their appends get whole records in order. The file can be
// removed or replaced under it: StillNamed says whether the path still names the open file.
// Failures throw IoError naming the path; File's write-fault hook applies to each Append. One
// thread at a time.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

class AppendFile {
public:
    // Opens the file, creating it when missing; its folder must exist.
    explicit AppendFile(std::filesystem::path path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    void Append(std::span<const std::uint8_t> data);
    void Append(std::string_view text);
    // False once the file was removed, replaced or renamed: appends would reach no reader.
    [[nodiscard]] bool StillNamed() const;
    // Closes the file now, reporting a failure that only the close tells; the destructor closes
    // quietly. No append may follow.
    void Close();

private:
    std::filesystem::path filePath;
    int descriptor = -1;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

} // namespace engine
