// Runs a fuzz target once over every file of the seed folders it is given, in name order, as
// libFuzzer would replay them, so that the tests see a past crash again without clang. A fault
// shows as the crash or sanitizer report of that input, named on the line before it; a folder
// that is missing or holds no file fails, so that a mistyped path never passes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    for (int i = 1; i < argc; ++i) {
        const auto files = inputsOf(argv[i]);
        if (files.empty()) {
            std::fprintf(stderr, "no seed files in %s\n", argv[i]);
            return 1;
        }
        for (const auto& file : files) {
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            const auto bytes = bytesOf(file);
            // libFuzzer never passes a null pointer, not even for an empty input.
            static const std::uint8_t none = 0;
            (void)LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
        }
        std::printf("replayed %zu seeds of %s\n", files.size(), argv[i]);
    }
    return 0;
}
