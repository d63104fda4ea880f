/*
 * Reaches the scene and its services through the owning object, so owner must be set before any of
 * these calls.
 */
#include "core/Component.h"

#include "core/Scene.h"

Scene& Component::GetScene() const {
    return owner->GetScene();
}

const Services& Component::GetServices() const {
    return owner->GetScene().GetServices();
}

float Component::DeltaTime() const {
    return owner->GetScene().DeltaTime();
}

// Hidden parents count too, through ActiveInHierarchy.
bool Component::IsActiveAndEnabled() const {
    return enabled && !owner->IsDestroyed() && owner->ActiveInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
    GetScene().StartRoutine(*this, std::move(routine));
}
