#pragma once

#include "engine/core/routine.h"

/// Keeps the started routines and resumes them, oldest first. For the engine's own use.
namespace Kiro::RoutineScheduler {

/// Takes the routine without running it, so that its owner can note the handle before the first step.
RoutineHandle Adopt(Routine routine);
void RunFirstStep();

void ResumeDue();
void ResumeAtEndOfFrame();

}  // namespace Kiro::RoutineScheduler
