/*
 * Keeps a single tester alive across scenes and gives it small helpers for screen rotation and for
 * answering relayed requests.
 */
#include "assets/tester.h"

#include "assets/entities/rest_helper.h"
#include "engine/core/device.h"

namespace PLIX::ZoruvARO {

void Tester::OnWake() {
    if (_instance) return Destroy(Owner());
    _instance = this;
    Owner().KeepAcrossScenes();
}

void Tester::Setup(const Action& done) {
    // Nothing is prepared here, so the callback runs at once, before Setup returns.
    if (done) done();
}

void Tester::SetAllOrientations(bool allowed) {
    ScreenInfo& screen = Screen();
    screen.autorotateToPortrait = screen.autorotateToPortraitUpsideDown = allowed;
    screen.autorotateToLandscapeLeft = screen.autorotateToLandscapeRight = allowed;
    // Forbidding rotation clears the four flags but leaves the current orientation as it is.
    if (allowed) screen.orientation = ScreenOrientation::AutoRotation;
}

void Tester::OnFinishRESTRequest(const std::string& guid, const std::string& success, const std::string& result) {
    // The three parts travel as one text, such as "a1|true|{}".
    RESTHelper::CompleteRESTRequest(guid + '|' + success + '|' + result);
}

}  // namespace PLIX::ZoruvARO
