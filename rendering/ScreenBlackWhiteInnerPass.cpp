/*
 * Hands the material and this pass's own copy texture id to CopyAndApply; the fade strength
 * arrives through the material, which ScreenBlackWhite::Update writes.
 */
#include "rendering/ScreenBlackWhiteInnerPass.h"

#include "rendering/CopyAndApply.h"

namespace nolt {

ScreenBlackWhiteInnerPass::ScreenBlackWhiteInnerPass(std::shared_ptr<engine::Material> material)
    : CameraImagePass("ScreenBlackWhite"), mat(std::move(material)) {}

void ScreenBlackWhiteInnerPass::Execute(engine::ScriptableRenderContext& context,
                                        engine::RenderingData& renderingData) {
    CopyAndApply::Run(context, renderingData, mat, copyHandle.id, "ScreenBlackWhite");
}

} // namespace nolt
