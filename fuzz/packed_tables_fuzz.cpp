// The dependency table, the packaged language table and an updated language file read from
// arbitrary bytes. Bad data must end in PackedTableError, never a crash or a large allocation;
// whatever reads must write back to bytes that read the same.

#include "resources/PackedTableError.h"
#include "resources/PackedTables.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nolt::PackedTables;
    try {
        const auto list = PackedTables::ReadDependencyTable({data, size});
        if (PackedTables::ReadDependencyTable(PackedTables::WriteDependencyTable(list)) != list) {
            std::abort();
        }
    } catch (const nolt::PackedTableError&) {
    }
    for (const bool withLanguages : {true, false}) {
        try {
            const auto table = PackedTables::ReadLanguageTable({data, size}, withLanguages);
            const auto again =
                PackedTables::ReadLanguageTable(PackedTables::WriteLanguageTable(table, withLanguages), withLanguages);
            if (again.bundles != table.bundles || again.languages != table.languages) {
                std::abort();
            }
        } catch (const nolt::PackedTableError&) {
        }
    }
    return 0;
}
