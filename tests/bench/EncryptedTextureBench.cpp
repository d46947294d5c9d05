// Loading the truck's encrypted atlas, "Plist/TRUCK.pvr.ccz", the way the
// texture cache does: the file read, decrypted and inflated, then the PNG
// inside decoded. The container's own share (decryption and inflate) is
// timed on its own beside it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/EncryptedTexture.h"
#include "engine/render/Image.h"

namespace {

const std::string kTruckAtlas = "Plist/TRUCK.pvr.ccz";

// The built assets' key; nullopt when the deployment file has none.
std::optional<eng::TextureKey> textureKey() {
  eng::setStderrLogging(false);
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
  const auto parts = eng::DeploymentSettings::current()->textureKeyParts();
  if (!parts) return std::nullopt;
  return eng::TextureKey::fromParts(*parts);
}

std::vector<uint8_t> truckContainer() {
  std::optional<std::string> data = eng::FileUtils::getInstance()->getDataFromFile(kTruckAtlas);
  return data ? std::vector<uint8_t>(data->begin(), data->end()) : std::vector<uint8_t>();
}

void BM_EncryptedTextureOpen(benchmark::State& state) {
  const std::optional<eng::TextureKey> key = textureKey();
  const std::vector<uint8_t> container = truckContainer();
  if (!key || container.empty()) {
    state.SkipWithError("the truck atlas or the texture key is missing from the built assets");
    return;
  }
  size_t pngBytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> png = eng::readEncryptedTexture(container, *key, kTruckAtlas);
    pngBytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  if (pngBytes == 0) state.SkipWithError("the truck atlas did not open");
  state.counters["container_KB"] = static_cast<double>(container.size()) / 1024.0;
  state.counters["png_KB"] = static_cast<double>(pngBytes) / 1024.0;
}
BENCHMARK(BM_EncryptedTextureOpen)->Unit(benchmark::kMicrosecond);

void BM_EncryptedTextureLoad(benchmark::State& state) {
  const std::optional<eng::TextureKey> key = textureKey();
  if (!key) {
    state.SkipWithError("the built assets have no texture key");
    return;
  }
  int width = 0;
  for (auto _ : state) {
    std::vector<uint8_t> png = eng::readEncryptedTexture(truckContainer(), *key, kTruckAtlas);
    eng::Image image = eng::Image::decode(png, kTruckAtlas);
    width = image.getWidth();
    benchmark::DoNotOptimize(image.getPixels().data());
  }
  if (width == 0) state.SkipWithError("the truck atlas did not load");
}
BENCHMARK(BM_EncryptedTextureLoad)->Unit(benchmark::kMillisecond);

}  // namespace
