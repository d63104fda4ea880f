// The login screen: sets up the account service, signs in silently with the account known on
// this machine or through the login button, then shows the game and loads its save; it mirrors
// the engine log, and signs out back to itself.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Routine.h"

class AccountSdk;
class AutoSaveSystem;
class Button;
class SceneObject;
class Text;

class LoginPanel : public Component {
public:
    static constexpr size_t MAX_LOG_LINES = 200;
    // The scene a sign-out builds again: the one that opens on this screen.
    static constexpr int FIRST_SCENE = 0;

    // Engine moments: the opening routine when created, the log mirror while shown.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Frames pass quietly while no new log line waits to be shown.
    uint64_t QuietFrames(float, uint64_t most) const override { return mirrorChanged ? 0 : most; }

    // The silent sign-in with the account already known; wires the login button when there is none.
    Routine LoginAsync();
    // The interactive sign-in of the login button.
    void OnClickLoginBtn();
    void LoginSuccess();
    // Signs out: the game is saved, started over, and the scene built again at the login screen.
    void Logout();
    // After the account's save was replaced: the game starts over unsaved and the scene is built
    // again with the account still signed in, so its silent sign-in loads the new save as any
    // sign-in does, with every screen fresh.
    void SignInAgain();
    // Every engine log line, kept for the login screen's text.
    void HandleLog(std::string_view condition, std::string_view stackTrace, LogLevel type);

    // Configured in the scene.
    Button* loginBtn = nullptr;
    SceneObject* game = nullptr;
    Text* logText = nullptr;
    // Greets the player last signed in on this machine while the button waits; may be left unset.
    Text* lastAccountText = nullptr;
    // The save component that stays across scene loads: found at sign-in, since the copy a
    // reloaded scene brings removes itself.
    ::AutoSaveSystem* AutoSaveSystem = nullptr;

private:
    Routine Opening();
    Routine SignIn();
    // A save that could not be read: the newest backup the game can load is offered instead.
    Routine OfferBackup(std::string unionId);
    void ShowMirroredLog();
    void GreetLastAccount(const AccountSdk& accounts);
    void StopMirroring();

    int logSubscription = 0;
    std::deque<std::string> mirroredLines;
    bool mirrorChanged = false;
};
