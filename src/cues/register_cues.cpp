/*
 * Ties cue behaviour types to the text names by which they are asked for. The touch answers depend
 * on this too: `installTouchAnswers` attaches "IdleHelp" by name to a persistent object.
 */
#include "cues/effects.h"
#include "cues/idle_help.h"
#include "cues/touch_play.h"
#include "cues/register_cues.h"
#include "platform/registry.h"

namespace tb {

void registerCueScripts(ScriptRegistry& r) {
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<UpArrowEffect>("UpArrowEffect");
    r.add<LeftArrowEffect>("LeftArrowEffect");
    r.add<RightArrowEffect>("RightArrowEffect");
    r.add<ArrowEffect>("ArrowEffect");
    r.add<ButtonEffect>("ButtonEffect");
    r.add<ScaleBtnEffect>("ScaleBtnEffect");
    r.add<Blink>("Blink");
    r.add<BlinkEffect>("BlinkEffect");
    r.add<ReadyEffect>("ReadyEffect");
    r.add<LoopRotate>("LoopRotate");
    r.add<Rotation>("Rotation");
    r.add<RotateAxix>("RotateAxix");
    r.add<ScrollScript>("ScrollScript");
    // The odd spelling is part of the key, so tidying it here alone would break scene data that
    // uses it.
    r.add<bgScrollling>("bgScrollling", {"collision", "partical1"});
    r.add<CollisionScript>("CollisionScript");
    r.add<IdleHelp>("IdleHelp");
    r.add<HintUntilPressed>("HintUntilPressed");
    r.add<TouchPlay>("TouchPlay");
}

}  // namespace tb
