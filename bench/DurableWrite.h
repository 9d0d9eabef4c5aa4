#pragma once
// The disk's share of a forced update on its own: files written whole by as many writers as the
// update has, each taking the next file, then one flush of the file system, as the update must
// before its records name them; and their removal, whose released blocks are flushed too, so that
// it costs nothing in the next timing.

#include "engine/io/File.h"
#include "startup/NoltForceFileList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// bodyOf(i) is the body of names[i]; it must stay valid while the writers run.
inline void WriteDurably(const std::filesystem::path& folder, const std::vector<std::string>& names,
                         const std::function<const std::string&(std::size_t)>& bodyOf) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> writers;
    for (int i = 0; i < nolt::NoltForceFileList::kWriters; ++i) {
        writers.emplace_back([&] {
            for (std::size_t file = next++; file < names.size(); file = next++) {
                const std::string& body = bodyOf(file);
                engine::File::WriteAllBytesDeferred(
                    folder / names[file], std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    engine::File::SyncFileSystem(folder);
}

inline void RemoveDurably(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    engine::File::SyncFileSystem(std::filesystem::temp_directory_path());
}

} // namespace bench
