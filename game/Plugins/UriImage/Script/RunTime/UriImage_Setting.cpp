/*
 * Keeps one settings asset in a shared slot, taken from Resources or else from the JSON file under
 * the content path. Both readers repeat that lookup through Instance and fall back to off and an
 * empty path, so their callers need no null test.
 */
#include "Plugins/UriImage/Script/RunTime/UriImage_Setting.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace Quenbrook::UriImage {

// The function-local static is built on first use, so the slot does not depend on initialisation
// order between files.
engine::Ref<UriImage_Setting>& UriImage_Setting::m_Instance() {
  static engine::Ref<UriImage_Setting> instance;
  return instance;
}

UriImage_Setting* UriImage_Setting::Instance() {
  engine::Ref<UriImage_Setting>& slot = m_Instance();
  if (slot) return slot.Get();
  slot = engine::Resources::Load<UriImage_Setting>(kResourcePath);
  if (slot) return slot.Get();
  const std::string file = engine::Application::ContentPath() + "/" + kResourcePath + ".json";
  if (!engine::File::Exists(file)) return nullptr;
  auto asset = std::make_shared<UriImage_Setting>();
  const auto unreadable = [](const std::exception& e) {
    engine::Log::Error(std::string("UriImage settings unreadable: ") + e.what());
  };
  try {
    engine::JsonRecord::FromJsonOverwrite(engine::File::ReadAllText(file), *asset);
  } catch (const engine::IOError& e) {
    unreadable(e);
    // The slot stays empty after a failed read, so the next access reads the file and logs again.
    return nullptr;
  } catch (const engine::JsonError& e) {
    unreadable(e);
    return nullptr;
  }
  engine::Resources::Register(kResourcePath, asset);
  slot = engine::Ref<UriImage_Setting>(asset.get());
  return slot.Get();
}

bool UriImage_Setting::EnableErrorImage() {
  UriImage_Setting* s = Instance();
  return s && s->m_EnableErrorImage;
}

std::string UriImage_Setting::DefaultErrorImagePath() {
  UriImage_Setting* s = Instance();
  return s ? s->m_DefaultErrorImagePath : std::string();
}

}  // namespace Quenbrook::UriImage
