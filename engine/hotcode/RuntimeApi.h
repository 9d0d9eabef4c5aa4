#pragma once
// The hot-update runtime's metadata service: the compiled platform libraries the runtime was
// built against, and loading their metadata images from bytes. A load answers with a result code
// (a bad or unknown image is a code, not an error); no bytes at all raise CodeLoadError. Every
// load is recorded in order, so callers and tests can see what was asked. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Superset: the supplied image may hold more than what was compiled into the program.
enum class HomologousImageMode { Consistent, SuperSet };

enum class LoadImageErrorCode { OK = 0, BAD_IMAGE, AOT_ASSEMBLY_NOT_FIND, HOMOLOGOUS_ASSEMBLY_HAS_LOADED };

class RuntimeApi {
public:
    struct ImageLoad {
        std::string name; // the image's own name; empty when it could not be read
        HomologousImageMode mode;
        LoadImageErrorCode result;
    };

    // File names of the compiled libraries, in the order the launcher loads their metadata.
    [[nodiscard]] static const std::vector<std::string>& CompiledImageNames();

    [[nodiscard]] static LoadImageErrorCode LoadMetadataForAOTAssembly(std::span<const std::uint8_t> image,
                                                                       HomologousImageMode mode);
    [[nodiscard]] static const std::vector<ImageLoad>& LoadedImages();
};

[[nodiscard]] const char* ToString(LoadImageErrorCode code);

} // namespace engine
