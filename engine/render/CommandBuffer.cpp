/*
 * Turns every recording call into one tagged entry appended to a list; matrices go to a second
 * array that entries address by first index and count. Names are kept as ids plus views into the
 * interned table, so an entry owns no string. Entries share one set of fields across all command
 * types, so a field's meaning depends on the type: code that executes the list has to read it by
 * the convention used here. The render context is a friend and can reach the recorded entries
 * directly.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/GraphicsCaps.h"
#include "engine/render/InternedNames.h"

namespace engine {

// The buffer holds only a view of its name, so the name is interned first; a view of the caller's
// string could dangle once that string is gone.
CommandBuffer::CommandBuffer(std::string_view name) : bufferName(InternedNames::Intern(name)) {}

void CommandBuffer::SetName(std::string_view value) {
    // An unchanged name skips the table lookup, the usual case when a pooled buffer is reused for
    // the same job.
    if (value != bufferName) {
        bufferName = InternedNames::Intern(value);
    }
}

// Both arrays are emptied together because entries index into the matrices. Clearing the entries
// also drops their shared references to materials.
void CommandBuffer::Clear() {
    list.clear();
    matrices.clear();
}

// The returned reference points into the vector, so it holds only until the next entry is added;
// callers fill it in before recording anything else.
CommandBuffer::Command& CommandBuffer::add(RenderCommandType type) {
    auto& command = list.emplace_back();
    command.type = type;
    return command;
}

CommandBuffer::Command& CommandBuffer::addNamed(RenderCommandType type, int nameId) {
    auto& command = add(type);
    command.nameId = nameId;
    // An id the table never handed out, such as -1, gives an empty name here.
    command.name = InternedNames::Name(nameId);
    return command;
}

// A command's matrices must lie side by side, since only the first index is stored: add them all
// before another command adds its own. With 3 matrices already stored, SetViewProjectionMatrices
// gets firstMatrix 3 and matrixCount 2, so view is at 3 and projection at 4.
void CommandBuffer::addMatrix(Command& command, const Matrix4x4& matrix) {
    if (command.matrixCount == 0) {
        command.firstMatrix = static_cast<std::uint32_t>(matrices.size());
    }
    matrices.push_back(matrix);
    ++command.matrixCount;
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter) {
    // The size is checked before the entry is added, so a throw leaves the list as it was.
    RenderTexture::CheckSize(InternedNames::Name(nameId), desc.width, desc.height);
    auto& command = addNamed(RenderCommandType::GetTemporaryRT, nameId);
    command.target = nameId;
    command.descriptor = desc;
    command.filter = filter;
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    // The coarse format is resolved at recording, so a later change of the device defaults does
    // not reach this command.
    GetTemporaryRT(nameId, width, height, depthBuffer, filter, GraphicsCaps::GetGraphicsFormat(format));
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   GraphicsFormat format) {
    GetTemporaryRT(nameId, RenderTextureDescriptor(width, height, format, depthBuffer), filter);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    addNamed(RenderCommandType::ReleaseTemporaryRT, nameId).target = nameId;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest) {
    Blit(source, dest, nullptr, -1);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         const std::shared_ptr<Material>& material, int pass) {
    auto& command = add(RenderCommandType::Blit);
    command.source = source;
    command.target = dest;
    command.material = material;
    command.pass = pass;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    auto& command = add(RenderCommandType::SetRenderTarget);
    // With no separate depth field, the colour target goes into target and the depth target into
    // source.
    command.target = color;
    command.source = depth;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    auto& command = add(RenderCommandType::ClearRenderTarget);
    command.clearDepth = clearDepth;
    command.clearColor = clearColor;
    command.value = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    addNamed(RenderCommandType::SetGlobalFloat, nameId).value = {value, 0, 0, 0};
}

void CommandBuffer::SetGlobalInt(int nameId, int value) {
    // The integer travels as a float, which is exact up to 16777216 in magnitude; 16777217 would
    // be stored as 16777216.
    addNamed(RenderCommandType::SetGlobalInt, nameId).value = {static_cast<float>(value), 0, 0, 0};
}

void CommandBuffer::SetGlobalVector(int nameId, const Vector4& value) {
    addNamed(RenderCommandType::SetGlobalVector, nameId).value = value;
}

void CommandBuffer::SetGlobalColor(int nameId, const Color& value) {
    addNamed(RenderCommandType::SetGlobalColor, nameId).value = {value.r, value.g, value.b, value.a};
}

void CommandBuffer::SetGlobalMatrix(int nameId, const Matrix4x4& value) {
    // The entry's reference stays valid here, as addMatrix grows only the matrix array and not the
    // list.
    addMatrix(addNamed(RenderCommandType::SetGlobalMatrix, nameId), value);
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture) {
    addNamed(RenderCommandType::SetGlobalTexture, nameId).source = texture;
}

void CommandBuffer::EnableShaderKeyword(std::string_view keyword) {
    addNamed(RenderCommandType::EnableKeyword, InternedNames::Id(keyword));
}

void CommandBuffer::DisableShaderKeyword(std::string_view keyword) {
    addNamed(RenderCommandType::DisableKeyword, InternedNames::Id(keyword));
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    auto& command = add(RenderCommandType::SetViewProjectionMatrices);
    addMatrix(command, view);
    addMatrix(command, projection);
}

void CommandBuffer::SetViewport(const Rect& pixelRect) {
    add(RenderCommandType::SetViewport).viewport = pixelRect;
}

void CommandBuffer::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                             const std::shared_ptr<Material>& material, int submeshIndex, int shaderPass) {
    // Only the mesh's name is recorded, not the mesh. A null mesh still records a draw, with id -1
    // and an empty name.
    auto& command = addNamed(RenderCommandType::DrawMesh, mesh ? InternedNames::Id(mesh->name()) : -1);
    addMatrix(command, matrix);
    command.material = material;
    command.pass = shaderPass;
    // The submesh index is carried as a float in the first component of value.
    command.value = {static_cast<float>(submeshIndex), 0, 0, 0};
}

void CommandBuffer::BeginSample(std::string_view sampleName) {
    addNamed(RenderCommandType::BeginSample, InternedNames::Id(sampleName));
}

void CommandBuffer::EndSample(std::string_view sampleName) {
    addNamed(RenderCommandType::EndSample, InternedNames::Id(sampleName));
}

} // namespace engine
