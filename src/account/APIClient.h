// The stand-alone test client of the gift-code service: two buttons drawn in every GUI pass, one
// back to the game's first scene, one sending a request of fixed test values whose reply is logged.
#pragma once

#include <string>

#include "core/Component.h"

class APIClient : public Component {
public:
    // It draws its buttons in the GUI pass and has no frame step.
    APIClient() { receivesUpdates = false; }
    void OnGUI(Gui& gui) override;

    // The fixed test values, configured on the client.
    std::string giftCode = "testgiftcode1";
    std::string characterId = "100000001";
    std::string nonceStr = "TEST1";
};
