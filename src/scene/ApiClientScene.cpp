/*
 * Sets up the scene with one object that carries the APIClient component.
 */
#include "scene/ApiClientScene.h"

#include "account/APIClient.h"
#include "core/Scene.h"

void BuildApiClientScene(Scene& scene) {
    scene.CreateObject("APIClient").AddComponent<APIClient>();
}
