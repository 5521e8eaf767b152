#pragma once

#include "engine/ui/ui.h"
#include "frame/namespaces.h"

namespace PLIX::AB::UI {

/// Shows the picture that is about to be shared. Confirming and cancelling hide the panel.
class ShareAvatarPanelController final : public Component {
public:
    using ImageAction = std::function<void(Ref<RawImage>)>;

    Ref<Button> confirmButton, cancelButton, randomizePoseButton;
    Ref<RawImage> avatarImage;
    Ref<Label> randomizePoseText, text2, text3;

    void ShowPanel(Action confirm, Action cancel, ImageAction randomizePose);
    Ref<RawImage> AvatarPoseRawImage() const { return avatarImage; }

private:
    void OnStart() override;
    void CloseWith(Action callback) const;

    Action _confirmCallback, _cancelCallback;
    ImageAction _randomizePoseCallback;
};

}  // namespace PLIX::AB::UI
