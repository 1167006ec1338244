/*
 * Dresses the cube's material at creation and, on collection, runs the base step first, then the
 * pick event, and deactivates the cube last.
 */
#include "Common/GameFeature/GameFeatureCube.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void GameFeatureCube::Awake() {
  // Without a texture the colour is not applied either.
  if (!CubeTexture) return;
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  engine::Material& material = renderer->material();
  material.SetTexture("_MainTex", CubeTexture->texture());
  material.SetColor("_Color", color);
}

void GameFeatureCube::OnCollect() {
  ICollectable::OnCollect();
  OnPickEvent.Invoke();
  gameObject()->SetActive(false);
}
