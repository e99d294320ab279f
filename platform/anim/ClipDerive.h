#pragma once
// A clip made from another clip file: the same curves and events, mirrored, moved or started
// later. Repeated flight paths are written once and given in their variants this way:
//
//   {"from": "Waves/Paths/Sweep",   the clip it is made from (clips/<path>.json; may itself be
//                                   made from another, at most 16 deep)
//    "name": "SweepRight",          optional; default the file's last path step
//    "mirrorX": true,               optional; x positions and tangents negated, and the turns
//                                   (rotation.y, rotation.z) with them: the path seen in a mirror
//    "offset": [dx, dy],            optional; added to the own object's (path "") position.x and
//                                   .y, after the mirror
//    "delay": 0.5,                  optional, seconds, 0 or more; every key and event comes that
//                                   much later, the first pose held until then
//    "wrap": "once",                optional; default the source's
//    "comment": "..."}              optional; ignored
//
// The derived clip's length is the source's plus the delay.

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Value.h"

namespace kp {

// Whether a clip file is made from another ("from").
bool IsDerivedClip(const Value& v);
// Changes `clip` (the source, read already) by the derivation `v` of `file`; false with a
// one-line `error` naming the file and the field.
bool ApplyClipDerivation(const Value& v, const std::string& file, AnimationClip& clip,
                         std::string* error);

}  // namespace kp
