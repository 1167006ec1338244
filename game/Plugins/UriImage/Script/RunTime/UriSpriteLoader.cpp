/*
 * Shows pictures on UI images by address. Both entry points meet in Display, which answers from
 * the sprite cache or starts a routine on the image; the routine joins or begins the download of
 * that address, waits for it, then shows the sprite or the error picture. Finished sprites and
 * running downloads are keyed by address, requests by image, so several images can share one
 * download.
 */
#include "Plugins/UriImage/Script/RunTime/UriSpriteLoader.h"

#include <algorithm>
#include <cstring>

#include "Plugins/UriImage/Script/RunTime/UriImage_Setting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace Quenbrook::UriImage {
namespace {

// Marks the request's routine as stopped when its frame ends, however it ends.
struct RunningMark {
  // Shared with the entry in m_LoadRequests: if the frame is destroyed during its wait, before
  // EndRequest, the leftover entry reads as not running and IsRequesting drops it.
  std::shared_ptr<bool> running;
  ~RunningMark() { *running = false; }
};

// The sprite at a resources path: a registered or loaded one, else read from its PNG file.
engine::Ref<engine::Sprite> LoadSpriteResource(const std::string& path) {
  if (path.empty()) return {};
  engine::Ref<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(path);
  if (sprite) return sprite;
  const std::string file = engine::Application::ContentPath() + "/" + path + ".png";
  if (!engine::File::Exists(file)) return {};
  std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::LoadFile(file);
  const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  std::shared_ptr<engine::Sprite> made = engine::Sprite::Create(std::move(texture), whole, engine::Vector2(0.5f, 0.5f));
  engine::Resources::Register(path, made);
  return engine::Ref<engine::Sprite>(made.get());
}

std::shared_ptr<engine::Texture2D> ToTexture(const services::ImageFetcher::Picture& p, const std::string& name) {
  auto texture = std::make_shared<engine::Texture2D>(p.width, p.height, name);
  // Four bytes per pixel: a picture 2 wide and 3 high has rows of 8 bytes, and its row 0 goes to
  // texture row 2, at byte 16.
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y)  // the picture is top row first, textures bottom row first
    std::memcpy(texture->pixels().data() + static_cast<std::size_t>(p.height - 1 - y) * row,
                p.rgba.data() + static_cast<std::size_t>(y) * row, row);
  return texture;
}

}  // namespace

std::vector<std::pair<engine::Ref<UriImage>, UriSpriteLoader::Request>>::iterator UriSpriteLoader::Find(
    const UriImage* image) {
  // The pointer alone is not enough: a new image may get the address of a destroyed one, and the
  // control block tells them apart.
  return std::find_if(m_LoadRequests.begin(), m_LoadRequests.end(), [image](const auto& entry) {
    return entry.first.Raw() == image && entry.first.ControlBlock() == image->Control();
  });
}

void UriSpriteLoader::DisplayFromRemote(UriImage* image, const std::string& uri, UriImageParam param) {
  Display(image, uri, param, std::nullopt);
}

void UriSpriteLoader::DisplayFromFilePath(UriImage* image, const std::string& path, UriImageParam param) {
  // An empty path leaves the image as it is, while an empty address in Display shows the error
  // picture.
  if (path.empty()) return;
  // Tested before the cache, so a file deleted since it was last shown gives the error picture
  // although its sprite is still cached.
  if (!engine::File::Exists(path)) {
    DisplayErrorImage(image, param);
    return;
  }
  Display(image, "file://" + path, param, path);
}

void UriSpriteLoader::Display(UriImage* image, const std::string& address, UriImageParam param,
                              std::optional<std::string> localFile) {
  if (address.empty()) {
    DisplayErrorImage(image, param);
    return;
  }
  // A cached picture needs no routine, so it is shown on an inactive image too.
  if (auto cached = m_CacheSprites.find(address); cached != m_CacheSprites.end()) {
    RefreshSprite(image, engine::Ref<engine::Sprite>(cached->second.get()), param, false);
    CheckDestroyedImages();
    return;
  }
  // One request per image: while it runs, a call for an uncached address returns without effect
  // and is not queued.
  if (IsRequesting(image)) return;
  if (!image->gameObject()->activeInHierarchy()) {
    DisplayErrorImage(image, param);
    engine::Log::Info("[" + image->Describe() + "] is not active");
    return;
  }
  if (!localFile && !services::IsWebUrl(address)) {
    // Only http and https from an address; a file is read only on the local-file road.
    engine::Log::Error("Refused picture address (only http and https): " + address);
    DisplayErrorImage(image, param);
    return;
  }
  image->StartRoutine(DownloadRoutine(address, engine::Ref<UriImage>(image), param, std::move(localFile)));
  CheckDestroyedImages();
}

