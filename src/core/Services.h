// The platform services the game reaches: the preference store, web requests, the account
// service, the wall clock, randomness and the player's dialogs. Whoever runs the game builds one
// record (the app from the desktop's own, a test from fakes) and hands it to the scene, which hands it on.
#pragma once

#include <vector>

class AccountSdk;
struct ClientSettings;
class ClockSource;
class Http;
class PlayerDialogs;
class Prefs;
class RandomSource;

struct Services {
    Prefs* prefs = nullptr;                    // none: nothing can be saved
    Http* http = nullptr;                      // none: no web request can be made
    AccountSdk* accounts = nullptr;            // none: nobody can sign in
    ClockSource* clock = nullptr;              // none: the clock stands at 1970-01-01 UTC
    RandomSource* random = nullptr;            // none: the engine's own seeded generator
    const ClientSettings* settings = nullptr;  // none: no client identifier, token or gift-code address
    PlayerDialogs* dialogs = nullptr;          // none: no file can be picked, nothing is confirmed

    // The record the engine's clock and randomness read: the newest one in scope, else None().
    static const Services& Current();
    // A record without any service.
    static const Services& None();
};

// Makes a record the engine's services for as long as it lives; the record is read where it is,
// so a test may swap a service meanwhile. The scene holds one; a test of a record that draws
// random numbers without a scene holds its own.
class ServicesScope {
public:
    explicit ServicesScope(const Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    const Services* record;
};
