/*
 * Lists a factory for each rendering pass that can be chosen, which is why this code includes the
 * headers of all the passes. Catalogue returns plain function pointers, so building the list
 * creates no pass; each call of an entry makes a new, separate instance.
 */
#include "rendering/passes/blend_passes.h"
#include "rendering/passes/occlusion_pass.h"
#include "rendering/passes/opaque_passes.h"
#include "rendering/passes/selection_passes.h"
#include "rendering/passes/shadow_pass.h"
#include "rendering/passes/transparent_passes.h"

namespace PLIX::ZoruvARO {

namespace {

// The object is owned and deleted as a RenderingInstruction, so that base needs a virtual
// destructor. `new Pass` has no parentheses, so plain members need initialisers of their own or a
// constructor that sets them.
template <class Pass>
std::shared_ptr<RenderingInstruction> Make() {
    return std::unique_ptr<RenderingInstruction>(new Pass);
}

}  // namespace

// The order matters: of two classes with the same feature, a camera gets the earlier.
std::vector<std::shared_ptr<RenderingInstruction> (*)()> RenderingInstruction::Catalogue() {
    // BlendAlphaDP, for instance, stands before BlendAlphaEop, which derives from it and so shares
    // its feature; the other way round, a camera asking for the plain blend could get the
    // end-of-page one. The general DepthPeeling and Simple classes come last for the same reason.
    // A new pass has to be entered here, after any class that should win over it.
    return {
        Make<RenderingInstructionArrowsDP>,
        Make<RenderingInstructionBlendDP>,
        Make<RenderingInstructionBlendS>,
        Make<RenderingInstructionBlendAlphaDP>,
        Make<RenderingInstructionBlendAlphaEop>,
        Make<RenderingInstructionBlendAlphaDPGen>,
        Make<RenderingInstructionBlendAlphaDPSnapshot>,
        Make<RenderingInstructionBlendAlphaDPGhost>,
        Make<RenderingInstructionBlendAlphaS>,
        Make<RenderingInstructionCopyViewport>,
        Make<RenderingInstructionODRDP>,
        Make<RenderingInstructionODRS>,
        Make<RenderingIntrustionOpaqueOnTopDp>,
        Make<RenderingInstructionOpaqueDP>,
        Make<RenderingInstructionOpaqueS>,
        Make<RenderingInstructionOpaqueGhost>,
        Make<RenderingInstructionOpaqueGhostS>,
        Make<RenderingInstructionOpaqueLiteDP>,
        Make<RenderingInstructionOpaqueLiteDPEop>,
        Make<RenderingInstructionOpaqueLiteDPEList>,
        Make<RenderingInstructionOpaqueLiteDPSnapshot>,
        Make<RenderingInstructionOpaqueLiteDPGen>,
        Make<RenderingInstructionOpaqueLiteS>,
        Make<RenderingInstructionOpaqueLiteSEop>,
        Make<RenderingInstructionOpaqueLiteSEList>,
        Make<RenderingInstructionOpaqueLiteSSnapshot>,
        Make<RenderingInstructionOpaqueLiteSGen>,
        Make<RenderingInstructionOutlineDP>,
        Make<RenderingInstructionOutlineS>,
        Make<RenderingInstructionSSAODP>,
        Make<RenderingInstructionShadow>,
        Make<RenderingInstructionTransparentDP>,
        Make<RenderingInstructionTransparentStep>,
        Make<RenderingInstructionTransparentEop>,
        Make<RenderingInstructionTransparentSnapshot>,
        Make<RenderingInstructionTransparentGhost>,
        Make<RenderingInstructionUIDP>,
        Make<RenderingInstructionDepthPeeling>,
        Make<RenderingInstructionSimple>,
    };
}

}  // namespace PLIX::ZoruvARO
