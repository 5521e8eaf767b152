/*
 * Gives one compile-time spelling to the names shared with shaders, materials and part
 * hierarchies, and to the numbers used in laying out building views. Code refers to the constant,
 * and its string has to match the shader or asset exactly, because the compiler checks the
 * constant's name but not its text. As the values are inline and constexpr, all files that include
 * the header share one definition of each, and other static initialisers can read them without
 * depending on start-up order.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/graphics/property_id.h"
#include "frame/namespaces.h"

/// The contract between the code and the shaders, and the names that mark materials and the pieces of a part.
namespace PLIX::Constants {

// Shader properties.
inline constexpr PropertyId SHADER_COLOR = "_Color";
inline constexpr PropertyId SHADER_MAIN_TEX = "_MainTex";
inline constexpr PropertyId SHADER_CUBE_TEX = "_Cube";
inline constexpr PropertyId SHADER_BUMP_MAP = "_BumpMap";
inline constexpr PropertyId SHADER_PAINT_MAP = "_PaintMap";
inline constexpr PropertyId SHADER_NOISE_SIZE = "_NoiseSizeCoeff";
inline constexpr PropertyId SHADER_NOISE_DENSITY = "_NoiseDensity";
inline constexpr PropertyId SHADER_SPECULAR_HIGHLIGHTS = "_SpecularHighlights";
inline constexpr PropertyId SHADER_OFFSET = "_Offset";
inline constexpr PropertyId SHADER_MODE = "_Mode";
inline constexpr PropertyId SHADER_SRC_BLEND = "_SrcBlend";
inline constexpr PropertyId SHADER_DST_BLEND = "_DstBlend";
inline constexpr PropertyId SHADER_COLOR_MASK = "_ColorMask";
inline constexpr PropertyId SHADER_Z_WRITE = "_ZWrite";
inline constexpr PropertyId SHADER_CULL_MODE = "_CullMode";
// The text is "_Stencil", without the word mask. SHADER_MASK and SHADER_COLOR_MASK are other
// properties, and since all three are PropertyId values, the compiler cannot notice a mix-up.
inline constexpr PropertyId SHADER_STENCIL_MASK = "_Stencil";
inline constexpr PropertyId SHADER_STENCIL_OP = "_StencilOp";
inline constexpr PropertyId SHADER_STENCIL_COMP = "_StencilComp";
inline constexpr PropertyId SHADER_SPEC_SELECTOR = "_SpecSelector";
// Has the same text as SHADER_DP_MARK, so both address one property: on the same material, a value
// set through either replaces the one set through the other. If the shader's property is renamed,
// both strings must change.
inline constexpr PropertyId SHADER_MARK = "_Mark";
inline constexpr PropertyId SHADER_MASK = "_Mask";
inline constexpr PropertyId SHADER_ALPHA = "_Alpha";
inline constexpr PropertyId SHADER_FLASHING = "_Flashing";
inline constexpr PropertyId SHADER_BUMP_FACTOR = "_BumpFactor";
inline constexpr PropertyId SHADER_Z_TEST = "_ZTest";
inline constexpr PropertyId SHADER_SPECIFIC_DATA = "_SpecificData";
inline constexpr PropertyId SHADER_SPHERICAL_HARMONICS = "_SH";
inline constexpr PropertyId SHADER_SPHERICAL_HARMONICS_MAIN_LIGHT = "_SHml";
// Search the shaders for the string, not for the constant's name, as the two can differ: strength
// is "_SSAOFactor" here, and SHADER_BLUR_RADIUS is "_Radius".
inline constexpr PropertyId SHADER_SSAO_STRENGTH = "_SSAOFactor";
inline constexpr PropertyId SHADER_SSAO_RADIUS = "_SSAORadius";
inline constexpr PropertyId SHADER_SSAO_FALLOFF = "_SSAOFalloff";
inline constexpr PropertyId SHADER_SSAO_AREA = "_SSAOArea";
inline constexpr PropertyId SHADER_RANDOM_TEXTURE = "_RandomTexture";
inline constexpr PropertyId SHADER_BLUR_OFFSET = "_BlurOffset";
inline constexpr PropertyId SHADER_SSAO_TEX = "_SSAOTex";
inline constexpr PropertyId SHADER_SSAO_DEPTH_FALLOFF = "_SSAODepthFalloff";
inline constexpr PropertyId SHADER_GLOW_STENCIL_TX = "_StencilTex";
inline constexpr PropertyId SHADER_TEXEL_SIZE = "_TexelSize";
inline constexpr PropertyId SHADER_FOIL_COLOR = "_FoilColor";
inline constexpr PropertyId SHADER_TARGET_RESOLUTION = "_TargetResolution";
inline constexpr PropertyId SHADER_DP_PREV_TEX = "_PrevDepthTex";
inline constexpr PropertyId SHADER_DP_MAIN_DEPTH = "_MainDepthTex";
inline constexpr PropertyId SHADER_DP_DOWN_DEPTH = "_LowDepthTex";
inline constexpr PropertyId SHADER_DP_NORMAL = "_NormalTex";
// The depth and layer names both run from 0 to 3, and the digit is part of the string. Nothing in
// the code counts them, so a further layer needs a new constant in each group as well as the
// matching shader properties.
inline constexpr PropertyId SHADER_DP_DEPTH0_TEX = "_Depth0Tex";
inline constexpr PropertyId SHADER_DP_DEPTH1_TEX = "_Depth1Tex";
inline constexpr PropertyId SHADER_DP_DEPTH2_TEX = "_Depth2Tex";
inline constexpr PropertyId SHADER_DP_DEPTH3_TEX = "_Depth3Tex";
inline constexpr PropertyId SHADER_DP_LAYER0_TEX = "_Layer0Tex";
inline constexpr PropertyId SHADER_DP_LAYER1_TEX = "_Layer1Tex";
inline constexpr PropertyId SHADER_DP_LAYER2_TEX = "_Layer2Tex";
inline constexpr PropertyId SHADER_DP_LAYER3_TEX = "_Layer3Tex";
inline constexpr PropertyId SHADER_DP_LAYER0_REFT_TEX = "_R0Tex";
inline constexpr PropertyId SHADER_DP_MARK_TEX = "_MarkTex";
inline constexpr PropertyId SHADER_DP_OUTLINE_COLOR = "_OutlineColor";
inline constexpr PropertyId SHADER_DP_MARK = "_Mark";
inline constexpr PropertyId SHADER_DP_MARK_Y = "_MarkY";
inline constexpr PropertyId SHADER_VIEWPORT = "_Viewport";
inline constexpr PropertyId SHADER_RECT = "_Rect";
inline constexpr PropertyId SHADER_VIEW_SPACE_LIGHT_DIR = "_ViewSpaceLightDir";
inline constexpr PropertyId SHADER_SHADOW_VIEW = "_ShadowView";
inline constexpr PropertyId SHADER_SHADOW_PROJ = "_ShadowProj";
inline constexpr PropertyId SHADER_SHADOW_MAP = "_ShadowMap";
inline constexpr PropertyId SHADER_SHADOW_COLOR = "_ShadowColor";
inline constexpr PropertyId SHADER_SHADOW_BASE_TEX = "_ShadowBaseTex";
inline constexpr PropertyId SHADER_SHADOW_PROJ_PARAMS = "_ShadowProjParams";
inline constexpr PropertyId SHADER_BLUR_RADIUS = "_Radius";
inline constexpr PropertyId SHADER_SHADOW_INTENSITY = "_ShadowIntensity";
inline constexpr PropertyId SHADER_ROUND_CORNERS_RADIUS = "_WidthHeightRadius";
inline constexpr PropertyId SHADER_BKG_COLOR = "_BkgColor";
// Has the same text as SHADER_DP_OUTLINE_COLOR. As with the two mark constants, these are two
// names for one property and have to be changed together.
inline constexpr PropertyId SHADER_OUTLINE_COLOR = "_OutlineColor";
inline constexpr PropertyId SHADER_BUTTON_COLOR = "_ButtonColor";
inline constexpr PropertyId SHADER_EXTRA_DATA = "_ExtraData";
// The digit tells the two buttons' properties apart, not the order of the lines: here the pair for
// 2 comes before the pair for 1.
inline constexpr PropertyId SHADER_ICON_TEX2 = "_IconTex2";
inline constexpr PropertyId SHADER_BUTTON2_FADE = "_Button2Fade";
inline constexpr PropertyId SHADER_ICON_TEX1 = "_IconTex1";
inline constexpr PropertyId SHADER_BUTTON1_FADE = "_Button1Fade";
inline constexpr PropertyId SHADER_SIN_COS = "_SinCos";
inline constexpr PropertyId SHADER_FADE = "_Fade";
inline constexpr PropertyId SHADER_EXTRA_BUTTON = "_ExtraButton";
inline constexpr PropertyId SHADER_EXTRUSION_FACTOR = "_ExtrusionFactor";
inline constexpr PropertyId SHADER_OUTLINE_OFFSET = "_OutlineOffset";
inline constexpr PropertyId SHADER_OPAQUE_DEPTH = "_OpaqueDepthTex";
inline constexpr PropertyId SHADER_CAMERA_PROJECTION = "_CameraProjection";
inline constexpr PropertyId SHADER_KEY_LIGHT_WEIGHT = "_KeyLightWeight";
inline constexpr PropertyId SHADER_SELECTED = "_Selected";

// Shader names.
inline constexpr const char* SN_DP_FIRST_LAYER = "Hidden/FirstLayerThickShader";
// The part before the slash belongs to the shader's name, so a lookup needs the whole string.
// These constants, like the keywords and name fragments below, are plain pointers: == between two
// of them compares addresses, and text has to be compared through std::string_view or std::string.
inline constexpr const char* SN_DP_FIRST_LAYER_DEPTH = "Hidden/FirstLayerDepthShader";
inline constexpr const char* SN_DP_SECOND_LAYER = "Hidden/SecondLayerShader";
inline constexpr const char* SN_DP_BLEND = "Hidden/DpBlend";
inline constexpr const char* SN_EOP_BLEND = "Hidden/EopBlend";
inline constexpr const char* SN_DP_BLEND_GHOSTS = "Hidden/DpBlendGhosts";
inline constexpr const char* SN_DP_TRANSPARENT_OUTLINE = "Hidden/DpTransparentOutline";
inline constexpr const char* SN_DP_ARROW = "Hidden/DpArrow";
// The two _ST strings end in "Standard" and have a "Dp" that SN_DP_FIRST_LAYER and
// SN_DP_SECOND_LAYER lack, so neither can be made from its counterpart by adding a suffix.
inline constexpr const char* SN_DP_FIRST_LAYER_ST = "Hidden/DpFirstLayerStandard";
inline constexpr const char* SN_DP_SECOND_LAYER_ST = "Hidden/DpSecondLayerStandard";
inline constexpr const char* SN_LT_BLEND_GHOSTS = "Hidden/LTBlendGhosts";
inline constexpr const char* SN_LT_MARK = "Hidden/LTMark";
inline constexpr const char* SN_LT_OUTLINE = "Hidden/LTOutline";
inline constexpr const char* SN_LT_STENCIL = "Hidden/LTStencilColor";
inline constexpr const char* SN_LT_GHOST = "Hidden/LTGhost";
inline constexpr const char* SN_SHADOW_MAP = "Hidden/ShadowMap";
inline constexpr const char* SN_SHADOW_COLOR = "Hidden/ShadowColor";
inline constexpr const char* SN_SHADOW_BASE = "Hidden/ShadowBase";
inline constexpr const char* SN_SHADOW_BASE2 = "Hidden/ShadowBase2";
inline constexpr const char* SN_SHADOW_BLUR = "Hidden/ShadowBlur";
inline constexpr const char* SN_OPAQUE_WITH_SHADOWS = "Hidden/ShadowReplacements";
inline constexpr const char* SN_ADJUST_ALPHA = "Hidden/AdjustAlpha";
inline constexpr const char* SN_COLOR_CLEAR = "Hidden/ColorClear";
inline constexpr const char* SN_TEX_CLEAR = "Hidden/TexClear";
inline constexpr const char* SN_COPY_RECT = "Hidden/CopyRect";
inline constexpr const char* SN_BLIT_RECT = "Hidden/BlitRect";
inline constexpr const char* SN_BLEND_COPY = "Hidden/BlendCopy";
// The one shader name here under "UI/". Code that puts "Hidden/" in front of a short name would
// miss it.
inline constexpr const char* SN_ROUNDED_CORNERS = "UI/RoundedCorners";
inline constexpr const char* SN_EOP_BACKGROUND = "Hidden/EopBackground";
inline constexpr const char* SN_ODR_OUTLINE = "Hidden/ODROutline";
inline constexpr const char* SN_FOIL_DOUBLE_SIDED = "Hidden/FoilDoubleSided";
inline constexpr const char* SN_FOIL_ONE_SIDED = "Hidden/FoilOneSided";
inline constexpr const char* SN_SSAO = "Hidden/SSAO_ComputeAO";
inline constexpr const char* SN_DOWNSAMPLE_DEPTH = "Hidden/DownsampleDepth";
inline constexpr const char* SN_SSAO_BLUR = "Hidden/SSAO_Blur";
inline constexpr const char* SN_SSAO_UPSAMPLE_BLEND = "Hidden/SSAO_UpsampleBlend";

// Shader keywords.
inline constexpr const char* KW_NORMALMAP = "_NORMALMAP";
inline constexpr const char* KW_GLITTER = "_GLITTER";
inline constexpr const char* KW_ALPHATEST_ON = "_ALPHATEST_ON";
inline constexpr const char* KW_ALPHABLEND_ON = "_ALPHABLEND_ON";
inline constexpr const char* KW_ALPHAPREMULTIPLY_ON = "_ALPHAPREMULTIPLY_ON";
// Named for the off state: enabling the keyword asks for no highlights, so a flag that means
// highlights are wanted has to be inverted first.
inline constexpr const char* KW_SPECULARHIGHLIGHTS_OFF = "_SPECULARHIGHLIGHTS_OFF";
// From here on the keywords have no leading underscore. It is part of the name, so "_FOIL_EFFECT"
// would be a different keyword.
inline constexpr const char* KW_FOIL_EFFECT = "FOIL_EFFECT";
inline constexpr const char* KW_COLOR_ON_BOTH_SIDES = "COLOR_ON_BOTH_SIDES";
inline constexpr const char* KW_USE_OUTLINE = "USE_OUTLINE";
inline constexpr const char* KW_USE_LAYER3 = "USE_LAYER3";
inline constexpr const char* KW_USE_LAYER4 = "USE_LAYER4";
inline constexpr const char* KW_KEEP_ALPHA = "KEEP_ALPHA";
inline constexpr const char* KW_BLEND_BACKGROUND = "BLEND_BACKGROUND";
inline constexpr const char* KW_USE_FADE = "USE_FADE";
inline constexpr const char* KW_USE_GHOSTS = "USE_GHOSTS";
inline constexpr const char* KW_USE_DECO_OFFSET = "USE_DECO_OFFSET";
inline constexpr const char* KW_USE_SHADOWS = "USE_SHADOWS";
inline constexpr const char* KW_EXTRUDE_ALONG_NORMALS = "EXTRUDE_ALONG_NORMALS";
inline constexpr const char* KW_EXTRUDE_ALONG_VIEW = "EXTRUDE_ALONG_VIEW";

// Fragments of the names of materials and parts.
inline constexpr const char* MP_SHARED = "shared";
// The underscores limit what a substring search finds. "_mark_" is in "a_mark_b" but not in
// "a_marker" or "mark_b", while "_shell", open at its end, is also in "a_shells". Dropping an
// underscore widens the match.
inline constexpr const char* MP_DECORATION = "decoration_";
inline constexpr const char* MP_PAINT = "_paint_";
inline constexpr const char* MP_SHELL = "_shell";
// In lower case, unlike "Knobs" in COMMON_PARTS_NAMES, so a case-sensitive search for one does not
// find the other. "tubespins" is a single fragment, where that array has "Pins" and "Tubes" apart.
inline constexpr const char* MP_KNOBS = "knobs";
inline constexpr const char* MP_TUBES_PINS = "tubespins";
inline constexpr const char* MP_SURFACE = "_surface_";
inline constexpr const char* MP_FLASHING = "_flashing";
inline constexpr const char* MP_STENCIL = "_stencil";
inline constexpr const char* MP_MARK = "_mark_";
inline constexpr const char* MP_GHOST = "_ghost";
inline constexpr const char* MP_BAG = "_bag";

/// Below a figure's or an item's root. Its first child is the root bone.
inline constexpr const char* SKELETON_NAME = "Rig/Skeleton";
// The size is written out, so a fourth name needs a 4 here or the line does not compile. Taking a
// name away without lowering the count does compile, and leaves an empty view at the end, which a
// substring search finds in every name.
inline constexpr std::array<std::string_view, 3> COMMON_PARTS_NAMES = {"Knobs", "Pins", "Tubes"};
/// The stencil value that selection materials write.
inline constexpr float SELECTION_STENCIL_ID = 1;

// Layout and transitions of building views.
inline constexpr float N_GHOST_ALPHA = 0.25f;
// A float, although written as a whole number, so that dividing an integer width by it keeps the
// fraction: 960 / BASE_WIDTH_FOR_OUTLINE is 1.5, not 1.
inline constexpr float BASE_WIDTH_FOR_OUTLINE = 640;
inline constexpr int BrickCountForLongInTransition = 10;
inline constexpr int StepCountForLongInTransition = 5;
inline constexpr float SmallTransitionTargetX = 0.25f;
inline constexpr float SmallTransitionTargetY = 0.4f;
// The two paths differ only in their last word. Keep them in step, or the choice of quality also
// changes which video is asked for.
inline constexpr const char* NPS_RESOURCE_VIDEO_LOW = "NpsVideo/Get_Parents_01_Music_And_SFX_low";
inline constexpr const char* NPS_RESOURCE_VIDEO_HIGH = "NpsVideo/Get_Parents_01_Music_And_SFX_high";
inline constexpr float ORTHO_MAX_PERCENTAGE_OF_SCREEN_HEIGHT_FOR_FRAME = 0.2f;
inline constexpr float ORTHO_MIN_HORIZONTAL_SPACE_FOR_CHECKMARK = 0.2f;
inline constexpr float ORTHO_MIN_HORIZONTAL_SPACE = 0.05f;
inline constexpr float ORTHO_MIN_VERTICAL_SPACE = 0.05f;
// Measured in one unit, a frame 0.3 wide with the minimum space of 0.05 on both sides takes up
// 0.4, and with the checkmark's 0.2 on one side 0.55.
inline constexpr float ORTHO_FRAME_HORIZONTAL_SIZE = 0.3f;
inline constexpr float ORTHO_FRAME_VERTICAL_SIZE = 0.2f;
inline constexpr float ORTHO_FADE_ANIMATION_DURATION = 0.8f;

}  // namespace PLIX::Constants
