#include "engine/hotcode/Assembly.h"

#include "engine/hotcode/CodeLoadError.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace engine {

namespace {

// Mapped modules and their in-memory files. The file stays open while the module is mapped:
// a closed descriptor number could be handed out again, and the loader would then take a new
// module's path for the old one's.
struct LoadedModule {
    void* handle;
    int fd;
};

std::mutex& loadLock() {
    static std::mutex lock;
    return lock;
}

std::vector<LoadedModule>& loadedModules() {
    static std::vector<LoadedModule> modules;
    return modules;
}

bool isSharedObject(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t elfMagic[] = {0x7f, 'E', 'L', 'F'};
    return bytes.size() >= 64 && std::memcmp(bytes.data(), elfMagic, sizeof(elfMagic)) == 0;
}

int writeMemoryFile(std::span<const std::uint8_t> bytes) {
    const int fd = ::memfd_create("nolt-code-module", MFD_CLOEXEC);
    if (fd < 0) {
        throw CodeLoadError(std::string("code module: no in-memory file: ") + std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            throw CodeLoadError(std::string("code module: writing the in-memory file failed: ") + std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    return fd;
}

std::vector<CodeType> readTable(const NoltCodeModuleTable* table) {
    if (!table) {
        throw CodeLoadError("code module: its type table is missing");
    }
    if (table->abiVersion != kCodeModuleAbiVersion) {
        throw CodeLoadError("code module: type table version " + std::to_string(table->abiVersion) +
                            ", the runtime reads version " + std::to_string(kCodeModuleAbiVersion));
    }
    if (table->typeCount > 0 && !table->types) {
        throw CodeLoadError("code module: the type table lists types but holds none");
    }
    std::vector<CodeType> types;
    for (unsigned t = 0; t < table->typeCount; ++t) {
        const NoltCodeType& type = table->types[t];
        if (!type.name || (type.methodCount > 0 && !type.methods)) {
            throw CodeLoadError("code module: type " + std::to_string(t) + " of the type table is malformed");
        }
        std::vector<MethodInfo> methods;
        for (unsigned m = 0; m < type.methodCount; ++m) {
            const NoltCodeMethod& method = type.methods[m];
            if (!method.name) {
                throw CodeLoadError(std::string("code module: a method of type ") + type.name + " has no name");
            }
            methods.emplace_back(method.name, (method.flags & NOLT_METHOD_PUBLIC) != 0,
                                 (method.flags & NOLT_METHOD_STATIC) != 0, method.invoke);
        }
        types.emplace_back(type.name, std::move(methods));
    }
    return types;
}

} // namespace

Assembly::Assembly(std::vector<CodeType> types) : typeList(std::move(types)) {}

std::shared_ptr<Assembly> Assembly::Load(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        throw CodeLoadError("code module: no bytes");
    }
    if (!isSharedObject(bytes)) {
        throw CodeLoadError("code module: " + std::to_string(bytes.size()) + " bytes that are no shared object");
    }

    std::lock_guard guard(loadLock());
    const int fd = writeMemoryFile(bytes);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        ::close(fd);
        throw CodeLoadError(std::string("code module refused by the loader: ") + (reason ? reason : "unknown"));
    }
    loadedModules().push_back({handle, fd});

    auto entry = reinterpret_cast<NoltCodeModuleEntry>(::dlsym(handle, kCodeModuleEntry));
    if (!entry) {
        throw CodeLoadError(std::string("code module exports no type table (") + kCodeModuleEntry + ")");
    }
    return std::make_shared<Assembly>(readTable(entry()));
}

const CodeType* Assembly::GetType(std::string_view name) const {
    for (const auto& type : typeList) {
        if (type.name() == name) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace engine