// Parameters are taken by value because the coroutine frame outlives the call that started it;
// references could dangle after the wait.
engine::Routine UriSpriteLoader::DownloadRoutine(std::string address, engine::Ref<UriImage> image, UriImageParam param,
                                                 std::optional<std::string> localFile) {
  // The table holds weak pointers, so lock gives null both for a new address and for a download
  // that nobody holds any more. A second image asking during a fetch gets the live download and
  // waits on it.
  std::shared_ptr<Download> download = m_InFlight[address].lock();
  if (!download) {
    services::ImageFetcher& fetcher = services::ImageFetcher::Instance();
    download = std::make_shared<Download>();
    Download* shared = download.get();
    auto onDone = [shared](services::ImageFetcher::Outcome outcome) {
      // Stored before SetResult, because the waiting routines read the outcome once they resume.
      shared->outcome = std::move(outcome);
      shared->ended.SetResult();
    };
    download->fetch = localFile ? fetcher.FetchFile(*localFile, onDone, limits) : fetcher.Fetch(address, onDone, limits);
    m_InFlight[address] = download;
  }
  Request request{download, std::make_shared<bool>(true), image->Describe()};
  // Copies the flag before the next line moves the request away.
  RunningMark mark{request.running};
  BeginRequest(image.Get(), std::move(request));
  engine::Task<void> ended = download->ended.GetTask();
  co_await ended;
  // Erases only its own entry: after ClearAllCacheSprites a newer download may stand under the
  // same address.
  if (auto it = m_InFlight.find(address); it != m_InFlight.end() && it->second.lock() == download) m_InFlight.erase(it);
  const services::ImageFetcher::Outcome& outcome = *download->outcome;
  if (outcome.Succeeded()) {
    // With two images waiting, the first to resume caches the sprite and the second finds it here,
    // so the texture is built once.
    auto cached = m_CacheSprites.find(address);
    engine::Ref<engine::Sprite> sprite = cached != m_CacheSprites.end()
                                             ? engine::Ref<engine::Sprite>(cached->second.get())
                                             : CacheTexture(address, ToTexture(outcome.picture, address));
    RefreshSprite(image.Get(), sprite, param, false);
  } else {
    // Failures are not cached: each waiting routine logs the error, and a later request fetches
    // again.
    engine::Log::Error(outcome.error);
    DisplayErrorImage(image.Get(), param);
  }
  EndRequest(image.Get());
}

bool UriSpriteLoader::IsRequesting(UriImage* image) {
  auto it = Find(image);
  if (it == m_LoadRequests.end()) return false;
  // An entry counts only while the image lives, is active and its routine still runs. Otherwise it
  // is removed here, so that Display can start afresh.
  if (it->first && image->gameObject()->activeInHierarchy() && *it->second.running) return true;
  EndRequest(image);
  return false;
}

void UriSpriteLoader::EndRequest(UriImage* image) {
  auto it = Find(image);
  if (it == m_LoadRequests.end()) return;
  m_LoadRequests.erase(it);
}

void UriSpriteLoader::BeginRequest(UriImage* image, Request request) {
  auto it = Find(image);
  if (it != m_LoadRequests.end()) {
    // Overwriting a leftover entry keeps one per image and releases its hold on the old download.
    it->second = std::move(request);
    return;
  }
  m_LoadRequests.emplace_back(engine::Ref<UriImage>(image), std::move(request));
}

void UriSpriteLoader::CheckDestroyedImages() {
  for (auto it = m_LoadRequests.begin(); it != m_LoadRequests.end();) {
    if (!it->first) {
      // The text was taken when the request began, since a destroyed image can no longer describe
      // itself. Until erased, the entry also keeps its download alive.
      engine::Log::Info("Clear:" + it->second.imageText);
      it = m_LoadRequests.erase(it);
    } else {
      ++it;
    }
  }
}

engine::Ref<engine::Sprite> UriSpriteLoader::CacheTexture(const std::string& uri,
                                                          std::shared_ptr<engine::Texture2D> texture) {
  // Measured before the texture is moved into the sprite.
  const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(std::move(texture), whole, engine::Vector2(0.0f, 0.0f), 100.0f);
  // The cache owns the sprite and keeps it until ClearAllCacheSprites; callers get a reference
  // made from the raw pointer.
  m_CacheSprites[uri] = sprite;
  return engine::Ref<engine::Sprite>(sprite.get());
}

void UriSpriteLoader::RefreshSprite(UriImage* image, engine::Ref<engine::Sprite> sprite, UriImageParam param,
                                    bool isError) {
  if (param.IsOverrideSprite) image->SetOverrideSprite(sprite);
  else image->SetSprite(sprite);
  // The error picture leaves the image's size alone even when native size is asked for.
  if (param.IsNativeSize && !isError) image->SetNativeSize();
}

void UriSpriteLoader::DisplayErrorImage(UriImage* image, UriImageParam param) {
  // With the error image off, a failure leaves the image showing what it had.
  if (!UriImage_Setting::EnableErrorImage()) return;
  // Kept after the first successful load; while none is found, each failure tries again.
  if (!m_DefaultErrorSprite) m_DefaultErrorSprite = LoadSpriteResource(UriImage_Setting::DefaultErrorImagePath());
  if (m_DefaultErrorSprite) RefreshSprite(image, m_DefaultErrorSprite, param, true);
}

void UriSpriteLoader::ClearAllCacheSprites() {
  m_DefaultErrorSprite.Reset();
  m_CacheSprites.clear();
  // Running routines hold their downloads themselves, so they still finish and cache their sprites
  // after this; a new request for the same address starts its own fetch.
  m_InFlight.clear();
}

}  // namespace Quenbrook::UriImage
