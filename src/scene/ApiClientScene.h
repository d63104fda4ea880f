// Builds the gift-code service's test client, a scene of its own: two buttons drawn in the GUI pass.
#pragma once

class Scene;

// Scene index of the test client.
constexpr int API_CLIENT_SCENE = 1;

void BuildApiClientScene(Scene& scene);
