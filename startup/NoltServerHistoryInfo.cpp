/*
 * Converts one login record between JSON and the struct, field by field. Reading goes through a
 * DocumentReader that gathers problems; the overload without one makes its own and reports at the
 * end.
 */
#include "startup/NoltServerHistoryInfo.h"

#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"
#include "startup/DocumentReader.h"

namespace nolt {

namespace {
constexpr const char* kScope = "history";
}

void NoltServerHistoryInfo::FromJson(JSONClass& node) {
    DocumentReader reader("login history record");
    FromJson(node, reader);
    reader.Report();
}

void NoltServerHistoryInfo::FromJson(JSONClass& node, DocumentReader& reader) {
    roleName = reader.Text(node, "roleName", kScope);
    serverId = reader.Int(node, "serverId", kScope);
    level = reader.Int(node, "level", kScope);
    headId = reader.Int(node, "head", kScope);
    loginTime = reader.Long(node, "loginTime", kScope);
    roleId = reader.Long(node, "roleId", kScope);
}

std::shared_ptr<JSONClass> NoltServerHistoryInfo::ToJson() const {
    auto node = std::make_shared<JSONClass>();
    node->Add("roleName", JSONNodePtr(roleName));
    node->Add("serverId", JSONNodePtr(std::make_shared<JSONNumber>(serverId)));
    node->Add("level", JSONNodePtr(std::make_shared<JSONNumber>(level)));
    node->Add("head", JSONNodePtr(std::make_shared<JSONNumber>(headId)));
    // As text a 64-bit id keeps all its digits; a receiver that holds JSON numbers as doubles
    // would turn 9007199254740993 into 9007199254740992. loginTime below is written the same way.
    node->Add("roleId", JSONNodePtr(std::to_string(roleId)));
    node->Add("loginTime", JSONNodePtr(std::to_string(loginTime)));
    return node;
}

} // namespace nolt
