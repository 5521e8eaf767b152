#pragma once

#include <optional>
#include <string>

#include "host/desktop/host_app.h"

// What a script may know of the builder's insides. Nothing here changes them.

namespace Desktop {

std::string StateName();
/// Nothing outside an AR session.
std::optional<std::string> ArStateName();
/// The AR flow is changing its state, a panel or its cover.
bool IsArBusy();

/// Nothing is under way that would end by itself, and the builder waits for the user.
bool IsIdle();

/// Whether the back key, or the done button, might now close the builder.
bool WouldClose();

/// The record of the `dump` step, as JSON.
std::string Dump(const FrameTimes& frames);

}  // namespace Desktop
