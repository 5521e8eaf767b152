#!/usr/bin/env bash
# Fails when an include points up or sideways, or when a platform library shows outside the engine's .cpp files.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

declare -A may_include=([engine]="engine" [qorlib]="qorlib")
may_include[frame]="frame engine qorlib"
may_include[assets]="assets ${may_include[frame]}"
may_include[skinning]="skinning ${may_include[frame]}"
may_include[model]="model ${may_include[assets]}"
may_include[rendering]="rendering ${may_include[model]}"
may_include[avatar]="avatar skinning ${may_include[rendering]}"
for folder in builder screens ar; do may_include[$folder]="builder screens ar ${may_include[avatar]}"; done
may_include[scenes]="scenes avatar_builder ${may_include[builder]}"

includes() { grep -rnsE --include='*.h' --include='*.cpp' "^\s*#include $1" "${@:2}" || true; }
platform='<(EGL/|GLES|SDL|curl/|bt|Bullet|LinearMath|ft2build|freetype|hb|zip\.h|png\.h|turbojpeg|mpg123|tiny_gltf|stb_|astcenc)'

offences=$(
    for folder in "${!may_include[@]}"; do
        includes '"' "src/$folder" | grep -vE "#include \"(${may_include[$folder]// /|})/" || true
    done
    includes '"host/' content
    includes "$platform" src host content include | grep -vE '^src/engine/[^:]*\.cpp:' || true
    includes '<nlohmann/json\.hpp>' src host content include | grep -E '^[^:]*\.h:' || true
)
if [[ -n $offences ]]; then
    printf 'These includes break the layering:\n%s\n' "$offences" >&2
    exit 1
fi
