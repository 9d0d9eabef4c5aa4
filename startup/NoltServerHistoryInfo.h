#pragma once
// One record of the player's login history: which role logged in to which server, and when.
// FromJson reads missing or mistyped members as absent values (one error line per document);
// ToJson writes the form the login server takes, role id and login time as decimal text.

#include <cstdint>
#include <memory>
#include <string>

namespace nolt {

class DocumentReader;
class JSONClass;

struct NoltServerHistoryInfo {
    std::int64_t roleId = 0;
    std::string roleName;
    std::int32_t serverId = 0;
    std::int32_t level = 0;
    std::int32_t headId = 0;
    std::int64_t loginTime = 0;

    // Reads one record and logs its own error line when members were missing or mistyped.
    void FromJson(JSONClass& node);
    // Reads one record of a document whose reader reports for the whole document.
    void FromJson(JSONClass& node, DocumentReader& reader);
    [[nodiscard]] std::shared_ptr<JSONClass> ToJson() const;
};

} // namespace nolt
