/*
 * Keeps a scrolling list of coloured lines, a panel of lasting entries and totals for a frame
 * rate. OnWake must run before Log or ClearLogs, since it stores the transform they work on. The
 * children of that transform are the only record of the lines.
 */
#include "frame/debug/debug_ui.h"

#include "engine/core/clock.h"

namespace PLIX {

namespace {

Color ColorOf(LogLevel level) {
    switch (level) {
        case LogLevel::Assert:
        case LogLevel::Fatal:
        case LogLevel::Error: return {1, 0, 0};
        case LogLevel::Warn: return {1, 0, 1};
        case LogLevel::Debug: return {0, 0, 1};
        default: return Color::Black;
    }
}

}  // namespace

void DebugUI::OnWake() { _textParentTransform = scrollRect->content; }

void DebugUI::OnFrame() {
    // Skips a zero delta, which would add infinity. Deltas of 0.02 and 0.01 add 50 + 100 over 2
    // frames, a mean of 75.
    if (Time::Delta() > 0) accum += 1 / Time::Delta();
    ++frames;
}

void DebugUI::Log(const std::string& message, LogLevel level) {
    if (!IsActiveAndEnabled()) return;
    const bool isFull = _textParentTransform->ChildCount() >= textCapacity;
    Transform& line =
        isFull ? *_textParentTransform->Child(0) : Instantiate(lineTemplate, _textParentTransform)->GetTransform();
    line.SetLocalScale(Vector3(1));
    // A reused line was child 0, the oldest, and moving it to the end keeps the children in order
    // of age.
    line.SetAsLastSibling();

    const auto label = line.Owner().GetComponent<Label>();
    label->text = message;
    label->color = ColorOf(level);
    scrollRect->SetVerticalPosition(0);
}

void DebugUI::ClearLogs() {
    // At once, or a message later in this frame could land on a doomed line.
    for (const Ref<Transform>& line : _textParentTransform->Children()) DestroyNow(line->Owner());
}

void DebugUI::SetPermaPanelItem(const std::string& text, int index) {
    permanentPanel->SetActive(true);
    if (index < 0 || index >= std::ssize(permaPanelItems)) {
        const auto entry = Instantiate(permaPanelLabel, permanentPanel->GetTransform());
        entry->SetActive(true);
        // The index asked for is dropped: 7 with 2 entries present adds entry 2.
        index = int(permaPanelItems.size());
        permaPanelItems.push_back(entry->GetComponent<Label>());
    }
    permaPanelItems[index]->text = text;
}

}  // namespace PLIX
